/*
 * Feeds small sources to ParseHelpSource and checks the entries or the error that comes back. One
 * test reads a source mixing most of the allowed forms; the other runs a table of sources that
 * must each be refused with a message naming the right line. Writing the table is not exercised.
 */
#include "data/help_texts.h"

#include <gtest/gtest.h>

#include <cstring>

#include "testutil/status_testing.h"

namespace vantor::data {
namespace {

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
  // The blank lines around the text are gone and the comment between its two lines leaves no gap.
  // The indentation stays, the trailing blanks and the CR do not, and the UTF-8 pairs and triples
  // have become single bytes.
  EXPECT_EQ(a.text, "  THE MAIN MENU\r\n> Caf\x82 \xC4 line");  // code page 437
  EXPECT_EQ((*entries)[1].variable, "");
  EXPECT_EQ((*entries)[1].text, "Answer.");
}

TEST(HelpTextsTest, RefusesBadSources) {
  struct Case {
    const char* source;
    const char* message;
  };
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
    // Only the start of the message is compared, so the last case can fix the file and line while
    // leaving the converter's own wording open.
    EXPECT_EQ(entries.status().message().substr(0, strlen(c.message)), c.message);
  }
}

}  // namespace
}  // namespace vantor::data
