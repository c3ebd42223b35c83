#include "inventory/history/history.h"

#include <string>
#include <vector>

#include "core/item_buffer.h"
#include "inventory/history/parts.h"
#include "inventory/history/sales_chart.h"
#include "inventory/item/item.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/decimal.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/message.h"

namespace vantor::inventory {
namespace {

using value::Decimal;

// The monthly window: its box, the left edge of its table and the rows of
// the months and the totals.
constexpr int kTop = 2, kLeft = 20, kBottom = 22, kRight = 63;
constexpr int kTableCol = 22;
constexpr int kFirstMonthRow = 6;
constexpr int kTotalsRow = 19;
// Where the years stand over the actuals' and last year's columns.
constexpr int kThisYearCol = 45, kLastYearCol = 55;

// One column of figures: the buffer variables whose fields end in
// `suffix`, edited at `col` (the totals row has its own column).
struct FigureColumn {
  std::string_view suffix;
  int col;
  int total_col;
  const char* picture;
  int decimals;
  Decimal high;
};

const FigureColumn kColumns[] = {
    {"PRO", 33, 34, "999999", 0, Decimal(999999)},
    {"ACT", 43, 43, "99999.99", 2, Decimal::FromScaled(9999999, 2)},
    {"LST", 53, 53, "99999.99", 2, Decimal::FromScaled(9999999, 2)},
};

const char* const kMonthLabels[] = {
    " January  ", " February ", " March    ", " April    ", " May      ", " June     ",
    " July     ", " August   ", " September", " October  ", " November ", " December "};

// A rule across the table: ten, then three times nine "─", joined by
// `joint`.
std::string Rule(char joint) {
  const std::string nine(9, '\xC4');
  return std::string(10, '\xC4') + joint + nine + joint + nine + joint + nine;
}

// The three empty figure columns after a row's label.
std::string EmptyColumns() {
  const std::string nine(9, ' ');
  return nine + '\xB3' + nine + '\xB3' + nine;
}

void DrawTable(App& app) {
  const int today_year = app.clock().Today().Year();
  const int last_year = (app.clock().Today() - 366).Year();
  ui::Say(app, 4, kTableCol, " MONTH    \xB3  PROJ   \xB3         \xB3         ");
  ui::Say(app, 4, kThisYearCol, std::to_string(today_year));
  ui::Say(app, 4, kLastYearCol, std::to_string(last_year));
  ui::Say(app, 5, kTableCol, Rule('\xC5'));
  for (int m = 0; m < 12; ++m) {
    ui::Say(app, kFirstMonthRow + m, kTableCol,
            std::string(kMonthLabels[m]) + '\xB3' + EmptyColumns());
  }
  ui::Say(app, 18, kTableCol, Rule('\xC5'));
  ui::Say(app, kTotalsRow, kTableCol, std::string(" TOTALS   \xB3") + EmptyColumns());
  ui::Say(app, 20, kTableCol, Rule('\xC1'));
  ui::Say(app, 21, kTableCol + 1, " Enter Changes - Press F10 To Exit");
}

// The sum of a column's twelve fields in the current record.
Result<Decimal> RecordSum(App& app, const FigureColumn& column) {
  Decimal sum;
  for (const core::BufferSlot& slot : hist::MonthSlots(app, column.suffix)) {
    Result<value::Value> v = app.areas().Current().Get(slot.field);
    if (!v.ok()) return v.status();
    sum += v->number();
  }
  return sum;
}

// The record's totals; a record that cannot be read shows none.
void DrawTotals(App& app) {
  if (!app.areas().Current().InUse()) return;
  for (const FigureColumn& column : kColumns) {
    Result<Decimal> sum = RecordSum(app, column);
    if (!sum.ok()) return;
    ui::SayIn(app, kTotalsRow, column.total_col, sum->ToFixed(column.decimals), "n/w");
  }
}

}  // namespace

void DISPSTATS(App& app) {
  const term::ColourSetting before = app.colour();
  ui::MAKEBOX(app, kTop, kLeft, kBottom, kRight, "n/w");
  ui::C4(app);
  DrawTable(app);
  // A new item has no figures of its own yet.
  if (!app.ADDING) DrawTotals(app);
  app.colour() = before;
}

widgets::FormResult GETSTATS(App& app) {
  widgets::Form form;
  for (const FigureColumn& column : kColumns) {
    int row = kFirstMonthRow;
    for (const core::BufferSlot& slot : hist::MonthSlots(app, column.suffix)) {
      form.Add({.row = row++,
                .col = column.col,
                .var = slot.var,
                .name = "X" + std::string(slot.field),
                .picture = column.picture,
                .range = widgets::Range{Decimal(0), column.high}});
    }
  }
  ui::ScopedColour colour(app, hist::EntryColours(app));
  hist::FormKeys keys(app);
  const term::ScopedBinding chart(app.keyboard(), term::key::kF6,
                                  ui::KeyHandler(app, hist::ShowMonthlyChart));
  // The item window's name, so that F1 finds the help of these fields.
  return form.Read(app.ui(), "EDREC");
}

void MonthlyHistory(App& app, bool unsaved) {
  hist::KeptScreen screen(app);
  DISPSTATS(app);
  GETSTATS(app);
  // Whatever ended the form, the values entered so far are kept.
  if (unsaved) {
    if (!app.quitting()) RecalcBuffer(app);
    return;
  }
  BSHOP(app, "REPLACE");
  if (!app.quitting()) RECALC(app);
}

void SalesHistory(App& app, std::string_view question, WeeklySales* unsaved) {
  const bool weekly = ui::MSG_YN(app, question, " Weekly ", " Monthly ");
  if (weekly) {
    if (unsaved != nullptr) {
      EditWeeklySales(app, unsaved);
    } else {
      WEEKDATES(app);
    }
  } else if (!ui::Escaped(app)) {
    MonthlyHistory(app, unsaved != nullptr);
  }
}

}  // namespace vantor::inventory
