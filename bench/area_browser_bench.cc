// Table browser speed over a real table: a generated 100,000-item DBF in
// an inventory-like layout (the 21 columns of the inventory browser plus
// the 53 weekly fields, so a record is as long as a real one is wide),
// browsed through an AreaSource in the order of an index on PROD, in the
// rows 3-23 / columns 1-78 rectangle. Each figure is the time from the key
// being handed to the browser to its next wait for a key: the area's moves
// and record reads, the whole repaint and the screen hand-over (Present
// compares the grid with the last frame, as the terminal backend does
// before it writes).
//
// Two runs: every record in view; then with a filter (ONHAND > 0, about one
// record in ten out) and the deleted records (one in twenty) hidden.
//
// Usage: area_browser_bench [records] [directory]
//   records    default 100000
//   directory  where the table and its index are made (default: a fresh
//              directory under $TMPDIR or /tmp, removed at the end)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "browser_harness.h"
#include "platform/base/cp437.h"
#include "platform/browser/area_source.h"
#include "platform/browser/browser.h"
#include "platform/table/table.h"
#include "platform/term/backend.h"
#include "platform/term/clock.h"
#include "platform/term/colour.h"
#include "platform/term/grid.h"
#include "platform/term/keyboard.h"
#include "platform/widgets/context.h"
#include "platform/workarea/area.h"

namespace vantor::browser {
namespace {

using vantor::bench::MsSince;
using vantor::bench::ScratchDir;

namespace key = term::key;
using bench::BenchBackend;
using bench::Clock;
using bench::Scripted;
using value::Decimal;
using value::Value;

// ---------------------------------------------------------------- the table

std::vector<table::Field> InventoryFields() {
  using T = value::Type;
  // PutItem writes its values by index, so a field added, dropped or moved among these 21 needs
  // the same change in its array. Their widths add up to 195 characters.
  std::vector<table::Field> f = {
      {"PROD", T::kChar, 30, 0},        {"PLU", T::kChar, 12, 0},
      {"SIZE", T::kChar, 8, 0},         {"CLASS", T::kChar, 10, 0},
      {"SUPPLIER", T::kChar, 22, 0},    {"PKG", T::kNumeric, 4, 0},
      {"UNITCOST", T::kNumeric, 7, 2},  {"ADJCOST", T::kNumeric, 7, 2},
      {"UNITPRICE", T::kNumeric, 8, 2}, {"ONHAND", T::kNumeric, 8, 2},
      {"BASTOCK", T::kNumeric, 5, 0},   {"ROP", T::kNumeric, 5, 0},
      {"ROQ", T::kNumeric, 5, 0},       {"ONORDER", T::kNumeric, 8, 2},
      {"ORDATE", T::kDate, 8, 0},       {"LASTSHIP", T::kDate, 8, 0},
      {"RECVD", T::kNumeric, 8, 2},     {"YTDTOTAL", T::kNumeric, 9, 2},
      {"YTDGROSS", T::kNumeric, 10, 2}, {"VENDCODE", T::kChar, 12, 0},
      {"PRTFLAG", T::kLogical, 1, 0},
  };
  // These come last so that indexes 0 to 20 stay those of the fields above. PutItem leaves them as
  // the blank record has them; their 53 x 8 = 424 characters bring a record to 619 characters of
  // field data.
  for (int w = 1; w <= 53; ++w)
    f.push_back({"WK" + std::to_string(w), T::kNumeric, 8, 2});
  return f;
}

// The amount is given in hundredths: 1234 becomes 12.34.
Value Cents(int64_t cents) { return Value::Number(Decimal::FromScaled(cents, 2)); }

// Names made so that the name order jumps about the file, as a real
// inventory entered over the years does.
std::vector<std::string> ItemNames(int records) {
  const char* const kWords[] = {"HAMMER", "NAIL",  "SCREW",  "BOLT",   "WASHER", "HINGE",
                                "BRUSH",  "PAINT", "GLOVE",  "TAPE",   "CHAIN",  "ROPE",
                                "BULB",   "FUSE",  "SOCKET", "WRENCH", "FILE",   "SAW"};
  // The fixed seed makes repeated runs of one build generate the same names, so their figures can
  // be compared.
  std::mt19937 rng(20240115);
  // The numbers 1 to `records`, shuffled. One ends each name, so no two names are equal even when
  // their words agree.
  std::vector<int> serial(static_cast<size_t>(records));
  for (int i = 0; i < records; ++i) serial[static_cast<size_t>(i)] = i + 1;
  std::shuffle(serial.begin(), serial.end(), rng);
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(records));
  for (int i = 0; i < records; ++i) {
    // The words are drawn in separate statements because the order of two draws within one
    // expression is unspecified. The longest names for 100,000 records, such as HAMMER WASHER
    // 100000, have 20 characters and fit PROD's 30.
    const std::string a = kWords[rng() % std::size(kWords)];
    const std::string b = kWords[rng() % std::size(kWords)];
    names.push_back(a + " " + b + " " + std::to_string(serial[static_cast<size_t>(i)]));
  }
  return names;
}

// Fills the table's current record, so the caller must append it first. All values but the name
// are fixed or worked out from `n`, the record's number from 1. The first Put that fails ends the
// work.
Status PutItem(table::Table& t, int n, const std::string& name) {
  const value::Date day = *value::Date::FromYmd(2023, 6, 1);
  const std::string num = std::to_string(n);
  // In the order of InventoryFields. ONHAND is zero in every tenth record and at least 0.02 in the
  // others, which the ONHAND > 0 filter relies on: n = 5010 gives 0, n = 5011 gives 12 cents.
  const Value values[] = {Value::Char(name),
                          Value::Char(num),
                          Value::Char("EACH"),
                          Value::Char("HARDWARE"),
                          Value::Char("SUPPLIER " + std::to_string(n % 97)),
                          Value::Number(Decimal(n % 12 + 1)),
                          Cents(n % 100000),
                          Cents(n % 90000),
                          Cents(n % 80000 + 99),
                          Cents(n % 10 == 0 ? 0 : n % 5000 + 1),
                          Value::Number(Decimal(n % 50)),
                          Value::Number(Decimal(n % 20)),
                          Value::Number(Decimal(n % 30)),
                          Cents(n % 700),
                          Value::FromDate(day + n % 300),
                          Value::FromDate(day + n % 200),
                          Cents(n % 900),
                          Cents(n % 99999),
                          Cents(n % 999999),
                          Value::Char("V" + num),
                          Value::Logical(n % 7 == 0)};
  for (int i = 0; i < static_cast<int>(std::size(values)); ++i) {
    VANTOR_RETURN_IF_ERROR(t.Put(i, values[i]));
  }
  // A multiple of 20 is also a multiple of 10, so each deleted record has zero ONHAND too: of
  // 100,000 records, the filter and the hiding together leave 90,000.
  return n % 20 == 0 ? t.Delete() : Status::Ok();
}

Status Generate(const std::string& path, int records) {
  VANTOR_RETURN_IF_ERROR(table::Table::Create(path, InventoryFields()));
  auto opened = table::Table::Open(path);
  if (!opened.ok()) return opened.status();
  table::Table& t = **opened;
  const std::vector<std::string> names = ItemNames(records);
  for (int n = 1; n <= records; ++n) {
    // The blank record must come first, as PutItem writes to the current one. Records count from 1
    // and names from 0, hence n - 1.
    VANTOR_RETURN_IF_ERROR(t.AppendBlank());
    VANTOR_RETURN_IF_ERROR(PutItem(t, n, names[static_cast<size_t>(n - 1)]));
  }
  // The status of the close is passed on, so a failure that shows only then still counts as a
  // failed generation.
  return t.Close();
}

// ---------------------------------------------------------------- the keys

// A key to type and the figure it counts towards (-1: not counted).
const char* const kLabels[] = {"Down (highlight moves)",
                               "Down (rows scroll)",
                               "Up (rows scroll)",
                               "PgDn",
                               "PgUp",
                               "Ctrl-PgDn",
                               "Ctrl-PgUp",
                               "End",
                               "Home",
                               "Right (no scroll)",
                               "Right (columns scroll)",
                               "Ctrl-Right",
                               "Ctrl-End"};
// Each value indexes both kLabels and the backend's samples, so the labels must keep this order.
// kLabelCount stays last because it gives the size of both.
enum Label {
  kDownMove,
  kDownScroll,
  kUpScroll,
  kPgDn,
  kPgUp,
  kCtrlPgDn,
  kCtrlPgUp,
  kEnd,
  kHome,
  kRightStay,
  kRightScroll,
  kCtrlRight,
  kCtrlEnd,
  kLabelCount
};

// Builds 16,970 keys, of which 370 only bring the browser into position and carry -1. A stretch
// starts where the one before left the highlight, so the order of the calls matters.
std::vector<Scripted> Script() {
  std::vector<Scripted> s;
  auto add = [&](term::Key k, int label, int times = 1) {
    for (int i = 0; i < times; ++i) s.push_back({k, label});
  };
  for (int round = 0; round < 50; ++round) {
    add(key::kCtrlPgUp, -1);
    add(key::kDown, kDownMove, 18);
  }
  // No Ctrl-PgUp follows the last round, so the highlight is still 18 rows below the top and, with
  // 19 data rows, each of these presses scrolls. That takes 3,019 records in view.
  add(key::kDown, kDownScroll, 3000);
  add(key::kCtrlPgDn, -1);
  // Takes the highlight from the bottom row up to the top one, so that the counted Ups after it
  // scroll.
  add(key::kUp, -1, 18);
  add(key::kUp, kUpScroll, 3000);
  add(key::kCtrlPgUp, -1);
  add(key::kPgDn, kPgDn, 2000);
  add(key::kPgUp, kPgUp, 2000);
  // The two jumps alternate so that each starts from the far end of the table; a repeated one
  // would find the browser already there.
  for (int round = 0; round < 500; ++round) {
    add(key::kCtrlPgDn, kCtrlPgDn);
    add(key::kCtrlPgUp, kCtrlPgUp);
  }
  for (int round = 0; round < 500; ++round) {
    add(key::kEnd, kEnd);
    add(key::kHome, kHome);
  }
  for (int round = 0; round < 100; ++round) {
    add(key::kCtrlHome, -1);
    // Twenty presses lead from the first of 21 columns to the last. All start under kRightStay;
    // RunScript relabels those that change the leftmost column as kRightScroll, which is why that
    // label is not used here.
    add(key::kRight, kRightStay, 20);
    add(key::kCtrlHome, -1);
    add(key::kCtrlRight, kCtrlRight, 16);
    add(key::kCtrlHome, -1);
    add(key::kCtrlEnd, kCtrlEnd);
  }
  return s;
}

// ---------------------------------------------------------------- the run

// The inventory browser's 21 columns; column 1 shows the mark.
Result<std::vector<Column>> InventoryColumns(AreaSource& src) {
  const char* const kShown[][3] = {{"PROD", "ITEM", "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!"},
                                   {"SIZE", "SIZE", "!!!!!!"},
                                   {"PLU", "CODE", "!!!!!!!!!!!!"},
                                   {"CLASS", "DEPT.", "!!!!!!!!!!!!!"},
                                   {"SUPPLIER", "SUPPLIER", "!!!!!!!!!!!!!!!!!!!!!!"},
                                   {"PKG", "PACK", "9999"},
                                   {"UNITCOST", "WHOLS COST", "9999.99"},
                                   {"ADJCOST", "ADJUS COST", "9999.99"},
                                   {"UNITPRICE", "PRICE", "9999.99"},
                                   {"ONHAND", "ONHAND", "99999.99"},
                                   {"BASTOCK", " BASE", "99999"},
                                   {"ROP", " ROP", "99999"},
                                   {"ROQ", " ROQ", "99999"},
                                   {"ONORDER", "ONORDER", "99999.99"},
                                   {"ORDATE", "ORDER DATE", ""},
                                   {"LASTSHIP", "LAST RECVD", ""},
                                   {"RECVD", "QTY RECVD", "99999.99"},
                                   {"YTDTOTAL", "SOLD", "999999.99"},
                                   {"YTDGROSS", "GROSS", "9999999.99"},
                                   {"VENDCODE", "SUPPL CODE", "!!!!!!!!!!!!"}};
  std::vector<Column> columns;
  // Both branches yield three characters, so the cell is as wide with the mark as without it. The
  // quote after \x04 also ends the hex escape.
  auto mark = src.ExpressionColumn("IIF(PRTFLAG, '  \x04', '   ')", "MARK");
  if (!mark.ok()) return mark.status();
  columns.push_back(std::move(*mark));
  for (const auto& s : kShown) {
    auto c = src.FieldColumn(s[0], s[1], s[2]);
    if (!c.ok()) return c.status();
    columns.push_back(std::move(*c));
  }
  return columns;
}

// Runs the whole script over the area with whatever filter and settings the caller has put on it.
// `records` is only printed: it is the size of the table, not the number in view.
int RunBrowser(workarea::Area& area, const char* title, int records) {
  AreaSource src(area);
  auto columns = InventoryColumns(src);
  if (!columns.ok()) {
    std::fprintf(stderr, "columns: %s\n", columns.status().ToString().c_str());
    return 1;
  }
  // Made anew for each run because RunScript changes labels in it. The backend keeps a reference,
  // so both must be given this same vector.
  std::vector<Scripted> script = Script();
  BenchBackend backend(script, kLabelCount);
  const bench::RunResult run =
      bench::RunScript(src, std::move(*columns), script, backend, kRightScroll);
  std::printf(
      "\n%s: %d records in PROD order, %d columns, %d data rows, %zu keys in %.0f ms\n",
      title, records, run.columns, run.rows, script.size(), run.total_ms);
  bench::PrintFigures(kLabels, kLabelCount, backend.samples);
  if (!src.status().ok()) {
    std::printf("read error: %s\n", src.status().ToString().c_str());
    return 1;
  }
  return 0;
}

int Main(int records, std::string given) {
  // Declared first and so destroyed last: a scratch directory is removed only after the area using
  // its files is gone.
  const ScratchDir scratch(std::move(given), "vantor-area-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  const std::string path = dir + "/BENCHINV.DBF";
  Clock::time_point start = Clock::now();
  Status s = Generate(path, records);
  const double generate_ms = MsSince(start);

  // The area is given a pointer to these settings, so they are declared before it and outlive it;
  // the second run changes them through this object.
  workarea::Settings settings;
  workarea::Area area(workarea::AreaOptions{.settings = &settings});
  start = Clock::now();
  // `s` carries the first failure past the later steps, which run only while it is ok. The time
  // covers opening the table as well as building the index.
  if (s.ok()) s = area.Use(path, {{dir + "/BENCHPRD", "PROD"}});
  const double index_ms = MsSince(start);
  int rc = 1;
  if (s.ok()) {
    std::printf(
        "area_browser_bench: table written in %.0f ms, PROD index built in %.0f ms\n",
        generate_ms, index_ms);
    rc = RunBrowser(area, "all records", records);
    settings.show_deleted = false;
    s = area.SetFilter("ONHAND > 0");
    // The record left current by the first run may be one that is now out of view, so the second
    // run starts from the first record that passes.
    if (s.ok()) s = area.GoTop();
    if (s.ok() && rc == 0)
      rc = RunBrowser(area, "filter ONHAND > 0, deleted hidden", records);
  }
  if (!s.ok()) std::fprintf(stderr, "area_browser_bench: %s\n", s.ToString().c_str());
  (void)area.Close();
  return s.ok() ? rc : 1;
}

}  // namespace
}  // namespace vantor::browser

int main(int argc, char** argv) {
  // atoi gives 0 for text that is not a number, so such an argument ends up as the default, like
  // zero or a negative one.
  const int records = argc > 1 ? std::atoi(argv[1]) : 100000;
  return vantor::browser::Main(records > 0 ? records : 100000, argc > 2 ? argv[2] : "");
}
