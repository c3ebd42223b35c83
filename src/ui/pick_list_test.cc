/*
 * Drives the pick list with queued keys, checks the screens along the way and then the record or
 * field it ended on. Screen(0) is the list before the first key and Screen(n) the one after n
 * keys, so the screen numbers in the tables follow the Keys string. Lines and BarRow reduce a
 * screen to the text of rows 7 to 16 and the highlighted row. A table has to be made before the
 * list is called, and also opened when the source does not name it.
 */
#include "ui/pick_list.h"

#include <gtest/gtest.h>

#include "ui/colours.h"
#include "ui/toolkit_testing.h"

namespace vantor::ui {
namespace {

using testing::Item;
using testing::ToolkitFixture;

constexpr uint8_t kNormal = 0x70;     // C4: black on white
constexpr uint8_t kHighlight = 0x07;  // white on black

// Geometry of a list whose lines are `width` long: lines start at column
// L + 1 with L = (79 - (width + 1)) / 2.
int LineColumn(int width) { return (79 - (width + 1)) / 2 + 1; }
// Worked out with whole-number division: (79 - 4) / 2 + 1 = 38, and below (79 - 31) / 2 + 1 = 25.
constexpr int kLocCol = 38;   // "loc": 3 wide
constexpr int kProdCol = 25;  // "prod": 30 wide

// The rows 7 to 16 as trimmed text from `col`, and the row of the bar.
std::vector<std::string> Lines(const term::Grid& g, int col, int width) {
  // Blank rows are dropped at the bottom only, so a gap between two lines stays in the result and
  // fails the comparison.
  std::vector<std::string> out;
  for (int r = 7; r <= 16; ++r) {
    out.push_back(value::TrimRight(ToolkitFixture::Cells(g, r, col, width)));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// Looks at one column, which has to be the first column of the lines. The result is -1 without a
// bar, -2 with two bars and -3 when a cell has neither colour; none of these is a row number, so a
// badly drawn list cannot match an expected row.
int BarRow(const term::Grid& g, int col) {
  int row = -1;
  for (int r = 7; r <= 16; ++r) {
    if (g.at(r, col).attr == kHighlight) {
      if (row != -1) return -2;  // two bars
      row = r;
    } else if (g.at(r, col).attr != kNormal) {
      return -3;
    }
  }
  return row;
}

using LineList = std::vector<std::string>;

TEST(PickListTest, GeometryFollowsTheFirstLine) {
  EXPECT_EQ(LineColumn(3), kLocCol);
  EXPECT_EQ(LineColumn(30), kProdCol);
  ToolkitFixture f;
  f.MakeLocations({"AAA", "BBB"});
  f.Keys("Esc");
  // The blanks after loc test that the expression is trimmed before it is compiled.
  SMALL(*f.app, "loc  ", "\xB4 SELECT \xC3", "%retloc");
  const term::Grid& g = f.Screen(0);
  // L = 37, R = L + w + 2 = 43: MAKEBOX(5, 35, 17, 45), whose outer frame
  // runs from column 34 to 46 and from row 5 to 18; the title is not shown.
  EXPECT_EQ(g.at(5, 34).ch, 0xDA);
  EXPECT_EQ(g.at(18, 34).ch, 0xC0);
  EXPECT_EQ(g.at(18, 46).ch, 0xD9);
  EXPECT_FALSE(ToolkitFixture::Shows(g, "SELECT"));
  // The bar covers the value's length only.
  EXPECT_EQ(g.at(7, 38).attr, kHighlight);
  // AAA fills columns 38 to 40, so column 41 must have the plain colour again.
  EXPECT_EQ(g.at(7, 40).attr, kHighlight);
  EXPECT_EQ(g.at(7, 41).attr, kNormal);
  EXPECT_FALSE(g.cursor_visible());
  // Escape: the box is gone, the table stays open in the area it took.
  EXPECT_FALSE(ToolkitFixture::Shows(f.app->grid(), "AAA"));
  EXPECT_FALSE(ListChosen(*f.app));
  EXPECT_EQ(f.app->areas().Current().alias(), "RETLOC");
}

// Three records do not fill the page: End moves the bar to row 7 + 2 = 9 without scrolling, and
// Down then stays there because CCC is the last record.
TEST(PickListTest, EndAndHomeInAListOfThree) {
  ToolkitFixture f;
  f.MakeLocations({"AAA", "BBB", "CCC"});
  f.Keys("End Home End Down Up Enter");
  SMALL(*f.app, "loc", "", "%retloc");
  const LineList all = {"AAA", "BBB", "CCC"};
  struct Case {
    size_t screen;
    const char* after;
    int bar;
  };
  const Case kCases[] = {{0, "start", 7}, {1, "End", 9},  {2, "Home", 7},
                         {3, "End", 9},   {4, "Down", 9}, {5, "Up", 8}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.after);
    EXPECT_EQ(Lines(f.Screen(c.screen), kLocCol, 3), all);
    EXPECT_EQ(BarRow(f.Screen(c.screen), kLocCol), c.bar);
  }
  EXPECT_TRUE(ListChosen(*f.app));
  // The last Up went from CCC to BBB, which is record 2.
  EXPECT_EQ(f.app->areas().Current().RecNo(), 2);
}

// Names in record order unlike their name order.
const std::vector<Item> kShop = {{"TEA", "6"},   {"SMOKE", "4"}, {"APPLE", "1"},
                                 {"SUGAR", "5"}, {"SMITH", "3"}, {"SALT", "2"}};
const LineList kShopByName = {"APPLE", "SALT", "SMITH", "SMOKE", "SUGAR", "TEA"};

TEST(PickListTest, TypingSearchesTheNameIndex) {
  ToolkitFixture f;
  f.MakeInventory(kShop);
  f.OpenInventory("SL1NAME");
  // Small and capital letters are mixed because the search turns both to capitals. Del has to
  // empty the search text as well as go to the top; otherwise the next letters would be added to
  // SM and find nothing.
  f.Keys("'s' 'm' Del 'S' 'u' Home Enter");
  SMALL(*f.app, "prod", "", "");
  struct Case {
    size_t screen;
    const char* after;
    LineList lines;
  };
  // The match goes to the top row, so the names before it leave the screen: after "SM" the list
  // starts with SMITH and SALT is gone.
  const Case kCases[] = {
      {0, "start", kShopByName},
      {1, "s", {"SALT", "SMITH", "SMOKE", "SUGAR", "TEA"}},
      {2, "m", {"SMITH", "SMOKE", "SUGAR", "TEA"}},
      {3, "Del", kShopByName},
      {4, "S", {"SALT", "SMITH", "SMOKE", "SUGAR", "TEA"}},
      {5, "u", {"SUGAR", "TEA"}},
      {6, "Home", kShopByName},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.after);
    EXPECT_EQ(Lines(f.Screen(c.screen), kProdCol, 30), c.lines);
    EXPECT_EQ(BarRow(f.Screen(c.screen), kProdCol), 7);
  }
  EXPECT_EQ(f.Field("PROD"), "APPLE");
}

TEST(PickListTest, ALetterThatBeginsNoKeyStartsTheSearchAfresh) {
  ToolkitFixture f;
  f.MakeInventory(kShop);
  f.OpenInventory("SL1NAME");
  // Down to SALT; "Q" begins no name: nothing moves and the search text
  // is dropped, so "T" alone finds TEA (after "Q" it would be "QT").
  f.Keys("Down 'q' 't' Enter");
  SMALL(*f.app, "prod", "", "");
  EXPECT_EQ(BarRow(f.Screen(1), kProdCol), 8);
  EXPECT_EQ(BarRow(f.Screen(2), kProdCol), 8);
  // Comparing the whole screen also catches a redraw that would put SALT on the top row.
  EXPECT_EQ(f.Screen(2).ToString(), f.Screen(1).ToString());
  EXPECT_EQ(Lines(f.Screen(3), kProdCol, 30), (LineList{"TEA"}));
  EXPECT_EQ(f.Field("PROD"), "TEA");
}

TEST(PickListTest, TheCustomerLookUpKeepsTheCaseOfLaterLetters) {
  struct Case {
    bool upper_first_only;
    const char* chosen;
  };
  // "s m" seeks "SM" (no name) or "Sm" (Smith).
  const Case kCases[] = {{false, "Salt"}, {true, "Smith"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.upper_first_only);
    ToolkitFixture f;
    f.MakeInventory({{"Sugar", "1"}, {"Smith", "2"}, {"Salt", "3"}, {"apple", "4"}});
    f.OpenInventory("SL1NAME");
    f.Keys("'s' 'm' Enter");
    SMALL(*f.app, "prod", "", "", {.upper_first_only = c.upper_first_only});
    // With false, the "m" finds nothing and the record stays on Salt, where the "s" had put it.
    EXPECT_EQ(f.Field("PROD"), c.chosen);
  }
}

TEST(PickListTest, PagesScrollTheList) {
  ToolkitFixture f;
  std::vector<Item> items;
  for (int i = 1; i <= 15; ++i) {
    // The leading zero makes text order agree with number order; without it ITEM10 would come
    // before ITEM2.
    items.push_back({"ITEM" + std::string(i < 10 ? "0" : "") + std::to_string(i), ""});
  }
  f.MakeInventory(items);
  f.OpenInventory("SL1NAME");
  f.Keys("PgDn PgUp End Up Enter");
  SMALL(*f.app, "prod", "", "");
  auto range = [](int from, int to) {
    LineList out;
    for (int i = from; i <= to; ++i) {
      out.push_back("ITEM" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    }
    return out;
  };
  struct Case {
    size_t screen;
    const char* after;
    LineList lines;
    int bar;
  };
  // PgDn is ten single steps: nine bring the bar to row 16 and the tenth scrolls, so ITEM11 comes
  // in at the bottom. PgUp goes back the same way. End shows the last ten, and Up from ITEM15
  // moves the bar without scrolling.
  const Case kCases[] = {{0, "start", range(1, 10), 7},
                         {1, "PgDn", range(2, 11), 16},
                         {2, "PgUp", range(1, 10), 7},
                         {3, "End", range(6, 15), 16},
                         {4, "Up", range(6, 15), 15}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.after);
    EXPECT_EQ(Lines(f.Screen(c.screen), kProdCol, 30), c.lines);
    EXPECT_EQ(BarRow(f.Screen(c.screen), kProdCol), c.bar);
  }
  EXPECT_EQ(f.Field("PROD"), "ITEM14");
}

// Twelve records share one name, so the key cannot tell them apart. A list that found its place
// again by key after a step could land on another COLA; the codes 101 to 112 show which records
// are really on the screen.
TEST(PickListTest, EqualKeysKeepTheirOrderWhileScrolling) {
  ToolkitFixture f;
  std::vector<Item> items;
  for (int i = 1; i <= 12; ++i) items.push_back({"COLA", std::to_string(100 + i)});
  f.MakeInventory(items);
  f.OpenInventory("SL1NAME");
  f.Keys("PgDn Down Up Up Home End Enter");
  SMALL(*f.app, "plu", "", "");
  auto codes = [](int from, int to) {
    LineList out;
    for (int i = from; i <= to; ++i) out.push_back(std::to_string(100 + i));
    return out;
  };
  EXPECT_EQ(Lines(f.Screen(1), LineColumn(12), 12), codes(2, 11));  // PgDn
  EXPECT_EQ(Lines(f.Screen(2), LineColumn(12), 12), codes(3, 12));  // Down
  EXPECT_EQ(Lines(f.Screen(4), LineColumn(12), 12), codes(3, 12));  // Up Up
  // Two steps up from row 16 stay inside the page, so the bar moves and the lines do not.
  EXPECT_EQ(BarRow(f.Screen(4), LineColumn(12)), 14);
  EXPECT_EQ(Lines(f.Screen(5), LineColumn(12), 12), codes(1, 10));  // Home
  EXPECT_EQ(Lines(f.Screen(6), LineColumn(12), 12), codes(3, 12));  // End
  EXPECT_EQ(f.Field("PLU"), "112");
}

// The table goes on past both bounds, so AAA and EEE would show if drawing or a movement key
// overran them.
TEST(PickListTest, RecordNumberBoundsLimitTheList) {
  ToolkitFixture f;
  f.MakeLocations({"AAA", "BBB", "CCC", "DDD", "EEE"});
  f.Keys("End Down Home Up Enter");
  SMALL(*f.app, "loc", "", "%retloc",
        {.keys = " ", .first = int64_t{2}, .last = int64_t{4}});
  const LineList listed = {"BBB", "CCC", "DDD"};
  // These are the start and the screens after End, Down, Home and Up.
  for (size_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(Lines(f.Screen(n), kLocCol, 3), listed);
  }
  EXPECT_EQ(BarRow(f.Screen(1), kLocCol), 9);  // End
  EXPECT_EQ(BarRow(f.Screen(2), kLocCol), 9);  // Down stays on the last
  EXPECT_EQ(BarRow(f.Screen(4), kLocCol), 7);  // Up stays on the first
  EXPECT_EQ(f.app->areas().Current().RecNo(), 2);
}

TEST(PickListTest, KeyBoundsAndASearchOutsideThem) {
  // The list runs from BREAD (first key from "B") to SALT (key "S").
  struct Case {
    const char* keys;
    LineList lines;  // after the letter
    const char* chosen;
  };
  // The letter is sought in the whole index and the result is then held to the bounds: "t" finds
  // TEA, above SALT, and "a" finds APPLE, below BREAD. The record landed on takes the top row,
  // which is why SALT then stands alone.
  const Case kCases[] = {
      {"'t' Enter", {"SALT"}, "SALT"},                      // above: the last
      {"'a' Enter", {"BREAD", "CHEESE", "SALT"}, "BREAD"},  // below: the first
      {"'c' Enter", {"CHEESE", "SALT"}, "CHEESE"},          // inside
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    ToolkitFixture f;
    f.MakeInventory(
        {{"TEA", "1"}, {"SALT", "2"}, {"BREAD", "3"}, {"APPLE", "4"}, {"CHEESE", "5"}});
    f.OpenInventory("SL1NAME");
    f.Keys(c.keys);
    // "S" is the beginning of SALT, which makes SALT the last record and leaves TEA out; "B"
    // leaves out APPLE in the same way.
    SMALL(*f.app, "prod", "", "", {.first = std::string("B"), .last = std::string("S")});
    EXPECT_EQ(Lines(f.Screen(0), kProdCol, 30), (LineList{"BREAD", "CHEESE", "SALT"}));
    EXPECT_EQ(Lines(f.Screen(1), kProdCol, 30), c.lines);
    EXPECT_EQ(BarRow(f.Screen(1), kProdCol), 7);
    EXPECT_EQ(f.Field("PROD"), c.chosen);
  }
}

// Down and End have no record to go to and do nothing. Enter still counts as a choice, so Eof is
// what tells a caller that no record was chosen.
TEST(PickListTest, AnEmptyTableLeavesAtTheEnd) {
  ToolkitFixture f;
  f.MakeLocations({});
  f.Keys("Down End Enter");
  EXPECT_EQ(PickFromList(*f.app, "loc", "%retloc"), ListEnd::kChosen);
  EXPECT_EQ(f.Screen(0).at(5, 34).ch, 0xDA);  // the box still shows
  EXPECT_TRUE(Lines(f.Screen(2), kLocCol, 3).empty());
  EXPECT_TRUE(f.app->areas().Current().Eof());
}

TEST(PickListTest, NoTableReturnsAtOnce) {
  ToolkitFixture f;
  f.app->INFIELD = true;
  f.app->grid().SetCursorVisible(false);
  f.Keys("Enter");
  // The source has no leading % and no table is open in the selected area, so there is nothing to
  // list.
  EXPECT_EQ(PickFromList(*f.app, "loc", "0"), ListEnd::kNoTable);
  // The Enter is still queued, which shows that no key was waited for.
  EXPECT_EQ(f.backend->pending(), 1u);
  // The call turned the cursor on: it was off before, and INFIELD was set.
  EXPECT_TRUE(f.app->grid().cursor_visible());
}

TEST(PickListTest, F1ShowsTheListHelpOrTheLocationHelp) {
  struct Case {
    bool lochelp;
    const char* first_line;
  };
  const Case kCases[] = {
      {false, "                         SELECT FROM A LIST"},
      {true, "                            SELECT A LOCATION"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.lochelp);
    ToolkitFixture f;
    f.MakeLocations({"AAA", "BBB"});
    f.app->LOCHELP = c.lochelp;
    // Cursor and CUR_ON start on, the opposite of what the list needs while it runs, so the last
    // two checks show that they were put back.
    f.app->grid().SetCursorVisible(true);
    f.app->CUR_ON = true;
    // Down comes first so that the checks can tell a place that was kept from a list that started
    // again at the top. The 'x' closes the help box.
    f.Keys("Down F1 'x' Enter");
    SMALL(*f.app, "loc", "", "%retloc");
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(2), c.first_line));
    // The list is back as it was, the help's key was not a search.
    EXPECT_EQ(Lines(f.Screen(3), kLocCol, 3), (LineList{"AAA", "BBB"}));
    EXPECT_EQ(BarRow(f.Screen(3), kLocCol), 8);
    EXPECT_FALSE(f.Screen(3).cursor_visible());
    EXPECT_EQ(f.app->areas().Current().RecNo(), 2);
    EXPECT_TRUE(f.app->grid().cursor_visible());  // as before the list
    EXPECT_TRUE(f.app->CUR_ON);
  }
}

// DAIRY, BAKERY and FARM CO stand in two records each and must be offered once, in alphabetical
// order.
TEST(PickListTest, PoplistsOfferEachValueOnce) {
  const std::vector<Item> items = {{"MILK", "1", "", "DAIRY", "FARM CO"},
                                   {"BREAD", "2", "", "BAKERY", "MILLS"},
                                   {"CHEESE", "3", "", "DAIRY", "FARM CO"},
                                   {"BUN", "4", "", "BAKERY", "OVEN LTD"}};
  struct Case {
    const char* name;
    // The procedure and the App field it fills are both part of the case, so one test body serves
    // the two lists and the way out by Escape.
    std::string (*procedure)(App&);
    const char* keys;
    LineList lines;
    int width;
    std::string App::*target;
    std::string want;  // "" : unchanged
    int row, col;
  };
  const Case kCases[] = {
      {"departments",
       POPLIST1,
       "Down Enter",
       {"BAKERY", "DAIRY"},
       13,
       &App::XCLASS,
       "DAIRY",
       4,
       63},
      {"suppliers",
       POPLIST2,
       "End Enter",
       {"FARM CO", "MILLS", "OVEN LTD"},
       22,
       &App::XSUPPLIER,
       "OVEN LTD",
       15,
       3},
      {"escape",
       POPLIST2,
       "Down Esc",
       {"FARM CO", "MILLS", "OVEN LTD"},
       22,
       &App::XSUPPLIER,
       "",
       15,
       3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolkitFixture f;
    f.MakeInventory(items);
    // The three indexes with the name index first are the state that must be back afterwards,
    // whatever index the list itself ran on.
    ASSERT_OK(
        f.app->areas().Use(f.dir / "SL1INV.DBF",
                           {f.dir / "SL1NAME", f.dir / "SL1CODE", f.dir / "SL1ALPHA"}));
    ASSERT_OK(f.app->areas().Current().GoTo(3));
    // Read before the call, since the escape case has to leave the field with this value.
    const std::string before = (*f.app).*c.target;
    f.Keys(c.keys);
    EXPECT_EQ(c.procedure(*f.app), "");
    EXPECT_EQ(Lines(f.Screen(0), LineColumn(c.width), c.width), c.lines);
    if (c.want.empty()) {
      EXPECT_EQ((*f.app).*c.target, before);
    } else {
      // Trailing blanks are trimmed, so the check is on the value and not on the length it is
      // stored with.
      EXPECT_EQ(value::TrimRight((*f.app).*c.target), c.want);
      EXPECT_EQ(ToolkitFixture::Cells(f.app->grid(), c.row, c.col,
                                      static_cast<int>(c.want.size())),
                c.want);
    }
    workarea::Area& a = f.app->areas().Current();
    EXPECT_EQ(a.IndexCount(), 3);
    EXPECT_EQ(a.order(), 1);
    EXPECT_NE(a.IndexPath(1).find("SL1NAME"), std::string::npos);
    EXPECT_EQ(a.RecNo(), 3);
    // If this setting stayed on, indexes built later would leave out records with repeated keys.
    EXPECT_FALSE(f.app->areas().settings().unique);
    EXPECT_TRUE(f.app->CUR_ON);
    EXPECT_EQ(f.app->colour().standard(), 0x17);  // C1: white on blue
  }
}

}  // namespace
}  // namespace vantor::ui
