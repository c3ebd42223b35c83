// Test fixture of the inventory screens: the program's App over a headless
// terminal in a fresh data directory, with location SL1 current (its
// inventory written from rows of text, indexes built on first use), in
// code order unless a test picks another, at access level 3.
#ifndef VANTOR_INVENTORY_INVENTORY_TESTING_H_
#define VANTOR_INVENTORY_INVENTORY_TESTING_H_

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/app_testing.h"
#include "locations/locations.h"
#include "platform/table/table.h"
#include "ui/screen_testing.h"

namespace vantor::inventory::testing {

using data::testing::Rec;
using data::testing::Row;

class InventoryTest : public ui::testing::ScreenTest {
 protected:
  // Makes RETLOC.DBF with `locations` (SL1 first) and SL1's inventory
  // holding `items`, and makes SL1 current in the order "CODE", "NAME" or
  // "ALPHA".
  void Shop(const std::vector<Rec>& items, std::string_view order = "CODE",
            const std::vector<std::string>& locations = {"SL1"}) {
    MakeLocations(locations);
    MakeInventory("SL1", items);
    app().INDXFL = std::string(order);
    locations::MakeCurrent(app(), "SL1");
  }

  // Closes every table of the App: the program holds its tables
  // exclusively, so the readers below need them closed.
  void CloseTables() { ASSERT_OK(app().areas().CloseAll()); }

  // Field `field` of record `recno` of SL1's inventory as FieldText reads it
  // (texts trimmed on the right, numbers shortest, dates YYYYMMDD, L T/F).
  std::string Item(int64_t recno, std::string_view field) const {
    return core::testing::FieldText((dir() / "SL1INV.DBF").string(), recno, field);
  }
  // Whether record `recno` of SL1's inventory is marked deleted.
  bool ItemDeleted(int64_t recno) const {
    auto t = table::Table::Open((dir() / "SL1INV.DBF").string());
    if (!t.ok() || !(*t)->GoTo(recno).ok()) return false;
    const bool deleted = (*t)->Deleted();
    (void)(*t)->Close();
    return deleted;
  }
};

}  // namespace vantor::inventory::testing

#endif  // VANTOR_INVENTORY_INVENTORY_TESTING_H_
