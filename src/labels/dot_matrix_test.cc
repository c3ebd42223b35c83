/*
 * Checks the tag layout directly and whole dot-matrix runs by scripted keys. The run tests store
 * marked items, play the keys that answer LAB's questions and compare the printer output with
 * golden files or expected lines. Some also look at the last screen to see whether LAB went back
 * to its menu.
 */
#include "labels/dot_matrix.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "labels/labels.h"
#include "labels/labels_testing.h"

namespace vantor::labels {
namespace {

using testing::LabelsTest;
using testing::Marked;

// Calls TagLines without a printer. The expected name lines are written unpadded and padded to 23
// in the loop, so the table shows just where each name splits.
TEST(TagLinesTest, LongNamesSplitAtTheirLastBlank) {
  struct Case {
    std::string name, size, first, second;
  };
  const std::vector<Case> cases = {
      {"hammer", "each", "HAMMER", "EACH"},
      {"ABCDEFGHIJKLMNOPQRSTUVW", "1KG", "ABCDEFGHIJKLMNOPQRSTUVW", "1KG"},
      // 24 characters, the blank at position 20.
      {"ABCDEFGHIJKLMNOPQRS WXYZ", "2L", "ABCDEFGHIJKLMNOPQRS", "WXYZ  2L"},
      // What comes before the last blank is cut to 23.
      {"SUPERIOR GARDEN HOSE REEL XL", "EACH", "SUPERIOR GARDEN HOSE RE", "XL  EACH"},
      // No blank after the first character: 23, then the rest.
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1KG", "ABCDEFGHIJKLMNOPQRSTUVW", "XYZ  1KG"},
      {" ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", "", "ABCDEFGHIJKLMNOPQRSTUVW", "XYZ1234"},
  };
  for (const Case& c : cases) {
    LabelItem item;
    item.PROD = c.name;
    item.SIZE = c.size;
    // The stored code is lower case and padded to 12, so the third line shows both the
    // upper-casing and the padding to the tag's width.
    item.PLU = "ab-1        ";
    item.UNITPRICE = *Decimal::Parse("1234.5");
    const auto lines = TagLines(item);
    EXPECT_EQ(lines[0], " " + value::PadRight(c.first, 23)) << c.name;
    EXPECT_EQ(lines[1], " " + value::PadRight(c.second, 23)) << c.name;
    EXPECT_EQ(lines[2], " AB-1                   ");
    EXPECT_EQ(lines[3], " Price: 1234.50         ");
  }
}

class DotMatrixTest : public LabelsTest {
 protected:
  // The leading 'D' answers the printer question with DOT MATRIX, so the keys passed in start at
  // the menu of tags and bin labels.
  std::string Run(const std::string& keys) { return RunLabels("'D' " + keys); }
};

// Four items with one copy each give a full row and a row with one tag. The names take the three
// ways of splitting, and one carries an ESC byte, which Printable replaces by a question mark.
TEST_F(DotMatrixTest, TagsFillRowsOfThreeAndBlankTheLastRowsSlots) {
  Items({Marked("11", "SUPERIOR GARDEN HOSE REEL XL", "EACH", "24.95"),
         Marked("12", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "1KG", "3"),
         Marked("13", "ham\x1Bmer", "", "9.99"),
         Marked("14", "ABCDEFGHIJKLMNOPQRS WXYZ", "2L", "0.5")});
  ExpectGolden("dot_matrix_tags.prn", Run("'P' 'C' '1' Enter 'N'"));
  // The last row had blank slots: back to the caller, not the menu.
  EXPECT_FALSE(core::testing::Shows(screen().waits.back(), " SELECT "));
}

TEST_F(DotMatrixTest, AFullLastRowGoesBackToTheMenu) {
  // Three copies of a single item fill the row exactly, so PrintTags reports kComplete and LAB
  // shows its menu again.
  Items({Marked("11", "HOSE", "EACH", "24.95")});
  Run("'P' 'C' '3' Enter 'N'");
  EXPECT_TRUE(core::testing::Shows(screen().waits.back(), " SELECT "));
}

TEST_F(DotMatrixTest, CopiesOfOneItemRunOnIntoTheNextRow) {
  Items({Marked("A1", "FIRST", "", "1", {{"ONHAND", "4"}}),
         Marked("B2", "SECOND", "", "2", {{"ONHAND", "1"}})});
  // Down and Enter choose the on-hand count, the second Enter passes the LMSG2 notice and 'N'
  // declines the position test. The counts 4 and 1 make rows of A A A and A B blank.
  const std::string out = Run("'P' Down Enter Enter 'N'");
  // The code line of a tag identifies its slot: two blanks between slots, then 24 characters that
  // begin with a blank.
  const std::string a = "  " + value::PadRight(" A1", 24);
  const std::string b = "  " + value::PadRight(" B2", 24);
  const std::string blank = "  " + std::string(24, ' ');
  EXPECT_NE(out.find("\r\n" + a + a + a + "\r\n"), std::string::npos);
  EXPECT_NE(out.find("\r\n" + a + b + blank + "\r\n"), std::string::npos);
}

TEST_F(DotMatrixTest, BinLabelsFollowTheSortOrder) {
  const std::vector<testing::Rec> items = {
      Marked("10", "wrench", "10MM", "7.5", {{"CLASS", "tools"}, {"SUPPLIER", "acme"}}),
      Marked("20", "BOLT", "", "0.1", {{"CLASS", "HARDWARE"}}),
      {{{"PLU", "30"}, {"PROD", "NOT MARKED"}}}};
  Items(items);
  // The index in use decides both the order and the layout: by name BOLT comes before WRENCH with
  // ITEM first, by code 10 comes before 20 with CODE first. The third item is not marked and gets
  // no label.
  app().INDXFL = app().NAMEINDX;
  ExpectGolden("dot_matrix_bins_by_name.prn", Run("'B' 'C' '1' Enter 'N'"));
  // The first run's output is removed so that the second comparison is made against the second run
  // alone.
  std::filesystem::remove(dir() / "LPT1.OUT");
  app().INDXFL = app().CODEINDX;
  ExpectGolden("dot_matrix_bins_by_code.prn", Run("'B' 'C' '1' Enter 'N'"));
}

TEST_F(DotMatrixTest, TestPatternsPrintBeforeTheRun) {
  Items({Marked("1", "ONE", "", "1")});
  // 'Y' prints the pattern once and Esc answers the question whether to test again. That ends the
  // run before a label is printed, so the pattern stands alone.
  ExpectGolden("dot_matrix_bin_test_pattern.prn", Run("'B' 'C' '1' Enter 'Y' Esc"));
  std::filesystem::remove(dir() / "LPT1.OUT");
  ExpectGolden("dot_matrix_tag_test_pattern.prn", Run("'P' 'C' '1' Enter 'Y' Esc"));
}

TEST_F(DotMatrixTest, EscapeCancelsAfterTheLabelPrinted) {
  Items({Marked("1", "ONE", "", "1"), Marked("2", "TWO", "", "2")});
  // Two items with 3 copies each would give six labels. The Esc waiting after 'N' is found once
  // the first is out, and the rest are dropped.
  ExpectGolden("dot_matrix_bins_cancelled.prn", Run("'B' 'C' '3' Enter 'N' Esc"));
}

}  // namespace
}  // namespace vantor::labels
