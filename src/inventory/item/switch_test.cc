// The item window and the table view opening each other: F2 goes back and
// forth once, F10 or Escape in the inner one ends both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inventory/browse/browse.h"
#include "inventory/inventory_testing.h"
#include "inventory/window/window.h"
#include "platform/value/text.h"

namespace vantor::inventory {
namespace {

using testing::InventoryTest;
using testing::Rec;

// In code order: A-ITEM (record 2), B-ITEM (3), C-ITEM (1).
const std::vector<Rec> kItems = {
    {{{"PROD", "C-ITEM"}, {"PLU", "300"}}},
    {{{"PROD", "A-ITEM"}, {"PLU", "100"}}},
    {{{"PROD", "B-ITEM"}, {"PLU", "200"}}},
};

// What showed on the screens: the item window has its own key line, the
// table view its own.
bool ItemWindow(const term::Grid& g) { return core::testing::Shows(g, "F6Comp"); }
bool TableView(const term::Grid& g) { return core::testing::Shows(g, "F6Lock"); }

class SwitchTest : public InventoryTest {
 protected:
  void SetUp() override { Shop(kItems); }

  // How many of the key waits showed the item window / the table view.
  int Waits(bool (*view)(const term::Grid&)) {
    int n = 0;
    for (const term::Grid& g : screen().waits) n += view(g) ? 1 : 0;
    return n;
  }
};

TEST_F(SwitchTest, TableViewToItemWindowAndBack) {
  // F2: the item window on A-ITEM; Down to B-ITEM there; F2 back to the
  // table view, which goes on from B-ITEM; F10 leaves.
  Type("F2 Down F2 F10");
  BRWS(app());
  EXPECT_FALSE(app().SWITCHED);
  EXPECT_EQ(screen().pending(), 0u);
  const term::Grid* back = FindLastWait(TableView);
  ASSERT_NE(back, nullptr);
  EXPECT_NE(core::testing::Cells(*back, 1, 0, 80).find(" B-ITEM "), std::string::npos);
  EXPECT_GT(Waits(ItemWindow), 0);
}

TEST_F(SwitchTest, TheInnerOneEndsBoth) {
  struct Case {
    const char* name;
    const char* keys;
    bool from_table_view;
  };
  const Case kCases[] = {
      // Find Item, First Item: the item window; F2 opens the table view.
      {"F10 in the table view", "'F' F2 F10", false},
      {"Escape in the table view", "'F' F2 Esc", false},
      // The table view; F2 opens the item window.
      {"F10 in the item window", "F2 F10", true},
      {"Escape in the item window", "F2 Esc", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MakeApp();
    Shop(kItems);
    Type(c.keys);
    if (c.from_table_view) {
      BRWS(app());
    } else {
      FINDREC(app());
    }
    EXPECT_FALSE(app().SWITCHED);
    // Every key was taken by one of the two and nothing pushed was left
    // over for the menu.
    EXPECT_EQ(screen().pending(), 0u);
    const term::Key left = app().keyboard().Poll();
    EXPECT_TRUE(left == term::key::kNone || left == term::key::kEof) << left;
    EXPECT_GT(Waits(ItemWindow), 0);
    EXPECT_GT(Waits(TableView), 0);
  }
}

}  // namespace
}  // namespace vantor::inventory
