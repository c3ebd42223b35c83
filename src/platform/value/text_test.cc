/*
 * Checks the text helpers through tables of inputs and expected results, one test for each related
 * group. The loops run related functions on the same row, so one input shows how, for example, the
 * left and right variants differ. The rows concentrate on the edges: empty text, zero and negative
 * counts, and positions outside the text. SCOPED_TRACE adds the row's input to a failure message,
 * since the line number alone would not tell the rows apart.
 */
#include "platform/value/text.h"

#include <gtest/gtest.h>

#include <string>

namespace vantor::value {
namespace {

TEST(TextTest, CaseChangesAsciiLettersOnly) {
  struct Case {
    std::string text, upper, lower;
  };
  // A hex escape takes in every hex digit that follows it. "\x81nchen" works because n is not one;
  // a letter from a to f there would have to go in a separate literal.
  const Case kCases[] = {
      {"Abc xyZ 09-_", "ABC XYZ 09-_", "abc xyz 09-_"},
      // Code page 437 bytes (0x81 u-umlaut, 0x9A U-umlaut) pass unchanged.
      {"m\x81nchen \x9A", "M\x81NCHEN \x9A", "m\x81nchen \x9A"},
      {"", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Upper(c.text), c.upper);
    EXPECT_EQ(Lower(c.text), c.lower);
  }
}

TEST(TextTest, Trims) {
  struct Case {
    const char* text;
    const char* right;
    const char* left;
    const char* all;
  };
  const Case kCases[] = {
      {"  ab c  ", "  ab c", "ab c  ", "ab c"},
      {"abc", "abc", "abc", "abc"},
      {"    ", "", "", ""},
      {"", "", "", ""},
      {"\tx\t", "\tx\t", "\tx\t", "\tx\t"},  // blanks only, not tabs
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TrimRight(c.text), c.right);
    EXPECT_EQ(TrimLeft(c.text), c.left);
    EXPECT_EQ(AllTrim(c.text), c.all);
  }
}

TEST(TextTest, PadsAndCuts) {
  struct Case {
    const char* text;
    int n;
    const char* right;
    const char* left;
    const char* center;
  };
  // The rows cover an odd and an even amount of padding, a text that is cut, an exact fit, and
  // counts that leave nothing.
  const Case kCases[] = {
      {"ab", 5, "ab   ", "   ab", " ab  "},  // odd blank on the right
      {"ab", 6, "ab    ", "    ab", "  ab  "},
      {"abcdef", 3, "abc", "abc", "abc"},
      {"abc", 3, "abc", "abc", "abc"},
      {"", 2, "  ", "  ", "  "},
      {"abc", 0, "", "", ""},
      {"abc", -4, "", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + "," + std::to_string(c.n));
    EXPECT_EQ(PadRight(c.text, c.n), c.right);
    EXPECT_EQ(PadLeft(c.text, c.n), c.left);
    EXPECT_EQ(PadCenter(c.text, c.n), c.center);
  }
  // The text is 8 characters long with its blanks, so 7 are left to fill: 7 / 2 = 3 dashes on the
  // left and 4 on the right.
  EXPECT_EQ(PadCenter(" TOTALS ", 15, '-'), "--- TOTALS ----");
}

TEST(TextTest, ReplicateLeftRight) {
  struct Case {
    const char* text;
    int n;
    const char* replicated;
    const char* left;
    const char* right;
  };
  // The first row asks for more characters than the text has, which repeats it in full but makes
  // Left and Right return it once.
  const Case kCases[] = {
      {"ab", 3, "ababab", "ab", "ab"},
      {"abcdef", 2, "abcdefabcdef", "ab", "ef"},
      {"abc", 0, "", "", ""},
      {"abc", -1, "", "", ""},
      {"", 4, "", "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.text) + "," + std::to_string(c.n));
    EXPECT_EQ(Replicate(c.text, c.n), c.replicated);
    EXPECT_EQ(Left(c.text, c.n), c.left);
    EXPECT_EQ(Right(c.text, c.n), c.right);
  }
}

TEST(TextTest, SubstrClampsPositions) {
  struct Case {
    int start, len;
    const char* expected;
  };
  // Clamping the start does not shorten the length: start -3 with length 2 still gives "he". Start
  // 6 is the first position past "hello".
  const Case kCases[] = {
      {1, 5, "hello"}, {2, 3, "ell"}, {4, 10, "lo"}, {6, 1, ""},  {99, 2, ""},
      {0, 2, "he"},    {-3, 2, "he"}, {2, 0, ""},    {2, -1, ""}, {5, 1, "o"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.start) + "," + std::to_string(c.len));
    EXPECT_EQ(Substr("hello", c.start, c.len), c.expected);
  }
  // The two-argument form passes the whole text length, 5, as the count; only three characters
  // remain from position 3, so the result stops there.
  EXPECT_EQ(Substr("hello", 3), "llo");
  EXPECT_EQ(Substr("hello", 6), "");
}

TEST(TextTest, AtFindsOneBasedPositions) {
  struct Case {
    const char* needle;
    const char* haystack;
    int expected;
  };
  // "l" occurs twice in "hello" and must report the first, at 3.
  const Case kCases[] = {
      {"lo", "hello", 4}, {"h", "hello", 1},      {"l", "hello", 3}, {"x", "hello", 0},
      {"", "hello", 0},   {"hello!", "hello", 0}, {"a", "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.needle) + " in " + c.haystack);
    EXPECT_EQ(At(c.needle, c.haystack), c.expected);
  }
}

TEST(TextTest, FirstCharacterTests) {
  struct Case {
    const char* text;
    bool alpha, digit;
  };
  // Leading blanks and signs are not skipped, so " 7" and "-1" do not count as digits.
  const Case kCases[] = {
      {"A12", true, false}, {"z", true, false}, {"7up", false, true},
      {" 7", false, false}, {"", false, false}, {"\x81", false, false},
      {"-1", false, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(IsAlpha(c.text), c.alpha);
    EXPECT_EQ(IsDigit(c.text), c.digit);
  }
}

}  // namespace
}  // namespace vantor::value
