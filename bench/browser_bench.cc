// Table browser speed: every movement key over a 100,000-record inventory
// held in memory, 21 columns as the inventory browser shows them, in the
// rows 3-23 / columns 1-78 rectangle. Each figure is the time from the key
// being handed to the browser to its next wait for a key: the move, the
// whole repaint and the screen hand-over (Present compares the grid with
// the last frame, as the terminal backend does before it writes).
//
// Usage: browser_bench [records]   (default 100000)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "browser_harness.h"
#include "platform/base/cp437.h"
#include "platform/browser/browser.h"
#include "platform/browser/memory_source.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/keyboard.h"
#include "platform/widgets/context.h"

namespace vantor::browser {
namespace {

namespace key = term::key;
using bench::BenchBackend;
using bench::Scripted;
using value::Decimal;
using value::Value;

// Fill appends each record as a bare list of values, so this order and the order there must stay
// the same. The columns are looked up by name and do not depend on it.
std::vector<FieldDef> InventoryFields() {
  using T = value::Type;
  return {{"PRTFLAG", T::kLogical, 1},     {"PROD", T::kChar, 30},
          {"SIZE", T::kChar, 6},           {"PLU", T::kChar, 12},
          {"CLASS", T::kChar, 13},         {"SUPPLIER", T::kChar, 22},
          {"PKG", T::kNumeric, 4},         {"UNITCOST", T::kNumeric, 7, 2},
          {"ADJCOST", T::kNumeric, 7, 2},  {"UNITPRICE", T::kNumeric, 7, 2},
          {"ONHAND", T::kNumeric, 8, 2},   {"BASTOCK", T::kNumeric, 5},
          {"ROP", T::kNumeric, 5},         {"ROQ", T::kNumeric, 5},
          {"ONORDER", T::kNumeric, 8, 2},  {"ORDATE", T::kDate, 8},
          {"LASTSHIP", T::kDate, 8},       {"RECVD", T::kNumeric, 8, 2},
          {"YTDTOTAL", T::kNumeric, 9, 2}, {"YTDGROSS", T::kNumeric, 10, 2},
          {"VENDCODE", T::kChar, 12}};
}

// Every value is fixed or worked out from the record number, so each run browses the same data.
// Record 12,345, for example, gets supplier 26 (12,345 % 97), a pack of 10, a unit cost of 123.45,
// 23.45 on hand and an order date 45 days after 1 June 2023, which is 16 July.
void Fill(MemorySource& src, int records) {
  const value::Date day = *value::Date::FromYmd(2023, 6, 1);
  for (int n = 1; n <= records; ++n) {
    const std::string num = std::to_string(n);
    src.Append({Value::Logical(n % 7 == 0),
                Value::Char("ITEM NUMBER " + num),
                Value::Char("EACH"),
                Value::Char(num),
                Value::Char("HARDWARE"),
                Value::Char("SUPPLIER " + std::to_string(n % 97)),
                Value::Number(n % 12 + 1),
                Value::Number(Decimal::FromScaled(n % 100000, 2)),
                Value::Number(Decimal::FromScaled(n % 90000, 2)),
                Value::Number(Decimal::FromScaled(n % 80000 + 99, 2)),
                Value::Number(Decimal::FromScaled(n % 5000, 2)),
                Value::Number(n % 50),
                Value::Number(n % 20),
                Value::Number(n % 30),
                Value::Number(Decimal::FromScaled(n % 700, 2)),
                Value::FromDate(day + n % 300),
                Value::FromDate(day + n % 200),
                Value::Number(Decimal::FromScaled(n % 900, 2)),
                Value::Number(Decimal::FromScaled(n % 99999, 2)),
                Value::Number(Decimal::FromScaled(n % 999999, 2)),
                Value::Char("V" + num)});
  }
}

// The mark column keeps a reference to `src`, so the source must outlive the columns returned
// here.
std::vector<Column> InventoryColumns(MemorySource& src) {
  // Looked up once, so that painting a cell does not search for the field by name each time.
  const int mark = src.FieldIndex("PRTFLAG");
  std::vector<Column> columns;
  // The function takes no record: it reads the one `src` stands on when it is called, so the
  // source must be on the right row by then. Both texts have three characters and fit the width of
  // 4 that the heading needs.
  columns.push_back({.heading = "MARK", .width = 4, .text = [&src, mark] {
                       return std::string(src.at(src.RecNo(), mark).logical() ? "  \x04"
                                                                              : "   ");
                     }});
  const char* const kShown[][2] = {{"PROD", "ITEM"},
                                   {"SIZE", "SIZE"},
                                   {"PLU", "CODE"},
                                   {"CLASS", "DEPT."},
                                   {"SUPPLIER", "SUPPLIER"},
                                   {"PKG", "PACK"},
                                   {"UNITCOST", "WHOLS COST"},
                                   {"ADJCOST", "ADJUS COST"},
                                   {"UNITPRICE", "PRICE"},
                                   {"ONHAND", "ONHAND"},
                                   {"BASTOCK", " BASE"},
                                   {"ROP", " ROP"},
                                   {"ROQ", " ROQ"},
                                   {"ONORDER", "ONORDER"},
                                   {"ORDATE", "ORDER DATE"},
                                   {"LASTSHIP", "LAST RECVD"},
                                   {"RECVD", "QTY RECVD"},
                                   {"YTDTOTAL", "SOLD"},
                                   {"YTDGROSS", "GROSS"},
                                   {"VENDCODE", "SUPPL CODE"}};
  for (const auto& s : kShown) columns.push_back(src.FieldColumn(s[0], s[1]));
  return columns;
}

const char* const kLabels[] = {"Down (highlight moves)",
                               "Down (rows scroll)",
                               "Up (rows scroll)",
                               "PgDn",
                               "PgUp",
                               "Ctrl-PgDn",
                               "Ctrl-PgUp",
                               "Right (no scroll)",
                               "Right (columns scroll)",
                               "Ctrl-Right",
                               "Ctrl-Left",
                               "Ctrl-End"};
// The values index kLabels and the backend's samples alike, so a new figure needs an entry at the
// same place in both lists, before kLabelCount.
enum Label {
  kDownMove,
  kDownScroll,
  kUpScroll,
  kPgDn,
  kPgUp,
  kCtrlPgDn,
  kCtrlPgUp,
  kRightStay,
  kRightScroll,
  kCtrlRight,
  kCtrlLeft,
  kCtrlEnd,
  kLabelCount
};

// Builds 17,570 keys. Keys labelled -1 only put the highlight where the next counted stretch must
// begin, so moving or dropping one changes what the figures after it measure.
std::vector<Scripted> Script() {
  std::vector<Scripted> s;
  auto add = [&](term::Key k, int label, int times = 1) {
    for (int i = 0; i < times; ++i) s.push_back({k, label});
  };
  // Highlight moves within the screen: down from the top row, then back.
  for (int round = 0; round < 50; ++round) {
    add(key::kCtrlPgUp, -1);
    // With the highlight on the top row, 18 steps need at least 19 data rows to stay on the
    // screen.
    add(key::kDown, kDownMove, 18);
  }
  // Scrolling down a row at a time through a stretch of the table, and back.
  add(key::kDown, kDownScroll, 3000);
  add(key::kCtrlPgDn, -1);
  // Brings the highlight from the bottom row to the top one; without it the first counted Ups
  // would move the highlight and not scroll.
  add(key::kUp, -1, 18);
  add(key::kUp, kUpScroll, 3000);
  add(key::kCtrlPgUp, -1);
  // At 19 rows a page, 2000 pages are 38,000 records, so the default table is long enough for each
  // press to turn a full page.
  add(key::kPgDn, kPgDn, 2000);
  add(key::kPgUp, kPgUp, 2000);
  // Alternating makes each jump cross the whole table.
  for (int round = 0; round < 500; ++round) {
    add(key::kCtrlPgDn, kCtrlPgDn);
    add(key::kCtrlPgUp, kCtrlPgUp);
  }
  // Columns: Right across the whole table (the ones that scroll are told
  // apart when the results are read), pans, and the jump to the end.
  for (int round = 0; round < 100; ++round) {
    add(key::kCtrlHome, -1);
    // RunScript changes the label of the presses that scroll before their time is filed, so these
    // 2,000 keys are shared out between two figures.
    add(key::kRight, kRightStay, 20);
    add(key::kCtrlHome, -1);
    add(key::kCtrlRight, kCtrlRight, 16);
    // No Ctrl-Home comes before these, as they pan back from where the Ctrl-Rights ended.
    add(key::kCtrlLeft, kCtrlLeft, 16);
    add(key::kCtrlHome, -1);
    add(key::kCtrlEnd, kCtrlEnd);
  }
  return s;
}

int Main(int records) {
  MemorySource src(InventoryFields());
  Fill(src, records);
  // The names are text, so ITEM NUMBER 10 sorts before ITEM NUMBER 2 and the browsing order
  // differs from the order of appending. GoTop comes afterwards because the first record depends
  // on the order.
  src.SetOrder("PROD");
  src.GoTop();

  std::vector<Scripted> script = Script();
  // The backend refers to `script` and does not copy it, so the labels RunScript changes are the
  // ones it files times under.
  BenchBackend backend(script, kLabelCount);
  const bench::RunResult run =
      bench::RunScript(src, InventoryColumns(src), script, backend, kRightScroll);
  std::printf("browser_bench: %d records in name order, %d columns, %d data rows\n",
              records, run.columns, run.rows);
  bench::PrintFigures(kLabels, kLabelCount, backend.samples);
  // Counted over the whole run, including the first paint and the keys labelled -1.
  std::printf("cells changed on screen: %ld\n", backend.changed_cells);
  return 0;
}

}  // namespace
}  // namespace vantor::browser

int main(int argc, char** argv) {
  // Text that is not a number gives 0 here and so ends up as the default of 100,000.
  const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  return vantor::browser::Main(records > 0 ? records : 100000);
}
