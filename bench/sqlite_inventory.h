// The generated inventory in SQLite, for the benchmarks that measure the
// program beside it: a table of every field, its rows inserted in one
// transaction.
#ifndef VANTOR_BENCH_SQLITE_INVENTORY_H_
#define VANTOR_BENCH_SQLITE_INVENTORY_H_

#include <sqlite3.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "inventory_gen.h"

namespace vantor::bench {

// Runs `sql`; false (the error printed) when it fails.
inline bool SqliteExec(sqlite3* db, const std::string& sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK) return true;
  std::fprintf(stderr, "sqlite: %s\n", err ? err : "?");
  sqlite3_free(err);
  return false;
}

// "PLU TEXT, PROD TEXT, ONHAND REAL, ...": the columns of the inventory.
inline std::string SqliteColumns(const std::vector<Field>& fields) {
  std::string cols;
  for (const Field& f : fields) {
    cols += (cols.empty() ? "" : ", ") + f.name +
            (f.type == Type::kNumeric   ? " REAL"
             : f.type == Type::kLogical ? " INTEGER"
                                        : " TEXT");
  }
  return cols;
}

// Inserts the generated items 0 .. items-1 into `table` (made with
// SqliteColumns) in one transaction; `adjust` (may be empty) may change an
// item's values first.
inline bool SqliteInsertItems(
    sqlite3* db, const std::string& table, int items,
    const std::function<void(int i, std::vector<Value>& values)>& adjust = {}) {
  const std::vector<Field> fields = InventoryFields();
  std::string marks;
  for (size_t k = 0; k < fields.size(); ++k) marks += k == 0 ? "?" : ", ?";
  if (!SqliteExec(db, "BEGIN")) return false;
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, ("INSERT INTO " + table + " VALUES (" + marks + ")").c_str(), -1,
                     &st, nullptr);
  for (int i = 0; i < items; ++i) {
    std::vector<Value> values = ItemValues(fields, i);
    if (adjust) adjust(i, values);
    for (size_t k = 0; k < values.size(); ++k) {
      const Value& v = values[k];
      const int at = static_cast<int>(k) + 1;
      if (v.type() == Type::kNumeric) {
        sqlite3_bind_double(st, at, v.number().ToDouble());
      } else if (v.type() == Type::kLogical) {
        sqlite3_bind_int(st, at, v.logical() ? 1 : 0);
      } else if (v.type() == Type::kDate) {
        sqlite3_bind_text(st, at, v.date().DTOS().c_str(), 8, SQLITE_TRANSIENT);
      } else {
        sqlite3_bind_text(st, at, v.text().c_str(), -1, SQLITE_TRANSIENT);
      }
    }
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  return SqliteExec(db, "COMMIT");
}

}  // namespace vantor::bench

#endif  // VANTOR_BENCH_SQLITE_INVENTORY_H_
