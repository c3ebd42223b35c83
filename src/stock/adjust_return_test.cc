/*
 * Runs the INVREAD and STOCKRETUR procedures from typed keys and checks what they leave on the
 * screen, on paper and in the inventory table. Each test builds its items with TwoShops, queues
 * the whole dialogue with Type before the procedure starts, and then calls it. Stored fields are
 * read back with Item after CloseTables. The queued keys have to match the prompts in order, so a
 * prompt added to either procedure shifts the answers of the tests here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/stock.h"
#include "stock/stock_testing.h"

namespace vantor::stock {
namespace {

using testing::Rec;

class AdjustTest : public testing::StockTest {};

TEST_F(AdjustTest, ThePrinterIsTestedEvenWithoutAnAuditTrail) {
  TwoShops({{{{"PLU", "100"}, {"PROD", "HAMMER"}, {"ONHAND", "10"}}}});
  Type("'N' 'N'");  // no audit trail; the printer not ready, do not try again
  INVREAD(app());
  EXPECT_TRUE(Shown("Printer Not Ready - Do You Want To Try Again?"));
  EXPECT_FALSE(Shown("Enter A Product Code (F3 For List)"));
}

// On-hand may go below zero: 10 with -15 added is stored as -5. The code 7 is not on file, which
// shows that an unknown code neither ends the run nor prints a line.
TEST_F(AdjustTest, NegativeAdjustmentPastZeroWithItsAuditLine) {
  TwoShops({{{{"PLU", "100"}, {"PROD", "HAMMER"}, {"SIZE", "16OZ"}, {"ONHAND", "10"}}}});
  PrintToFile();
  Type("'Y' '100' Enter '-15' Enter '7' Enter Enter");
  INVREAD(app());
  const std::string printed = Printed();
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "-5");
  EXPECT_EQ(Item(1, "LASTUPD"), "20260302");
  EXPECT_TRUE(Shown("7 Not Found"));
  // Same width as the rule that AdjustmentHeading asks for, so the two must change together.
  const std::string rule(79, '-');
  EXPECT_EQ(
      printed,
      "\n\nSTOCK ADJUSTMENTS FOR LOCATION SL1 MADE ON MARCH  2, 2026\n" + rule +
          "\n                                                      OLD        "
          "         NEW\nCODE         PRODUCT                                 ONHAND  "
          "ADJUSTMENT  ONHAND\n" +
          rule +
          "\n100          HAMMER                         16OZ      10.00    -15.00  "
          "   -5.00");
}

// The first Enter at the quantity leaves it zero and the loop asks for a code again; the second
// visit ends with Escape. That is why the quantity prompt is counted twice.
TEST_F(AdjustTest, ZeroChangesNothingAndEscapeEndsAtOnce) {
  TwoShops({{{{"PLU", "100"}, {"PROD", "HAMMER"}, {"ONHAND", "10"}}}});
  PrintToFile();  // the printer is tested whatever the answer
  Type("'N' '100' Enter Enter '100' Enter Esc");
  INVREAD(app());
  EXPECT_EQ(TimesShown("Quantity To Add Or Subtract"), 2);
  // Leaving with Escape still passes through the closing of the table at the end of INVREAD.
  EXPECT_FALSE(app().areas().InUse());
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "10");
  // Eight spaces are a date field that was never filled.
  EXPECT_EQ(Item(1, "LASTUPD"), "        ");
}

class ReturnTest : public testing::StockTest {
 protected:
  // Sold at two levels, latest sales in week 10 and March.
  void TwoLevels() {
    // The figures agree with one another: 5 and 2 units make YTDTOTAL 7, 5 at 2.00 plus 2 at 1.80
    // make YTDGROSS 13.60, and both the two weeks and the two months add up to 7. Keep that
    // balance when changing one, since the tests below work out their results from it.
    TwoShops({{{{"PLU", "100"},
                {"PROD", "HAMMER"},
                {"SIZE", "16OZ"},
                {"ONHAND", "4"},
                {"UNITPRICE", "2"},
                {"PRICE1", "2"},
                {"YTD1", "5"},
                {"PRICE2", "1.80"},
                {"YTD2", "2"},
                {"YTDTOTAL", "7"},
                {"YTDGROSS", "13.60"},
                {"WK9", "3"},
                {"WK10", "4"},
                {"FEBACT", "3"},
                {"MARACT", "4"}}}});
  }
};

// Three back at level 2 when two were sold there: YTD2 goes to 0, which
// clears PRICE2; the totals follow, the latest week and month drop by 3.
TEST_F(ReturnTest, ReturnAtAPriceLevelClearsTheLevelAndLowersTheLatestWeekAndMonth) {
  TwoLevels();
  Type("'100' Enter '3' Enter Down Enter 'Y' Space");
  STOCKRETUR(app());
  CloseTables();
  // YTDTOTAL becomes 5, not 4, because it follows the levels, where only two units could be taken
  // off. YTDGROSS is then 5 at 2.00, or 10. Week 10, March and on-hand move by the full three: 4
  // to 1, 4 to 1 and 4 to 7.
  const struct {
    const char* field;
    const char* want;
  } kWant[] = {
      {"YTD2", "0"},     {"PRICE2", "0"},    {"YTD1", "5"},   {"PRICE1", "2"},
      {"YTDTOTAL", "5"}, {"YTDGROSS", "10"}, {"WK10", "1"},   {"WK9", "3"},
      {"MARACT", "1"},   {"FEBACT", "3"},    {"ONHAND", "7"}, {"LASTUPD", "20260302"},
  };
  for (const auto& w : kWant) EXPECT_EQ(Item(1, w.field), w.want) << w.field;
  // The price as it was when chosen, before FIXYTD cleared it.
  EXPECT_TRUE(Shown("Qty Returned: 3.00 @ 1.80"));
}

// Answering N keeps the goods out of stock, yet the sale is still taken back: YTD1 and March both
// go from 5 to 3. No week holds sales here, so the first and last week fields must stay at zero
// instead of going negative.
TEST_F(ReturnTest, NoToStockLeavesOnHandAndNoWeeklySalesChangeNoWeek) {
  TwoShops({{{{"PLU", "100"},
              {"PROD", "HAMMER"},
              {"ONHAND", "4"},
              {"PRICE1", "2"},
              {"YTD1", "5"},
              {"YTDTOTAL", "5"},
              {"MARACT", "5"}}}});
  Type("'100' Enter '2' Enter 'N' Space");
  STOCKRETUR(app());
  CloseTables();
  EXPECT_EQ(Item(1, "ONHAND"), "4");
  EXPECT_EQ(Item(1, "YTD1"), "3");
  EXPECT_EQ(Item(1, "MARACT"), "3");
  EXPECT_EQ(Item(1, "WK53"), "0");
  EXPECT_EQ(Item(1, "WK1"), "0");
  EXPECT_TRUE(Shown("Qty Returned: 2.00 @ 2.00"));
}

// The price typed is stored both as UNITPRICE and as PRICE1. The single unit sold is taken back,
// so YTD1 reaches 0, but PRICE1 keeps its 4.5, unlike the second level in the test above.
TEST_F(ReturnTest, AnItemWithoutAnyPriceTakesOneFirst) {
  TwoShops({{{{"PLU", "100"}, {"PROD", "HAMMER"}, {"YTD1", "1"}}}});
  Type("'100' Enter Enter Space '4.50' Enter 'Y' Space");
  STOCKRETUR(app());
  CloseTables();
  EXPECT_EQ(Item(1, "UNITPRICE"), "4.5");
  EXPECT_EQ(Item(1, "PRICE1"), "4.5");
  EXPECT_EQ(Item(1, "YTD1"), "0");
  EXPECT_EQ(Item(1, "ONHAND"), "1");
  EXPECT_TRUE(Shown("Is No Price For It On Record"));
}

// Lowering week 10 by 99999 would leave it outside its field: refused,
// and nothing of the return is stored.
TEST_F(ReturnTest, AFigurePushedOutsideItsFieldStoresNothing) {
  // Week 10 holds 4, and 4 less 99999 is the -99995 named in the message. YTD2 and LASTUPD are
  // checked as well, to show that the other fields were not written ahead of the refusal.
  TwoLevels();
  Type("'100' Enter '99999' Enter Down Enter Space");
  STOCKRETUR(app());
  CloseTables();
  EXPECT_TRUE(Shown("WK10 Would Become -99995.00"));
  EXPECT_EQ(Item(1, "YTD2"), "2");
  EXPECT_EQ(Item(1, "WK10"), "4");
  EXPECT_EQ(Item(1, "LASTUPD"), "        ");
  EXPECT_FALSE(Shown("ITEM RETURNED"));
}

// Zero is accepted by the prompt but ends in a message, with the level and the date untouched.
TEST_F(ReturnTest, NothingIsRecordedForAQuantityBelowOne) {
  TwoLevels();
  Type("'100' Enter '0' Enter Space");
  STOCKRETUR(app());
  CloseTables();
  EXPECT_TRUE(Shown("No Return Was Recorded."));
  EXPECT_EQ(Item(1, "YTD2"), "2");
  EXPECT_EQ(Item(1, "LASTUPD"), "        ");
}

}  // namespace
}  // namespace vantor::stock
