/*
 * Feeds short print jobs, built from text and escape sequences, through LayOutPages and checks the
 * runs, boxes, page counts and notes that come back. Lay supplies a default PageSetup, letter
 * paper with no printer strings, unless a test passes its own. Positions are doubles compared with
 * exact equality, so a change to the layout's arithmetic can fail a test through rounding alone.
 * The tests share only constants and small helpers, so their order does not matter.
 */
#include "platform/device/print_pages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vantor::device {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// Letter paper: the 8 inch text area starts a quarter inch in; the first
// baseline is three quarters of a line below the half-inch margin.
constexpr double kLeft = 75;
constexpr double kTop = 150 + 37.5;
constexpr double kPica = 30;
constexpr double kCompressed = 2400.0 / 132;

// A separate string because a hex escape swallows the hex digits after it: "\x1BE" in one literal
// would be a single character code, not ESC and then E.
const std::string kE = "\x1B";

PrintedPages Lay(const std::string& bytes, const PageSetup& setup = {}) {
  return LayOutPages(bytes, setup);
}

TextRun Text(double x, double y, double advance, std::u32string text) {
  return TextRun{x, y, advance, std::move(text)};
}

TEST(PrintPagesTest, LinesAreSetOnTheTextGrid) {
  const PrintedPages p = Lay("\r\nAB  CD  \r\n\r\n  \xC4\xB3");
  ASSERT_THAT(p.pages, SizeIs(1));
  // The first LF moves down 50 dots before AB is set, and two more bring the last line to 150.
  // Leading blanks only shift x, here by two columns; trailing ones vanish.
  EXPECT_THAT(p.pages[0].text,
              ElementsAre(Text(kLeft, kTop + 50, kPica, U"AB  CD"),
                          Text(kLeft + 2 * kPica, kTop + 150, kPica, U"─│")));
  EXPECT_THAT(p.notes, IsEmpty());
}

TEST(PrintPagesTest, PagesEndAtFormFeedsAndAfterTheLastLine) {
  struct Case {
    const char* what;
    std::string bytes;
    Paper paper;
    size_t pages;
  };
  std::string sixty_lines, sixty_four_lines;
  // Letter paper is 11 inches high, leaving 10 between the margins, or 60 lines at 6 to the inch;
  // A4 leaves about 10.69, which holds 64 whole lines.
  for (int i = 0; i < 60; ++i) sixty_lines += "x\r\n";
  for (int i = 0; i < 64; ++i) sixty_four_lines += "x\r\n";
  const Case cases[] = {
      {"nothing still gives a page", "", Paper::kLetter, 1},
      {"a closing form feed adds no blank page", "A\f", Paper::kLetter, 1},
      {"two form feeds feed a blank sheet", "A\f\f", Paper::kLetter, 2},
      {"text after a form feed", "A\fB", Paper::kLetter, 2},
      {"sixty lines fill a letter page", sixty_lines + "y", Paper::kLetter, 2},
      {"an A4 page holds sixty-four", sixty_lines + "y", Paper::kA4, 1},
      {"the sixty-fifth line goes over", sixty_four_lines + "y", Paper::kA4, 2},
  };
  for (const Case& c : cases) {
    PageSetup setup;
    setup.paper = c.paper;
    const PrintedPages p = Lay(c.bytes, setup);
    EXPECT_THAT(p.pages, SizeIs(c.pages)) << c.what;
    const Page& last = p.pages.back();
    if (c.pages == 2 && !last.text.empty()) {
      EXPECT_EQ(last.text[0].y, kTop) << c.what << ": starts at the top";
    }
  }
}

TEST(PrintPagesTest, CompressedPrintSets132ColumnsUntilTheReset) {
  PageSetup setup;
  setup.compressed = kE + "\x0F";
  setup.reset = kE + "@";
  const PrintedPages p = Lay(setup.compressed + "\r\nA\r\n" + setup.reset + "B", setup);
  EXPECT_THAT(p.pages[0].text, ElementsAre(Text(kLeft, kTop + 50, kCompressed, U"A"),
                                           Text(kLeft, kTop + 100, kPica, U"B")));
  setup.start_compressed = true;
  EXPECT_EQ(Lay("A", setup).pages[0].text[0].advance, kCompressed);
  // Without the string its bytes are escapes like any other: dropped.
  EXPECT_EQ(Lay(kE + "\x0F" + "A").pages[0].text[0].advance, kPica);
}

TEST(PrintPagesTest, TextPastTheRightMarginGoesOnTheNextLine) {
  // Placed text (a label sheet) keeps its pitch and breaks at the margin.
  const PrintedPages p = Lay(kE + "&a0C" + std::string(80, 'a') + "b");
  // As plain text these 81 characters would be set 132 wide; ESC&a0C makes the job a placed one,
  // so 80 columns fill the line and b wraps.
  ASSERT_THAT(p.pages[0].text, SizeIs(2));
  EXPECT_EQ(p.pages[0].text[1], Text(kLeft, kTop + 50, kPica, U"b"));
  PageSetup wide;
  wide.start_compressed = true;
  // 132 advances of 2400/132 dots must count as fitting in 2400, whatever the rounding.
  EXPECT_THAT(Lay(std::string(132, 'a'), wide).pages[0].text, SizeIs(1));
}

TEST(PrintPagesTest, AWideReportWithoutTheCompressedStringIsSet132Wide) {
  // The long line comes second, yet TITLE is compressed too: the width has to be known before the
  // first run is set.
  const PrintedPages p = Lay("TITLE\r\n" + std::string(100, 'a'));
  EXPECT_THAT(p.pages[0].text, ElementsAre(Text(kLeft, kTop, kCompressed, U"TITLE"),
                                           Text(kLeft, kTop + 50, kCompressed,
                                                std::u32string(100, U'a'))));
  // Past 132 columns it breaks all the same.
  const PrintedPages wider = Lay(std::string(133, 'a'));
  ASSERT_THAT(wider.pages[0].text, SizeIs(2));
  EXPECT_EQ(wider.pages[0].text[1], Text(kLeft, kTop + 50, kCompressed, U"a"));
  // A report of 80 columns stays at ten to the inch.
  EXPECT_EQ(Lay(std::string(80, 'a')).pages[0].text[0].advance, kPica);
}

TEST(PrintPagesTest, PclPlacesTextByRowColumnAndDots) {
  struct Case {
    const char* what;
    std::string bytes;
    TextRun want;
  };
  // Rows are 50 dots and count from the first baseline, so row 5 is kTop + 250; dots and
  // decipoints count from the top margin at 150. Decipoints are 720 to the inch, so 1440V is 600
  // dots. A signed number moves from the cursor: AB ends 60 dots along, and +15X makes 75.
  const Case cases[] = {
      {"row and column", kE + "&a5R" + kE + "&a10C" + "X",
       Text(kLeft + 300, kTop + 250, kPica, U"X")},
      {"combined, relative", kE + "&a2r+3C" + kE + "&a+1R" + "X",
       Text(kLeft + 90, kTop + 150, kPica, U"X")},
      {"columns at the pitch in use", kE + "&k2S" + kE + "&a10C" + "X",
       Text(kLeft + 10 * kCompressed, kTop, kCompressed, U"X")},
      {"dots", kE + "*p300x600Y" + "X", Text(kLeft + 300, 150 + 600, kPica, U"X")},
      {"moves in dots", "AB" + kE + "*p+15X" + kE + "*p-50Y" + "X",
       Text(kLeft + 75, kTop - 50, kPica, U"X")},
      {"decipoints", kE + "&a720H" + kE + "&a1440V" + "X",
       Text(kLeft + 300, 150 + 600, kPica, U"X")},
      {"twelve to the inch", kE + "&k4S" + "X", Text(kLeft, kTop, 25, U"X")},
      {"a part of a row", kE + "&a1.5R" + "X", Text(kLeft, kTop + 75, kPica, U"X")},
      {"dropped escapes leave no mark",
       kE + "&l0O" + kE + "(8U" + kE + "(s3T" + kE + "(s0P" + kE + "&l2H" + kE + "@" +
           "\x01\x0E" + "X",
       Text(kLeft, kTop, kPica, U"X")},
  };
  for (const Case& c : cases) {
    const PrintedPages p = Lay(c.bytes);
    ASSERT_FALSE(p.pages[0].text.empty()) << c.what;
    EXPECT_EQ(p.pages[0].text.back(), c.want) << c.what;
  }
}

TEST(PrintPagesTest, RectanglesFillFromTheCursorWithoutMovingIt) {
  // The label's bar blocks write the width with a leading blank (" 3").
  const PrintedPages p = Lay(kE + "&a2R" + kE + "*c 3a100b0P" + kE + "*p+ 3X" + kE +
                             "*c8A" + kE + "*c1P" + kE + "*c2P" + "X");
  // Width and height last from one command to the next: *c8A changes the width alone, and the
  // height stays at the first box's 100.
  EXPECT_THAT(p.pages[0].boxes,
              ElementsAre(Box{kLeft, kTop + 100, 3, 100, Box::Fill::kBlack},
                          Box{kLeft + 3, kTop + 100, 8, 100, Box::Fill::kWhite},
                          Box{kLeft + 3, kTop + 100, 8, 100, Box::Fill::kGrey}));
  EXPECT_EQ(p.pages[0].text[0].x, kLeft + 3);
}

TEST(PrintPagesTest, PrinterResetEndsAPageHoldingMarks) {
  const PrintedPages p =
      Lay(kE + "E" + kE + "&k2S" + "A" + kE + "E" + "B" + "\f" + kE + "E");
  // The first ESC E meets an empty page and adds none. The second ends the page holding A and
  // restores the 80 column pitch for B. The last follows the form feed and again finds no marks.
  ASSERT_THAT(p.pages, SizeIs(2));
  EXPECT_EQ(p.pages[1].text[0], Text(kLeft, kTop, kPica, U"B"));
}

// `bars` black bars of 3 dots, 3 apart, from `x` on line 10.
std::string Bars(int bars, int x) {
  // x counts from the left of the text area. A negative x is written with its sign and so is a
  // relative move, which lands right because the cursor is still at column 0.
  std::string s = kE + "&a10R" + kE + "*p" + std::to_string(x) + "X";
  for (int i = 0; i < bars; ++i) s += kE + "*c3a100b0P" + kE + "*p+6X";
  return s;
}

TEST(PrintPagesTest, BarCodesWithoutRoomForTheirQuietZonesAreNoted) {
  // Letter paper is 2550 dots across, the text area starting at 75: the
  // quiet zone of 3-dot bars is 30 dots.
  EXPECT_THAT(Lay(Bars(10, 0)).notes, IsEmpty());
  // On the paper the first bar is at 75 + 2358 = 2433, and ten bars take 9 * 6 + 3 = 57 dots, so
  // they end at 2490 with 60 dots free.
  EXPECT_THAT(Lay(Bars(10, 2475 - 60 - 27 - 30)).notes, IsEmpty());
  EXPECT_THAT(Lay(Bars(4, 2460)).notes, IsEmpty()) << "too few bars for a bar code";
  // The bars start at 75 + 2400 = 2475 dots, or 8.25 inches, and end at 2532, which leaves 18 dots
  // of the 30 needed.
  const std::vector<std::string> right = Lay("\f" + Bars(10, 2400)).notes;
  ASSERT_THAT(right, SizeIs(1));
  EXPECT_THAT(right[0], HasSubstr("page 2: a bar code 8.25 in from the left"));
  EXPECT_THAT(right[0], HasSubstr("quiet zones"));
  EXPECT_THAT(Lay(Bars(10, -60)).notes, SizeIs(1)) << "off the left edge";
}

TEST(PrintPagesTest, WidestLineCountsBetweenLineEnds) {
  EXPECT_EQ(WidestLine(""), 0u);
  EXPECT_EQ(WidestLine("\r\nabc\r\n" + std::string(90, 'x') + "\fab"), 90u);
}

}  // namespace
}  // namespace vantor::device
