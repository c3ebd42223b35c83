#include "inventory/window/window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "inventory/item/item.h"
#include "inventory/window/window_testing.h"
#include "platform/term/key.h"
#include "platform/value/text.h"
#include "ui/draw.h"
#include "ui/tables.h"

namespace vantor::inventory {
namespace {

using testing::Rec;
using testing::WinTest;

// In code order: A-ITEM (record 2), B-ITEM (3), C-ITEM (1).
const std::vector<Rec> kItems = {
    {{{"PROD", "C-ITEM"}, {"PLU", "300"}}},
    {{{"PROD", "A-ITEM"}, {"PLU", "100"}}},
    {{{"PROD", "B-ITEM"},
      {"PLU", "200"},
      {"SIZE", "EACH"},
      {"ONHAND", "12"},
      {"BASTOCK", "5"},
      {"ONORDER", "3"},
      {"LASTSHIP", "20260115"}}},
};

class ItemWindowTest : public WinTest {};

TEST_F(ItemWindowTest, MovesInTheUsersOrderAndStopsAtEitherEnd) {
  struct Case {
    const char* keys;  // FIND BY choice, then the window's keys
    const char* message;
    const char* ends_on;
  };
  const Case kCases[] = {
      {"'F' Up Enter F10", "This Is The First Record", "A-ITEM"},
      {"'L' Down Enter Up F10", "This Is The Last Record", "B-ITEM"},
      {"'F' Down Down F10", nullptr, "C-ITEM"},
      {"'L' Up Up Up Enter Down F10", "This Is The First Record", "B-ITEM"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    MakeApp();
    Shop(kItems);
    Type(c.keys);
    FINDREC(app());
    for (const char* m : {"This Is The First Record", "This Is The Last Record"}) {
      EXPECT_EQ(Shown(m), c.message != nullptr && std::string(m) == c.message) << m;
    }
    // The buffer holds the item the window was on.
    EXPECT_EQ(value::TrimRight(app().XPROD), c.ends_on);
    EXPECT_FALSE(app().areas().InUse());
  }
}

TEST_F(ItemWindowTest, F7SwitchesTheMarkOfTheItemShown) {
  Shop(kItems);
  Type("'F' Down F7 F10");
  FINDREC(app());
  CloseTables();
  const term::Grid* g =
      FindWait([](const term::Grid& s) { return s.at(12, 15).ch == 'Y'; });
  EXPECT_NE(g, nullptr);
  EXPECT_EQ(Item(3, "PRTFLAG"), "T");
  EXPECT_EQ(Item(2, "PRTFLAG"), "F");
}

TEST_F(ItemWindowTest, EditingDependsOnTheAccessLevel) {
  struct Case {
    int level;
    const char* keys;
    const char* prod;  // A-ITEM's name afterwards
    bool form_shown;
  };
  const Case kCases[] = {
      // Level 1: F4 is ignored and the letters typed after it go nowhere.
      {1, "'F' F4 'ZZ' F10 F10", "A-ITEM", false},
      {2, "'F' F4 'ZZ' F10 F10", "ZZITEM", true},
      // The department is left blank by an edit.
      {3, "'F' F4 F10 F10", "A-ITEM", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.level);
    MakeApp();
    Shop(kItems);
    app().XPRV = c.level;
    Type(c.keys);
    FINDREC(app());
    CloseTables();
    EXPECT_EQ(Shown("F3Dept Lookup"), c.form_shown);
    EXPECT_EQ(Item(2, "PROD"), c.prod);
    EXPECT_EQ(Item(2, "CLASS"), "");
  }
}

// F4 stores nothing that would leave an item without a name or give it
// another item's code; for a taken code another one may be given. Items
// marked deleted hold no code.
TEST_F(ItemWindowTest, EditRefusesABlankNameAndAnotherItemsCode) {
  constexpr char kTaken[] = "This Code Already Exists - Please Enter Another ";
  struct Case {
    const char* what;
    const char* keys;  // on A-ITEM (code 100); C-ITEM has 300
    bool c_item_deleted;
    const char* prod;
    const char* plu;
    std::vector<const char*> shown;
  };
  const Case kCases[] = {
      {"taken code, Escape at the question",
       "'F' F4 'X' Enter '3' F10 Esc Space F10",
       false,
       "A-ITEM",
       "100",
       {kTaken, "No Valid Item Code Was Entered"}},
      {"taken code, then a free one",
       "'F' F4 'X' Enter '3' F10 Ctrl-Y '400' Enter F10",
       false,
       "X-ITEM",
       "400",
       {kTaken}},
      {"the code of an item marked deleted",
       "'F' F4 Enter '3' F10 F10",
       true,
       "A-ITEM",
       "300",
       {}},
      {"blank name",
       "'F' F4 Ctrl-Y Enter '4' F10 Space F10",
       false,
       "A-ITEM",
       "100",
       {"No Data In Item Name Or Price", "So The Item Was Not Saved."}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    // The last case's indexes go: its codes are not this one's.
    for (const char* index : {"SL1NAME.NTX", "SL1CODE.NTX", "SL1ALPHA.NTX"})
      std::filesystem::remove(dir() / index);
    Shop(kItems);
    if (c.c_item_deleted) {
      ASSERT_OK(UseInventoryInOrder(app()));
      ASSERT_OK(app().areas().Current().GoTo(1));
      ASSERT_OK(app().areas().Current().Delete());
      CloseTables();
    }
    Type(c.keys);
    FINDREC(app());
    CloseTables();
    EXPECT_EQ(Item(2, "PROD"), c.prod);
    EXPECT_EQ(Item(2, "PLU"), c.plu);
    EXPECT_EQ(Item(1, "PLU"), "300");
    for (const char* text : c.shown) EXPECT_TRUE(Shown(text)) << text;
    if (c.shown.empty()) {
      EXPECT_FALSE(Shown(kTaken));
    }
    // The window shows what the record holds.
    EXPECT_EQ(value::TrimRight(app().XPROD), c.prod);
  }
}

// F3 is the item look-up everywhere; where the window asks, offers a menu,
// edits the notes or the monthly history there is nothing for it to paste,
// and the item on screen (and in the record after the next store) keeps its
// name and code.
TEST_F(ItemWindowTest, LookUpKeyWithNothingToPasteLeavesTheItemAlone) {
  struct Case {
    const char* what;
    const char* keys;  // on A-ITEM, ending with an edit stored as it is
  };
  const Case kCases[] = {
      {"notes", "'F' F9 F3 Esc F4 F10 F10"},
      {"delete box", "'F' F5 F3 Esc F4 F10 F10"},
      {"find question", "'F' F3 F3 Esc F4 F10 F10"},
      {"monthly history", "'F' F8 'M' F3 F10 F10"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    Shop(kItems);
    Type(c.keys);
    FINDREC(app());
    CloseTables();
    EXPECT_EQ(Item(2, "PROD"), "A-ITEM");
    EXPECT_EQ(Item(2, "PLU"), "100");
  }
}

// Row 0 tells whether the item shown is marked for deletion, whatever was
// done to it since it was shown.
TEST_F(ItemWindowTest, DeletionMarkStaysShownAfterTheNotes) {
  Shop(kItems);
  ASSERT_OK(UseInventoryInOrder(app()));
  ASSERT_OK(app().areas().Current().GoTo(2));
  ASSERT_OK(app().areas().Current().Delete());
  CloseTables();
  Type("'F' F9 Esc F10");
  FINDREC(app());
  // The window's last wait, after the notes.
  const term::Grid* last = FindLastWait([](const term::Grid& g) {
    return g.RowText(24).find("F6Comp") != std::string::npos;
  });
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(value::AllTrim(last->RowText(0)), "-TO BE DELETED-");
}

TEST_F(ItemWindowTest, CompareWithOneLocationSaysSo) {
  Shop(kItems);
  Type("'F' F6 Enter F10");
  FINDREC(app());
  EXPECT_TRUE(Shown("You Need More Than One Store Location To Compare"));
  EXPECT_EQ(screen().bells(), 2);
  EXPECT_EQ(value::TrimRight(app().XPROD), "A-ITEM");
}

TEST_F(ItemWindowTest, CompareListsEveryLocationAndWhatIsMissing) {
  Shop(kItems, "CODE", {"SL1", "SL2", "SL3", "SL4"});
  MakeInventory("SL2", {{{{"PROD", "B-ITEM"}, {"PLU", "200"}}}});  // no index
  MakeInventory("SL4", {{{{"PROD", "OTHER"}, {"PLU", "101"}}}});
  ASSERT_OK(app().areas().Use(Path("SL4INV.DBF"), {ui::IndexFileFor(app(), "SL4ALPHA")}));
  CloseTables();
  // After the comparison the window is on the same item: F7 marks it.
  Type("'F' Down F6 Enter F7 F10");
  FINDREC(app());
  const term::Grid* g = WaitShowing("Store     On Hand     Base Stock");
  ASSERT_NE(g, nullptr);
  const std::string row6 = std::string(7, ' ') + "SL1" + std::string(4, ' ') +
                           "      12" + std::string(8, ' ') + "    5" +
                           std::string(5, ' ') + "       3" + std::string(9, ' ') +
                           "26.01.15";
  const struct {
    int row;
    std::string text;  // from column 2
  } kRows[] = {
      {6, row6},
      {7, "       SL2       Missing File SL2ALPHA .NTX - Re-index SL2INV"},
      {8, "       SL3       Missing File SL3INV .DBF - Cannot Report On SL3INV"},
      {9, "       SL4       Item Not Found In SL4INV Inventory"},
  };
  for (const auto& r : kRows) {
    EXPECT_EQ(core::testing::Cells(*g, r.row, 2, static_cast<int>(r.text.size())), r.text)
        << r.row;
  }
  EXPECT_EQ(value::AllTrim(g->RowText(2)), "PRODUCT: B-ITEM EACH   CODE: 200");
  EXPECT_EQ(value::AllTrim(g->RowText(23)), "Press Any Key To Continue");
  CloseTables();
  EXPECT_EQ(Item(3, "PRTFLAG"), "T");
}

TEST_F(ItemWindowTest, OpenedFromTheTableViewReturnsToIt) {
  struct Case {
    const char* keys;
    bool pushes_escape;  // so that the table view ends too
  };
  const Case kCases[] = {{"Down F2", false}, {"Down F10", true}, {"Down Esc", true}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    MakeApp();
    Shop(kItems);
    ASSERT_OK(UseInventoryInOrder(app()));
    ASSERT_OK(app().areas().Current().GoTo(2));
    ui::Say(app(), 3, 1, "TABLE VIEW");
    const std::string table_view = app().grid().Save(0, 0, 24, 79);
    app().SWITCHED = true;
    Type(c.keys);
    EDREC(app(), 2);
    // Still open, on the item the window moved to, the table's screen back.
    ASSERT_TRUE(app().areas().InUse());
    EXPECT_EQ(app().areas().Current().RecNo(), 3);
    EXPECT_TRUE(app().grid().Save(0, 0, 24, 79) == table_view);
    EXPECT_EQ(app().keyboard().Peek() == term::key::kEscape, c.pushes_escape);
  }
}

}  // namespace
}  // namespace vantor::inventory
