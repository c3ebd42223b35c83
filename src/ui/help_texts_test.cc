/*
 * Checks the help text from its source form to the screen. Two tests feed small sources to
 * ParseHelpSource and pin the entries, or the error message with its line number, that come back.
 * The last one parses data-src/help.txt, writes the entries with WriteHelpTable into the fixture's
 * directory and calls HELP for the rows of kContexts, so a context whose text is lost or renamed
 * fails here.
 */
#include "ui/help_texts.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "ui/help.h"
#include "ui/toolkit_testing.h"

namespace vantor::ui {
namespace {

using testing::ToolkitFixture;

TEST(HelpTextsTest, ReadsEntries) {
  const std::string source =
      "# comment\n"
      "\n"
      "@ vantor41 x_menu 4 8 20 71\n"
      "\n"
      "  THE MAIN MENU   \n"
      "# a comment inside\n"
      "> Caf\xC3\xA9 \xE2\x94\x80 line\r\n"
      "\n"
      "@ MSG_YN - 5 12 15 67\n"
      "Answer.\n";
  Result<std::vector<HelpEntry>> entries = ParseHelpSource(source);
  ASSERT_TRUE(entries.ok()) << entries.status().ToString();
  ASSERT_EQ(entries->size(), 2u);
  const HelpEntry& a = (*entries)[0];
  EXPECT_EQ(a.procedure, "VANTOR41");
  EXPECT_EQ(a.variable, "X_MENU");
  EXPECT_EQ(a.top, 4);
  EXPECT_EQ(a.left, 8);
  EXPECT_EQ(a.bottom, 20);
  EXPECT_EQ(a.right, 71);
  EXPECT_EQ(a.line, 3);
  // Blank lines at both ends, the inner comment, trailing blanks and the source's own \r are
  // dropped; leading blanks stay and lines are joined with \r\n. The UTF-8 bytes C3 A9 and E2 94
  // 80 each shrink to one byte, 82 and C4.
  EXPECT_EQ(a.text, "  THE MAIN MENU\r\n> Caf\x82 \xC4 line");  // code page 437
  EXPECT_EQ((*entries)[1].variable, "");
  EXPECT_EQ((*entries)[1].text, "Answer.");
}

TEST(HelpTextsTest, RefusesBadSources) {
  struct Case {
    const char* source;
    const char* message;
  };
  // The frame takes one cell on each side: window 4 8 7 20 holds 7-4-1 = 2 lines of 20-8-1 = 11
  // characters, so eleven letters pass and twelve fail, while 4 8 5 71 has no line left. An
  // overlong line is reported at its own number, too many lines at the @ line. Names are compared
  // in upper case, so "a b" repeats "A B".
  const Case kCases[] = {
      {"text first\n@ A B 4 8 20 71\n", "help.txt:1: text before the first @ line"},
      {"@ A B 4 8 20\n", "help.txt:1: want @ PROCEDURE VARIABLE TOP LEFT BOTTOM RIGHT"},
      {"@ TOOLONGNAME1 B 4 8 20 71\n", "help.txt:1: bad procedure name TOOLONGNAME1"},
      {"@ A B+ 4 8 20 71\n", "help.txt:1: bad variable name B+"},
      {"@ A B 4 x 20 71\n", "help.txt:1: bad window position x"},
      {"@ A B 0 8 20 71\n", "help.txt:1: window off the screen or without room for text"},
      {"@ A B 4 8 24 71\n", "help.txt:1: window off the screen or without room for text"},
      {"@ A B 4 8 5 71\n", "help.txt:1: window off the screen or without room for text"},
      {"@ A B 4 1 20 71\n", "help.txt:1: window off the screen or without room for text"},
      {"@ A B 4 8 20 78\n", "help.txt:1: window off the screen or without room for text"},
      {"@ A B 4 8 7 20\nabcdefghijk\nabcdefghijkl\n",
       "help.txt:3: line of 12 characters does not fit the window's 11"},
      {"@ A B 4 8 7 20\none\ntwo\nthree\n",
       "help.txt:1: text of 3 lines does not fit the window's 2"},
      {"@ A B 4 8 20 71\nx\n@ a b 5 8 20 71\ny\n",
       "help.txt:3: help for A B given twice"},
      {"@ A - 4 8 20 71\n\xE2\x82\xAC\n", "help.txt:2: "},  // no code page 437 byte
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.source);
    Result<std::vector<HelpEntry>> entries = ParseHelpSource(c.source);
    ASSERT_FALSE(entries.ok());
    EXPECT_TRUE(entries.status().IsInvalidArgument());
    // Only the start is compared, so the last case can pin the file and line and leave the wording
    // after them open.
    EXPECT_EQ(entries.status().message().substr(0, strlen(c.message)), c.message);
  }
}

// Binary mode keeps line ends and UTF-8 bytes as stored. A file that cannot be opened gives an
// empty string, not an error.
std::string RepositoryHelpSource() {
  std::ifstream in(std::string(VANTOR_SOURCE_DIR) + "/data-src/help.txt",
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every help context the program has so far, with a word of its text.
struct Context {
  const char* procedure;
  const char* variable;
  const char* shows;
};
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
  ASSERT_TRUE(entries.ok()) << entries.status().ToString();
  ToolkitFixture f;
  ASSERT_OK(WriteHelpTable(f.dir.path(), *entries));
  for (const Context& c : kContexts) {
    SCOPED_TRACE(c.procedure);
    // The rows share one fixture. Clearing the screens makes Screen(0) the first one recorded for
    // this row, and the queued Esc is the key that ends HELP.
    f.backend->screens.clear();
    f.Keys("Esc");
    HELP(*f.app, c.procedure, 0, c.variable);
    EXPECT_TRUE(ToolkitFixture::Shows(f.Screen(0), c.shows));
    EXPECT_FALSE(ToolkitFixture::Shows(f.Screen(0), "No More Help"));
  }
}

}  // namespace
}  // namespace vantor::ui
