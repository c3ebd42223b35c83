// Saving a sale (F9) on the generated 100,000-item inventory as location
// SL1, driven headless through the program's App with the real screens:
// each sale has 20 random items, and its save posts them, the staff and
// department records, the itemized log, the day's totals and the next
// number as one journal unit, on disk before the next sale starts.
//
// Beside it, in the same run, SQLite (journal_mode DELETE,
// synchronous=FULL) makes the same kind of record changes in one
// transaction per sale: 20 item rows, a log row, a client row and a
// day-total row.
//
// The fsyncs (fsync and fdatasync) of each save are counted by wrapping
// the two calls in this program.
//
// Usage: pos_save_bench [items] [sales] [directory]
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench_util.h"
#include "core/app.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "inventory_gen.h"
#include "key_timing.h"
#include "locations/locations.h"
#include "platform/table/table.h"
#include "platform/term/clock.h"
#include "pos/pos.h"
#include "sqlite_inventory.h"
#include "ui/tables.h"

namespace {
std::atomic<long> g_syncs{0};
// VANTOR_BENCH_NO_SYNC=1 skips the syncs themselves (counting them still):
// what is left is the work of the save without waiting for the disk.
const bool g_no_sync = getenv("VANTOR_BENCH_NO_SYNC") != nullptr;
}  // namespace

// Every sync of the process is counted, the program's and SQLite's.
extern "C" int fsync(int fd) {
  ++g_syncs;
  return g_no_sync ? 0 : static_cast<int>(syscall(SYS_fsync, fd));
}
extern "C" int fdatasync(int fd) {
  ++g_syncs;
  return g_no_sync ? 0 : static_cast<int>(syscall(SYS_fdatasync, fd));
}

namespace vantor::bench {
namespace {

namespace key = term::key;
using Clock = std::chrono::steady_clock;

enum Label { kSave, kLabelCount };

std::vector<int> SaleItems(std::mt19937& rng, int items) {
  std::vector<int> out;
  while (out.size() < 20) {
    const int i = static_cast<int>(rng() % static_cast<unsigned>(items));
    if (std::find(out.begin(), out.end(), i) == out.end()) out.push_back(i);
  }
  return out;
}

std::vector<Scripted> Script(const std::vector<std::vector<int>>& sales) {
  std::vector<Scripted> s = {{key::kEnter, -1}, {key::kEnter, -1}};
  for (const std::vector<int>& sale : sales) {
    s.push_back({key::kF4, -1});
    for (int i : sale) {
      for (char ch : Code(i)) s.push_back({static_cast<unsigned char>(ch), -1});
      s.push_back({key::kEnter, -1});
      s.push_back({key::kEnter, -1});
    }
    s.push_back({key::kEscape, -1});
    s.push_back({key::kF9, kSave});
  }
  // F10: the day is kept (No), then the module menu is left.
  for (term::Key k : {key::kF10, key::kRight, key::kEnter, key::kEscape})
    s.push_back({k, -1});
  return s;
}

Status MakeLocation(const std::string& dir) {
  data::DataDir where{dir};
  VANTOR_RETURN_IF_ERROR(data::MKDBF(where, data::Layout::kRetLoc, "RETLOC.DBF"));
  auto t = table::Table::Open(dir + "/RETLOC.DBF");
  if (!t.ok()) return t.status();
  VANTOR_RETURN_IF_ERROR((*t)->AppendBlank());
  VANTOR_RETURN_IF_ERROR((*t)->Put("LOC", value::Value::Char("SL1")));
  VANTOR_RETURN_IF_ERROR((*t)->Put("INVOICE", value::Value::Number(1)));
  VANTOR_RETURN_IF_ERROR((*t)->Put("PRTYPE", value::Value::Number(4)));
  return (*t)->Close();
}

struct Figures {
  std::vector<double> ms;
  std::vector<long> syncs;
};

void Print(const char* what, const Figures& f) {
  double total = 0;
  long syncs = 0;
  for (double v : f.ms) total += v;
  for (long n : f.syncs) syncs += n;
  const double n = f.ms.empty() ? 1.0 : static_cast<double>(f.ms.size());
  std::printf("%-34s %5zu %10.3f %10.3f %10.3f %12.1f\n", what, f.ms.size(), total / n,
              Percentile(f.ms, 0.5), Percentile(f.ms, 0.99),
              static_cast<double>(syncs) / n);
}

// The same changes in SQLite, one transaction per sale.
bool SqliteSales(const std::string& dir, int items,
                 const std::vector<std::vector<int>>& sales, Figures* out) {
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/save.sqlite").c_str(), &db);
  const std::vector<Field> fields = InventoryFields();
  bool ok = SqliteExec(db, "PRAGMA synchronous=FULL") &&
            SqliteExec(db, "CREATE TABLE inv (" + SqliteColumns(fields) + ")") &&
            SqliteInsertItems(
                db, "inv", items,
                [&](int, std::vector<Value>& values) { Realistic(fields, values); }) &&
            SqliteExec(db, "CREATE INDEX inv_plu ON inv(PLU)") &&
            SqliteExec(db, "CREATE TABLE log (line TEXT)") &&
            SqliteExec(db, "CREATE TABLE client (id INTEGER PRIMARY KEY, notes TEXT)") &&
            SqliteExec(db, "INSERT INTO client VALUES (1, '')") &&
            SqliteExec(db, "CREATE TABLE day (id INTEGER PRIMARY KEY, cash REAL)") &&
            SqliteExec(db, "INSERT INTO day VALUES (1, 0)");
  sqlite3_stmt* item = nullptr;
  sqlite3_prepare_v2(db,
                     "UPDATE inv SET ONHAND = ONHAND - 1, YTD1 = YTD1 + 1, "
                     "YTDTOTAL = YTDTOTAL + 1, WK10 = WK10 + 1, MARACT = MARACT + 1, "
                     "LASTUPD = '20260302' WHERE PLU = ?",
                     -1, &item, nullptr);
  sqlite3_stmt* log = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO log VALUES (?)", -1, &log, nullptr);
  const std::string line(124 * 20, 'x');
  for (const std::vector<int>& sale : sales) {
    if (!ok) break;
    const long syncs = g_syncs;
    const Clock::time_point start = Clock::now();
    ok = SqliteExec(db, "BEGIN");
    for (int i : sale) {
      const std::string code = Code(i);
      sqlite3_bind_text(item, 1, code.c_str(), -1, SQLITE_TRANSIENT);
      ok = ok && sqlite3_step(item) == SQLITE_DONE;
      sqlite3_reset(item);
    }
    sqlite3_bind_text(log, 1, line.c_str(), -1, SQLITE_STATIC);
    ok = ok && sqlite3_step(log) == SQLITE_DONE;
    sqlite3_reset(log);
    ok = ok && SqliteExec(db, "UPDATE client SET notes = notes || 'sale' WHERE id = 1") &&
         SqliteExec(db, "UPDATE day SET cash = cash + 1 WHERE id = 1") &&
         SqliteExec(db, "COMMIT");
    out->ms.push_back(MsSince(start));
    out->syncs.push_back(g_syncs - syncs);
  }
  sqlite3_finalize(item);
  sqlite3_finalize(log);
  sqlite3_close(db);
  return ok;
}

int Main(int items, int count, std::string given) {
  const ScratchDir scratch(std::move(given), "vantor-pos-save-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  std::mt19937 rng(20260302);
  std::vector<std::vector<int>> sales;
  for (int i = 0; i < count; ++i) sales.push_back(SaleItems(rng, items));
  Status s = GenerateInventory(dir + "/SL1INV.DBF", items);
  if (s.ok()) s = MakeRealistic(dir + "/SL1INV.DBF");
  if (s.ok()) s = MakeLocation(dir);
  const std::vector<Scripted> script = Script(sales);
  auto backend = std::make_unique<TimingBackend>(script, kLabelCount);
  TimingBackend* timing = backend.get();
  Figures vantor;
  long before = 0;
  int errors = 0;
  timing->on_wait = [&](const Scripted& handed, const term::Grid& frame) {
    if (handed.label == kSave) vantor.syncs.push_back(g_syncs - before);
    if (frame.ToString().find("Not Found") != std::string::npos ||
        frame.ToString().find("Cannot save") != std::string::npos) {
      ++errors;
    }
    before = g_syncs;
  };
  core::App app(
      std::move(backend),
      std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 9 * 3600),
      dir);
  locations::SetLocationFiles(app, "SL1");
  app.INDXFL = app.CODEINDX;
  app.XPRV = 3;
  if (s.ok()) s = ui::UseInventory(app, {app.ALPHAINDX});
  if (s.ok()) s = app.areas().Close();
  if (!s.ok()) {
    std::fprintf(stderr, "pos_save_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  pos::POS(app);
  if (errors > 0 || timing->used() < script.size()) {
    std::fprintf(stderr, "pos_save_bench: the sales did not go as scripted:\n%s\n",
                 timing->frame().ToString().c_str());
    return 1;
  }
  vantor.ms = timing->samples[kSave];
  Figures sqlite;
  if (!SqliteSales(dir, items, sales, &sqlite)) return 1;
  std::printf("pos_save_bench: %d items, %d sales of 20 lines\n\n", items, count);
  std::printf("%-34s %5s %10s %10s %10s %12s\n", "", "count", "mean_ms", "median_ms",
              "p99_ms", "fsyncs/save");
  Print("VANTOR F9 (screen, unit, redraw)", vantor);
  Print("SQLite synchronous=FULL", sqlite);
  const double ratio = Percentile(vantor.ms, 0.5) / Percentile(sqlite.ms, 0.5);
  std::printf("\nmedian VANTOR / SQLite: %.2f\n", ratio);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int sales = argc > 2 ? std::atoi(argv[2]) : 50;
  return vantor::bench::Main(items > 0 ? items : 100000, sales > 0 ? sales : 50,
                             argc > 3 ? argv[3] : "");
}
