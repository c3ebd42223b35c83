// Posting a cash register's sales file into the generated inventory, beside
// SQLite applying the same updates, in the same run:
//   - vantor: a register file of 50,000 lines (codes of existing items, in
//     no particular order) read, scanned and posted into a 100,000-item
//     inventory as the program does it: the inventory copied, every sale
//     booked into the copy (price level, totals, on hand, week and month),
//     the copy renamed over the inventory and the file stamped.
//   - SQLite: the same 100,000 rows (all fields, indexed on the code), the
//     50,000 updates by code in one transaction.
// The rebuild of the indexes that follows a posting in the program is not
// counted (the codes do not change). Each figure is the median of the runs.
//
// Usage: posting_bench [items] [lines] [runs] [directory]
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_util.h"
#include "inventory_gen.h"
#include "platform/value/date.h"
#include "sqlite_inventory.h"
#include "stock/posting/register_file.h"
#include "stock/posting/register_posting.h"

namespace vantor::bench {
namespace {

bool Exec(sqlite3* db, const std::string& sql) { return SqliteExec(db, sql); }

// The generated items, made realistic as above, every field a column,
// indexed on PLU.
bool LoadItems(sqlite3* db, int items) {
  const std::vector<Field> fields = InventoryFields();
  return Exec(db, "CREATE TABLE inv (" + SqliteColumns(fields) + ")") &&
         SqliteInsertItems(
             db, "inv", items,
             [&](int, std::vector<Value>& values) { Realistic(fields, values); }) &&
         Exec(db, "CREATE INDEX inv_plu ON inv(PLU)");
}

struct Sale {
  std::string code;
  int cents, hundredths;
};

double SqliteUpdates(sqlite3* db, const std::vector<Sale>& sales) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "UPDATE inv SET YTD1 = YTD1 + ?1, YTDTOTAL = YTDTOTAL + ?1, "
                     "YTDGROSS = YTDGROSS + ?1 * ?2, ONHAND = ONHAND - ?1, "
                     "LASTUPD = '20260302', WK10 = WK10 + ?1, MARACT = MARACT + ?1 "
                     "WHERE PLU = ?3",
                     -1, &st, nullptr);
  const Clock::time_point start = Clock::now();
  Exec(db, "BEGIN");
  for (const Sale& s : sales) {
    const double q = s.hundredths / 100.0;
    sqlite3_bind_double(st, 1, q);
    sqlite3_bind_double(st, 2, s.cents / 100.0 / q);
    sqlite3_bind_text(st, 3, s.code.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  Exec(db, "COMMIT");
  const double ms = MsSince(start);
  sqlite3_finalize(st);
  return ms;
}

std::string Digits(long long v, int width) {
  std::string s = std::to_string(v);
  return std::string(static_cast<size_t>(width) - s.size(), '0') + s;
}

int Main(int items, int lines, int runs, std::string dir) {
  const bool own_dir = dir.empty();
  if (own_dir) dir = MakeScratchDir("vantor-posting-bench");
  if (dir.empty()) return 1;
  const std::string inv = dir + "/SL1INV.DBF";
  Status made = GenerateInventory(inv, items);
  if (made.ok()) made = MakeRealistic(inv);
  if (Status s = made; !s.ok()) {
    std::fprintf(stderr, "posting_bench: %s\n", s.ToString().c_str());
    return 1;
  }
  // Codes of items with numeric codes, spread over the table.
  std::vector<Sale> sales;
  for (long long k = 0; static_cast<int>(sales.size()) < lines; ++k) {
    const int i = static_cast<int>((k * 7) % items);
    if (Code(i)[0] == 'X') continue;
    sales.push_back({Code(i), 150 + static_cast<int>(k % 50) * 10,
                     100 + static_cast<int>(k % 3) * 100});
  }
  std::string text;
  for (const Sale& s : sales)
    text += "1" + Digits(std::stoll(s.code), 12) + Digits(s.cents, 10) +
            Digits(s.hundredths, 8) + "\r\n";
  const std::string reg = dir + "/PLU_Z0302.TXT";

  sqlite3* db = nullptr;
  sqlite3_open((dir + "/posting.sqlite").c_str(), &db);
  if (!LoadItems(db, items)) return 1;

  std::vector<double> ours, theirs;
  size_t refused = 0;
  for (int run = 0; run < runs; ++run) {
    std::ofstream(reg, std::ios::binary | std::ios::trunc) << text << '\x1A';
    const Clock::time_point start = Clock::now();
    Result<stock::RegisterFile> file = stock::ReadRegisterFile(reg);
    if (!file.ok()) return 1;
    stock::PostingRun posting;
    posting.data_dir = dir;
    posting.inventory = inv;
    posting.register_path = reg;
    posting.file = *file;
    posting.stamp = "26.03.02";
    posting.today = posting.sales_date = *value::Date::FromYmd(2026, 3, 2);
    posting.week = 9;
    Result<stock::PostingOutcome> out =
        stock::PostSales(posting, stock::ScanSales(*file));
    if (!out.ok()) {
      std::fprintf(stderr, "posting_bench: %s\n", out.status().ToString().c_str());
      return 1;
    }
    ours.push_back(MsSince(start));
    refused = 0;
    for (const std::string& line : out->printed)
      refused += line.find(" WAS NOT POSTED: ") != std::string::npos ? 1 : 0;
    theirs.push_back(SqliteUpdates(db, sales));
  }
  sqlite3_close(db);
  std::printf(
      "posting_bench: %d items, %d register lines (%zu not posted: a figure too "
      "wide for its field), %d runs\n",
      items, lines, refused, runs);
  std::printf("%-40s %10s %10s %8s\n", "operation", "vantor ms", "sqlite ms", "ratio");
  const double a = Percentile(ours, 0.5), b = Percentile(theirs, 0.5);
  std::printf("%-40s %10.1f %10.1f %8.2f\n", "register file posted (PLUREAD)", a, b,
              a / b);
  if (own_dir) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return 0;
}

}  // namespace
}  // namespace vantor::bench

int main(int argc, char** argv) {
  const int items = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int lines = argc > 2 ? std::atoi(argv[2]) : 50000;
  const int runs = argc > 3 ? std::atoi(argv[3]) : 3;
  return vantor::bench::Main(items > 0 ? items : 100000, lines > 0 ? lines : 50000,
                             runs > 0 ? runs : 3, argc > 4 ? argv[4] : "");
}
