/*
 * Runs both browses end to end against real tables in a test data directory. The fixture writes
 * the records, queues the keystrokes, calls the browse, and leaves the test to look at the screen
 * frames, the printed bytes and the files on disk. Keys must be queued before the browse starts,
 * because the call returns only when the browse is over. Each run also checks that its keys were
 * used up, so a prompt that fails to appear shows as keys left over. Printing goes to a file, so a
 * missing file proves that nothing was printed.
 */
#include "pos/saleslog/saleslog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "pos/pos_testing.h"

namespace vantor::pos {
namespace {

using core::testing::Cells;
using data::testing::Rec;
using data::testing::Row;
using testing::FileBytes;
using testing::Golden;

// Three closed days, written out of date order.
std::vector<Rec> ThreeDays() {
  // The days balance: net sales plus taxes and charges equal the payments. For 26.03.02 that is
  // 120.50 + 8.44 + 9.64 + 1.00 = 139.58 = 100.00 + 28.94 + 10.64, and for 26.02.27 it is 80.00 +
  // 5.60 + 2.40 = 88.00. Keep the balance when changing a figure, and bring the golden printouts
  // into line.
  return {
      {{{"LOC", "SL1"},
        {"SALES_DATE", "20260302"},
        {"SALES_TIME", "17:30"},
        {"R_TOTAL", "120.50"},
        {"TAX1_GROSS", "8.44"},
        {"TAX2_GROSS", "9.64"},
        {"CHARGE1_GR", "1.00"},
        {"R_CASH", "100.00"},
        {"R_VISA", "28.94"},
        {"R_AMEX", "10.64"},
        {"R_COGS", "60.00"},
        {"NOTAXSALE", "4.00"}}},
      {{{"LOC", "SL1"},
        {"SALES_DATE", "20260227"},
        {"SALES_TIME", "18:02"},
        {"R_TOTAL", "80.00"},
        {"TAX1_GROSS", "5.60"},
        {"CHARGE2_GR", "2.40"},
        {"R_CASH", "50.00"},
        {"R_MASTERCA", "20.00"},
        {"R_DISCOVER", "5.00"},
        {"R_CHARGE", "3.00"},
        {"R_CHEQUE", "5.00"},
        {"R_ACCOUNT", "5.00"},
        {"R_COGS", "41.25"}}},
      {{{"LOC", "SL2"},
        {"SALES_DATE", "20260301"},
        {"SALES_TIME", "16:45"},
        {"R_TOTAL", "10.00"},
        {"R_CASH", "10.00"}}},
  };
}

class SalesLogTest : public testing::SaleTest {
 protected:
  void SetUp() override {
    // Printed output goes to a file of the data directory.
    std::ofstream(dir() / "devices.cfg") << "LPT1 = file LPT1.PRN\n";
    // devices.cfg has to be on disk before this call, or LPT1 would not be routed to the file the
    // tests read.
    ASSERT_TRUE(app().StartDevices());
    // With this string empty, printing first asks for the printer to be set to compressed print,
    // and that prompt would take keys meant for later ones.
    app().XP_COMPRES = "\x0F";
    app().XP_RESET = "\x12";
  }
  // May be called again within a test: the case loops count on starting from a fresh table each
  // time.
  void Log(const std::vector<Rec>& recs) {
    MakeTable(data::kSalesLogTable, data::LayoutFields(data::Layout::kSalesLog), recs);
  }
  void Staff(const std::vector<Rec>& recs) {
    MakeTable(data::kSalesmanTable, data::LayoutFields(data::Layout::kSalesman), recs);
  }
  void RunLog(std::string_view keys) {
    Type(keys);
    SALESLOG(app());
    EXPECT_EQ(screen().pending(), 0u) << "keys left over";
  }
  void RunStaff(std::string_view keys) {
    Type(keys);
    SALESMAN(app());
    EXPECT_EQ(screen().pending(), 0u) << "keys left over";
  }
  std::string Printed() { return FileBytes(dir() / "LPT1.PRN"); }
  // The printer's output is the golden file `name`.
  void ExpectPrinted(std::string_view name) {
    // With SLOG_DUMP set, the actual output is also written to /tmp under g_ and the golden name,
    // for comparing by hand when the check fails.
    if (getenv("SLOG_DUMP"))
      std::ofstream(std::string("/tmp/g_") + std::string(name)) << Printed();
    EXPECT_EQ(Printed(), Golden(name));
  }
  // The first data row of the last browse screen (row 5), `len` cells
  // from column 1.
  std::string FirstRow(int len = 30) { return Cells(screen().frame(), 5, 1, len); }
};

TEST_F(SalesLogTest, ExitTotalsShownInDateOrderUnderTheirHeadings) {
  Log(ThreeDays());
  RunLog("");
  const term::Grid* g = &screen().frame();
  // The title has 17 characters and leaves 78 - 17 = 61 cells between the corners, so the left run
  // is 30 long and the right one 31.
  EXPECT_EQ(Cells(*g, 1, 0, 80), "\xDA" + std::string(30, '\xC4') + " POS EXIT TOTALS " +
                                     std::string(31, '\xC4') + "\xBF");
  EXPECT_EQ(Cells(*g, 3, 1, 45), "LOC     DATE     TIME    NET SALES      TAX1 ");
  // This is the second record of the table, shown first because its date is the earliest.
  EXPECT_EQ(Cells(*g, 5, 1, 37), "SL1 \xB3 26.02.27 \xB3 18:02 \xB3     80.00 \xB3 ");
  EXPECT_EQ(Cells(*g, 6, 1, 16), "SL2 \xB3 26.03.01 \xB3");
  EXPECT_EQ(Cells(*g, 7, 1, 16), "SL1 \xB3 26.03.02 \xB3");
  EXPECT_EQ(Cells(*g, 24, 0, 46), " F1Help   F4Print   F5Del   F6Lock   F10Exit  ");
  EXPECT_TRUE(std::filesystem::exists(dir() / "SALESLOG.NTX"));
}

TEST_F(SalesLogTest, EditedDateMovesTheDayToItsPlace) {
  Log(ThreeDays());
  // The first day (02.27) becomes 03.05 and goes to the end.
  RunLog("Right Enter '260305' Enter");
  // With 26.02.27 changed to 26.03.05 the order is 03.01, 03.02, 03.05, so the SL2 day moves up to
  // the first row.
  EXPECT_EQ(FirstRow(16), "SL2 \xB3 26.03.01 \xB3");
  const term::Grid* g = &screen().frame();
  EXPECT_EQ(Cells(*g, 7, 1, 16), "SL1 \xB3 26.03.05 \xB3");
  const auto rows = Cells(data::kSalesLogTable, {"SALES_TIME", "SALES_DATE"});
  // The edited day is still the second record of the table: the new date changes its place in the
  // index, not in the file.
  EXPECT_EQ(rows[1].at("SALES_DATE"), "20260305");
}

TEST_F(SalesLogTest, DeletedDayIsGoneAtTheNextOpening) {
  struct Case {
    const char* keys;
    const char* first_left;  // the first row at the next opening
    int64_t left;
  };
  // In the second case Ctrl-PgDn goes to 26.03.02. The first F5 deletes it and makes 26.03.01
  // current, the second F5 deletes that one, and 26.02.27 alone is left.
  const Case cases[] = {
      // The next day becomes current.
      {"F5", "SL2 \xB3 26.03.01 \xB3", 2},
      // At the end the day before becomes current: a second F5 deletes it.
      {"Ctrl-PgDn F5 F5", "SL1 \xB3 26.02.27 \xB3", 1},
  };
  for (const Case& c : cases) {
    Log(ThreeDays());
    RunLog(c.keys);
    // A second run without keys looks at the log as the next opening finds it, so the checks below
    // read that run's screen.
    RunLog("");
    EXPECT_EQ(FirstRow(16), c.first_left) << c.keys;
    EXPECT_EQ(Records(data::kSalesLogTable), c.left) << c.keys;
  }
}

TEST_F(SalesLogTest, LinesOfOneKindShareAHeadingAndAnotherKindGetsItsOwn) {
  // After F4, the first Enter takes the current line and the second takes the taxes-and-charges
  // detail. Right before the second Enter picks credit cards instead.
  Log(ThreeDays());
  // Taxes and charges twice (the first and the second day), then credit
  // cards for the second day.
  RunLog(
      "F4 Enter Enter "
      "Down F4 Enter Enter "
      "F4 Enter Right Enter Esc");
  ExpectPrinted("exit_totals_lines.txt");
}

TEST_F(SalesLogTest, RangeOfDatesPrintsItsDaysAndTheirTotals) {
  // The range starts one day after 26.02.27, which is therefore left out, while its end date
  // 26.03.02 is itself included.
  Log(ThreeDays());
  // From 26.02.28 to 26.03.02 with credit-card detail: two of the days
  // (a date typed in full moves on to the next field).
  RunLog("Down F4 Right Enter '260228' '260302' Right Enter Esc");
  ExpectPrinted("exit_totals_range.txt");
  // The browse is back on the day it stood on.
  EXPECT_FALSE(Shown("Nothing To Print"));
}

TEST_F(SalesLogTest, EmptyOrReversedRangePrintsNothing) {
  struct Case {
    const char* dates;
    const char* message;
  };
  // The key scripts differ because the checks come at different points: a reversed range is
  // refused straight after the dates, while an empty one is found only after the detail has been
  // chosen.
  const Case cases[] = {
      {"'250101' '250131' Right Enter TIMEOUT Enter",
       "Nothing To Print In That Range Of Dates"},
      {"'260302' '260301' TIMEOUT Enter", "End Date Must Be Later"},
  };
  for (const Case& c : cases) {
    Log(ThreeDays());
    RunLog("F4 Right Enter " + std::string(c.dates) + " Esc");
    EXPECT_TRUE(Shown(c.message)) << c.dates;
    EXPECT_FALSE(std::filesystem::exists(dir() / "LPT1.PRN")) << c.dates;
  }
}

TEST_F(SalesLogTest, UncompressedPrinterIsAskedForAndEscapeCancels) {
  Log(ThreeDays());
  // An empty string means there is no command to switch the printer with. The first Esc answers
  // the resulting prompt and cancels the print, and the second leaves the browse.
  app().XP_COMPRES.clear();
  RunLog("F4 Enter Enter TIMEOUT Esc Esc");
  EXPECT_TRUE(Shown("Please Set Printer To Compressed Print"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "LPT1.PRN"));
}

TEST_F(SalesLogTest, FreezingIsOfferedOnTheFirstFourColumns) {
  Log(ThreeDays());
  // One Right puts the cursor on column 2, the number the message gives. Four more take it beyond
  // the fourth column, where F6 brings up a message that needs Enter.
  RunLog("Right F6 TIMEOUT F6 TIMEOUT Right Right Right Right F6 TIMEOUT Enter Esc");
  EXPECT_TRUE(Shown("Columns Frozen At 2"));
  const term::Grid* g = &screen().frame();
  EXPECT_EQ(Cells(*g, 0, 0, 18), std::string(18, ' '));
}

TEST_F(SalesLogTest, EmptyOrMissingLogSaysSo) {
  Log({});
  RunLog("Enter");
  // The count covers the whole test, so it must rise from 1 for the empty table to 2 for the
  // missing file.
  EXPECT_EQ(TimesShown("The Sales Log Is Currently Empty..."), 1);
  std::filesystem::remove(dir() / "SALESLOG.DBF");
  RunLog("Enter");
  EXPECT_EQ(TimesShown("The Sales Log Is Currently Empty..."), 2);
}

TEST_F(SalesLogTest, BelowLevelThreeBothAreRefused) {
  Log(ThreeDays());
  Staff({{{{"STAFF", "ANNA"}}}});
  // Level 2 is just below the limit. Both tables hold data, so a refusal cannot be mistaken for
  // the message about an empty file.
  app().XPRV = 2;
  RunLog("Enter");
  EXPECT_TRUE(Shown("Sorry - No Access To The Sales Log."));
  EXPECT_TRUE(Shown("      Please See The System"));
  RunStaff("Enter");
  EXPECT_TRUE(Shown("Sorry - No Access To The Staff Totals."));
  EXPECT_TRUE(Shown("        Administrator For A"));
  // No index file means that the refusal came before the tables were opened and sorted.
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESLOG.NTX"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESMAN.NTX"));
}

// Two people and the sales without one, plus the blank record a new
// table starts with.
std::vector<Rec> ThreePeople() {
  // NO NAME stands before ANNA in the file, so name order differs from record order, and the blank
  // record lies between them.
  return {
      {{{"STAFF", "NO NAME"},
        {"FROM_DATE", "20260301"},
        {"TO_DATE", "20260302"},
        {"FROM_TIME", "09:00"},
        {"TO_TIME", "17:20"},
        {"AMOUNT", "150.25"}}},
      {{}},
      {{{"STAFF", "ANNA"},
        {"FROM_DATE", "20260301"},
        {"TO_DATE", "20260301"},
        {"FROM_TIME", "10:00"},
        {"TO_TIME", "11:20"},
        {"AMOUNT", "50.25"}}},
  };
}

TEST_F(SalesLogTest, StaffTotalsInNameOrderWithoutTheBlankRecord) {
  Staff(ThreePeople());
  RunStaff("");
  EXPECT_EQ(FirstRow(40), "ANNA       \xB3 26.03.01 \xB3 10:00 \xB3 26.03.01");
  const term::Grid* g = &screen().frame();
  EXPECT_EQ(Cells(*g, 6, 1, 10), "NO NAME   ");
  EXPECT_EQ(Cells(*g, 7, 1, 10), std::string(10, ' '));
  // Three records went in; the blank one is removed from the table itself, not just hidden.
  EXPECT_EQ(Records(data::kSalesmanTable), 2);
}

TEST_F(SalesLogTest, StaffPrintoutKeptOnNo) {
  Staff(ThreePeople());
  // Right moves the answer from Yes to No. The browse then goes on, so Esc is needed to leave it.
  RunStaff("F4 TIMEOUT Right Enter Esc");
  ExpectPrinted("staff_totals.txt");
  EXPECT_TRUE(std::filesystem::exists(dir() / "SALESMAN.DBF"));
}

TEST_F(SalesLogTest, StaffResetAfterPrintingErasesTheTotals) {
  Staff(ThreePeople());
  // No Esc follows here, because a reset ends the browse by itself.
  RunStaff("F4 TIMEOUT Enter");
  ExpectPrinted("staff_totals.txt");
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESMAN.DBF"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESMAN.NTX"));
  RunStaff("Enter");
  // The (1) message stands for a missing table, the (2) message for a table without records.
  EXPECT_TRUE(Shown("No Data - Sales Totals Are Currently Empty (1)..."));
}

TEST_F(SalesLogTest, EmptyStaffTotalsSaySo) {
  Staff({});
  RunStaff("Enter");
  EXPECT_TRUE(Shown("No Data - Sales Totals Are Currently Empty (2)..."));
}

TEST_F(SalesLogTest, StaffHelpEndsWithTheNoteOnAmounts) {
  Staff(ThreePeople());
  // The two Enters close the help window and the note that follows it; Esc then leaves the browse.
  RunStaff("F1 TIMEOUT Enter TIMEOUT Enter Esc");
  EXPECT_TRUE(Shown("> Press F4 to print the totals."));
  EXPECT_TRUE(Shown("and customer credits do not."));
}

}  // namespace
}  // namespace vantor::pos
