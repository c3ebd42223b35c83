#include "labels/barcode.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace vantor::labels {
namespace {

const std::string kE = "\x1B";

// The printer string of a row of elements written as "NB WS ...".
std::string Elements(const BarBlocks& b, const std::string& names) {
  std::istringstream in(names);
  std::string out;
  for (std::string n; in >> n;) {
    out += n == "NB" ? b.NB : n == "WB" ? b.WB : n == "NS" ? b.NS : b.WS;
  }
  return out;
}

// Each character's nine elements, from the Code 39 table, then the gap.
std::string Char(const BarBlocks& b, const std::string& elements) {
  return Elements(b, elements) + b.NS;
}

const char* const kStar = "NB WS NB NS WB NS WB NS NB";
const char* const kOne = "WB NS NB WS NB NS NB NS WB";
const char* const kTwo = "NB NS WB WS NB NS NB NS WB";
const char* const kA = "WB NS NB NS NB WS NB NS WB";
const char* const kBlank = "NB WS WB NS NB NS WB NS NB";

TEST(BarBlocksTest, SizesEnterThroughTheTwoDigitPicture) {
  const BarBlocks small = BarBlocksFor(true);
  EXPECT_EQ(small.NB, kE + "*c 3a100b0P" + kE + "*p+ 3X");
  EXPECT_EQ(small.WB, kE + "*c 8a100b0P" + kE + "*p+ 8X");
  EXPECT_EQ(small.NS, kE + "*p+ 3X");
  EXPECT_EQ(small.WS, kE + "*p+ 8X");
  EXPECT_EQ(small.TOP, kE + "*p-50Y");
  EXPECT_EQ(small.END, kE + "*p+50Y");
  const BarBlocks large = BarBlocksFor(false);
  EXPECT_EQ(large.NB, kE + "*c 6a200b0P" + kE + "*p+ 6X");
  EXPECT_EQ(large.WB, kE + "*c12a200b0P" + kE + "*p+12X");
  EXPECT_EQ(large.NS, kE + "*p+ 6X");
  EXPECT_EQ(large.WS, kE + "*p+12X");
}

// Every pattern has five bars and four spaces, three of the nine wide.
TEST(Code39Test, EveryPatternHasThreeWideElementsOfNine) {
  BarBlocks b{"b", "B", "s", "S", "", ""};
  const Code39 c = DEF_CODE39(b);
  for (size_t i = 0; i < VALIDCHARS.size(); ++i) {
    const std::string& p = c.CHARRAY_[i];
    ASSERT_EQ(p.size(), 9u) << VALIDCHARS[i];
    int wide = 0;
    for (size_t e = 0; e < 9; ++e) {
      EXPECT_EQ(std::tolower(p[e]), e % 2 == 0 ? 'b' : 's') << VALIDCHARS[i];
      wide += std::isupper(p[e]) ? 1 : 0;
    }
    EXPECT_EQ(wide, 3) << VALIDCHARS[i];
    for (size_t j = 0; j < i; ++j) EXPECT_NE(p, c.CHARRAY_[j]) << VALIDCHARS[i];
  }
}

TEST(BarcodeTest, DrawsStartTextAndStopBetweenTheLineMoves) {
  struct Case {
    bool small;
    std::string text;
    std::vector<std::string> chars;  // the elements, or a character sent as is
  };
  const std::vector<Case> cases = {
      {true, "12", {kStar, kOne, kTwo, kStar}},
      {false, "12", {kStar, kOne, kTwo, kStar}},
      {true, "12   ", {kStar, kOne, kTwo, kStar}},  // trailing blanks dropped
      {false, "A 1", {kStar, kA, kBlank, kOne, kStar}},
      {true, "a1", {kStar, "=a", kOne, kStar}},  // outside the set: sent as is
      {true, "", {kStar, kStar}},
  };
  for (const Case& c : cases) {
    const BarBlocks b = BarBlocksFor(c.small);
    std::string want = b.TOP;
    for (const std::string& ch : c.chars) {
      want += ch[0] == '=' ? ch.substr(1) + b.NS : Char(b, ch);
    }
    want += b.END;
    EXPECT_EQ(BARCODE(DEF_CODE39(b), c.text), want) << c.text << " small " << c.small;
  }
}

}  // namespace
}  // namespace vantor::labels
