// Fixtures for the data-layer tests: a scratch data directory with a pinned
// date, tables written from rows of text, and their cells and files read
// back.
#ifndef VANTOR_DATA_DATA_TESTING_H_
#define VANTOR_DATA_DATA_TESTING_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "platform/table/table.h"
#include "platform/table/table_testing.h"
#include "platform/value/text.h"
#include "testutil/status_testing.h"

namespace vantor::table {
// Fields print as "PROD (C 30)" in failure messages.
inline void PrintTo(const Field& f, std::ostream* os) { *os << DescribeField(f); }
}  // namespace vantor::table

namespace vantor::data::testing {

// One record as field name and value text pairs: C and M texts, N number
// text, D "YYYYMMDD", L "T" or "F". Fields not named stay blank.
using Row = std::vector<std::pair<std::string, std::string>>;

struct Rec {
  Row cells;
  bool deleted = false;
};

// The first `n` fields of `layout`.
inline std::vector<table::Field> FirstFields(Layout layout, int n) {
  const auto& all = LayoutFields(layout);
  return {all.begin(), all.begin() + n};
}

// `fields` without the fields named.
inline std::vector<table::Field> Without(std::vector<table::Field> fields,
                                         const std::vector<std::string>& names) {
  std::erase_if(fields, [&](const table::Field& f) {
    return std::find(names.begin(), names.end(), f.name) != names.end();
  });
  return fields;
}

inline value::Value ValueFor(const table::Field& f, const std::string& text) {
  switch (f.type) {
    case value::Type::kNumeric:
      return value::Value::Number(value::Decimal::Parse(text).value());
    case value::Type::kDate:
      return value::Value::FromDate(value::Date::FromDtos(text));
    case value::Type::kLogical:
      return value::Value::Logical(text == "T");
    case value::Type::kMemo:
      return value::Value::Memo(text);
    case value::Type::kChar:
      break;
  }
  return value::Value::Char(text);
}

// A cell as stored: C, N, D and L bytes trimmed on both sides ("" when
// blank, so a logical set false reads "F" and a blank one ""); M its text.
inline std::string Cell(const table::Table& t, const std::string& name) {
  const int i = t.FieldIndex(name);
  if (i < 0) return "<no field " + name + ">";
  if (t.field(i).type == value::Type::kMemo) {
    auto v = t.Get(i);
    return v.ok() ? v->text() : "<" + v.status().ToString() + ">";
  }
  size_t offset = 1;
  for (int k = 0; k < i; ++k) offset += static_cast<size_t>(t.field(k).width);
  const std::string_view bytes = t.Current().bytes();
  return value::AllTrim(bytes.substr(offset, static_cast<size_t>(t.field(i).width)));
}

class DataTest : public ::testing::Test {
 protected:
  DataTest() {
    where_.dir = dir_.path();
    where_.today = *value::Date::FromYmd(1996, 3, 15);
  }

  std::string Path(const std::string& name) const { return dir_ / name; }

  // Writes table `name` with `fields` and `recs`.
  void MakeTable(const std::string& name, const std::vector<table::Field>& fields,
                 const std::vector<Rec>& recs) {
    ASSERT_OK(table::Table::Create(Path(name), fields, where_.open_options()));
    auto t = table::Table::Open(Path(name), where_.open_options());
    ASSERT_OK(t.status());
    for (const Rec& r : recs) {
      ASSERT_OK((*t)->AppendBlank());
      for (const auto& [field, text] : r.cells) {
        const int i = (*t)->FieldIndex(field);
        ASSERT_GE(i, 0) << field;
        ASSERT_OK((*t)->Put(i, ValueFor((*t)->field(i), text)));
      }
      if (r.deleted) ASSERT_OK((*t)->Delete());
    }
    ASSERT_OK((*t)->Close());
  }

  // The cells `names` of every record of table `name`, one map per record.
  std::vector<std::map<std::string, std::string>> ReadCells(
      const std::string& name, const std::vector<std::string>& names) {
    std::vector<std::map<std::string, std::string>> out;
    auto t = table::Table::Open(Path(name), where_.open_options());
    EXPECT_OK(t.status());
    if (!t.ok()) return out;
    for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
      EXPECT_OK((*t)->GoTo(r));
      auto& m = out.emplace_back();
      for (const std::string& n : names) m[n] = Cell(**t, n);
    }
    EXPECT_OK((*t)->Close());
    return out;
  }

  // The fields of table `name` as it is on disk.
  std::vector<table::Field> FieldsOf(const std::string& name) {
    auto t = table::Table::Open(Path(name), where_.open_options());
    EXPECT_OK(t.status());
    return t.ok() ? (*t)->fields() : std::vector<table::Field>{};
  }

  // Every file of the directory with its bytes.
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      files[e.path().filename().string()] =
          table::testing::ReadFileBytes(e.path().string());
    }
    return files;
  }

  // The names of the directory's files.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : Snapshot()) names.push_back(name);
    return names;
  }

  table::testing::ScratchDir dir_;
  DataDir where_;
};

}  // namespace vantor::data::testing

#endif  // VANTOR_DATA_DATA_TESTING_H_
