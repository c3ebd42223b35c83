/*
 * Plays scripted keys through the sale screen of a small shop, then reads back the tables, logs
 * and day totals that the save left on disk. Shop writes the starting data and Run drives the
 * program, so a test changes items, location or stored totals before the Run that is to see them.
 * The keys from Day leave the day's totals uncleared unless a test asks otherwise, which is why
 * Totals can still read the sale's figures afterwards. The tests at the end build their text
 * directly from a Pos and need no shop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/app_testing.h"
#include "pos/completion/completion.h"
#include "pos/pos_testing.h"
#include "pos/sale_memo.h"

namespace vantor::pos {
namespace {

using core::testing::FieldText;
using testing::FourItems;
using testing::SaleTest;
using testing::Taxes;

// Binary mode keeps the CR LF line ends that the tests compare. A file that cannot be opened gives
// an empty string.
std::string FileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Module menu, today as the date of sales, the keys of one or more sales,
// then F10 answering `clear` to clearing the day and the menu left.
std::string Day(std::string_view sales, const char* clear = "Right Enter") {
  // Right moves the answer to NO, so the default keeps the totals on disk. A test that wants the
  // day closed passes a plain Enter.
  return "Enter Enter TIMEOUT " + std::string(sales) + " TIMEOUT F10 " + clear + " Esc";
}

// Saved without printing the slip first (YES to the question).
constexpr char kSave[] = " F9 Enter TIMEOUT ";

class SaveTest : public SaleTest {
 protected:
  std::string Inv(int64_t rec, std::string_view field) {
    return FieldText(dir() / "SL1INV.DBF", rec, field);
  }
  std::string Cell(std::string_view table, int64_t rec, std::string_view field) {
    return FieldText(dir() / std::string(table), rec, field);
  }
  // Reads the stored totals, not those of the run. With no file there the result equals
  // DayTotals{}.
  DayTotals Totals() { return RestoreDayTotals(app()); }
  std::string Log() { return FileBytes(dir() / "SALESLOG.TXT"); }
};

TEST_F(SaveTest, CashSaleSavedWithoutTotalPostsEverything) {
  Shop(FourItems(), Taxes());
  Run(Day(std::string("F4 '123' Enter '2' Enter Esc") + kSave));
  // The item: stock, price level, year, week and month.
  EXPECT_EQ(Inv(1, "ONHAND"), "38");
  // The price level is the amount divided by the quantity, 20.00 / 2 = 10.
  EXPECT_EQ(Inv(1, "PRICE1"), "10");
  EXPECT_EQ(Inv(1, "YTD1"), "2");
  EXPECT_EQ(Inv(1, "YTDTOTAL"), "2");
  EXPECT_EQ(Inv(1, "YTDGROSS"), "20");
  EXPECT_EQ(Inv(1, "LASTUPD"), "20260302");
  EXPECT_EQ(Inv(1, "WK10"), "2");  // the week of 2 March 2026
  EXPECT_EQ(Inv(1, "MARACT"), "2");
  // The day: nothing tendered on a cash sale counts as the amount due.
  const DayTotals d = Totals();
  // Two at 10.00 make 20.00 before tax. The tax of 1.40 is counted apart, and the cash is the sum
  // of both, 21.40.
  EXPECT_EQ(d.XPOSGRO.ToString(), "20");
  EXPECT_EQ(d.T1GROSS.ToString(), "1.4");
  EXPECT_EQ(d.XCASH.ToString(), "21.4");
  EXPECT_EQ(d.YTENDER.ToString(), "21.4");
  EXPECT_EQ(d.XCREDIT.ToString(), "0");
  // Staff, department, the next number, the itemized log.
  EXPECT_EQ(Cell("SALESMAN.DBF", 1, "STAFF"), "NO NAME");
  // The salesperson is credited without the tax, so this is 20 and not 21.4. The staff table
  // starts with one blank record, which CreditStaff fills before it would append another.
  EXPECT_EQ(Cell("SALESMAN.DBF", 1, "AMOUNT"), "20");
  // The item has no CLASS, and Stage puts such amounts under NONE.
  EXPECT_EQ(Cell("DEPTSALE.DBF", 1, "CLASS"), "NONE");
  EXPECT_EQ(Cell("DEPTSALE.DBF", 1, "TOTAL"), "20");
  EXPECT_EQ(Cell("RETLOC.DBF", 1, "INVOICE"), "1002");
  const std::string log = Log();
  // The log did not exist, so the heading is written in front of the sale's lines. Its first line
  // is 124 dashes and CR LF, 126 characters.
  EXPECT_EQ(log.substr(0, 126), std::string(124, '-') + "\r\n");
  EXPECT_NE(log.find("26.03.02  09:00              123          BROWN BREAD"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find("10.00T1    20.00          SL11001\r\n"), std::string::npos) << log;
  // An applied unit leaves the journal absent or empty. Anything still in it would be taken up at
  // the next start.
  EXPECT_FALSE(std::filesystem::exists(dir() / "VANTOR.JNL") &&
               std::filesystem::file_size(dir() / "VANTOR.JNL") > 0);
}

TEST_F(SaveTest, ReturnBackIntoStockAndCashPayoutWithoutTotal) {
  Shop(FourItems(), Taxes());
  // 2 of 123 given back and put back into stock, its tax refunded.
  Run(Day(std::string("F6 '3' '123' Enter '2' Enter Enter Esc") + kSave));
  // The return is posted as a quantity of -2, so the stock goes from 40 to 42 and the year, week
  // and month counts go below zero.
  EXPECT_EQ(Inv(1, "ONHAND"), "42");
  EXPECT_EQ(Inv(1, "YTD1"), "-2");
  EXPECT_EQ(Inv(1, "WK10"), "-2");
  EXPECT_EQ(Inv(1, "MARACT"), "-2");
  const DayTotals d = Totals();
  // The credit is kept as a positive 20, while the tax and the cash carry the minus sign: -20.00 -
  // 1.40 = -21.40.
  EXPECT_EQ(d.XCREDIT.ToString(), "20");
  EXPECT_EQ(d.T1GROSS.ToString(), "-1.4");
  EXPECT_EQ(d.XCASH.ToString(), "-21.4");
  EXPECT_EQ(d.YCHANGE.ToString(), "21.4") << "the refund paid out";
  // A sale of 0 or below is credited to no salesperson.
  EXPECT_EQ(Cell("SALESMAN.DBF", 1, "STAFF"), "");
}

TEST_F(SaveTest, SubtotalDiscountSharePostsTheDiscountedPriceEach) {
  std::vector<data::testing::Row> items = FourItems();
  // With a CLASS of its own, the item's amount goes to BAKERY and not to NONE.
  items[0].push_back({"CLASS", "BAKERY"});
  Shop(items, Taxes());
  // 3 of 123 (30.00), 10 % off the subtotal.
  Run(Day(std::string("F4 '123' Enter '3' Enter Esc F6 '4' '10' Enter") + kSave));
  // The discount is spread over the pieces: 30.00 less 3.00 is 27.00, and 27.00 / 3 = 9 each. The
  // department gets the same 27.
  EXPECT_EQ(Inv(1, "PRICE1"), "9");
  EXPECT_EQ(Inv(1, "YTD1"), "3");
  EXPECT_EQ(Cell("DEPTSALE.DBF", 1, "CLASS"), "BAKERY");
  EXPECT_EQ(Cell("DEPTSALE.DBF", 1, "TOTAL"), "27");
  const DayTotals d = Totals();
  // The 3.00 taken off counts both as a credit and as a discount, and the day's sales hold what is
  // left, 27.
  EXPECT_EQ(d.XCREDIT.ToString(), "3");
  EXPECT_EQ(d.CASHDIS.ToString(), "3");
  EXPECT_EQ(d.XPOSGRO.ToString(), "27");
  // The itemized log keeps the line at its full 30.00 and shows the 10 percent beside it.
  EXPECT_NE(Log().find("30.00  10.00   SL11001"), std::string::npos) << Log();
}

TEST_F(SaveTest, SaleOnThirtyFirstDecemberGoesToTheLastWeekAndDecember) {
  Shop(FourItems(), Taxes());
  // The date of sales is typed as year, month and day here, so Day, which accepts today's date,
  // cannot be used.
  Run("Enter '261231' Enter TIMEOUT F4 '777' Enter Enter Esc" + std::string(kSave) +
      "TIMEOUT F10 Right Enter Esc");
  EXPECT_EQ(Inv(3, "WK53"), "1");
  EXPECT_EQ(Inv(3, "DECACT"), "1");
  EXPECT_EQ(Inv(3, "LASTUPD"), "20261231");
}

TEST_F(SaveTest, TwoSalesOfOneItemAddUpInTheSameUnit) {
  Shop(FourItems(), Taxes());
  // The same item on two lines of one sale, then a second sale.
  Run(Day(std::string("F4 '777' Enter Enter '777' Enter '2' Enter Esc") + kSave +
          "F4 '201' Enter Enter Esc" + kSave));
  // The second line has to see the stock already held for the first: 12 - 1 = 11, then 11 - 2 = 9.
  // Reading the record on disk again would give 10.
  EXPECT_EQ(Inv(3, "ONHAND"), "9");
  EXPECT_EQ(Inv(3, "YTD1"), "3");
  EXPECT_EQ(Inv(4, "ONHAND"), "4");
  EXPECT_EQ(Cell("RETLOC.DBF", 1, "INVOICE"), "1003");
  // Three at 0.99 and one at 2.01 make 2.97 + 2.01 = 4.98. The second sale finds the NO NAME
  // record of the first and adds to it.
  EXPECT_EQ(Cell("SALESMAN.DBF", 1, "AMOUNT"), "4.98");
  EXPECT_EQ(Totals().COGS.ToString(), "0");
  EXPECT_NE(Log().find("SL11002\r\n"), std::string::npos);
}

TEST_F(SaveTest, EmptySaleWritesNothing) {
  Shop(FourItems(), Taxes());
  // The Enter after F9 closes the message that there is nothing to save.
  Run("Enter Enter TIMEOUT F9 Enter TIMEOUT F10 Esc");
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESLOG.TXT"));
  EXPECT_EQ(Cell("RETLOC.DBF", 1, "INVOICE"), "1001");
}

TEST_F(SaveTest, DecliningToSaveUnprintedKeepsTheSale) {
  Shop(FourItems(), Taxes());
  // Right Enter answers NO to saving without the slip, and MaySave then points to F7 and returns
  // before anything is staged.
  Run("Enter Enter TIMEOUT F4 '777' Enter Enter Esc F9 Right Enter TIMEOUT F10 Enter "
      "Esc");
  EXPECT_TRUE(Shown("Use The F7 Key To Total The Sale"));
  EXPECT_EQ(Inv(3, "ONHAND"), "12");
}

TEST_F(SaveTest, ClosingTheDayRecordsItAndClearsTheTotals) {
  Shop(FourItems(), Taxes());
  Run(Day(std::string("F4 '123' Enter '2' Enter Esc") + kSave, "Enter"));
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "LOC"), "SL1");
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "SALES_DATE"), "20260302");
  // Sales and tax are recorded apart, and the cash of 21.4 contains both.
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "R_TOTAL"), "20");
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "R_CASH"), "21.4");
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "TAX1_GROSS"), "1.4");
  EXPECT_EQ(Totals(), DayTotals{});
  // The totals file has to be gone, not just set to zero. Names are compared in upper case because
  // the file may be stored in either case.
  for (const auto& e : std::filesystem::directory_iterator(dir())) {
    EXPECT_NE(value::Upper(e.path().filename().string()), "SALES.MEM");
  }
}

TEST_F(SaveTest, DecliningToCloseKeepsTheTotalsForTheNextRun) {
  Shop(FourItems(), Taxes());
  // Two runs of the program: the day is only closed at the second.
  Run(Day(std::string("F4 '777' Enter Enter Esc") + kSave));
  // A new App stands for the second start of the program. It knows nothing of the first, so the
  // location and the file names have to be set again before Run.
  MakeApp();
  app().XPRV = 3;
  app().XLOC = "SL1";
  app().LISTFL = "SL1INV";
  app().NAMEINDX = "SL1NAME";
  app().CODEINDX = "SL1CODE";
  app().ALPHAINDX = "SL1ALPHA";
  app().INDXFL = app().CODEINDX;
  Run(Day(std::string("F4 '777' Enter Enter Esc") + kSave, "Enter"));
  // The second run picks up the stored 0.99 and adds its own: 0.99 + 0.99 = 1.98. Only one record
  // is written, since the first run did not close the day.
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "R_CASH"), "1.98");
  EXPECT_EQ(Cell("SALESLOG.DBF", 2, "LOC"), "<no record>");
}

TEST_F(SaveTest, DayTotalsAreOneFileWhateverTheCaseOfItsName) {
  Shop(FourItems(), Taxes());
  DayTotals before;
  before.XCASH = 5;
  ASSERT_TRUE(SaveDayTotals(app(), before).ok());
  // The save has to find the file under its upper-case name and replace it. A second file in lower
  // case would start again from nothing, and the total would be 0.99 instead of 5 + 0.99 = 5.99.
  std::filesystem::rename(dir() / "sales.mem", dir() / "SALES.MEM");
  Run(Day(std::string("F4 '777' Enter Enter Esc") + kSave));
  EXPECT_FALSE(std::filesystem::exists(dir() / "sales.mem"));
  EXPECT_EQ(Totals().XCASH.ToString(), "5.99");
}

TEST_F(SaveTest, SaleThatCannotBePostedWritesNothingAndStaysOnTheScreen) {
  std::vector<data::testing::Row> items = FourItems();
  items[0].push_back({"ONHAND", "-9999.99"});  // one less does not fit
  // The new value was added at the end of the row, so the old one is taken out to leave the field
  // there once.
  items[0].erase(items[0].begin() + 4);        // the first ONHAND
  Shop(items, Taxes());
  // Milk, then the bread that cannot be posted; the error box skipped.
  Run(Day(std::string("F4 '777' Enter Enter '123' Enter Enter Esc") + kSave +
          "Right Right Enter TIMEOUT"));
  EXPECT_TRUE(Shown("Cannot save the sale"));
  // Milk comes first on purpose: its change is already held when the bread fails, and Drop has to
  // give it up again for the stock to stay at 12.
  EXPECT_EQ(Inv(3, "ONHAND"), "12");
  EXPECT_EQ(Cell("RETLOC.DBF", 1, "INVOICE"), "1001");
  EXPECT_FALSE(std::filesystem::exists(dir() / "SALESLOG.TXT"));
  EXPECT_EQ(Totals(), DayTotals{});
  const term::Grid& g = SaleScreen();
  // SaveSale leaves SALEMEMO alone after a failed save and draws the items again, so the first
  // line still shows the milk.
  EXPECT_EQ(core::testing::Cells(g, 6, 2, 3), "777");
}

TEST_F(SaveTest, DayTotalTooLargeForTheSalesLogIsReportedAndKept) {
  Shop(FourItems(), Taxes());
  DayTotals day;
  // A million does not fit the sales log's fields. The day is then not recorded, and its totals
  // must stay on disk, or they would be lost altogether.
  day.XPOSGRO = 1000000;
  day.XCASH = 1000000;
  ASSERT_TRUE(SaveDayTotals(app(), day).ok());
  Run("Enter Enter TIMEOUT F10 Enter Enter Esc");
  EXPECT_TRUE(Shown("The Day's Totals Are Too Large For"));
  EXPECT_EQ(Cell("SALESLOG.DBF", 1, "LOC"), "<no record>");
  EXPECT_EQ(Totals(), day);
}

TEST_F(SaveTest, AuditTrailOutputPrintsTheSavedSalesLines) {
  data::testing::Row location = Taxes();
  location.erase(location.begin() + 4);  // PRTYPE 2
  location.insert(location.end(), {{"PRTYPE", "3"}, {"POSPORT", "LPT2"}});
  Shop(FourItems(), location);
  // PrintAuditTrail returns without printing when the App has no printer.
  ASSERT_TRUE(app().StartDevices());
  // Output type 3 is not asked about an unprinted slip, so F9 has no Enter after it as it has in
  // kSave.
  Run(Day("F4 '777' Enter Enter Esc F9 TIMEOUT"));
  const std::string printed = FileBytes(dir() / "LPT2.PRN");
  EXPECT_NE(printed.find("DATE      TIME   SOLD BY     CODE"), std::string::npos)
      << printed;
  EXPECT_NE(printed.find("777          MILK"), std::string::npos) << printed;
  EXPECT_NE(printed.find("SL11001\r\n"), std::string::npos) << printed;
  // The first and the last find being equal means the heading is there once. PrintAuditTrail adds
  // it itself, because the text from SaveUnit's log() is kept without one even when the file got
  // one.
  EXPECT_EQ(printed.find("DATE      TIME"), printed.rfind("DATE      TIME"))
      << "one heading";
}

TEST(ExitTotals, PrintedLayout) {
  Pos pos;
  pos.XPRTYPE = 2;
  // Given in lower case to show that the name is printed in capitals.
  pos.XTAX1NAME = "gst";
  pos.day.XPOSGRO = 20;
  pos.day.XCREDIT = Decimal::FromScaled(150, 2);
  pos.day.T1GROSS = Decimal::FromScaled(140, 2);
  pos.day.XCASH = Decimal::FromScaled(2140, 2);
  const std::string text = ExitTotalsText(
      pos, "SL1", "MARCH 2, 2026", "09:00",
      std::vector<DeptTotal>{{"BAKERY", 20}, {"NONE", Decimal::FromScaled(150, 2)}},
      std::string("PEN\r\n1.00 SOLD @ 1.50 = 1.50\r\n\r\n"));
  // The rules are 38 characters wide in all sections, so the expected text can share this one.
  const std::string rule(38, '-');
  const std::string expected =
      "\r\n\r\n" + rule + "\r\n EXIT TOTALS - MARCH 2, 2026\r\n" + rule +
      "\r\n"
      " LOCATION             - SL1\r\n"
      " TIME                 - 09:00\r\n"
      " GROSS SALES          - 21.50\r\n"
      " DISC/RETURNS/CREDITS - 1.50\r\n"
      " GST - 1.40\r\n"
      " COST OF GOODS SOLD   - 0.00\r\n"
      " NON-TAXABLE SALES    - 0.00\r\n"
      "\r\n\r\n"
      " RECEIPTS BY METHOD OF PAYMENT\r\n"
      "\r\n"
      " CASH           - 21.40\r\n"
      " VISA           - 0.00\r\n"
      " AMEX           - 0.00\r\n"
      " MASTERCARD     - 0.00\r\n"
      " DISCOVER       - 0.00\r\n"
      " DEBIT CARD     - 0.00\r\n"
      " CHEQUE         - 0.00\r\n"
      " ON ACCOUNT     - 0.00\r\n" +
      rule + "\r\n TOTAL RECEIPTS - 21.40\r\n CASH PAYOUT    - 0.00\r\n" + rule +
      "\r\n\r\n\r\n" + rule + "\r\n NET SALES BY DEPARTMENT\r\n" + rule +
      "\r\n"
      " BAKERY                20.00\r\n"
      " NONE                   1.50\r\n"
      "                   ---------\r\n"
      " TOTAL                 21.50\r\n" +
      rule + "\r\n\r\n\r\n" + rule + "\r\n NON-STOCK ITEMS SOLD\r\n" + rule +
      "\r\nPEN\r\n1.00 SOLD @ 1.50 = 1.50\r\n\r\n" + rule + "\r\n";
  EXPECT_EQ(text, expected);
}

TEST(HistoryEntry, NamesTheSaleTheMethodAndTheDiscount) {
  Pos pos;
  // Type 1 is an invoice and gives INV# in the entry, where the client tests with type 4 get
  // SALE#.
  pos.XPRTYPE = 1;
  pos.XINVOICE = 1042;
  pos.SOLDBY = "ANNE      ";
  pos.MOP = "Visa       ";
  pos.ACTNO = value::PadRight("************1112", 24);
  pos.discount = {true, 10};
  pos.SALEMEMO = "LINE\r\n";
  EXPECT_EQ(HistoryEntry(pos, "March 2, 2026"),
            "MARCH 2, 2026 INV# 1042 By ANNE \r\n"
            "Visa ************1112  10.00% Discount On Subtotal\r\nLINE\r\n");
  // The line break goes in only between two entries, so a first entry does not start with an empty
  // line.
  EXPECT_EQ(WithEntry("", "E"), "E");
  EXPECT_EQ(WithEntry("OLD", "E"), "OLD\r\nE");
}

}  // namespace
}  // namespace vantor::pos
