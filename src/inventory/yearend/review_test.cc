/*
 * Drives YREV from end to end: tests build tables in a data directory, queue key presses and run
 * the review, then check the screens it waited on, the cells stored in the file or the text
 * printed. The keys must be queued before YREV starts, as it does not return until the view is
 * left. One fixture sets up the user's location, index names and access level; a second builds on
 * it to send the printout to a file. Screens pile up during a test, so some tests clear them
 * between runs.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "inventory/yearend/yearend.h"
#include "platform/base/cp437.h"
#include "ui/screen_testing.h"

namespace vantor::inventory {
namespace {

using data::testing::Rec;

constexpr char kNotReady[] = "  Printer Not On Line - Do You Want To Try Again ?";

class ReviewTest : public ui::testing::ScreenTest {
 protected:
  // INDXFL starts as the numeric-code order, which OrderKey turns into VAL(PLU); unless a test
  // changes it, ThreeItems is shown as codes 9, 10, 100.
  ReviewTest() {
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().INDXFL = app().CODEINDX;
    app().XPRV = 3;
  }
  void YearFile(std::string_view name, const std::vector<Rec>& recs) {
    MakeTable(name, data::LayoutFields(data::Layout::kYrStruc), recs);
  }
  // Three items whose codes sort differently as numbers and as text.
  void ThreeItems(std::string_view name = "SL1-2025.DBF") {
    // By number the codes run 9, 10, 100, by text 10, 100, 9 and by name 9, 100, 10, so the three
    // orders cannot be mistaken for one another. Code 9 is record 2, the one the edit tests look
    // up.
    YearFile(name, {{{{"PLU", "10"}, {"PROD", "ZETA"}, {"YTDTOTAL", "4"}}},
                    {{{"PLU", "9"}, {"PROD", "ALPHA"}, {"YTDTOTAL", "5"}}},
                    {{{"PLU", "100"}, {"PROD", "MID"}, {"YTDTOTAL", "6"}}}});
  }
  // Chooses the first year file and reviews it with `keys`.
  void Review(std::string_view keys) {
    // The leading Enter answers the file chooser; `keys` start at the first cell of the table.
    Type("Enter " + std::string(keys));
    YREV(app());
  }
  const term::Grid& Last() { return screen().frame(); }
  std::string At(int row, int col, int len) {
    return core::testing::Cells(Last(), row, col, len);
  }
  // The screen of the last key wait showing `text`.
  const term::Grid* ShownWith(std::string_view text) const {
    // Takes the last matching wait, not the first, so a check after an edit sees the repainted
    // table.
    return FindLastWait(
        [text](const term::Grid& g) { return core::testing::Shows(g, text); });
  }
  std::string Text(std::string_view file) const {
    // Binary mode keeps the printout's CR LF pairs as written. A file that cannot be opened reads
    // as empty text.
    std::ifstream in(dir() / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ReviewTest, NoYearFilesSaysSoAndOpensNothing) {
  MakeInventory("SL1");
  YREV(app());
  EXPECT_TRUE(Shown("Sorry - No Files Found To Review"));
  EXPECT_FALSE(Shown("FILE NAME"));
  EXPECT_FALSE(app().areas().Current().InUse());
}

TEST_F(ReviewTest, ChooserOffersYearFilesInAnyCase) {
  MakeInventory("SL1");
  ThreeItems("sl1-2024.dbf");
  ThreeItems("SL1-2025.DBF");
  YearFile("SL1-25.DBF", {});  // not a year file's name
  Type("Esc");
  YREV(app());
  const term::Grid* chooser = ShownWith("FILE NAME");
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(core::testing::Cells(*chooser, 9, 3, 17), "REVIEW SALES FROM");
  EXPECT_EQ(core::testing::Cells(*chooser, 9, 31, 12), "sl1-2024.dbf");
  EXPECT_EQ(core::testing::Cells(*chooser, 10, 31, 12), "SL1-2025.DBF");
  EXPECT_FALSE(Shown("SL1-25.DBF"));
  EXPECT_FALSE(Shown("Review File"));  // Escape opened nothing

  Type("Down Enter");
  YREV(app());
  EXPECT_TRUE(Shown("Review File SL1-2025.DBF"));
  Type("Enter");
  YREV(app());
  EXPECT_TRUE(Shown("Review File sl1-2024.dbf"));
}

TEST_F(ReviewTest, FileWithoutTheYearFieldsIsNotShown) {
  MakeTable("SL1-2025.DBF", data::LayoutFields(data::Layout::kRetLoc),
            {{{{"LOC", "SL1"}}}});
  Review("");
  EXPECT_TRUE(Shown("SL1-2025.DBF Is Not A Year File."));
  EXPECT_FALSE(Shown("Review File"));
  EXPECT_FALSE(app().areas().Current().InUse());
}

TEST_F(ReviewTest, RowsFollowTheUsersOrder) {
  struct Case {
    const char* what;
    std::string App::*index;
    const char* codes;  // the first three characters of the rows' codes
  };
  // Three cells of three characters run together: "10 1009  " is 10, 100, 9.
  const Case kCases[] = {
      {"numeric code", &App::CODEINDX, "9  10 100"},
      {"alpha code", &App::ALPHAINDX, "10 1009  "},
      {"name", &App::NAMEINDX, "9  10010 "},
  };
  ThreeItems();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    app().INDXFL = app().*c.index;
    Review("");
    const term::Grid* table = ShownWith("Review File SL1-2025.DBF");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(core::testing::Cells(*table, 5, 1, 3) +
                  core::testing::Cells(*table, 6, 1, 3) +
                  core::testing::Cells(*table, 7, 1, 3),
              c.codes);
    // Otherwise a case that did not show the table could pass the null check on the previous
    // case's screen.
    screen().waits.clear();
    screen().screens.clear();
  }
  EXPECT_TRUE(Exists("TEMP.NTX"));
}

TEST_F(ReviewTest, ScreenAroundTheTable) {
  ThreeItems();
  Review("");
  const term::Grid* g = ShownWith("Review File SL1-2025.DBF");
  ASSERT_NE(g, nullptr);
  auto at = [&](int row, int col, int len) {
    return core::testing::Cells(*g, row, col, len);
  };
  EXPECT_EQ(at(0, 0, 80), value::PadCenter("Review File SL1-2025.DBF", 80));
  // The grid holds CP437 bytes, one to a cell, so the line-drawing characters and arrows are
  // converted before comparing; the four arrows then take four of the 44 cells checked on row 24.
  EXPECT_EQ(at(1, 0, 80), Utf8ToCp437("┌") + value::PadCenter(app().RCLIENT, 78, '\xC4') +
                              Utf8ToCp437("┐"));
  EXPECT_EQ(at(3, 1, 78).substr(0, 48),
            "CODE           ITEM                             ");
  EXPECT_NE(at(3, 1, 78).find("SIZE      SALES   "), std::string::npos);
  EXPECT_EQ(at(24, 0, 44),
            " F1Help   F4Print   F6Lock   F10Exit   " + Utf8ToCp437("←↑↓→") + " ");
  EXPECT_NE(g->at(24, 10).attr, g->at(24, 12).attr);  // F4 brighter than its word
  // Leaving clears the screen.
  EXPECT_EQ(app().grid().ToString(), std::string(24, '\n'));
}

TEST_F(ReviewTest, EditedCellsAreStoredInTheYearFile) {
  struct Case {
    const char* keys;  // from the CODE cell of the first row (code 9)
    const char* field;
    int record;
    const char* want;
  };
  const Case kCases[] = {
      {"Right Right Right '7' Enter", "YTDTOTAL", 2, "7.00"},
      {"Ctrl-End '12' Down", "DECACT", 2, "12.00"},
      {"Right Enter Ctrl-Y 'OMEGA' Enter", "PROD", 2, "OMEGA"},
      {"Right Right Right '7' Esc", "YTDTOTAL", 2, "5.00"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    // Built anew for each case because the cases store their changes: the last one expects the
    // 5.00 that the first has overwritten with 7.
    ThreeItems();
    Review(std::string(c.keys) + " Esc");
    EXPECT_EQ(
        Cells("SL1-2025.DBF", {c.field})[static_cast<size_t>(c.record - 1)].at(c.field),
        c.want);
  }
}

TEST_F(ReviewTest, ChangedCodeMovesTheRowAndRepaintsAll) {
  ThreeItems();
  Review("'500' Enter");  // code 9, the first row, becomes 500
  // With code 9 changed to 500 the numeric order becomes 10, 100, 500, but the record keeps its
  // place in the file and is still found at index 1.
  EXPECT_EQ(Cells("SL1-2025.DBF", {"PLU"})[1].at("PLU"), "500");
  const term::Grid* g = ShownWith("Review File");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(core::testing::Cells(*g, 5, 1, 3) + core::testing::Cells(*g, 6, 1, 3) +
                core::testing::Cells(*g, 7, 1, 3),
            "10 100500");
}

TEST_F(ReviewTest, F6FreezesColumnsOneToFour) {
  ThreeItems();
  // The SALES column (4): frozen with the three before it while the rest
  // scroll.
  Review("Right Right Right F6 Ctrl-Right Ctrl-Right TIMEOUT Esc");
  const term::Grid* frozen = ShownWith("Columns Frozen At 4");
  ASSERT_NE(frozen, nullptr);
  EXPECT_EQ(core::testing::Cells(*frozen, 0, 0, 20), "Columns Frozen At 4 ");
  EXPECT_EQ(core::testing::Cells(*frozen, 3, 1, 4), "CODE");
  // Both scrolls moved the unfrozen columns: GROSS is off the screen while CODE keeps its place.
  EXPECT_EQ(core::testing::Cells(*frozen, 3, 1, 78).find("GROSS"), std::string::npos);

  // Beyond column 4: only the message.
  ThreeItems();
  // Drops the first part's screens, whose "Columns Frozen At 4" would fail the last check of this
  // part.
  screen().waits.clear();
  Review("Right Right Right Right F6 Space Esc");
  EXPECT_TRUE(Shown("You can freeze the display at columns"));
  EXPECT_FALSE(Shown("Columns Frozen At"));

  // Again: unfrozen, the title back, the first column current.
  ThreeItems();
  screen().waits.clear();
  // Freezes at column 2, goes to the last column and unfreezes. The 3 lands in the CODE cell of
  // record 2 only if the second F6 made the first column current; otherwise it would go into
  // another cell and the code would stay 9.
  Review("Right F6 Ctrl-End F6 '3' Enter Esc");
  EXPECT_EQ(Cells("SL1-2025.DBF", {"PLU"})[1].at("PLU"), "3");
}

TEST_F(ReviewTest, HelpBoxWaitsForAKey) {
  ThreeItems();
  Review("F1 TIMEOUT Space Esc");
  const term::Grid* help = ShownWith("REVIEW SALES FROM PREVIOUS YEARS");
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(core::testing::Cells(*help, 17, 4, 14), "Press a key...");
  EXPECT_TRUE(app().keyboard().Binding(term::key::kF1));
}

class ReviewPrintTest : public ReviewTest {
 protected:
  // Reviews the year file with `keys`, printing into REPORT.TXT.
  std::string PrintToFile(std::string_view keys) {
    EXPECT_TRUE(app().StartDevices());
    device::PrintChannel* printer = app().printer();
    // EXPECT with a return, as gtest's ASSERT macros need a function returning void.
    EXPECT_NE(printer, nullptr);
    if (printer == nullptr) return "";
    EXPECT_OK(
        printer->SelectFile(dir() / "REPORT.TXT", device::PrintChannel::FileMode::kNew));
    app().PRFILE = true;
    Review(keys);
    EXPECT_OK(printer->SelectPrinter());  // closes the report file
    return Text("REPORT.TXT");
  }
};

TEST_F(ReviewPrintTest, F4PrintsTheItemWithTheHeadingOnce) {
  YearFile("SL1-1995.DBF", {{{{"PLU", "100"},
                              {"PROD", "HAMMER"},
                              {"SIZE", "16OZ"},
                              {"YTDTOTAL", "12"},
                              {"YTDGROSS", "119.88"},
                              {"AVPRICE", "9.99"},
                              {"JANACT", "2"},
                              {"MARACT", "1.5"},
                              {"SEPACT", "4"},
                              {"DECACT", "12345.6"}}},
                            {{{"PLU", "200"}, {"PROD", "BOLT"}}}});
  const std::string text = PrintToFile("F4 Down F4 Esc");
  const std::string path = std::string(VANTOR_YEAREND_GOLDEN) + "/review_item.txt";
  // With the variable set, the expected file is rewritten from this run, so the comparison below
  // then reads back what was just printed.
  if (std::getenv("VANTOR_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(path, std::ios::binary) << text;
  }
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(text, std::string(std::istreambuf_iterator<char>(in), {})) << path;
}

TEST_F(ReviewPrintTest, HeadingOfAFileNamedInSmallLettersNamesTheLocationInCapitals) {
  ThreeItems("sl1-2024.dbf");
  const std::string text = PrintToFile("F4 Esc");
  // 30 characters: the line end before the heading, the heading's 26 characters and its own line
  // end.
  EXPECT_EQ(text.substr(0, 30), "\r\nLocation: SL1   Year: 2024\r\n");
}

TEST_F(ReviewPrintTest, EmptyYearFilePrintsNothing) {
  YearFile("SL1-2025.DBF", {});
  EXPECT_EQ(PrintToFile("F4 Esc"), "");
}

TEST_F(ReviewPrintTest, PrinterNotOnLineAsksUntilTheUserGivesUp) {
  ThreeItems();
  // The temporary stream closes at the end of the statement, so the file is complete before
  // StartDevices runs.
  std::ofstream(dir() / "devices.cfg") << "PRN = device /nonexistent/lp0\n";
  ASSERT_TRUE(app().StartDevices());
  Review("F4 'YN' Esc");  // try again once, then give up
  // Y brings the question up a second time and N ends it, hence two.
  EXPECT_EQ(TimesShown(kNotReady), 2);
  EXPECT_FALSE(Shown(" Printing..."));
}

}  // namespace
}  // namespace vantor::inventory
