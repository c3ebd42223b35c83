// Fixtures for the work-area tests: a scratch directory, a small item
// table, and walks that list the records an area visits.
#ifndef VANTOR_PLATFORM_WORKAREA_WORKAREA_TESTING_H_
#define VANTOR_PLATFORM_WORKAREA_WORKAREA_TESTING_H_

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/table/table.h"
#include "platform/value/text.h"
#include "platform/workarea/area.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::workarea::testing {

using vantor::testing::ScratchDir;

using vantor::testing::ReadFileBytes;

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline value::Value Text(std::string s) { return value::Value::Char(std::move(s)); }
inline value::Value Num(std::string_view s) {
  return value::Value::Number(value::Decimal::Parse(s).value());
}
inline value::Value Day(int y, int m, int d) {
  return value::Value::FromDate(*value::Date::FromYmd(y, m, d));
}

// The item table of the tests: PROD C 10, PLU C 12, ONHAND N 8.2,
// SOLD D, FLAG L, NOTES M.
inline std::vector<table::Field> ItemFields() {
  using value::Type;
  return {{"PROD", Type::kChar, 10, 0},     {"PLU", Type::kChar, 12, 0},
          {"ONHAND", Type::kNumeric, 8, 2}, {"SOLD", Type::kDate, 8, 0},
          {"FLAG", Type::kLogical, 1, 0},   {"NOTES", Type::kMemo, 10, 0}};
}

// One record of the item table; fields left empty stay blank.
struct Item {
  std::string prod = "", plu = "", onhand = "";
  value::Value sold = value::Value::FromDate(value::Date());
  bool flag = false;
};

inline Status AddItem(Area& area, const Item& item) {
  VANTOR_RETURN_IF_ERROR(area.AppendBlank());
  VANTOR_RETURN_IF_ERROR(area.Put("PROD", Text(item.prod)));
  VANTOR_RETURN_IF_ERROR(area.Put("PLU", Text(item.plu)));
  if (!item.onhand.empty()) VANTOR_RETURN_IF_ERROR(area.Put("ONHAND", Num(item.onhand)));
  VANTOR_RETURN_IF_ERROR(area.Put("SOLD", item.sold));
  return area.Put("FLAG", value::Value::Logical(item.flag));
}

// The trimmed `field` of the current record ("<eof>" at end of file).
inline std::string Current(const Area& area, const std::string& field = "PLU") {
  if (area.Eof()) return "<eof>";
  auto v = area.Get(field);
  if (!v.ok()) return "<" + v.status().ToString() + ">";
  if (v->IsText()) return value::TrimRight(v->text());
  if (v->type() == value::Type::kNumeric) return v->number().ToString();
  return "?";
}

// `field` of every record from the top (forward) or the bottom (backward),
// comma-separated.
inline std::string Walk(Area& area, const std::string& field = "PLU",
                        bool backward = false) {
  std::string out;
  Status s = backward ? area.GoBottom() : area.GoTop();
  while (s.ok() && !area.Eof() && !(backward && area.Bof())) {
    if (!out.empty()) out += ",";
    out += Current(area, field);
    s = area.Skip(backward ? -1 : 1);
  }
  if (!s.ok()) out += "<" + s.ToString() + ">";
  return out;
}

}  // namespace vantor::workarea::testing

#endif  // VANTOR_PLATFORM_WORKAREA_WORKAREA_TESTING_H_
