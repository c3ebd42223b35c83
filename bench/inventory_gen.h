// The generated inventory the benchmarks share: the 133 fields of an item
// record in the inventory's order, with deterministic values (codes mostly
// numbers, one in ten beginning with letters; notes on one item in ten).
//
//   auto fields = vantor::bench::InventoryFields();
//   Status s = vantor::bench::GenerateInventory(dir + "/SL1INV.DBF", 100000);
#ifndef VANTOR_BENCH_INVENTORY_GEN_H_
#define VANTOR_BENCH_INVENTORY_GEN_H_

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/table/table.h"
#include "platform/value/date.h"
#include "platform/value/decimal.h"
#include "platform/value/value.h"

namespace vantor::bench {

using table::Field;
using value::Date;
using value::Decimal;
using value::Type;
using value::Value;

inline std::vector<Field> InventoryFields() {
  std::vector<Field> f;
  auto c = [&](const char* n, int w) { f.push_back({n, Type::kChar, w, 0}); };
  auto n = [&](const std::string& name, int w, int d) {
    f.push_back({name, Type::kNumeric, w, d});
  };
  auto d = [&](const char* name) { f.push_back({name, Type::kDate, 8, 0}); };
  auto l = [&](const char* name) { f.push_back({name, Type::kLogical, 1, 0}); };
  const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
  c("PROD", 30), c("PLU", 12), c("CLASS", 13), c("SIZE", 6);
  n("PKG", 4, 0), n("UNITCOST", 7, 2), n("UNITPRICE", 7, 2), n("BASTOCK", 5, 0);
  n("ONHAND", 8, 2), d("LASTUPD"), n("ONORDER", 8, 2), d("ORDATE"), d("LASTSHIP");
  n("BKORDER", 6, 0), d("BKRECV");
  for (const char* m : months)
    n(std::string(m) == "SEP" ? "SEPRO" : std::string(m) + "PRO", 6, 0);
  for (const char* m : months) n(std::string(m) + "ACT", 8, 2);
  for (int i = 1; i <= 3; ++i)
    n("YTD" + std::to_string(i), 8, 2), n("PRICE" + std::to_string(i), 7, 2);
  n("YTDTOTAL", 9, 2), n("YTDGROSS", 10, 2), l("PRTFLAG");
  for (const char* m : months) n(std::string(m) + "LST", 8, 2);
  n("STOCKAD", 8, 2), n("RECVD", 8, 2), c("SUPPLIER", 22);
  f.push_back({"NOTES", Type::kMemo, 10, 0});
  for (int i = 1; i <= 53; ++i) n("WK" + std::to_string(i), 8, 2);
  for (int i = 4; i <= 7; ++i) n("YTD" + std::to_string(i), 8, 2);
  for (int i = 4; i <= 7; ++i) n("PRICE" + std::to_string(i), 7, 2);
  n("ROP", 5, 0), n("ROQ", 5, 0), n("ADJCOST", 7, 2), l("TX1"), l("TX2");
  c("VENDCODE", 12), l("TAXABLE"), c("TILLDESCR", 15);
  return f;
}

// The unique code of item i: mostly numbers, one in ten beginning with
// letters (numeric value 0).
inline std::string Code(int i) {
  if (i % 10 == 7) return "X" + std::to_string(i);
  // 1000003 is prime and does not divide 7919, so numbers repeat only once i reaches 1000003. The
  // product is taken in 64 bits because it passes the range of int at i = 271182. Item 128 gives
  // 1013632 % 1000003 + 1 = 13630; the + 1 keeps item 0 from getting code 0.
  return std::to_string((static_cast<int64_t>(i) * 7919) % 1000003 + 1);
}

// Every field's value for item i, deterministic.
inline std::vector<Value> ItemValues(const std::vector<Field>& fields, int i) {
  std::mt19937 rng(static_cast<uint32_t>(i) * 2654435761u);
  static const char* kWords[] = {"WIDGET", "BOLT",  "HAMMER", "PAINT", "BRUSH", "GLUE",
                                 "TAPE",   "NAILS", "SCREW",  "SAW",   "DRILL", "WIRE"};
  auto word = [&] { return std::string(kWords[rng() % 12]); };
  std::vector<Value> v;
  for (const Field& f : fields) {
    switch (f.type) {
      case Type::kChar:
        if (f.name == "PROD") {
          v.push_back(
              Value::Char(word() + " " + word() + " " + std::to_string(rng() % 1000)));
        } else if (f.name == "PLU") {
          v.push_back(Value::Char(Code(i)));
        } else {
          v.push_back(Value::Char(word().substr(0, static_cast<size_t>(f.width))));
        }
        break;
      case Type::kNumeric: {
        int64_t limit = 1;
        for (int k = 0; k < f.width - f.decimals - 2; ++k) limit *= 10;
        for (int k = 0; k < f.decimals; ++k) limit *= 10;
        const int64_t m = static_cast<int64_t>(
            rng() % static_cast<uint64_t>(std::min<int64_t>(limit, 1000000)));
        v.push_back(Value::Number(Decimal::FromScaled(m, f.decimals)));
        break;
      }
      case Type::kDate:
        v.push_back(Value::FromDate(
            Date::FromSerial(730000 + static_cast<int64_t>(rng() % 9000))));
        break;
      case Type::kLogical:
        v.push_back(Value::Logical(rng() % 2 == 0));
        break;
      case Type::kMemo: {
        std::string notes;
        if (i % 10 == 3) {
          for (int k = 0; k < 30; ++k) notes += word() + (k % 8 == 7 ? "\r\n" : " ");
        }
        v.push_back(Value::Memo(notes));
        break;
      }
    }
  }
  return v;
}

// Writes a new table at `path` holding `items` generated items (its memo
// file beside it). Indexes are not made.
inline Status GenerateInventory(const std::string& path, int items) {
  const std::vector<Field> fields = InventoryFields();
  if (Status s = table::Table::Create(path, fields); !s.ok()) return s;
  auto t = table::Table::Open(path);
  if (!t.ok()) return t.status();
  for (int i = 0; i < items; ++i) {
    // The Puts below fill the record just appended. The first failure ends the run and leaves the
    // records written so far in the file.
    if (Status s = (*t)->AppendBlank(); !s.ok()) return s;
    const std::vector<Value> values = ItemValues(fields, i);
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
      if (Status s = (*t)->Put(f, values[static_cast<size_t>(f)]); !s.ok()) return s;
    }
  }
  // An error on closing is the caller's result too, so success means the table was also closed
  // without error.
  return (*t)->Close();
}

// The generated figures are random up to each field's width; a shop's are
// not: prices to 99.99 and unit counts to 999, so that a year's gross and
// a week's count still fit their fields after the sales. The fields changed.
inline std::vector<int> Realistic(const std::vector<Field>& fields,
                                  std::vector<Value>& values) {
  std::vector<int> changed;
  for (size_t k = 0; k < fields.size(); ++k) {
    const std::string& n = fields[k].name;
    const bool price = n.rfind("PRICE", 0) == 0 && n.size() == 6;
    const bool units = (n.rfind("YTD", 0) == 0 && n.size() == 4) || n == "WK10" ||
                       n == "MARACT" || n == "ONHAND";
    if (!price && !units && n != "YTDTOTAL" && n != "YTDGROSS") continue;
    const int64_t m = (values[k].number() * 100).ToInt64();
    values[k] = Value::Number(price   ? Decimal::FromScaled(m % 10000, 2)
                              : units ? Decimal(m % 100000 / 100)
                                      : Decimal());
    changed.push_back(static_cast<int>(k));
  }
  return changed;
}

// The table at `path` of generated items made realistic.
inline Status MakeRealistic(const std::string& path) {
  const std::vector<Field> fields = InventoryFields();
  auto t = table::Table::Open(path);
  if (!t.ok()) return t.status();
  for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
    std::vector<Value> values = ItemValues(fields, static_cast<int>(r - 1));
    if (Status s = (*t)->GoTo(r); !s.ok()) return s;
    for (int k : Realistic(fields, values)) {
      if (Status s = (*t)->Put(k, values[static_cast<size_t>(k)]); !s.ok()) return s;
    }
  }
  return (*t)->Close();
}

}  // namespace vantor::bench

#endif  // VANTOR_BENCH_INVENTORY_GEN_H_
