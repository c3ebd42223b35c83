// Test fixture of the stock procedures: the inventory fixture with two
// locations SL1 (current) and SL2, printer output going to a report file,
// and readers of that file and of both inventories.
#ifndef VANTOR_STOCK_STOCK_TESTING_H_
#define VANTOR_STOCK_STOCK_TESTING_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/app_testing.h"
#include "inventory/inventory_testing.h"
#include "platform/device/print_channel.h"
#include "testutil/status_testing.h"

namespace vantor::stock::testing {

using data::testing::Rec;

class StockTest : public inventory::testing::InventoryTest {
 protected:
  // SL1 holding `items` (current, code order) and SL2 holding `other`.
  void TwoShops(const std::vector<Rec>& items, const std::vector<Rec>& other = {}) {
    Shop(items, "CODE", {"SL1", "SL2"});
    MakeInventory("SL2", other);
  }

  // Printer output into REPORT.TXT of the scratch folder, as after the
  // Utility menu's print-to-file.
  void PrintToFile() {
    ASSERT_TRUE(app().StartDevices());
    ASSERT_OK(
        app().printer()->SelectFile(report(), device::PrintChannel::FileMode::kNew));
    app().PRFILE = true;
  }
  std::filesystem::path report() const { return outside() / "REPORT.TXT"; }

  // What was printed, the line ends as "\n" (every printed line begins
  // with CR LF, so the text starts with an empty line).
  std::string Printed() {
    if (app().printer() != nullptr) (void)app().printer()->SelectPrinter();
    std::ifstream in(report(), std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    std::string out;
    for (char c : text)
      if (c != '\r') out += c;
    return out;
  }

  // The golden file `name` of the test data.
  static std::string Golden(std::string_view name) {
    std::ifstream in(std::string(VANTOR_STOCK_TESTDATA) + "/" + std::string(name),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Field `field` of record `recno` of <loc>INV.DBF as FieldText reads it.
  std::string At(std::string_view loc, int64_t recno, std::string_view field) const {
    return core::testing::FieldText((dir() / (std::string(loc) + "INV.DBF")).string(),
                                    recno, field);
  }
};

}  // namespace vantor::stock::testing

#endif  // VANTOR_STOCK_STOCK_TESTING_H_
