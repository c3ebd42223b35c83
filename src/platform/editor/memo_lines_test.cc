#include "platform/editor/memo_lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vantor::editor {
namespace {

std::string RightTrimmed(std::string s) {
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

TEST(MemoLinesTest, WrapsHardLinesAtTheWidth) {
  struct Case {
    std::string_view text;
    int width;
    std::vector<std::string> want;  // each line without its padding
  };
  const std::string sale_line = "ABC-1234     WIDGET" + std::string(57, ' ');
  const std::string sale_memo = sale_line + "\r\n" + sale_line + "\r\n";
  const Case kCases[] = {
      {"", 10, {}},
      {"abc", 10, {"abc"}},
      // The line end closing the text adds no line; one more does.
      {"abc\r\n", 10, {"abc"}},
      {"abc\r\n\r\n", 10, {"abc", ""}},
      {"\r\n", 10, {""}},
      {"a\r\n\r\nb", 10, {"a", "", "b"}},
      // A lone LF ends a line too; a lone CR is a character.
      {"a\nb\n", 10, {"a", "b"}},
      {"a\rb", 10, {"a\rb"}},
      // Word wrap: after the last word that fits.
      {"the quick brown fox", 10, {"the quick", "brown fox"}},
      {"abcdefghij klm", 10, {"abcdefghij", "klm"}},    // a word filling the line
      {"one   two three", 6, {"one", "two", "three"}},  // blanks hang at a break
      {"   indented text here", 12, {"   indented", "text here"}},
      // A word that fits a line of its own leaves the indentation alone.
      {"     abcdefghij", 10, {"", "abcdefghij"}},
      // A word longer than the width is cut.
      {"abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
      {"ab abcdefghijklmno", 10, {"ab", "abcdefghij", "klmno"}},
      // Blanks after the last word never make a line of their own.
      {"abc            ", 10, {"abc"}},
      {"abcdefghij      \r\nx", 10, {"abcdefghij", "x"}},
      // Widths below 1 count as 1.
      {"ab c", 0, {"a", "b", "c"}},
      // A sale line (76 characters) read back at 78 is one line.
      {sale_memo, 78, {"ABC-1234     WIDGET", "ABC-1234     WIDGET"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" width " << c.width);
    const int width = std::max(c.width, 1);
    const std::vector<std::string> lines = MemoLines(c.text, c.width);
    std::vector<std::string> trimmed;
    for (const std::string& l : lines) {
      EXPECT_EQ(static_cast<int>(l.size()), width) << '"' << l << '"';
      trimmed.push_back(RightTrimmed(l));
    }
    EXPECT_EQ(trimmed, c.want);
    // Counting and fetching one line agree with the whole list.
    ASSERT_EQ(MemoLineCount(c.text, c.width), static_cast<int>(lines.size()));
    for (int k = 1; k <= static_cast<int>(lines.size()); ++k) {
      EXPECT_EQ(MemoLine(c.text, c.width, k), lines[static_cast<size_t>(k) - 1]) << k;
    }
  }
}

TEST(MemoLinesTest, LineOutsideTheTextIsBlank) {
  const std::string blanks(8, ' ');
  for (int k : {-1, 0, 3, 100}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(MemoLine("one\r\ntwo\r\n", 8, k), blanks);
  }
  EXPECT_EQ(MemoLine("", 8, 1), blanks);
}

TEST(MemoLinesTest, WrapPointsCoverTheLine) {
  EXPECT_EQ(WrapPoints("", 5), std::vector<int>({0}));
  // The blank at each break stays on the line before it.
  EXPECT_EQ(WrapPoints("aaaa bbbb cccc", 5), std::vector<int>({0, 5, 10}));
  EXPECT_EQ(WrapPoints("aaaa  bbbb", 4), std::vector<int>({0, 6}));
  EXPECT_EQ(WrapPoints("aaaaaaaaaa", 4), std::vector<int>({0, 4, 8}));
}

TEST(MemoLinesTest, HardLinesDropLineEnds) {
  EXPECT_EQ(HardLines("a\r\nb\nc"), std::vector<std::string_view>({"a", "b", "c"}));
  EXPECT_EQ(HardLines("a\r\n"), std::vector<std::string_view>({"a"}));
  EXPECT_TRUE(HardLines("").empty());
}

}  // namespace
}  // namespace vantor::editor
