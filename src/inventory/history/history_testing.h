// Test fixture of the sales-history screens: one bread item (monthly,
// weekly and year-to-date figures) in SL1's inventory, open in the user's
// order on its record with the buffer loaded, and a second program on
// another day for the figures that depend on the date.
#ifndef VANTOR_INVENTORY_HISTORY_HISTORY_TESTING_H_
#define VANTOR_INVENTORY_HISTORY_HISTORY_TESTING_H_

#include <memory>
#include <string>
#include <string_view>

#include "core/app_testing.h"
#include "inventory/inventory_testing.h"
#include "inventory/item/buffer.h"
#include "inventory/item/item.h"
#include "locations/locations.h"

namespace vantor::inventory::testing {

class HistTest : public InventoryTest {
 protected:
  void SetUp() override {
    Shop({{{{"PROD", "BREAD"},
            {"PLU", "100"},
            {"JANPRO", "10"},
            {"FEBPRO", "20"},
            {"JANACT", "10"},
            {"JANLST", "5"},
            {"DECLST", "2.5"},
            {"YTD1", "10"},
            {"PRICE1", "2.00"},
            {"YTDTOTAL", "10"},
            {"YTDGROSS", "20"},
            {"WK5", "2"}}}});
    OpenItem(app());
  }

  // The inventory open on the item, the buffer holding it.
  static void OpenItem(App& app) {
    ASSERT_OK(UseInventoryInOrder(app));
    ASSERT_OK(app.areas().Current().GoTo(1));
    ASSERT_OK(RetrieveBuffer(app));
  }

  // The program started again on `day` over the same data, SL1 current
  // and, with `open`, the item open as above. The fixture's own program
  // lets go of its tables first.
  App& AppOn(value::Date day, bool open) {
    CloseTables();
    other_ = core::testing::NewApp(dir(), other_screen_, day);
    other_->XPRV = 3;
    locations::MakeCurrent(*other_, "SL1");
    if (open) OpenItem(*other_);
    return *other_;
  }
  core::testing::RecordingBackend& other_screen() { return *other_screen_; }

  // `len` cells of `row` of `g` from `col`, as code page 437.
  static std::string At(const term::Grid& g, int row, int col, int len) {
    return core::testing::Cells(g, row, col, len);
  }

  // `key` written `n` times, blank-separated, for a key script.
  static std::string Times(int n, std::string_view key) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(key) + " ";
    return s;
  }

 private:
  std::unique_ptr<App> other_;
  core::testing::RecordingBackend* other_screen_ = nullptr;
};

}  // namespace vantor::inventory::testing

#endif  // VANTOR_INVENTORY_HISTORY_HISTORY_TESTING_H_
