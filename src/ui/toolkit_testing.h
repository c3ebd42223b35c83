// Fixtures for the tests of the pick lists, help and look-up keys: an App
// over a headless screen that remembers what was on the screen each time
// a key was read, in a scratch data directory, with a small inventory.
#ifndef VANTOR_UI_TOOLKIT_TESTING_H_
#define VANTOR_UI_TOOLKIT_TESTING_H_

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app.h"
#include "core/app_testing.h"
#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "platform/value/text.h"
#include "testutil/scratch_dir_testing.h"
#include "testutil/status_testing.h"

namespace vantor::ui::testing {

// One item of the test inventory.
struct Item {
  std::string prod, plu, size = "", cls = "", supplier = "";
};

class ToolkitFixture {
 public:
  ToolkitFixture()
      : app(core::testing::NewApp(dir.path(), backend,
                                  *value::Date::FromYmd(2024, 1, 15))) {
    app->XLOC = "SL1";
    app->LISTFL = "SL1INV";
    app->NAMEINDX = "SL1NAME";
    app->CODEINDX = "SL1CODE";
    app->ALPHAINDX = "SL1ALPHA";
  }
  ~ToolkitFixture() { (void)app->areas().CloseAll(); }

  void Keys(std::string_view script) { core::testing::TypeKeys(*backend, script); }

  // The screen when key n (from 0) was read; a blank screen past the end.
  const term::Grid& Screen(size_t n) const {
    static const term::Grid kBlank;
    return n < backend->screens.size() ? backend->screens[n] : kBlank;
  }
  // n characters of a screen from (row, col).
  static std::string Cells(const term::Grid& g, int row, int col, int n) {
    return core::testing::Cells(g, row, col, n);
  }
  // Whether `text` is anywhere on the screen.
  static bool Shows(const term::Grid& g, std::string_view text) {
    return core::testing::Shows(g, text);
  }

  data::DataDir where() const { return data::DataDir{.dir = dir.path()}; }

  // Writes the inventory SL1INV with `items` in that record order and
  // builds its three indexes; leaves it closed.
  void MakeInventory(const std::vector<Item>& items) {
    ASSERT_OK(data::MKDBF(where(), data::Layout::kInv, "SL1INV"));
    workarea::Area& a = app->areas().Current();
    ASSERT_OK(a.Use(dir / "SL1INV.DBF"));
    for (const Item& i : items) {
      ASSERT_OK(a.AppendBlank());
      ASSERT_OK(a.Put("PROD", value::Value::Char(i.prod)));
      ASSERT_OK(a.Put("PLU", value::Value::Char(i.plu)));
      ASSERT_OK(a.Put("SIZE", value::Value::Char(i.size)));
      ASSERT_OK(a.Put("CLASS", value::Value::Char(i.cls)));
      ASSERT_OK(a.Put("SUPPLIER", value::Value::Char(i.supplier)));
    }
    ASSERT_OK(a.Close());
    ASSERT_OK(data::BuildIndexes(where(), "SL1INV.DBF", data::InventoryIndexes("SL1")));
  }

  // Opens the inventory in the selected area with one index controlling
  // ("" : record order).
  void OpenInventory(const std::string& index) {
    std::vector<workarea::IndexFile> ix;
    if (!index.empty()) ix.push_back(workarea::IndexFile(dir / (index + ".NTX")));
    ASSERT_OK(app->areas().Use(dir / "SL1INV.DBF", ix));
  }

  // A location table holding the codes given, in that order.
  void MakeLocations(const std::vector<std::string>& codes) {
    ASSERT_OK(data::MKDBF(where(), data::Layout::kRetLoc, "RETLOC"));
    workarea::Area& a = app->areas().Current();
    ASSERT_OK(a.Use(dir / "RETLOC.DBF"));
    for (const std::string& c : codes) {
      ASSERT_OK(a.AppendBlank());
      ASSERT_OK(a.Put("LOC", value::Value::Char(c)));
    }
    ASSERT_OK(a.Close());
  }

  // The text field of the current record of the selected area, trimmed.
  std::string Field(std::string_view name) {
    Result<value::Value> v = app->areas().Current().Get(name);
    return v.ok() && v->IsText() ? value::TrimRight(v->text()) : "?";
  }

  vantor::testing::ScratchDir dir;
  core::testing::RecordingBackend* backend;  // key n was read at screens[n]
  std::unique_ptr<core::App> app;
};

}  // namespace vantor::ui::testing

#endif  // VANTOR_UI_TOOLKIT_TESTING_H_
