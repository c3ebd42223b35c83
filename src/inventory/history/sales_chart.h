// The sales chart of an item: a bar chart of its weekly sales (a column a
// week) or of this year's months beside last year's, shown over the weekly
// grid or the monthly window on F6.
//
// The drawing itself is a pure function: bars in, lines of code page 437
// text out. Each text row holds two steps of a bar ("█" a whole row, "▄"
// the lower half), a net return hangs below the axis in "▒" (whole rows),
// the scale on the left is labelled with round numbers and the row under
// the bars carries their labels (month initials).
#ifndef VANTOR_INVENTORY_HISTORY_SALES_CHART_H_
#define VANTOR_INVENTORY_HISTORY_SALES_CHART_H_

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "inventory/history/history.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"

namespace vantor::inventory::hist {

using core::App;

// One text column of a chart: a bar of `value` (`series` 0 or 1, telling
// apart bars drawn side by side), or a gap (`series` kGap). `label` is
// written under it.
struct ChartColumn {
  static constexpr int kGap = -1;
  value::Decimal value{};
  int series = 0;
  char label = ' ';
};

struct Chart {
  // The rows of the chart, top first, all as wide: the bars above the axis,
  // the axis ("0"), the returns below it, then the labels. Empty when no
  // bar has a value other than 0.
  std::vector<std::string> lines;
  // Index in `lines` of the axis.
  int axis = 0;
  // Where the columns start in each line (after the scale and its rule).
  int first_column = 0;
};

// The chart of `columns` in at most `rows` rows of bars and returns
// together (the axis and the labels come on top of those; fewer than two
// are taken as two).
Chart DrawChart(std::span<const ChartColumn> columns, int rows);

// The 53 weeks, week 1 first, each labelled with the initial of the month
// whose first day it holds. `week1` is the Monday week 1 starts on, `year`
// the year of the weeks.
std::vector<ChartColumn> WeeklyColumns(const WeeklySales& weeks, value::Date week1,
                                       int year);

// The twelve months, each this year's bar (series 0) then last year's
// (series 1), two columns wide each, the months a column apart and
// labelled with their initials under this year's bar.
std::vector<ChartColumn> MonthlyColumns(const std::array<value::Decimal, 12>& this_year,
                                        const std::array<value::Decimal, 12>& last_year);

// Shows the chart of `weeks` for the item `name` until a key (F1 shows the
// chart's help first); the screen is then as before.
void ShowWeeklyChart(App& app, const WeeklySales& weeks, std::string_view name);
// The same for the monthly figures in the item buffer (this year's actuals
// beside last year's).
void ShowMonthlyChart(App& app);

}  // namespace vantor::inventory::hist

#endif  // VANTOR_INVENTORY_HISTORY_SALES_CHART_H_
