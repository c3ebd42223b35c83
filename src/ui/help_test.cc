/*
 * Runs HELP against small help tables written to a temporary data directory and checks the screens
 * the user would see. A test sets the application's flags, queues keys, then calls HELP directly
 * or reaches it through the F1 binding. The backend keeps one screen per wait for a key, so
 * Screen(n) is what stood there when key n, counted from 0, was read. Enough keys must be queued
 * for every box that opens. The last test loads the help source shipped with the program and
 * checks that the contexts listed here have their text.
 */
#include "ui/help.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/help_texts.h"
#include "platform/widgets/menu.h"
#include "ui/message.h"
#include "ui/toolkit_testing.h"

namespace vantor::ui {
namespace {

using data::HelpEntry;
using data::ParseHelpSource;
using data::WriteHelpTable;
using testing::ToolkitFixture;

// The four numbers are the window's top, left, bottom and right, stored as HW_T, HW_L, HW_B and
// HW_R. A window of 5, 10, 12, 50 shows its text from row 6, column 11.
HelpEntry Entry(std::string proc, std::string var, int t, int l, int b, int r,
                std::string text) {
  return {std::move(proc), std::move(var), t, l, b, r, std::move(text), 0};
}

// A help table with the Inventory menu's record, a projection field's and
// a text field's.
void WriteTestHelp(ToolkitFixture& f) {
  // Records are stored under the names left after HelpContextKey's substitutions. LIS, ANS1
  // therefore serves every pull-down, and EDREC, PRO serves any projection field.
  ASSERT_OK(WriteHelpTable(
      f.dir.path(), {Entry("LIS", "ANS1", 5, 10, 12, 50, "PULL-DOWN HELP\r\nsecond line"),
                     Entry("EDREC", "PRO", 6, 12, 14, 60, "PROJECTION HELP"),
                     Entry("TEXTEDIT", "NOTES", 4, 8, 10, 40, "NOTES HELP"),
                     Entry("MSG_YN", "", 5, 10, 10, 50, "ANY QUESTION HELP"),
                     Entry("MSG_YN", "BACKUP", 5, 10, 10, 50, "BACKUP QUESTION HELP")}));
}

TEST(HelpTest, ContextKeys) {
  struct Case {
    const char* proc;
    const char* var;
    const char* want_proc;
    const char* want_var;
  };
  // The near misses matter as much as the hits: XWK does not begin with WK, XPROD contains PRO but
  // does not end in it, and COMP is replaced only together with ANS1. For ADDREC, XJANPRO the X
  // first turns the procedure into EDREC, and only then does the PRO ending apply.
  const Case kCases[] = {
      {"WEEKDATES", "WK17", "WEEKDATES", "WK1"},
      {"WEEKDATES", "XWK", "WEEKDATES", "XWK"},
      {"ADDREC", "XPLU", "EDREC", "XPLU"},
      {"ADDREC", "ALOC", "ADDREC", "ALOC"},
      {"ADDREC", "XJANPRO", "EDREC", "PRO"},  // both rules in turn
      {"EDREC", "XMAYACT", "EDREC", "ACT"},
      {"EDREC", "XDECLST", "EDREC", "LST"},
      {"EDREC", "XPROD", "EDREC", "XPROD"},
      {"INVMOD", "ANS1", "LIS", "ANS1"},
      {"COMP", "ANS1", "LIS", "ANS1"},
      {"UTILS", "ANS1", "LIS", "ANS1"},
      {"SYSACC", "ANS1", "LIS", "ANS1"},
      {"QUIT", "ANS1", "LIS", "ANS1"},
      {"COMP", "X_MENU", "COMP", "X_MENU"},
      {"vantor41", "x_menu", "VANTOR41", "X_MENU"},
      {"MSG_YN", "", "MSG_YN", ""},
      {"YREV", "YTDTOTAL", "YREV", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.proc) + " " + c.var);
    const std::string key = HelpContextKey(c.proc, c.var);
    // Both halves must be padded to 10, because the key is compared with two fixed-width fields
    // joined together; a short first half would shift the variable.
    ASSERT_EQ(key.size(), 20u);
    EXPECT_EQ(value::TrimRight(key.substr(0, 10)), c.want_proc);
    EXPECT_EQ(value::TrimRight(key.substr(10)), c.want_var);
  }
}

TEST(HelpTest, F1OnAnyPullDownShowsTheInventoryMenuHelp) {
  for (const char* menu : {"LIS", "INVMOD", "COMP", "UTILS", "SYSACC", "QUIT"}) {
    SCOPED_TRACE(menu);
    ToolkitFixture f;
    WriteTestHelp(f);
    f.app->keyboard().Bind(term::key::kF1, HelpHandler(*f.app));
    widgets::LightBarMenu pull_down;
    pull_down.Add(4, 3, " Find Item ").Add(5, 3, " New Item  ");
    // The first Esc closes the help window and the second leaves the menu, which then returns 0.
    f.Keys("Down F1 Esc Esc");
    EXPECT_EQ(pull_down.Run(f.app->ui(), menu, "ANS1", 1), 0);
    // Screen 0 is the menu as opened, 1 the menu after Down, 2 the help and 3 the menu after the
    // help has closed.
    const term::Grid& help = f.Screen(2);
    // MAKEBOX(HW_T - 1, HW_L - 1, HW_B, HW_R + 1): outer corner at (4, 8);
    // the text from row HW_T + 1, column HW_L + 1.
    EXPECT_EQ(help.at(4, 8).ch, 0xDA);
    EXPECT_EQ(ToolkitFixture::Cells(help, 6, 11, 14), "PULL-DOWN HELP");
    EXPECT_EQ(ToolkitFixture::Cells(help, 7, 11, 11), "second line");
    EXPECT_EQ(help.at(6, 11).attr, 0x70);  // "N/W"
    // Closed again, the menu as it was.
    EXPECT_EQ(f.Screen(3).ToString(), f.Screen(1).ToString());
    EXPECT_TRUE(f.app->keyboard().Binding(term::key::kF1));
  }
}

TEST(HelpTest, QuestionShowsItsOwnHelpWhenItHasOne) {
  struct Case {
    const char* help;  // "": the help all questions share
    const char* shows;
  };
  // An empty name asks through MSG_YN and finds the record with a blank variable; BACKUP has a
  // record of its own under the same procedure.
  const Case kCases[] = {{"", "ANY QUESTION HELP"}, {"BACKUP", "BACKUP QUESTION HELP"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.help);
    ToolkitFixture f;
    WriteTestHelp(f);
    f.app->keyboard().Bind(term::key::kF1, HelpHandler(*f.app));
    // The first Esc is used up by the help window, so it takes the second to answer the question
    // with no.
    f.Keys("F1 Esc Esc");
    const bool yes = std::strlen(c.help) == 0
                         ? MSG_YN(*f.app, "  Backed Up ?")
                         : AskYesNoWithHelp(*f.app, "  Backed Up ?", c.help);
    EXPECT_FALSE(yes);
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(1), c.shows));  // Esc read in the help
  }
}

TEST(HelpTest, MissingFilesAndMissingRecords) {
  struct Case {
    const char* name;
    bool dbf, dbt;
    const char* proc;
    const char* var;
    const char* shows;
  };
  // Either file missing counts as no help at all, since the memo text lives in the DBT. NEWLOC has
  // both files but no record, which gives a different message. ADDREC, XSEPPRO is found as EDREC,
  // PRO.
  const Case kCases[] = {
      {"no files", false, false, "LIS", "ANS1", " HELP FILE MISSING"},
      {"no memo file", true, false, "LIS", "ANS1", " HELP FILE MISSING"},
      {"no table", false, true, "LIS", "ANS1", " HELP FILE MISSING"},
      {"no record", true, true, "NEWLOC", "ALOC", "No More Help Information"},
      {"found", true, true, "ADDREC", "XSEPPRO", "PROJECTION HELP"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolkitFixture f;
    WriteTestHelp(f);
    // Both files are written first and then taken away one at a time, so each half of the check is
    // tested alone.
    if (!c.dbf) std::filesystem::remove(f.dir / "HELP.DBF");
    if (!c.dbt) std::filesystem::remove(f.dir / "HELP.DBT");
    f.Keys("Esc");
    EXPECT_EQ(HELP(*f.app, c.proc, 0, c.var), "");
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(0), c.shows));
    // One screen means one wait: with TEXTHELP off nothing follows the first box, whether it is a
    // message or a record.
    EXPECT_EQ(f.backend->screens.size(), 1u);
  }
}

// Without help files in the data directory the table installed with the
// program is read where it is, the data directory's own winning when it
// has one; nothing is written into either folder.
TEST(HelpTest, InstalledHelpTableIsReadWhereItIs) {
  struct Case {
    const char* name;
    bool installed;  // the installed folder holds the table
    bool own;        // the data directory holds one of its own
    const char* proc;
    const char* var;
    const char* shows;
  };
  // When both folders have a table, each holds a LIS, ANS1 record with different text, so the
  // words on screen tell which one was read.
  const Case kCases[] = {
      {"found", true, false, "ADDREC", "XSEPPRO", "PROJECTION HELP"},
      {"last record", true, false, "TEXTEDIT", "NOTES", "NOTES HELP"},
      {"no record", true, false, "NEWLOC", "ALOC", "No More Help Information"},
      {"none installed", false, false, "LIS", "ANS1", " HELP FILE MISSING"},
      {"own table first", true, true, "LIS", "ANS1", "THE SHOP'S OWN HELP"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolkitFixture f;
    const std::filesystem::path installed = f.dir / "share";
    std::filesystem::create_directory(installed);
    if (c.installed) {
      ASSERT_OK(WriteHelpTable(
          installed.string(),
          {Entry("LIS", "ANS1", 5, 10, 12, 50, "PULL-DOWN HELP"),
           Entry("EDREC", "PRO", 6, 12, 14, 60, "PROJECTION HELP"),
           Entry("TEXTEDIT", "NOTES", 4, 8, 10, 40, "NOTES HELP"),
           Entry("MSG_YN", "", 5, 10, 10, 50, "ANY QUESTION HELP"),
           Entry("MSG_YN", "BACKUP", 5, 10, 10, 50, "BACKUP QUESTION HELP")}));
    }
    if (c.own) {
      ASSERT_OK(WriteHelpTable(
          f.dir.path(), {Entry("LIS", "ANS1", 5, 10, 12, 50, "THE SHOP'S OWN HELP")}));
    }
    f.app->set_help_dir(installed);
    // The folder is listed before and after the call, since an index written beside the installed
    // table would add an entry.
    std::vector<std::filesystem::path> before;
    for (const auto& e : std::filesystem::directory_iterator(installed)) {
      before.push_back(e.path());
    }
    f.Keys("Esc");
    EXPECT_EQ(HELP(*f.app, c.proc, 0, c.var), "");
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(0), c.shows));
    std::vector<std::filesystem::path> after;
    for (const auto& e : std::filesystem::directory_iterator(installed)) {
      after.push_back(e.path());
    }
    EXPECT_EQ(after.size(), before.size());
    // Only the data directory's own table is opened with an index, which is built there on first
    // use. The installed table is read record by record and needs none.
    EXPECT_EQ(std::filesystem::exists(f.dir / "HELP.NTX"), c.own);
  }
}

TEST(HelpTest, TextEditorHelpShowsTheRecordThenTheEditingKeys) {
  struct Case {
    const char* var;
    const char* first;
  };
  // MEMO has no record, yet the editing keys still follow: RecordHelp returns false only when the
  // files are missing or cannot be opened.
  const Case kCases[] = {{"NOTES", "NOTES HELP"}, {"MEMO", "No More Help Information"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.var);
    ToolkitFixture f;
    WriteTestHelp(f);
    f.app->TEXTHELP = true;
    // The binding is made although HELP is called directly, so that the test can see it come back
    // after the editing-keys screen has released F1.
    f.app->keyboard().Bind(term::key::kF1, HelpHandler(*f.app));
    f.Keys("Esc Esc");
    HELP(*f.app, "TEXTEDIT", 3, c.var);
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(0), c.first));
    const term::Grid& keys = f.Screen(1);
    EXPECT_EQ(ToolkitFixture::Cells(keys, 4, 9, 42),
              "                         TEXT EDITING KEYS");
    EXPECT_EQ(ToolkitFixture::Cells(keys, 6, 9, 46),
              "> UP or DOWN ARROW - move up or down one line.");
    // The fourteen lines start at row 6, so the last one is on row 19.
    EXPECT_EQ(ToolkitFixture::Cells(keys, 19, 9, 38),
              "> TAB - move to the next tab position.");
    EXPECT_EQ(ToolkitFixture::Cells(keys, 21, 9, 13), "Press a key..");
    EXPECT_TRUE(f.app->keyboard().Binding(term::key::kF1));
    // The editing-keys screen ends by setting the C1 colour, so the caller's setting has to be put
    // back after it.
    EXPECT_EQ(f.app->colour().standard(), 0x07);  // the caller's setting
  }
}

TEST(HelpTest, BuiltInScreensNeedNoHelpFiles) {
  struct Case {
    const char* name;
    bool orhelp2, pickfl;
    int row, col;
    const char* line;
  };
  // ORHELP2 is tested before PICKFL, so it wins when both are set. Its fifteen lines start at row
  // 5, which puts the last on row 19. A column of 0 means the line is searched for anywhere, as
  // MSG places its own text.
  const Case kCases[] = {
      {"order basis", true, false, 3, 3, "                              ORDER BASED ON"},
      {"order basis wins", true, true, 19, 3,
       "few specific items from a given supplier."},
      {"file chooser", false, true, 10, 0, "CHOOSE A FILE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    ToolkitFixture f;
    f.app->ORHELP2 = c.orhelp2;
    f.app->PICKFL = c.pickfl;
    f.app->grid().SetCursor(12, 30);
    f.Keys("Enter");
    HELP(*f.app, "ORMENU", 0, "ANS");
    const term::Grid& g = f.Screen(0);
    if (c.col > 0) {
      EXPECT_EQ(ToolkitFixture::Cells(g, c.row, c.col, static_cast<int>(strlen(c.line))),
                c.line);
    } else {
      EXPECT_TRUE(ToolkitFixture::Shows(g, c.line));
    }
    // No help files were written here; both screens return before HELP looks for any.
    EXPECT_FALSE(ToolkitFixture::Shows(g, "HELP FILE MISSING"));
    EXPECT_FALSE(f.app->grid().cursor_visible());
  }
}

TEST(HelpTest, PutsTheCallerBack) {
  struct Case {
    bool infield;
    bool cur_on;
    bool visible_after;
  };
  const Case kCases[] = {{true, false, true}, {false, true, true}, {false, false, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.infield) + std::to_string(c.cur_on));
    ToolkitFixture f;
    WriteTestHelp(f);
    // Area 3 is selected so that the help table, opened in a free area, moves the selection and
    // HELP has to move it back.
    ASSERT_OK(f.app->areas().Select(3));
    ASSERT_OK(f.app->SetColour("W+/R,GR/B"));
    // Row 0 is given some text so that its clearing can be seen.
    f.app->grid().Write(0, 5, "status", 0x1E);
    f.app->grid().SetCursor(10, 20);
    f.app->INFIELD = c.infield;
    f.app->CUR_ON = c.cur_on;
    f.Keys("Esc");
    HELP(*f.app, "INVMOD", 0, "ANS1");
    EXPECT_EQ(f.app->areas().current(), 3);
    EXPECT_EQ(f.app->areas().Find("HELP"), 0);
    EXPECT_TRUE(std::filesystem::exists(f.dir / "HELP.NTX"));  // built on the way
    EXPECT_EQ(f.app->colour().text(), "W+/R,GR/B");
    EXPECT_EQ(f.app->grid().cursor_row(), 10);
    EXPECT_EQ(f.app->grid().cursor_col(), 20);
    EXPECT_EQ(f.app->grid().cursor_visible(), c.visible_after);
    // In the first case CURSON runs for the field while CUR_ON was false, so HELP must write the
    // old value back afterwards.
    EXPECT_EQ(f.app->CUR_ON, c.cur_on);       // a field's cursor is not the program's
    EXPECT_EQ(f.app->grid().RowText(0), "");  // row 0 cleared
  }
}

TEST(HelpTest, LongTextsScrollInTheirWindow) {
  ToolkitFixture f;
  std::string text;
  for (int i = 1; i <= 9; ++i)
    text += (i > 1 ? "\r\n" : "") + std::string("line ") + char('0' + i);
  // Window rows 6 to 8 hold three lines.
  ASSERT_OK(WriteHelpTable(f.dir.path(), {Entry("LONG", "", 5, 10, 9, 50, text)}));
  // The window holds 9 - 5 - 1 = 3 lines, so PgDn moves the first line from 1 to 4. Down and Up go
  // to 5 and back to 4, PgUp returns to 1, and Esc closes the window after the fifth screen.
  f.Keys("PgDn Down Up PgUp Esc");
  HELP(*f.app, "LONG", 0, "");
  const char* kTops[] = {"line 1", "line 4", "line 5", "line 4", "line 1"};
  for (size_t n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ToolkitFixture::Cells(f.Screen(n), 6, 11, 6), kTops[n]);
  }
}

std::string RepositoryHelpSource() {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every help context the program has so far, with a word of its text.
struct Context {
  // The names are those passed to HELP, before any substitution, so COMP, ANS1 is looked up as
  // LIS, ANS1.
  const char* procedure;
  const char* variable;
  const char* shows;
};
// Names are cut to 10 characters in the key; P_COMPRESS fits exactly.
constexpr Context kContexts[] = {
    {"VANTOR41", "X_MENU", "THE MAIN MENU"},  // the main bar
    {"COMP", "ANS1", "THE PULL-DOWN MENUS"},  // any pull-down menu
    {"MENU_V", "", "CHOOSING FROM A MENU"},   // the vertical menus
    {"MSG_YN", "", "ANSWERING A QUESTION"},   // the yes/no box
    {"PRTFILE", "ADDFL", "PRINTING TO A TEXT FILE"},
    {"NEWLOC", "ALOC", "NEW LOCATION CODE"},
    {"ERRORSYS", "", "AN ERROR BOX"},
    {"STATUS", "P_COMPRESS", "PRINTER COMMAND FOR CONDENSED PRINT"},  // Get Info
    {"STATUS", "P_RESET", "PRINTER COMMAND FOR NORMAL PRINT"},
    {"PASSWORD", "PASSWORD", "YOUR PASSWORD"},    // the password step
    {"SYSACCES", "XUSERNAM", "THE USER'S NAME"},  // Add User
    {"SYSACCES", "YPRV", "ACCESS LEVEL"},
    {"SYSACCES", "YP_WORD", "YOUR CURRENT PASSWORD"},  // Change
    {"SYSACCES", "XP_WORD", "THE NEW PASSWORD"},       // Add User and Change
    {"SYSACCES", "ZP_WORD", "THE NEW PASSWORD AGAIN"},
};

TEST(HelpTextsTest, TheShippedTextsCoverEveryContext) {
  Result<std::vector<HelpEntry>> entries = ParseHelpSource(RepositoryHelpSource());
  // This has to stop the test on a parse error, since the entries are dereferenced below.
  ASSERT_TRUE(entries.ok()) << entries.status().ToString();
  ToolkitFixture f;
  ASSERT_OK(WriteHelpTable(f.dir.path(), *entries));
  for (const Context& c : kContexts) {
    SCOPED_TRACE(c.procedure);
    // One fixture serves every context, so the earlier screens are dropped to make Screen(0) the
    // current one's.
    f.backend->screens.clear();
    f.Keys("Esc");
    HELP(*f.app, c.procedure, 0, c.variable);
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(0), c.shows));
    EXPECT_FALSE(ToolkitFixture::Shows(f.Screen(0), "No More Help"));
  }
}

}  // namespace
}  // namespace vantor::ui
