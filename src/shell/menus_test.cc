/*
 * Drives the main menu with scripted keys and checks what stood on the screen whenever the program
 * waited for one. `Run` goes through the whole start-up, `Loop` through MainLoop alone at a chosen
 * access level, and a few tests call one menu procedure directly. The keys are queued before the
 * call; when they run out the program sees the end of input and returns, and the test then
 * searches the grids recorded in `waits` or reads the tables in `dir()`. MakeApp puts a new
 * program over the same directory, which plays a restart and leaves earlier files in place.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/device/file_services.h"
#include "platform/term/colour.h"
#include "shell/install_settings.h"
#include "shell/shell_testing.h"
#include "shell/sort_order.h"
#include "shell/startup.h"
#include "shell/stubs.h"

namespace vantor::shell {
namespace {

using term::Attr;

// Attr takes the foreground first, then the background. The three values tell the highlighted
// prompt, the other prompts with the separators, and the pull-down's frame apart.
constexpr uint8_t kRedOnWhite = Attr(4, 7);
constexpr uint8_t kWhiteOnBlue = Attr(7, 1);
constexpr uint8_t kYellowOnBlue = Attr(14, 1);

// The sides of a pull-down's frame; its top is not stored because the frames start at row 3.
struct Frame {
  int bottom, left, right;
};

// Whether the pull-down frame from row 3 to `f.bottom` stands on `g`.
bool ShowsFrame(const term::Grid& g, const Frame& f) {
  // The corners mix single and double lines, so the four characters differ. All four are compared
  // because neighbouring frames overlap: Inventory's ends at column 14 while Sales' starts at
  // column 13.
  return g.at(3, f.left).ch == 0xDA && g.at(3, f.right).ch == 0xB7 &&
         g.at(f.bottom, f.left).ch == 0xD4 && g.at(f.bottom, f.right).ch == 0xBC;
}

// In bar order. The prompts fill the columns from left + 1 to right - 1: for Inventory 3 to 13,
// which is 11 cells, while Access has 12 and Exit 6.
const Frame kFrames[] = {
    {14, 2, 14}, {15, 13, 25}, {16, 23, 35}, {17, 33, 45}, {12, 42, 55}, {6, 53, 60},
};
// Bar entries count from 1, as X_MENU does, so entry 6 reads kFrames[5]. A 0 or a 7 would read
// outside the table.
const Frame& FrameOf(int bar_entry) { return kFrames[bar_entry - 1]; }

// Keys that open bar entry `k` from the first pass.
std::string Open(int k) {
  // Counts from Inventory, where NewMenu puts the bar. Open(3) gives "Right Right Enter "; the
  // blank at the end lets a caller append further keys directly.
  std::string keys;
  for (int i = 1; i < k; ++i) keys += "Right ";
  return keys + "Enter ";
}

class MenusTest : public ShellTest {
 protected:
  // Starts the program (first start: the tables are made) and types
  // `keys` at the main menu; the input then ends.
  void Run(const std::string& keys) {
    // kPastTitle goes first so that start-up uses up its own keys and `keys` begins at the menu.
    Type(std::string(kPastTitle) + keys);
    VANTOR41(app());
  }
  // The main loop alone, at access level `level`, location SL1.
  void Loop(int level, const std::string& keys) {
    // MainLoop sends a location of fewer than three characters to LOCSEL, which would take the
    // keys meant for the bar. XPRV is set directly because no login runs here.
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().XPRV = level;
    Type(keys);
    MainLoop(app());
  }
  // Searches the whole recording, not just the last grid, because the pull-down may have closed
  // again before the program returned.
  bool Opened(int bar_entry) const {
    const Frame f = FrameOf(bar_entry);
    return FindWait([&](const term::Grid& g) { return ShowsFrame(g, f); }) != nullptr;
  }
  // ToString puts a line break between rows, so `text` has to stand unbroken on one row to be
  // found.
  bool Shown(std::string_view text) const {
    return FindWait([&](const term::Grid& g) {
             return g.ToString().find(text) != std::string::npos;
           }) != nullptr;
  }
};

TEST_F(MenusTest, EveryPullDownStandsWhereItBelongs) {
  struct Prompt {
    int row, col;
    const char* text;
  };
  struct Case {
    int bar_entry;
    std::vector<Prompt> prompts;
    std::vector<Prompt> separators;
    const char* first_message;
  };
  // Cells returns the grid's raw bytes, so a separator is compared as a run of 0xC4. The strings
  // need names of their own because the cases keep pointers into them.
  const std::string sep11(11, '\xC4'), sep12(12, '\xC4');
  const Case kCases[] = {
      {1,
       {{4, 3, " Find Item "},
        {5, 3, " New Item  "},
        {6, 3, " Browse    "},
        {7, 3, " Orders    "},
        {9, 3, " Copy      "},
        {10, 3, " Transfer  "},
        {11, 3, " Shipment  "},
        {12, 3, " Adjust    "},
        {13, 3, " Returns   "}},
       {{8, 3, sep11.c_str()}},
       "   Find an item in the inventory"},
      {2,
       {{4, 14, " Manual    "},
        {5, 14, " Auto      "},
        {6, 14, " P.O.S.    "},
        {8, 14, " Set Marks "},
        {9, 14, " Labels    "},
        {10, 14, " Fast List "},
        {11, 14, " Catalogue "},
        {13, 14, " Year End  "},
        {14, 14, " Review    "}},
       {{7, 14, sep11.c_str()}, {12, 14, sep11.c_str()}},
       "   Enter sales from the keyboard"},
      {3,
       {{4, 24, " Sales     "},
        {5, 24, " Inventory "},
        {6, 24, " Top 10%   "},
        {7, 24, " Analysis  "},
        {9, 24, " Values    "},
        {10, 24, " Levels    "},
        {11, 24, " Billings  "},
        {13, 24, " On Order  "},
        {14, 24, " Received  "},
        {15, 24, " Suppliers "}},
       {{8, 24, sep11.c_str()}, {12, 24, sep11.c_str()}},
       "   Print a sales volume report"},
      {4,
       {{4, 34, " Sort      "},
        {5, 34, " Indexes   "},
        {7, 34, " Export    "},
        {8, 34, " Text File "},
        {9, 34, " View File "},
        {11, 34, " Location  "},
        {12, 34, " Get Info  "},
        {13, 34, " Mono      "},
        {15, 34, " Backup    "},
        {16, 34, " Restore   "}},
       {{6, 34, sep11.c_str()}, {10, 34, sep11.c_str()}, {14, 34, sep11.c_str()}},
       "   Specify sorting order for display and printing"},
      {5,
       {{4, 43, " Login      "},
        {5, 43, " Add User   "},
        {6, 43, " Del User   "},
        {8, 43, " Change     "},
        {9, 43, " Show Level "},
        {11, 43, " Protect    "}},
       {{7, 43, sep12.c_str()}, {10, 43, sep12.c_str()}},
       "   Log in to VANTOR+ with another password"},
      {6, {{4, 54, " Yes  "}, {5, 54, " No   "}}, {}, "   Terminate VANTOR+"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.bar_entry);
    // A new program puts the bar back on Inventory, from which Open counts, and keeps the previous
    // case's grids out of the search.
    MakeApp();
    Run(Open(c.bar_entry));
    const Frame f = FrameOf(c.bar_entry);
    const term::Grid* g = FindWait([&](const term::Grid& s) { return ShowsFrame(s, f); });
    ASSERT_NE(g, nullptr);
    for (int col = f.left; col <= f.right; ++col) {
      EXPECT_EQ(g->at(3, col).attr, kYellowOnBlue) << col;
      EXPECT_EQ(g->at(f.bottom, col).attr, kYellowOnBlue) << col;
    }
    for (const Prompt& p : c.prompts) {
      SCOPED_TRACE(p.text);
      const int len = static_cast<int>(strlen(p.text));
      EXPECT_EQ(Cells(*g, p.row, p.col, len), p.text);
      // StartPass sets ANS1 to 1, so a pull-down opens with its first prompt highlighted.
      // Comparing addresses finds that prompt, which works because `p` is a reference into the
      // vector.
      const uint8_t want = &p == &c.prompts.front() ? kRedOnWhite : kWhiteOnBlue;
      for (int col = p.col; col < p.col + len; ++col)
        EXPECT_EQ(g->at(p.row, col).attr, want);
      // The sides match the corners: a single line on the left, a double one on the right.
      EXPECT_EQ(g->at(p.row, f.left).ch, 0xB3);
      EXPECT_EQ(g->at(p.row, f.right).ch, 0xBA);
    }
    for (const Prompt& s : c.separators) {
      EXPECT_EQ(Cells(*g, s.row, s.col, static_cast<int>(strlen(s.text))), s.text)
          << s.row;
      EXPECT_EQ(g->at(s.row, s.col).attr, kWhiteOnBlue);
    }
    // MainLoop blanks row 23 before it opens the pull-down, so the row must hold the entry's
    // message with nothing left over from the bar's.
    EXPECT_EQ(g->RowText(23), c.first_message);
    EXPECT_EQ(g->at(f.bottom + 1, f.left).ch, ' ');  // nothing below the frame
  }
}

TEST_F(MenusTest, MessagesShowTheLocationAndLevel) {
  struct Case {
    const char* keys;
    const char* message;
  };
  // Up and Down count entries and pass over separators. In Utility, three times Down from Sort
  // gives Text File; three times Up wraps to Restore, then Backup, then Mono. The Access case has
  // no Enter, so its message is the bar's own, and Escape on the bar opens Exit, where Down moves
  // to No.
  const Case kCases[] = {
      {"Enter Down", "   Add new items to SL1 inventory"},
      {"Right Right Enter Down", "   Print an inventory report for location SL1"},
      {"Right Right Right Right",
       "   Control password levels of access - Current level is 3"},
      {"Right Right Right Enter Down Down Down",
       "   Direct all printer output to a text file"},
      {"Right Right Right Enter Up Up Up", "   Switch display to monochrome"},
      {"Escape Down", "   Do not terminate VANTOR+"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    MakeApp();
    Run(c.keys);
    EXPECT_NE(FindWait([&](const term::Grid& g) { return g.RowText(23) == c.message; }),
              nullptr);
  }
}

// Entries that read differently while printing goes to a file, on a
// monochrome display or with passwords on.
TEST_F(MenusTest, AlternatePromptsFollowTheState) {
  struct Case {
    const char* what;
    Procedure menu;
    void (*set)(App&);
    const char* keys;
    int row, col;
    const char* prompt;
    const char* message;
  };
  // Both password cases look at the same cells, so the two sides of the condition are checked. One
  // Up from Login wraps to the last of the six Access entries, at row 11.
  const Case kCases[] = {
      {"printing to a file", UTILS, [](App& a) { a.PRFILE = true; }, "Down Down Down", 8,
       34, " Printer   ", "   Direct printer output back to the printer"},
      {"monochrome", UTILS, [](App& a) { a.CM = false; }, "Up Up Up", 13, 34,
       " Color     ", "   Switch display to color"},
      {"passwords on", SYSACC, [](App& a) { a.XACTIVE = true; }, "Up", 11, 43,
       " Unprotect  ", "   Eliminate the password requirement"},
      {"passwords off", SYSACC, [](App& a) { a.XACTIVE = false; }, "Up", 11, 43,
       " Protect    ", "   Make passwords mandatory to access this system"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    c.set(app());
    Type(c.keys);
    // Called without start-up or MainLoop, so the state set just before reaches the menu
    // unchanged.
    c.menu(app());
    ASSERT_FALSE(screen().waits.empty());
    // The last wait comes after all of the case's keys were used, so it shows the entry they led
    // to.
    const term::Grid& g = screen().waits.back();
    EXPECT_EQ(Cells(g, c.row, c.col, static_cast<int>(strlen(c.prompt))), c.prompt);
    EXPECT_EQ(g.RowText(23), c.message);
  }
}

TEST_F(MenusTest, BarEntriesOpenOnlyAtTheirLevel) {
  struct Case {
    int level;
    int bar_entry;
    bool opens;
  };
  // Level 1 opens Sales, Access and Exit; level 2 adds Inventory, Reports and Utility. A refused
  // choice opens nothing and MainLoop goes on to its next pass.
  const Case kCases[] = {
      {1, 1, false}, {1, 2, true}, {1, 3, false}, {1, 4, false}, {1, 5, true},
      {1, 6, true},  {2, 1, true}, {2, 3, true},  {2, 4, true},  {3, 1, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " entry " << c.bar_entry);
    MakeApp();
    Loop(c.level, Open(c.bar_entry));
    EXPECT_EQ(Opened(c.bar_entry), c.opens);
  }
}

// The Sales entries but P.O.S. need level 2; the empty inventory's message
// shows that an entry acted.
TEST_F(MenusTest, SalesEntriesBelowLevelTwoDoNothing) {
  struct Case {
    int level;
    const char* key;
    bool acts;
  };
  // A letter picks the entry whose prompt begins with it: Manual, Labels or P.O.S. Sales itself
  // opens at level 1, so the refused cases get past the bar and are stopped in Act.
  const Case kCases[] = {
      {1, "'M'", false}, {1, "'L'", false}, {1, "'P'", true},
      {2, "'M'", true},  {3, "'P'", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "level " << c.level << " key " << c.key);
    MakeApp();
    // The files outlive MakeApp, so the inventory is made anew without items. The guard in Act
    // then has its message to show whenever the entry's level is met.
    std::filesystem::remove(dir() / "SL1INV.DBF");
    std::filesystem::remove(dir() / "SL1INV.DBT");
    MakeInventory("SL1");
    Loop(c.level, Open(2) + c.key);
    EXPECT_EQ(Shown("SL1 Inventory File Is Empty"), c.acts);
  }
}

TEST_F(MenusTest, ActRunsTheEntryFromItsLevelOn) {
  struct Case {
    int entry_level;
    int user_level;
    bool runs;
  };
  const Case kCases[] = {
      {1, 1, true}, {2, 1, false}, {2, 2, true}, {2, 3, true}, {3, 2, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.entry_level << " for " << c.user_level);
    // The cases share one app, so the mark of an earlier run has to be cleared first.
    app().NEWPLU = "";
    app().XPRV = c.user_level;
    // A Procedure is a plain function pointer and cannot capture, so the action leaves its mark in
    // the app. With `empty_check` left false, Act calls it directly, without the inventory guard.
    const MenuEntry entry{
        4, 3, " X ", "", c.entry_level, [](App& a) { a.NEWPLU = "ran"; }};
    Act(app(), entry);
    EXPECT_EQ(app().NEWPLU == "ran", c.runs);
  }
}

// Left and Right in an open pull-down close it and open the next one,
// wrapping at both ends of the bar.
TEST_F(MenusTest, LeftAndRightMoveBetweenPullDowns) {
  struct Case {
    int from;
    const char* key;
    int to;
  };
  // Left in Inventory pushes Escape, Up and Enter: Escape closes the pull-down, Up wraps the bar
  // from 1 to 6 and Enter opens Exit. RunBar unbinds both arrows first; otherwise the Right pushed
  // by RIGHT_ARRO would start that handler again instead of moving the bar.
  const Case kCases[] = {
      {1, "Left", 6}, {6, "Right", 1}, {3, "Left", 2}, {3, "Right", 4}, {5, "Right", 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << c.key);
    MakeApp();
    Run(Open(c.from) + c.key);
    // X_MENU still holds the entry opened last: the pull-down meets the end of input, and MainLoop
    // tests for that before the bar could run again and choose Exit.
    EXPECT_EQ(app().X_MENU, c.to);
    ASSERT_FALSE(screen().waits.empty());
    const term::Grid& last = screen().waits.back();
    EXPECT_TRUE(ShowsFrame(last, FrameOf(c.to)));
    EXPECT_FALSE(ShowsFrame(last, FrameOf(c.from)));
  }
}

TEST_F(MenusTest, LeftAndRightOnTheBarOnlyMoveTheHighlight) {
  // The arrows have no handlers while the bar runs, so Left is a plain move that wraps from
  // Inventory to Exit.
  Run("Left");
  const term::Grid* g = FindWait([](const term::Grid& s) {
    // Column 53 of row 3 is the top left corner of Exit's frame; without it the wait is one on the
    // bar.
    return s.RowText(23) == "   Leave VANTOR" && s.at(3, 53).ch != 0xDA;
  });
  ASSERT_NE(g, nullptr);
  // Column 55 lies in the Exit prompt and column 4 in the Inventory prompt.
  EXPECT_EQ(g->at(2, 55).attr, kRedOnWhite);
  EXPECT_EQ(g->at(2, 4).attr, kWhiteOnBlue);
}

TEST_F(MenusTest, EscapeOnTheBarOpensExitAndEscapeThereReturns) {
  Run("Escape Escape");
  const auto& waits = screen().waits;
  // Walks the waits by index because the order matters: the pull-down has to appear first and the
  // bar has to follow it.
  size_t exit_open = 0;
  while (exit_open < waits.size() && !ShowsFrame(waits[exit_open], FrameOf(6)))
    ++exit_open;
  ASSERT_LT(exit_open, waits.size());
  EXPECT_EQ(waits[exit_open].RowText(23), "   Terminate VANTOR+");
  // Skips the waits on which the pull-down still stands; the next one must be the bar, on Exit
  // because MainLoop stored 6 in X_MENU.
  size_t back = exit_open + 1;
  while (back < waits.size() && ShowsFrame(waits[back], FrameOf(6))) ++back;
  ASSERT_LT(back, waits.size());
  EXPECT_EQ(waits[back].RowText(23), "   Leave VANTOR");  // the bar, still on Exit
  EXPECT_EQ(waits[back].at(2, 55).attr, kRedOnWhite);
}

TEST_F(MenusTest, QuitWritesTheSettingsToEveryUser) {
  Run("");  // first start
  MakeInventory("SL1");
  // The second record differs from the expected result in all three settings, so a match at the
  // end proves the write reached it. ACTIVE in the first record is what makes the next start ask
  // for a password.
  EditTable("RETAILER.CFG", [](table::Table& t) {
    ASSERT_OK(t.Put("SORTBY", value::Value::Char("ALPHA")));
    ASSERT_OK(t.Put("ACTIVE", value::Value::Logical(true)));
    ASSERT_OK(t.AppendBlank());
    ASSERT_OK(t.Put("USERNAM", value::Value::Char("CLERK")));
    ASSERT_OK(t.Put("SORTBY", value::Value::Char("NAME")));
    ASSERT_OK(t.Put("LOC", value::Value::Char("XX1")));
    ASSERT_OK(t.Put("ACTIVE", value::Value::Logical(false)));
  });
  MakeApp();
  // Passwords are on: the first user's password, then Utility, Sort,
  // Numeric Code; then Exit, Yes.
  Result<InstallSettings> ini = LoadInstallSettings(dir());
  ASSERT_OK(ini.status());
  // Numeric Code changes the order from ALPHA to CODE. Escape then chooses Exit on the bar, and
  // Enter takes Yes, its first entry.
  Type("TIMEOUT '" + ini->initial_password + "' Enter TIMEOUT " + Open(4) +
       "'S' 'N' Escape Enter");
  VANTOR41(app());
  EXPECT_TRUE(app().quitting());
  EXPECT_EQ(app().INDXFL, "SL1CODE");
  for (int64_t rec = 1; rec <= 2; ++rec) {
    SCOPED_TRACE(rec);
    EXPECT_EQ(FieldOf("RETAILER.CFG", rec, "SORTBY"), "CODE");
    EXPECT_EQ(FieldOf("RETAILER.CFG", rec, "LOC"), "SL1");
    EXPECT_EQ(FieldOf("RETAILER.CFG", rec, "ACTIVE"), "T");
  }
  // The settings go to both records, but the user's name stays as it was.
  EXPECT_EQ(FieldOf("RETAILER.CFG", 2, "USERNAM"), "CLERK");
  EXPECT_TRUE(app().grid().cursor_visible());
  // Twenty-four line breaks with nothing between them are 25 empty rows.
  EXPECT_EQ(app().grid().ToString(), std::string(24, '\n'));
  EXPECT_EQ(app().grid().at(10, 10).attr, Attr(7, 0));
}

// The location changed to is in RETAILER.CFG at once: a program that ends
// without its Exit (here the input ends) comes back in it.
TEST_F(MenusTest, ChangedLocationIsKeptWithoutAnExit) {
  Run("");  // first start
  EditTable("RETLOC.DBF", [](table::Table& t) {
    ASSERT_OK(t.AppendBlank());
    ASSERT_OK(t.Put("LOC", value::Value::Char("SL2")));
  });
  MakeInventory("SL2");
  MakeApp();
  // Utility, Location, Change Location, SL2.
  Run(Open(4) + "'L' 'C' Down Enter");
  EXPECT_EQ(app().XLOC, "SL2");
  // The end of input leads to EndWithoutSaving, so LOC was written when the location changed, not
  // on the way out.
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "LOC"), "SL2");
  // A new app starts without the old one's variables, so SL2 can reach XLOC only through the
  // files.
  MakeApp();
  Run("");
  EXPECT_EQ(app().XLOC, "SL2");
}

TEST_F(MenusTest, NoAtExitReturnsToTheMenu) {
  // The bar starts on Inventory, and Escape goes from there straight into Exit's pull-down. A wait
  // with the bar on Exit can therefore come only after No has closed it.
  Run("Escape Down Enter");
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "SORTBY"), "CODE");
  // Back on the bar after No; the input then ended without Yes.
  EXPECT_NE(FindWait([](const term::Grid& g) {
              return g.RowText(23) == "   Leave VANTOR" && !ShowsFrame(g, FrameOf(6));
            }),
            nullptr);
}

TEST(SortOrderNameTest, NamesTheOrderInForce) {
  struct Case {
    const char* indxfl;
    const char* code;
    const char* alpha;
    const char* want;
  };
  // The first three cases compare INDXFL with the index names of a location; the next two hold a
  // bare order name. With all three empty, INDXFL equals CODEINDX, yet the answer is NAME: an
  // empty match must not count as CODE.
  const Case kCases[] = {
      {"SL1CODE", "SL1CODE", "SL1ALPHA", "CODE"},
      {"SL1ALPHA", "SL1CODE", "SL1ALPHA", "ALPHA"},
      {"SL1NAME", "SL1CODE", "SL1ALPHA", "NAME"},
      {"CODE", "", "", "CODE"},  // the saved order, not yet applied
      {"ALPHA", "", "", "ALPHA"},
      {"", "", "", "NAME"},
      {"OTHER", "", "", "NAME"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.indxfl);
    // The backend is built on the clock, so the clock comes first. Moving its unique_ptr into the
    // app leaves the clock object where it is, and the backend's reference stays good.
    auto clock = std::make_unique<term::FakeClock>(*value::Date::FromYmd(2026, 3, 2), 0);
    auto backend = std::make_unique<term::HeadlessBackend>(*clock);
    App app(std::move(backend), std::move(clock), "/nonexistent");
    app.INDXFL = c.indxfl;
    app.CODEINDX = c.code;
    app.ALPHAINDX = c.alpha;
    EXPECT_EQ(SortOrderName(app), c.want);
  }
}

TEST_F(MenusTest, CopyAndTransferNeedTwoLocations) {
  struct Case {
    const char* key;
    int locations;
    const char* message;  // "" : none
    const char* runs;     // the procedure's first question
  };
  const Case kCases[] = {
      {"'C'", 1, "At Least Two Are Needed To Copy", ""},
      {"'T'", 1, "At Least Two Are Needed For Transfers", ""},
      {"'C'", 2, "", "Print A List Of Items Copied ?"},
      {"'T'", 2, "", "Print An Audit Trail Of Transfers ?"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.key << " " << c.locations);
    MakeApp();
    Run("");
    std::filesystem::remove(dir() / "SL1INV.DBF");
    std::filesystem::remove(dir() / "SL1INV.DBT");
    MakeInventory("SL1");
    EditTable("RETLOC.DBF", [&](table::Table& t) {
      // Trims the table to its first record, since an earlier case may have added SL2. RecCount
      // falls only when Pack drops the deleted record, so without Pack this loop would not end.
      while (t.RecCount() > 1) {
        ASSERT_OK(t.GoTo(t.RecCount()));
        ASSERT_OK(t.Delete());
        ASSERT_OK(t.Pack());
      }
      if (c.locations == 2) {
        ASSERT_OK(t.AppendBlank());
        ASSERT_OK(t.Put("LOC", value::Value::Char("SL2")));
      }
    });
    MakeApp();
    // The first Enter opens Inventory and the letter picks Copy or Transfer; the last one is left
    // for the message or question that follows.
    Run(std::string("Enter ") + c.key + " Enter");
    if (*c.message != '\0') {
      EXPECT_TRUE(Shown("You Only Have One Active Location"));
      EXPECT_TRUE(Shown(c.message));
      EXPECT_GE(screen().bells(), 1);
    } else {
      EXPECT_FALSE(Shown("You Only Have One Active Location"));
      EXPECT_TRUE(Shown(c.runs));
    }
  }
}

// A copy of marked items ends in the location copied into, and that
// location is in RETAILER.CFG at once: a program that ends without Exit
// starts there again.
TEST_F(MenusTest, TheLocationACopyEndsInIsKeptAtOnce) {
  // The first start makes the tables that the edits below need.
  Run("");
  EditTable("RETLOC.DBF", [](table::Table& t) {
    ASSERT_OK(t.AppendBlank());
    ASSERT_OK(t.Put("LOC", value::Value::Char("SL2")));
  });
  MakeInventory("SL2");
  EditTable("SL1INV.DBF", [](table::Table& t) {
    ASSERT_OK(t.AppendBlank());
    ASSERT_OK(t.Put("PLU", value::Value::Char("200")));
    ASSERT_OK(t.Put("PROD", value::Value::Char("SAW")));
    ASSERT_OK(t.Put("PRTFLAG", value::Value::Logical(true)));
  });
  MakeApp();
  // The first 'N' declines the printed list of copied items, and SL2 is typed as the location to
  // copy into.
  Run("Enter 'C' 'N' 'SL2' Enter 'N' Space Space");
  EXPECT_TRUE(Shown("SL2 Will Now Be The Active Location"));
  EXPECT_EQ(app().XLOC, "SL2");
  // The program ended without Exit, so this value was stored during the copy itself.
  EXPECT_EQ(FieldOf("RETAILER.CFG", 1, "LOC"), "SL2");
}

// Sales, Review runs the review of the year files: without one it says so.
TEST_F(MenusTest, ReviewEntryRunsTheYearFileReview) {
  // With an item in the inventory, the empty-inventory message cannot be what answers.
  EditTable("SL1INV.DBF", [](table::Table& t) {
    ASSERT_OK(t.AppendBlank());
    ASSERT_OK(t.Put("PROD", value::Value::Char("A SHIRT")));
  });
  MakeApp();
  Loop(3, Open(2) + "'R' Space");
  EXPECT_EQ(TimesShown("Sorry - No Files Found To Review"), 1);
  EXPECT_EQ(TimesShown(kNotBuiltYet.front()), 0);
}

// A function not built yet says so in a message box instead of closing
// the menu silently.
TEST_F(MenusTest, FunctionNotBuiltYetSaysSo) {
  MakeApp();
  // One key closes the box; it is queued first because the call returns only after the box has
  // been answered.
  Type("Space");
  NotBuiltYet(app());
  EXPECT_EQ(TimesShown(kNotBuiltYet.front()), 1);
}

TEST_F(MenusTest, InventoryEntriesSayWhenTheInventoryCannotBeOpened) {
  // A damaged inventory: start-up says so first (Default goes on), the
  // location step it leads to (SL1 chosen) says so too, then New Item does.
  std::ofstream(dir() / "SL1INV.DBF") << "not a table";
  // Each 'd' answers one error box. The first Enter takes SL1 in the location step, the second
  // opens Inventory, and 'N' picks New Item.
  Run("'d' Enter 'd' Enter 'N' 'd'");
  const auto& waits = screen().waits;
  size_t error = 0;
  for (int shown = 0; shown < 3; ++shown) {
    SCOPED_TRACE(shown);
    // Steps past the wait already counted, so the three rounds find three different waits.
    if (shown > 0) ++error;
    while (error < waits.size() &&
           waits[error].ToString().find("Cannot open SL1INV") == std::string::npos) {
      ++error;
    }
    ASSERT_LT(error, waits.size());
  }
  // LIS sets LISTFL before it tries to open the inventory, so the name stands although opening
  // failed.
  EXPECT_EQ(app().LISTFL, "SL1INV");
  // Back on the bar afterwards.
  bool back = false;
  // The bar showed this message before New Item was chosen too, so the search starts after the
  // third error.
  for (size_t i = error + 1; i < waits.size(); ++i) {
    back = back || waits[i].RowText(23) == "   Maintain inventory, order stock";
  }
  EXPECT_TRUE(back);
}

// Reports: where the report goes, and what is left afterwards.
TEST_F(MenusTest, ReportDestination) {
  struct Case {
    const char* what;
    const char* keys;  // after Reports, Sales
    bool report_runs;  // the empty-inventory message shows
    bool screen_report_left;
  };
  // COMP asks for the destination before it runs the entry. Quit and Escape there return at once,
  // so the report never gets as far as the empty inventory.
  const Case kCases[] = {
      {"screen", "'S' Enter", true, false},
      {"screen, report left with Escape", "'S' Escape", true, true},
      {"printer", "'P' Enter", true, false},
      {"quit", "'Q'", false, false},
      {"escape", "Escape", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    Run("");
    // Cleared for each case, so that a SCREEN.REP found at the end comes from that case's own
    // keys.
    std::filesystem::remove(dir() / "SCREEN.REP");
    std::filesystem::remove(dir() / "SL1INV.DBF");
    std::filesystem::remove(dir() / "SL1INV.DBT");
    MakeInventory("SL1");
    MakeApp();
    // The checks at the end go through app().printer(), so the devices have to be started.
    ASSERT_TRUE(app().StartDevices());
    Run(Open(3) + "Enter " + c.keys);
    // ToString gives line-drawing characters as UTF-8, unlike Cells, which gives the grid's own
    // bytes.
    EXPECT_TRUE(Shown("\xE2\x94\xA4 REPORT TO \xE2\x94\x9C"));
    EXPECT_EQ(Shown("SL1 Inventory File Is Empty"), c.report_runs);
    EXPECT_EQ(std::filesystem::exists(dir() / "SCREEN.REP"), c.screen_report_left);
    EXPECT_FALSE(app().PRFILE);
    EXPECT_FALSE(app().printer()->to_file());
  }
}

TEST_F(MenusTest, ReportsWhilePrintingToAFileAskNoDestination) {
  MakeInventory("SL1");
  app().XLOC = "SL1";
  app().LISTFL = "SL1INV";
  app().PRFILE = true;
  app().ADDFL = "REPORTS.TXT";
  // The first Enter takes Sales and the second answers the empty-inventory message; a destination
  // box would have needed a key of its own.
  Type("Enter Enter");
  COMP(app());
  EXPECT_FALSE(Shown("REPORT TO"));
  EXPECT_TRUE(Shown("SL1 Inventory File Is Empty"));
  // Printing to a file was on before the report, so finishing the report must leave it on.
  EXPECT_TRUE(app().PRFILE);
}

TEST_F(MenusTest, PrintToFileNoticeOnTheLastRow) {
  app().PRFILE = true;
  app().ADDFL = "REPORTS.TXT";
  Loop(3, "");
  const term::Grid* g =
      FindWait([](const term::Grid& s) { return s.at(2, 4).attr == kRedOnWhite; });
  ASSERT_NE(g, nullptr);
  const std::string notice = " Print To File REPORTS.TXT ";
  // The notice has 27 characters, so it starts at column 51 and ends at 77. Column 78 keeps the
  // character of the line beneath, which is checked last.
  const int col = 78 - static_cast<int>(notice.size());
  EXPECT_EQ(Cells(*g, 24, col, static_cast<int>(notice.size())), notice);
  EXPECT_EQ(g->at(24, col).attr, Attr(7, 4));
  EXPECT_EQ(g->at(24, 78).ch, 0xC4);
}

}  // namespace
}  // namespace vantor::shell
