// Stock procedures over the generated inventory, beside SQLite doing the
// same inserts and updates in one transaction, in the same run:
//   - Copy (ICOPY): 10,000 marked items of a 100,000-item location copied
//     into an empty second location, figures reset, the destination then
//     packed and indexed (RE_INDEX) as the program does. SQLite: the marked
//     rows not yet in the destination inserted into a second table with an
//     index on the code, figures reset by the same INSERT.
//   - Shipment (SHIPMENT): 100 lines keyed in one burst (code, quantity),
//     each item found by its code and its stock figures stored. SQLite: 100
//     updates by code through the code index.
// Each figure is the median of the runs, the whole screen from its first
// key to its last, driven headless.
//
// Usage: stock_bench [items] [runs] [directory]
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench_app.h"
#include "bench_util.h"
#include "core/app.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/location_table.h"
#include "data/mkdbf.h"
#include "inventory_gen.h"
#include "locations/locations.h"
#include "platform/term/clock.h"
#include "platform/term/headless.h"
#include "sqlite_inventory.h"
#include "stock/stock.h"

namespace vantor::bench {
namespace {

using Clock = std::chrono::steady_clock;
using core::App;

constexpr int kMarkEvery = 10;
constexpr int kShipmentLines = 100;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

bool Fail(const std::string& what, const Status& s) {
  std::fprintf(stderr, "stock_bench: %s: %s\n", what.c_str(), s.ToString().c_str());
  return false;
}

// One item in ten marked, the rest not.
Status MarkEveryTenth(const std::string& path) {
  auto t = table::Table::Open(path);
  if (!t.ok()) return t.status();
  for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
    if (Status s = (*t)->GoTo(r); !s.ok()) return s;
    Status s = (*t)->Put("PRTFLAG", Value::Logical((r - 1) % kMarkEvery == 0));
    if (!s.ok()) return s;
  }
  return (*t)->Close();
}

class Shop {
 public:
  explicit Shop(const std::string& dir) : dir_(dir) {
    app_ = NewBenchApp(dir, &backend_);
    app_->INDXFL = "CODE";
    locations::MakeCurrent(*app_, "SL1");
  }
  data::DataDir where() const {
    data::DataDir w;
    w.dir = dir_;
    return w;
  }
  // An empty SL2 inventory without index files.
  bool EmptySecondLocation() {
    for (const char* f :
         {"SL2INV.DBF", "SL2INV.DBT", "SL2NAME.NTX", "SL2CODE.NTX", "SL2ALPHA.NTX"}) {
      std::filesystem::remove(dir_ + "/" + f);
    }
    const Status s = data::MKDBF(where(), data::Layout::kInv, "SL2INV.DBF");
    return s.ok() || Fail("SL2INV.DBF", s);
  }
  double Time(void (*screen)(App&), const std::string& keys) {
    if (Status s = backend_->AddKeys(keys); !s.ok()) return Fail("keys", s) ? 0 : -1;
    const Clock::time_point start = Clock::now();
    screen(*app_);
    return SecondsSince(start);
  }
  App& app() { return *app_; }

 private:
  std::string dir_;
  term::HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<App> app_;
};

// ---------------------------------------------------------------- SQLite

bool Exec(sqlite3* db, const std::string& sql) { return SqliteExec(db, sql); }

// The generated items in table inv (PRTFLAG as marked above), and an empty
// inv2 of the same columns, both indexed on PLU.
bool LoadSqlite(sqlite3* db, int items) {
  const std::string cols = SqliteColumns(InventoryFields());
  const int prtflag = [] {
    const std::vector<Field> fields = InventoryFields();
    for (size_t k = 0; k < fields.size(); ++k)
      if (fields[k].name == "PRTFLAG") return static_cast<int>(k);
    return -1;
  }();
  return Exec(db, "CREATE TABLE inv (" + cols + ")") &&
         Exec(db, "CREATE TABLE inv2 (" + cols + ")") &&
         SqliteInsertItems(db, "inv", items,
                           [&](int i, std::vector<Value>& values) {
                             if (prtflag >= 0)
                               values[static_cast<size_t>(prtflag)] =
                                   Value::Logical(i % kMarkEvery == 0);
                           }) &&
         Exec(db, "CREATE INDEX inv_plu ON inv(PLU)") &&
         Exec(db, "CREATE INDEX inv2_plu ON inv2(PLU)");
}

double SqliteCopy(sqlite3* db) {
  if (!Exec(db, "DELETE FROM inv2")) return -1;
  const Clock::time_point start = Clock::now();
  const bool ok =
      Exec(db, "BEGIN") &&
      Exec(db,
           "INSERT INTO inv2 SELECT * FROM inv WHERE PRTFLAG = 1 AND PLU NOT IN "
           "(SELECT PLU FROM inv2)") &&
      Exec(db,
           "UPDATE inv2 SET ONHAND = 0, ONORDER = 0, RECVD = 0, YTDTOTAL = 0, "
           "YTDGROSS = 0, LASTUPD = '', LASTSHIP = ''") &&
      Exec(db, "COMMIT");
  return ok ? SecondsSince(start) : -1;
}

double SqliteShipment(sqlite3* db, const std::vector<std::string>& codes) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db,
      "UPDATE inv SET ONHAND = ONHAND + 5, ONORDER = MAX(ONORDER - 5, 0), "
      "RECVD = 5, LASTSHIP = '20260302', LASTUPD = '20260302' WHERE PLU = ?",
      -1, &st, nullptr);
  const Clock::time_point start = Clock::now();
  Exec(db, "BEGIN");
  for (const std::string& code : codes) {
    sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  Exec(db, "COMMIT");
  const double t = SecondsSince(start);
  sqlite3_finalize(st);
  return t;
}

int Main(int items, int runs, std::string given) {
  const ScratchDir scratch(std::move(given), "vantor-stock-bench");
  const std::string& dir = scratch.path();
  if (dir.empty()) return 1;
  const std::string inv = dir + "/SL1INV.DBF";
  data::DataDir where;
  where.dir = dir;
  if (Status s = GenerateInventory(inv, items); !s.ok()) return Fail("generate", s), 1;
  if (Status s = MarkEveryTenth(inv); !s.ok()) return Fail("marks", s), 1;
  if (Status s = data::MKDBF(where, data::Layout::kRetLoc, "RETLOC.DBF"); !s.ok())
    return Fail("RETLOC", s), 1;
  for (const char* loc : {"SL1", "SL2"}) (void)data::AppendLocation(where, loc);
  sqlite3* db = nullptr;
  sqlite3_open((dir + "/stock.sqlite").c_str(), &db);
  if (!LoadSqlite(db, items)) return 1;

  std::vector<std::string> codes;
  std::string burst = "'N' 'N' ";
  for (int k = 0; k < kShipmentLines; ++k) {
    codes.push_back(Code((k * 997) % items));
    burst += "'" + codes.back() + "' Enter '5' Enter ";
  }
  burst += "Enter";

  Shop shop(dir);
  std::vector<double> copy, copy_sql, ship, ship_sql;
  for (int run = 0; run < runs; ++run) {
    if (!shop.EmptySecondLocation()) return 1;
    locations::MakeCurrent(shop.app(), "SL1");
    copy.push_back(shop.Time(stock::ICOPY, "'N' 'SL2' Enter 'N' Space Space"));
    copy_sql.push_back(SqliteCopy(db));
    locations::MakeCurrent(shop.app(), "SL1");
    ship.push_back(shop.Time(stock::SHIPMENT, burst));
    ship_sql.push_back(SqliteShipment(db, codes));
  }
  sqlite3_close(db);
  int64_t copied = -1;
  if (auto t = table::Table::Open(dir + "/SL2INV.DBF"); t.ok()) {
    copied = (*t)->RecCount();
    (void)(*t)->Close();
  }
  std::printf("stock_bench: %d items, %d marked, %lld copied, %d runs\n", items,
              items / kMarkEvery, static_cast<long long>(copied), runs);
  std::printf("%-34s %10s %10s %8s\n", "operation", "vantor s", "sqlite s", "ratio");
  const double c = Median(copy), cs = Median(copy_sql), s = Median(ship),
               ss = Median(ship_sql);
  std::printf("%-34s %10.3f %10.3f %8.2f\n", "copy marked items (ICOPY)", c, cs, c / cs);
  std::printf("%-34s %10.3f %10.3f %8.2f\n", "100-line shipment (SHIPMENT)", s, ss,
              s / ss);
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  return vantor::bench::Main(items > 0 ? items : 100000, runs > 0 ? runs : 3,
                             argc > 3 ? argv[3] : "");
}
