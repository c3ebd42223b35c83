// Test fixture of the item screen's procedures: a shop of four items whose
// record order differs from their name and code orders, open in the
// user's order (code) on the first item.
#ifndef VANTOR_INVENTORY_ITEM_ITEM_TESTING_H_
#define VANTOR_INVENTORY_ITEM_ITEM_TESTING_H_

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/inventory_testing.h"
#include "inventory/item/item.h"
#include "platform/term/grid.h"

namespace vantor::inventory::testing {

// Record order BUNS, BROWNIES, BRIE, BREAD; name order BREAD, BRIE,
// BROWNIES, BUNS; code order 100 BREAD, 205 BROWNIES, 300 BRIE, 400 BUNS.
inline std::vector<Rec> FourItems() {
  return {
      {{{"PROD", "BUNS"},
        {"PLU", "400"},
        {"CLASS", "BAKERY"},
        {"SIZE", "6PK"},
        {"UNITPRICE", "2.49"},
        {"SUPPLIER", "MILLS"},
        {"NOTES", "fresh daily"}}},
      {{{"PROD", "BROWNIES"},
        {"PLU", "205"},
        {"CLASS", "SWEETS"},
        {"SUPPLIER", "COCOA CO"}}},
      {{{"PROD", "BRIE"}, {"PLU", "300"}, {"CLASS", "DAIRY"}, {"SUPPLIER", "FARM"}}},
      {{{"PROD", "BREAD"}, {"PLU", "100"}, {"CLASS", "BAKERY"}, {"SUPPLIER", "MILLS"}}},
  };
}

class ItemTest : public InventoryTest {
 protected:
  // The shop with `items`, open in code order on record `recno`.
  void Open(const std::vector<Rec>& items = FourItems(), int64_t recno = 1) {
    Shop(items);
    ASSERT_OK(UseInventoryInOrder(app()));
    ASSERT_OK(app().areas().Current().GoTo(recno));
  }

  const term::Grid& grid() { return app().grid(); }
  std::string At(int row, int col, int len) {
    return core::testing::Cells(grid(), row, col, len);
  }
};

}  // namespace vantor::inventory::testing

#endif  // VANTOR_INVENTORY_ITEM_ITEM_TESTING_H_
