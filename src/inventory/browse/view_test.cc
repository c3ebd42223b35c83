#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "inventory/browse/browse.h"
#include "inventory/inventory_testing.h"
#include "inventory/item/item.h"
#include "platform/base/cp437.h"
#include "platform/term/colour.h"
#include "platform/value/text.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using testing::InventoryTest;
using testing::Rec;

// The table's colours: cells, and the highlighted cell.
uint8_t TableAttr(bool highlight) {
  Result<term::ColourSetting> c7 = term::ColourSetting::Parse("B/BG,B/W,,,W+/BG", {});
  return highlight ? c7->enhanced() : c7->standard();
}

struct Spot {
  int row = -1;
  int col = -1;
};

// The first highlighted cell among the data rows.
Spot Highlight(const term::Grid& g) {
  for (int r = 5; r <= 23; ++r) {
    for (int c = 1; c <= 78; ++c) {
      if (g.at(r, c).attr == TableAttr(true)) return {r, c};
    }
  }
  return {};
}

std::string Cp(std::string_view utf8) { return Utf8ToCp437(utf8); }

class BrowseTest : public InventoryTest {
 protected:
  // Three items whose codes, names and stock differ, in a shop made
  // afresh (tables closed, indexes gone, the screens seen so far forgotten).
  void ThreeItems(std::string_view order = "CODE") {
    CloseTables();
    for (const auto& entry : std::filesystem::directory_iterator(dir())) {
      if (value::Upper(entry.path().extension().string()) == ".NTX")
        std::filesystem::remove(entry.path());
    }
    screen().waits.clear();
    screen().screens.clear();
    Shop({{{{"PROD", "HAMMER"},
            {"PLU", "100"},
            {"SIZE", "EACH"},
            {"ONHAND", "10"},
            {"LASTSHIP", "20250101"},
            {"RECVD", "3"}}},
          {{{"PROD", "BOLT"}, {"PLU", "200"}, {"ONHAND", "20"}}},
          {{{"PROD", "CHISEL"}, {"PLU", "300"}, {"ONHAND", "30"}}}},
         order);
  }

  // The table view on the first item in the user's order, typed at with
  // `script`; the screen it last showed is kept.
  term::Key Browse(std::string_view script) {
    Type(script);
    EXPECT_OK(UseInventoryInOrder(app()));
    EXPECT_OK(app().areas().Current().GoTop());
    return T_BRWS(app());
  }

  const term::Grid& Last() { return screen().frame(); }
  std::string Row(int row, int col, int len) {
    return core::testing::Cells(Last(), row, col, len);
  }
};

TEST_F(BrowseTest, ColumnsTwoToFourFollowTheSortOrder) {
  auto heads = [](std::initializer_list<std::pair<const char*, int>> cols) {
    std::string row;
    for (const auto& [heading, width] : cols) {
      if (!row.empty()) row += "   ";
      row += value::PadRight(heading, width);
    }
    return value::PadRight(row, 78);
  };
  struct Case {
    const char* order;
    std::string headings;
  };
  const Case kCases[] = {
      {"NAME",
       heads({{"MARK", 4}, {"ITEM", 30}, {"SIZE", 6}, {"CODE", 12}, {"DEPT.", 13}})},
      {"CODE",
       heads({{"MARK", 4}, {"CODE", 12}, {"ITEM", 30}, {"SIZE", 6}, {"DEPT.", 13}})},
      {"ALPHA",
       heads({{"MARK", 4}, {"CODE", 12}, {"ITEM", 30}, {"SIZE", 6}, {"DEPT.", 13}})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.order);
    ThreeItems(c.order);
    Browse("");
    EXPECT_EQ(Row(3, 1, 78), c.headings);
    CloseTables();
  }
}

TEST_F(BrowseTest, ScreenAroundTheTable) {
  Shop(
      {{{{"PROD", "HAMMER"}, {"SIZE", "EACH"}, {"PLU", "100"}, {"PRTFLAG", "T"}}, true}});
  Browse("");
  // Title line between its corners, the deleted status above it.
  EXPECT_EQ(Row(1, 0, 1), Cp("┌"));
  EXPECT_EQ(Row(1, 79, 1), Cp("┐"));
  const std::string title = " HAMMER  EACH   Code:100 ";
  EXPECT_EQ(Row(1, 1, 78), std::string(26, '\xC4') + title + std::string(27, '\xC4'));
  EXPECT_EQ(Row(0, 32, 15), "-TO BE DELETED-");
  // The frame with its tees, the heading separator joining the columns.
  EXPECT_EQ(Row(2, 0, 3) + Row(2, 77, 3), Cp("╞════╡"));
  EXPECT_EQ(Row(4, 0, 1) + Row(4, 79, 1), Cp("╞╡"));
  EXPECT_EQ(Row(4, 4, 5), Cp("══╤══"));
  EXPECT_EQ(Row(10, 0, 1) + Row(10, 79, 1), Cp("││"));
  EXPECT_EQ(Row(23, 0, 1) + Row(23, 79, 1), Cp("╘╛"));
  // The item's row: its mark, then its cells between separators.
  const std::string sep = " " + Cp("│") + " ";
  EXPECT_EQ(Row(5, 1, 23), "  \x04 " + sep + value::PadRight("100", 12) + sep + "H");
  EXPECT_EQ(Last().at(5, 1).attr, TableAttr(false));
  // The key line, key names brighter than the rest.
  EXPECT_EQ(Row(24, 0, 80),
            value::PadRight(" F1Help F2View F3Find F4Print F5Dele F6Lock F7Mark F8Hist "
                            "F9Text F10Exit",
                            74) +
                Cp("←↓↑→") + "  ");
  for (int col : {1, 8, 15, 22, 30, 37, 44, 51, 58, 65, 74}) {
    SCOPED_TRACE(col);
    EXPECT_NE(Last().at(24, col).attr, Last().at(24, 0).attr);
  }
  EXPECT_EQ(Last().at(24, 3).attr, Last().at(24, 0).attr);
}

TEST_F(BrowseTest, TypedLetterIsTheFirstKeystrokeOfTheCell) {
  ThreeItems("NAME");  // BOLT, CHISEL, HAMMER: the highlight on BOLT's name
  Type("'x' Enter");
  BRWS(app());
  CloseTables();
  EXPECT_EQ(Item(2, "PROD"), "XOLT");
}

TEST_F(BrowseTest, ChangedCodeMovesTheRowInCodeOrder) {
  ThreeItems("CODE");
  Browse("'4' Enter");
  EXPECT_EQ(Row(5, 8, 3) + Row(6, 8, 3) + Row(7, 8, 3), "200300400");
  const Spot h = Highlight(Last());
  EXPECT_EQ(h.row, 7);  // the item that moved stays current
  EXPECT_EQ(h.col, 8);
  EXPECT_EQ(Row(1, 1, 78).find(" HAMMER  EACH   Code:400 ") != std::string::npos, true);
  CloseTables();
  EXPECT_EQ(Item(1, "PLU"), "400");
}

// A cell edit stores no blank name and no code another item has; for a
// taken code another one may be given. An arrow that accepted the cell
// does not answer the question.
TEST_F(BrowseTest, CellEditRefusesABlankNameAndAnotherItemsCode) {
  constexpr char kTaken[] = "This Code Already Exists - Please Enter Another ";
  struct Case {
    const char* what;
    // On HAMMER (code 100); BOLT has 200. TIMEOUT: nothing is typed ahead
    // of the question or message.
    const char* keys;
    const char* prod;
    const char* plu;
    std::vector<const char*> shown;
  };
  const Case kCases[] = {
      {"taken code, Escape at the question",
       "'2' Enter TIMEOUT Esc Space",
       "HAMMER",
       "100",
       {kTaken, "No Valid Item Code Was Entered"}},
      {"taken code accepted by Down, Escape",
       "'2' Down Esc Space",
       "HAMMER",
       "100",
       {kTaken}},
      {"taken code, then a free one",
       "'2' Enter Ctrl-Y '500' Enter",
       "HAMMER",
       "500",
       {kTaken}},
      {"blank name",
       "Right Enter Ctrl-Y Enter TIMEOUT Space",
       "HAMMER",
       "100",
       {"No Data In Item Name Or Price"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ThreeItems("CODE");
    Browse(c.keys);
    CloseTables();
    EXPECT_EQ(Item(1, "PROD"), c.prod);
    EXPECT_EQ(Item(1, "PLU"), c.plu);
    EXPECT_EQ(Item(2, "PLU"), "200");
    for (const char* text : c.shown) EXPECT_TRUE(Shown(text)) << text;
  }
}

// From column 2 to QTY RECVD.
constexpr char kToReceived[] = "Ctrl-End Left Left Left ";

TEST_F(BrowseTest, ReceivedQuantityAddsToStockWhenAsked) {
  // The answer is typed once the question shows (TIMEOUT: nothing typed
  // ahead of it).
  struct Case {
    const char* keys;  // typed into the cell, then the answer
    const char* onhand;
    const char* lastship;
    const char* recvd;
  };
  const Case kCases[] = {
      {"'5' Enter TIMEOUT Enter", "15", "20260302", "5"},  // yes: added, received today
      {"'5' Enter TIMEOUT 'n'", "10", "20250101", "5"},    // no: only the quantity
      {"'0' Enter TIMEOUT Enter", "10", "20250101", "0"},  // yes, but nothing received
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ThreeItems();
    Browse(std::string(kToReceived) + c.keys);
    EXPECT_TRUE(Shown("  Add Entries In This Column To The On Hand Figures ?"));
    CloseTables();
    EXPECT_EQ(Item(1, "ONHAND"), c.onhand);
    EXPECT_EQ(Item(1, "LASTSHIP"), c.lastship);
    EXPECT_EQ(Item(1, "RECVD"), c.recvd);
  }
}

TEST_F(BrowseTest, ReceivedQuestionIsAskedOncePerRun) {
  ThreeItems();
  // Down accepts the first cell and still moves once the question is
  // answered; the second entry is added without asking.
  Browse(std::string(kToReceived) + "'5' Down Enter '7' Enter");
  EXPECT_EQ(TimesShown("  Add Entries In This Column To The On Hand Figures ?"), 1);
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "15");
  EXPECT_EQ(Item(2, "ONHAND"), "27");
  EXPECT_EQ(Item(2, "LASTSHIP"), "20260302");
}

TEST_F(BrowseTest, NewSoldFigureDropsTheKeysThatFollow) {
  ThreeItems();
  // The first Right is discarded while the total is checked, the second
  // was typed ahead and is dropped with it.
  Browse("Ctrl-End Left Left '5' Enter Right Right");
  const Spot h = Highlight(Last());
  EXPECT_EQ(Row(3, h.col, 4), "SOLD");
  CloseTables();
  EXPECT_EQ(Item(1, "YTDTOTAL"), "5");
}

TEST_F(BrowseTest, FreezingNeedsColumnTwoToFour) {
  ThreeItems();
  // PRICE is column 10: only the message.
  Browse("Right Right Right Right Right Right Right Right F6 Space");
  EXPECT_TRUE(Shown("You can freeze the display at columns"));
  EXPECT_EQ(Row(0, 0, 17), std::string(17, ' '));
  CloseTables();

  // Column 3 keeps the mark and columns 2-3 while the others scroll, until
  // F6 lets them go.
  ThreeItems();
  Browse("Right F6 Ctrl-Right Ctrl-Right Ctrl-Right Ctrl-Right");
  EXPECT_EQ(Row(0, 0, 20), "Columns Frozen At 3 ");
  EXPECT_EQ(Row(3, 1, 4) + Row(3, 8, 4) + Row(3, 23, 4), "MARKCODEITEM");
  EXPECT_EQ(Row(3, 56, 10), "WHOLS COST");
  CloseTables();

  ThreeItems();
  Browse("Right F6 Ctrl-Right Ctrl-Right F6");
  EXPECT_EQ(Row(0, 0, 20), std::string(20, ' '));
  EXPECT_EQ(Row(3, 56, 4), "SIZE");
  EXPECT_EQ(Highlight(Last()).col, 8);
}

TEST_F(BrowseTest, HighlightNeverRestsOnTheMark) {
  for (const char* keys :
       {"Left", "Home", "Ctrl-Home", "Right Right Left Left Left", "Ctrl-End Ctrl-Home",
        "End Home", "F6 Home", "F6 Right Left"}) {
    SCOPED_TRACE(keys);
    ThreeItems();
    Browse(keys);
    const Spot h = Highlight(Last());
    EXPECT_EQ(h.row, 5);
    EXPECT_EQ(h.col, 8);
    EXPECT_EQ(Last().at(5, 1).attr, TableAttr(false));
    CloseTables();
  }
}

TEST_F(BrowseTest, BrowseOnlyLevelIsRefusedOncePerRun) {
  ThreeItems();
  app().XPRV = 1;
  Browse("'a' Space 'b' Enter Down 'c'");
  EXPECT_EQ(TimesShown("Sorry - You Have Browse Priviledges Only"), 1);
  CloseTables();
  EXPECT_EQ(Item(1, "PROD"), "HAMMER");
  EXPECT_EQ(Item(2, "PROD"), "BOLT");
}

TEST_F(BrowseTest, EscapeInACellLeavesItUnchanged) {
  struct Case {
    const char* keys;
    const char* field;
    const char* want;
  };
  const Case kCases[] = {
      {"Right 'x' Esc", "PROD", "HAMMER"},
      {"Ctrl-End Left Left Left '9' Esc", "RECVD", "3"},
      {"Right 'x' Esc Esc", "PROD", "HAMMER"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ThreeItems();
    Browse(c.keys);
    EXPECT_FALSE(Shown("  Add Entries In This Column To The On Hand Figures ?"));
    CloseTables();
    EXPECT_EQ(Item(1, c.field), c.want);
  }
}

TEST_F(BrowseTest, MarkTogglesAndShows) {
  ThreeItems();
  Browse("F7");
  EXPECT_EQ(Row(5, 1, 4), "  \x04 ");
  CloseTables();
  EXPECT_EQ(Item(1, "PRTFLAG"), "T");

  ThreeItems();
  Browse("F7 F7 Down F7");
  EXPECT_EQ(Row(5, 1, 4) + Row(6, 1, 4), "      \x04 ");
  CloseTables();
  EXPECT_EQ(Item(1, "PRTFLAG"), "F");
  EXPECT_EQ(Item(2, "PRTFLAG"), "T");
}

TEST_F(BrowseTest, HelpShowsTwoPages) {
  ThreeItems();
  Browse("F1 Space Space");
  EXPECT_EQ(TimesShown("Press a key for more information..."), 1);
  EXPECT_EQ(TimesShown("THE BROWSE WINDOW (continued)"), 1);
  EXPECT_EQ(Row(3, 1, 4), "MARK");  // the table is back
  EXPECT_TRUE(app().keyboard().Binding(key::kF1));
}

TEST_F(BrowseTest, FindReturnsToTheFirstColumns) {
  struct Case {
    const char* keys;
    const char* heading;  // of the highlighted column afterwards
  };
  const Case kCases[] = {
      {"Ctrl-End F3 'c'", "CODE"},
      {"Ctrl-End F3 'n'", "CODE"},
      {"Ctrl-End F3 Esc", "SUPPL CODE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ThreeItems();
    Browse(c.keys);
    EXPECT_TRUE(Shown("  Find By Code Or Name ?"));
    const Spot h = Highlight(Last());
    EXPECT_EQ(Row(3, h.col, static_cast<int>(std::string_view(c.heading).size())),
              c.heading);
    CloseTables();
  }
}

TEST_F(BrowseTest, LeavingForTheItemWindowOrTheMenu) {
  struct Case {
    bool switched;
    const char* keys;
    term::Key want;
    bool escape_pushed;
    bool entry_screen_back;
  };
  const Case kCases[] = {
      {false, "Esc", key::kEscape, false, false},
      {false, "F10", key::kEscape, false, false},
      {true, "F2", key::kF2, false, true},
      {true, "F10", key::kF2, true, true},
      {true, "Esc", key::kEscape, false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ThreeItems();
    app().grid().Write(10, 5, "THE ITEM WINDOW", 0x1F);
    app().SWITCHED = c.switched;
    EXPECT_EQ(Browse(c.keys), c.want);
    EXPECT_EQ(app().keyboard().Peek() == key::kEscape, c.escape_pushed);
    EXPECT_EQ(app().grid().RowText(10) == "     THE ITEM WINDOW", c.entry_screen_back);
    if (!c.entry_screen_back) {
      EXPECT_EQ(app().grid().ToString(), std::string(24, '\n'));
    }
    app().keyboard().Clear();
    app().SWITCHED = false;
    CloseTables();
  }
}

TEST_F(BrowseTest, AccessLevelsOfDeleteAndHistory) {
  struct Case {
    int level;
    const char* keys;
    const char* message;
    bool shown;
  };
  const Case kCases[] = {
      {2, "F5 Space", "Sorry - You Do Not Have The Access", true},
      {3, "F5", "Sorry - You Do Not Have The Access", false},
      {1, "F8 Space", "Access To Sales History Requires", true},
      {2, "F8 Esc", "  Get Weekly Or Monthly Sales History ?", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ThreeItems();
    app().XPRV = c.level;
    Browse(c.keys);
    EXPECT_EQ(Shown(c.message), c.shown);
    CloseTables();
  }
}

}  // namespace
}  // namespace vantor::inventory
