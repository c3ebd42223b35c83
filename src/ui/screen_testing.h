// Test fixture of the feature screens: the program's App
// over a headless terminal in a fresh data directory (a folder of its own
// inside a scratch folder, so that tests can put files beside it), driven
// by a key script, with every screen shown at a key wait kept.
#ifndef VANTOR_UI_SCREEN_TESTING_H_
#define VANTOR_UI_SCREEN_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_testing.h"
#include "data/data_testing.h"
#include "data/files.h"
#include "data/layouts.h"
#include "platform/table/table.h"
#include "testutil/status_testing.h"

namespace vantor::ui::testing {

using data::testing::Rec;
using data::testing::Row;

class ScreenTest : public core::testing::AppTest {
 protected:
  ScreenTest() : AppTest("data") {
    MakeApp();
    app().XPRV = 3;
  }

  // The scratch folder holding the data directory.
  std::filesystem::path outside() const { return scratch().path(); }
  data::DataDir where() const {
    data::DataDir w;
    w.dir = dir().string();
    w.today = core::testing::ShopDay();
    return w;
  }
  std::string Path(std::string_view name) const { return (dir() / name).string(); }
  bool Exists(std::string_view name) const {
    return std::filesystem::exists(dir() / name);
  }

  // Writes table `name` with `fields` and `recs`.
  void MakeTable(std::string_view name, const std::vector<table::Field>& fields,
                 const std::vector<Rec>& recs) {
    ASSERT_OK(table::Table::Create(Path(name), fields, where().open_options()));
    auto t = table::Table::Open(Path(name), where().open_options());
    ASSERT_OK(t.status());
    for (const Rec& r : recs) {
      ASSERT_OK((*t)->AppendBlank());
      for (const auto& [field, text] : r.cells) {
        const int i = (*t)->FieldIndex(field);
        ASSERT_GE(i, 0) << field;
        ASSERT_OK((*t)->Put(i, data::testing::ValueFor((*t)->field(i), text)));
      }
      if (r.deleted) ASSERT_OK((*t)->Delete());
    }
    ASSERT_OK((*t)->Close());
  }

  // RETLOC.DBF holding one record per code, in order.
  void MakeLocations(const std::vector<std::string>& codes) {
    std::vector<Rec> recs;
    for (const std::string& c : codes) recs.push_back({{{"LOC", c}}});
    MakeTable(data::kLocationTable, data::LayoutFields(data::Layout::kRetLoc), recs);
  }
  // The inventory of `loc` in the current layout.
  void MakeInventory(std::string_view loc, const std::vector<Rec>& recs = {}) {
    MakeTable(std::string(loc) + "INV.DBF", data::LayoutFields(data::Layout::kInv), recs);
  }

  // The cells `names` of every record of table `name` (as data::testing::
  // Cell reads them), one map per record.
  std::vector<std::map<std::string, std::string>> Cells(
      std::string_view name, const std::vector<std::string>& names) {
    std::vector<std::map<std::string, std::string>> out;
    auto t = table::Table::Open(Path(name), where().open_options());
    EXPECT_OK(t.status());
    if (!t.ok()) return out;
    for (int64_t r = 1; r <= (*t)->RecCount(); ++r) {
      EXPECT_OK((*t)->GoTo(r));
      auto& m = out.emplace_back();
      for (const std::string& n : names) m[n] = data::testing::Cell(**t, n);
    }
    EXPECT_OK((*t)->Close());
    return out;
  }
  // The codes of RETLOC.DBF in record order.
  std::vector<std::string> Locations() {
    std::vector<std::string> codes;
    for (auto& rec : Cells(data::kLocationTable, {"LOC"})) codes.push_back(rec["LOC"]);
    return codes;
  }
  // Records of table `name`, marked ones included; -1 when it cannot be
  // opened.
  int64_t Records(std::string_view name) {
    auto t = table::Table::Open(Path(name), where().open_options());
    if (!t.ok()) return -1;
    const int64_t n = (*t)->RecCount();
    EXPECT_OK((*t)->Close());
    return n;
  }
  int FieldCount(std::string_view name) {
    auto t = table::Table::Open(Path(name), where().open_options());
    if (!t.ok()) return -1;
    const int n = (*t)->FieldCount();
    EXPECT_OK((*t)->Close());
    return n;
  }
};

}  // namespace vantor::ui::testing

#endif  // VANTOR_UI_SCREEN_TESTING_H_
