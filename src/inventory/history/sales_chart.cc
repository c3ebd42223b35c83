#include "inventory/history/sales_chart.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/item_buffer.h"
#include "inventory/history/parts.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/help.h"
#include "ui/message.h"
#include "ui/screen.h"

namespace vantor::inventory::hist {
namespace {

using value::Decimal;

constexpr char kFull = '\xDB';    // █
constexpr char kHalf = '\xDC';    // ▄
constexpr char kReturn = '\xB1';  // ▒
constexpr char kRule = '\xB3';    // │
constexpr char kTick = '\xB4';    // ┤
constexpr char kCross = '\xC5';   // ┼
constexpr char kCorner = '\xC0';  // └
constexpr char kLine = '\xC4';    // ─
constexpr char kInitials[] = "JFMAMJJASOND";

// The scale: a label every `rows_per_tick` rows, `tick` apart; `above`
// and `below` ticks over and under the axis.
struct Scale {
  Decimal tick;
  int rows_per_tick = 0;
  int above = 0;
  int below = 0;
};

// The round steps a scale may use, smallest first: 1, 2 and 5 times a
// power of ten from 0.01, and 25 times one from 25.
std::vector<Decimal> RoundSteps() {
  std::vector<Decimal> steps;
  int64_t power = 1;
  for (int k = -2; k <= 7; ++k) {
    for (int64_t base : {1, 2, 5}) {
      steps.push_back(k < 0 ? Decimal::FromScaled(base, -k) : Decimal(base * power));
    }
    if (k >= 0) steps.push_back(Decimal(25 * power));
    if (k >= 0) power *= 10;
  }
  std::sort(steps.begin(), steps.end());
  return steps;
}

int TicksFor(const Decimal& extent, const Decimal& tick) {
  return static_cast<int>((extent / tick).Ceil().ToInt64());
}

// The round step that lets the tallest bar (or deepest return) stand the
// most rows high within `rows`; of two as high, the one with fewer labels.
// A scale of a single label is taken only when no other fits.
Scale ChooseScale(const Decimal& highest, const Decimal& deepest, int rows) {
  Scale best[2];  // of one label, of more
  Decimal best_height[2] = {-1, -1};
  for (const Decimal& tick : RoundSteps()) {
    const int above = TicksFor(highest, tick);
    const int below = TicksFor(deepest, tick);
    if (above + below == 0 || above + below > rows) continue;
    const int per_tick = rows / (above + below);
    const Decimal height = std::max(highest, deepest) * per_tick / tick;
    const int more = above + below > 1 ? 1 : 0;
    if (height >= best_height[more]) {
      best[more] = {tick, per_tick, above, below};
      best_height[more] = height;
    }
  }
  return best_height[1] >= 0 ? best[1] : best[0];
}

// The fewest decimals (up to two) that write `v` exactly.
int DecimalsOf(const Decimal& v) {
  int d = 0;
  while (d < 2 && v.Round(d) != v) ++d;
  return d;
}

// The scale's label `ticks` ticks from the axis (negative below it).
std::string Label(const Scale& scale, int ticks) {
  return (scale.tick * ticks).ToFixed(DecimalsOf(scale.tick));
}

// The cell of a column `row` rows above the axis (negative: below).
char BarCell(const ChartColumn& column, const Scale& scale, int row) {
  if (column.series == ChartColumn::kGap) return ' ';
  const Decimal& v = column.value;
  if (row > 0 && v.Sign() > 0) {
    // Half rows to the nearest; a sale too small for one still shows one.
    const int64_t halves = std::max<int64_t>(
        1, (v * (2 * scale.rows_per_tick) / scale.tick).Round(0).ToInt64());
    if (2 * row <= halves) return kFull;
    return 2 * row - 1 == halves ? kHalf : ' ';
  }
  if (row < 0 && v.Sign() < 0) {
    const int64_t depth = (v.Abs() * scale.rows_per_tick / scale.tick).Ceil().ToInt64();
    return -row <= depth ? kReturn : ' ';
  }
  return ' ';
}

}  // namespace

Chart DrawChart(std::span<const ChartColumn> columns, int rows) {
  Decimal highest, deepest;
  for (const ChartColumn& c : columns) {
    if (c.series == ChartColumn::kGap) continue;
    highest = std::max(highest, c.value);
    deepest = std::max(deepest, -c.value);
  }
  Chart chart;
  if (highest.IsZero() && deepest.IsZero()) return chart;
  // Bars and returns need a row each at the least.
  const Scale scale = ChooseScale(highest, deepest, std::max(rows, 2));
  const int top = scale.above * scale.rows_per_tick;
  const int bottom = scale.below * scale.rows_per_tick;

  size_t width = 1;  // the axis's "0"
  for (int t = -scale.below; t <= scale.above; ++t) {
    width = std::max(width, Label(scale, t).size());
  }
  chart.first_column = static_cast<int>(width) + 1;
  chart.axis = top;
  for (int row = top; row >= -bottom; --row) {
    const bool tick = row % scale.rows_per_tick == 0;
    std::string line = tick ? Label(scale, row / scale.rows_per_tick) : "";
    line.insert(0, width - line.size(), ' ');
    if (row == 0) {
      line += bottom > 0 ? kCross : kCorner;
      line.append(columns.size(), kLine);
    } else {
      line += tick ? kTick : kRule;
      for (const ChartColumn& c : columns) line += BarCell(c, scale, row);
    }
    chart.lines.push_back(std::move(line));
  }
  std::string labels(width + 1, ' ');
  for (const ChartColumn& c : columns) labels += c.label;
  chart.lines.push_back(std::move(labels));
  return chart;
}

std::vector<ChartColumn> WeeklyColumns(const WeeklySales& weeks, value::Date week1,
                                       int year) {
  std::vector<ChartColumn> columns;
  for (const Decimal& w : weeks) columns.push_back({.value = w});
  for (int month = 1; month <= 12; ++month) {
    const int64_t days = *value::Date::FromYmd(year, month, 1) - week1;
    const size_t week = static_cast<size_t>(days / 7);
    if (days >= 0 && week < columns.size()) columns[week].label = kInitials[month - 1];
  }
  return columns;
}

std::vector<ChartColumn> MonthlyColumns(const std::array<Decimal, 12>& this_year,
                                        const std::array<Decimal, 12>& last_year) {
  std::vector<ChartColumn> columns;
  for (size_t m = 0; m < 12; ++m) {
    if (m > 0) columns.push_back({.series = ChartColumn::kGap});
    columns.push_back({.value = this_year[m], .label = kInitials[m]});
    columns.push_back({.value = this_year[m]});
    columns.push_back({.value = last_year[m], .series = 1});
    columns.push_back({.value = last_year[m], .series = 1});
  }
  return columns;
}

namespace {

// The chart's box (its frame leaves rows 3 to 22 inside) and the rows
// within it.
constexpr int kTop = 1, kLeft = 2, kBottom = 23, kRight = 77;
constexpr int kTitleRow = 3, kLegendRow = 4, kKeysRow = 22;
// Rows of bars and returns: from row 5 to the labels' row 21, less the
// axis and the labels.
constexpr int kChartRows = 15;

// The colour of a series' bars: last year's stand out on a colour display.
std::string_view SeriesColour(const App& app, int series) {
  return series == 1 && app.CM ? "b/w" : "n/w";
}

void DrawLines(App& app, const std::vector<ChartColumn>& columns, const Chart& chart) {
  const int width = static_cast<int>(chart.lines.front().size());
  const int left = (80 - width) / 2;
  int row = kKeysRow - static_cast<int>(chart.lines.size());
  for (const std::string& line : chart.lines) {
    ui::SayIn(app, row, left, line.substr(0, chart.first_column), "n/w");
    for (size_t c = 0; c < columns.size(); ++c) {
      ui::SayIn(app, row, left + chart.first_column + static_cast<int>(c),
                line.substr(chart.first_column + c, 1),
                SeriesColour(app, columns[c].series));
    }
    ++row;
  }
}

// Under the title of the monthly chart: which bar of a month is which
// year, each beside a piece of its bar.
void DrawLegend(App& app, const std::string& this_year, const std::string& last_year) {
  const std::string bar(2, kFull);
  const std::string left = " " + this_year + " (left)    ";
  const std::string right = " " + last_year + " (right)";
  int col = (80 - static_cast<int>(2 * bar.size() + left.size() + right.size())) / 2;
  for (const auto& [series, text] : {std::pair{0, left}, {1, right}}) {
    ui::SayIn(app, kLegendRow, col, bar, SeriesColour(app, series));
    col += static_cast<int>(bar.size());
    ui::Say(app, kLegendRow, col, text);
    col += static_cast<int>(text.size());
  }
}

// Draws the chart under `title` (with the years' legend when given), waits
// for a key and puts the screen back. F1 shows the chart's help and the
// chart again.
void Show(App& app, const std::vector<ChartColumn>& columns, const std::string& title,
          const std::optional<std::pair<std::string, std::string>>& years) {
  const Chart chart = DrawChart(columns, kChartRows);
  KeptScreen screen(app);
  ui::CURSOFF(app);
  if (chart.lines.empty()) {
    ui::MSG(app, "No Sales To Chart For This Item");
    return;
  }
  ui::MAKEBOX(app, kTop, kLeft, kBottom, kRight, "n/w");
  ui::C4(app);
  ui::CENTER(app, kTitleRow, title);
  if (years) DrawLegend(app, years->first, years->second);
  DrawLines(app, columns, chart);
  ui::CENTER(app, kKeysRow, "Press A Key To Return - F1 For Help");
  for (;;) {
    const term::Key k = app.keyboard().Inkey(0);
    if (k != term::key::kF1 || !app.keyboard().Binding(term::key::kF1)) return;
    ui::HELP(app, "SALESCHART", 0, "");
  }
}

std::string Named(std::string_view what, std::string_view name) {
  const std::string trimmed = value::AllTrim(name);
  return trimmed.empty() ? std::string(what) : std::string(what) + " - " + trimmed;
}

std::array<Decimal, 12> MonthValues(App& app, std::string_view suffix) {
  std::array<Decimal, 12> values;
  size_t m = 0;
  for (const core::BufferSlot& slot : MonthSlots(app, suffix)) {
    values.at(m++) = *std::get<Decimal*>(slot.var);
  }
  return values;
}

}  // namespace

void ShowWeeklyChart(App& app, const WeeklySales& weeks, std::string_view name) {
  const int year = app.clock().Today().Year();
  const value::Date week1 = ui::BOW(app, *value::Date::FromYmd(year, 1, 1));
  Show(app, WeeklyColumns(weeks, week1, year),
       Named("Weekly Sales " + std::to_string(year), name), std::nullopt);
}

void ShowMonthlyChart(App& app) {
  const std::string this_year = std::to_string(app.clock().Today().Year());
  const std::string last_year = std::to_string((app.clock().Today() - 366).Year());
  Show(app, MonthlyColumns(MonthValues(app, "ACT"), MonthValues(app, "LST")),
       Named("Monthly Sales", app.XPROD), std::pair{this_year, last_year});
}

}  // namespace vantor::inventory::hist
