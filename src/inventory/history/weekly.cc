// The weekly grid: the 53 weekly sales figures of the current record, in
// three columns headed by the Monday each week starts on.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "inventory/history/history.h"
#include "inventory/history/parts.h"
#include "inventory/history/sales_chart.h"
#include "platform/term/key.h"
#include "platform/term/keyboard.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "ui/box.h"
#include "ui/colours.h"
#include "ui/dates.h"
#include "ui/draw.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace vantor::inventory {
namespace {

using value::Decimal;

constexpr int kWeeks = 53;
using Weeks = WeeklySales;

constexpr int kFirstRow = 3;
// Each column of the grid: its first week, its labels' and its fields'
// columns.
struct GridColumn {
  int first_week;
  int label_col;
  int field_col;
};
const GridColumn kColumns[] = {{1, 6, 18}, {19, 28, 42}, {37, 52, 65}};
constexpr int kWeeksPerColumn = 18;

std::string WeekField(int week) { return "WK" + std::to_string(week); }

Status ReadWeeks(App& app, Weeks& weeks) {
  for (int w = 1; w <= kWeeks; ++w) {
    Result<value::Value> v = app.areas().Current().Get(WeekField(w));
    if (!v.ok()) return v.status();
    weeks[w - 1] = v->number();
  }
  return Status::Ok();
}

// Writes the weeks that differ from `before` and commits the record.
Status WriteWeeks(App& app, const Weeks& before, const Weeks& weeks) {
  workarea::Area& area = app.areas().Current();
  bool changed = false;
  for (int w = 1; w <= kWeeks; ++w) {
    if (weeks[w - 1] == before[w - 1]) continue;
    if (Status s = area.Put(WeekField(w), value::Value::Number(weeks[w - 1])); !s.ok()) {
      return s;
    }
    changed = true;
  }
  return changed ? area.Commit() : Status::Ok();
}

// "December 29": the Monday week `week` of this year starts on, week 1
// being the one holding 1 January.
std::string WeekLabel(App& app, int week) {
  const value::Date new_year = *value::Date::FromYmd(app.clock().Today().Year(), 1, 1);
  const value::Date monday = ui::BOW(app, new_year) + int64_t{7} * (week - 1);
  return value::MonthName(monday.Month()) + " " + std::to_string(monday.Day());
}

// Row of week `week` in its column.
int WeekRow(int week, const GridColumn& column) {
  return kFirstRow + week - column.first_week;
}

int LastWeek(const GridColumn& column) {
  return std::min(column.first_week + kWeeksPerColumn - 1, kWeeks);
}

void DrawGrid(App& app) {
  ui::C4(app);
  for (int row = kFirstRow; row <= 20; ++row) {
    ui::Say(app, row, 27, "\xB3");
    ui::Say(app, row, 51, "\xB3");
  }
  ui::Say(app, 21, 6, std::string(68, '\xC4'));
  ui::CENTER(app, 22, "Enter Changes - F1 For Help - F10 To Exit");
  for (const GridColumn& column : kColumns) {
    ui::SayIn(app, 1, column.label_col, "WEEK OF", "W+/W");
    ui::SayIn(app, 1, column.field_col + 2, "SALES", "W+/W");
    for (int w = column.first_week; w <= LastWeek(column); ++w) {
      ui::Say(app, WeekRow(w, column), column.label_col, WeekLabel(app, w));
    }
  }
}

// Reads the grid; F6 charts the weeks as they stand (`name` the item's).
void ReadGrid(App& app, Weeks& weeks, std::string_view name) {
  widgets::Form form;
  for (const GridColumn& column : kColumns) {
    for (int w = column.first_week; w <= LastWeek(column); ++w) {
      form.Add({.row = WeekRow(w, column),
                .col = column.field_col,
                .var = &weeks[w - 1],
                .name = WeekField(w),
                .picture = "99999.99",
                .range = widgets::Range{Decimal(0), Decimal::FromScaled(9999999, 2)}});
    }
  }
  ui::ScopedColour colour(app, hist::EntryColours(app));
  hist::FormKeys keys(app);
  const term::ScopedBinding chart(app.keyboard(), term::key::kF6,
                                  [&](std::string_view, int, std::string_view) {
                                    hist::ShowWeeklyChart(app, weeks, name);
                                  });
  form.Read(app.ui(), "WEEKDATES");
}

void EditWeeks(App& app, Weeks& weeks, std::string_view name) {
  const std::string box = ui::MAKEBOX(app, 1, 4, 23, 75, "n/w");
  DrawGrid(app);
  ReadGrid(app, weeks, name);
  ui::UNBOX(app, box);
}

// The item's name in the current record; blank when it cannot be read.
std::string RecordName(App& app) {
  Result<value::Value> v = app.areas().Current().Get("PROD");
  return v.ok() ? v->text() : std::string();
}

}  // namespace

void WEEKDATES(App& app) {
  if (!app.areas().Current().InUse()) return;
  Weeks before;
  if (!app.RetryOrSkip("Cannot read the item's weekly sales",
                       [&] { return ReadWeeks(app, before); })) {
    return;
  }
  Weeks weeks = before;
  EditWeeks(app, weeks, RecordName(app));
  app.RetryOrSkip("Cannot store the item's weekly sales",
                  [&] { return WriteWeeks(app, before, weeks); });
}

void EditWeeklySales(App& app, WeeklySales* weeks) { EditWeeks(app, *weeks, app.XPROD); }

}  // namespace vantor::inventory
