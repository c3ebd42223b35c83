/*
 * Checks the sales reports at two levels: whole procedures driven by typed keys, with their
 * printed text compared or searched, and single stages called on a date or an Inventory built in
 * the test. In a procedure test the shop's rows and the keys must be in place before the procedure
 * runs, since it takes its answers from those keys; Printed then gives what came out. SellingShop
 * supplies the rows for the golden cases and for the test of a reversed week range.
 */
#include "reports/sales_reports.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reports/reports.h"
#include "reports/reports_testing.h"

namespace vantor::reports {
namespace {

using testing::Rec;

// Three marked items with sales in two departments, an unmarked seller and
// a marked item with net returns in the weeks reported.
std::vector<Rec> SellingShop() {
  // YTDGROSS is units times price: 30 at 2.99 is 89.70 and 8 at 1.25 is 10.00. The unmarked
  // ZUCCHINI has the most units, 100, so counting it or leaving it out shows in a ranking or
  // total, and it has no CLASS or SUPPLIER. Codes 10 and 9 sort one way as text and the other as
  // numbers.
  return {
      {{{"PLU", "A100"},
        {"PROD", "Widget"},
        {"SIZE", "SMALL"},
        {"CLASS", "TOOLS"},
        {"SUPPLIER", "ACME"},
        {"ADJCOST", "1.60"},
        {"UNITPRICE", "2.99"},
        {"ONHAND", "4"},
        {"YTDTOTAL", "30"},
        {"YTDGROSS", "89.70"},
        {"JANACT", "20"},
        {"FEBACT", "10"},
        {"JANLST", "12.5"},
        {"WK7", "2"},
        {"WK8", "5"},
        {"WK9", "1.5"},
        {"PRTFLAG", "T"}}},
      {{{"PLU", "B200"},
        {"PROD", "GADGET"},
        {"CLASS", "TOOLS"},
        {"SUPPLIER", "BOLT CO"},
        {"ADJCOST", "0.33"},
        {"UNITPRICE", "1.25"},
        {"ONHAND", "3"},
        {"YTDTOTAL", "8"},
        {"YTDGROSS", "10.00"},
        {"FEBACT", "8"},
        {"WK8", "8"},
        {"PRTFLAG", "T"}}},
      {{{"PLU", "10"},
        {"PROD", "APPLE JUICE"},
        {"SIZE", "1L"},
        {"CLASS", "DRINKS"},
        {"SUPPLIER", "ACME"},
        {"ADJCOST", "0.80"},
        {"UNITPRICE", "1.10"},
        {"ONHAND", "0"},
        {"YTDTOTAL", "0"},
        {"YTDGROSS", "0"},
        {"WK8", "-2"},
        {"PRTFLAG", "T"}}},
      {{{"PLU", "9"},
        {"PROD", "ZUCCHINI"},
        {"ADJCOST", "0.40"},
        {"UNITPRICE", "0.75"},
        {"ONHAND", "25"},
        {"YTDTOTAL", "100"},
        {"YTDGROSS", "75"},
        {"FEBACT", "40"},
        {"WK8", "40"},
        {"PRTFLAG", "F"}}},
  };
}

class SalesReportTest : public testing::ReportTest {};

using SalesGoldenTest = testing::GoldenTest<SellingShop>;

TEST_P(SalesGoldenTest, PrintsTheGoldenText) { PrintsTheGoldenText(); }

// Week 8 of 2026 is the eighth prompt of the chooser.
INSTANTIATE_TEST_SUITE_P(
    Reports, SalesGoldenTest,
    ::testing::Values(
        testing::GoldenCase{"sales_year_to_date.txt", "ALPHA", "Enter Down Enter", SALES},
        testing::GoldenCase{"sales_one_week_by_name.txt", "NAME",
                            "Enter Enter Enter "
                            "Down Down Down Down Down Down Down Enter "
                            "Down Down Down Down Down Down Down Enter",
                            SALES},
        testing::GoldenCase{"sales_many_weeks_by_code.txt", "ALPHA",
                            "Enter Enter Enter Down Down Down Down Down Down Enter "
                            "Down Down Down Down Down Down Down Down Enter",
                            SALES},
        testing::GoldenCase{
            "weekly_summary_by_dept.txt", "ALPHA",
            "Enter Enter Right Enter 'D' Down Down Down Down Down Down Enter "
            "Down Down Down Down Down Down Down Down Enter",
            SALES},
        testing::GoldenCase{
            "weekly_summary_by_supplier.txt", "NAME",
            "Enter Enter Right Enter 'S' Down Down Down Down Down Down Down Enter "
            "Down Down Down Down Down Down Down Enter",
            SALES},
        testing::GoldenCase{"top_year_to_date_volume.txt", "ALPHA", "Enter Enter", TOP10},
        testing::GoldenCase{"top_year_to_date_gross.txt", "ALPHA", "Enter Right Enter",
                            TOP10},
        testing::GoldenCase{"top_month_gross.txt", "ALPHA",
                            "Down Enter Down Enter Right Enter", TOP10},
        testing::GoldenCase{"analysis_by_sales.txt", "ALPHA", "Enter Enter", ANALYSIS},
        testing::GoldenCase{"analysis_by_dept.txt", "ALPHA", "Enter Right Enter",
                            ANALYSIS}),
    testing::GoldenName);

// Two Downs choose week 3 as the first and one Down chooses week 2 as the last. The range runs
// backwards, and not even a heading may be printed.
TEST_F(SalesReportTest, FirstWeekAfterTheLastPrintsNothing) {
  Shop(SellingShop());
  Type("Enter Enter Enter Down Down Enter Down Enter");
  SALES(app());
  EXPECT_EQ(Printed(), "");
}

// Only the year of each date counts. 1 January 2024 is a Monday, so week 53 starts 52 * 7 = 364
// days later, on 30 December of that leap year. 1 January 2026 is a Thursday, so week 1 starts on
// 29 December 2025 and week 10, 63 days on, starts on 2 March.
TEST_F(SalesReportTest, WeekChooserLabelsStartOnTheMondayOnOrBeforeNewYear) {
  const value::Date monday_new_year = *value::Date::FromYmd(2024, 5, 1);
  const value::Date thursday_new_year = *value::Date::FromYmd(2026, 5, 1);
  EXPECT_EQ(WeekPrompt(monday_new_year, 1), " 1 - January 1   ");
  EXPECT_EQ(WeekPrompt(monday_new_year, 53), "53 - December 30 ");
  EXPECT_EQ(WeekPrompt(thursday_new_year, 1), " 1 - December 29 ");
  EXPECT_EQ(WeekPrompt(thursday_new_year, 2), " 2 - January 5   ");
  EXPECT_EQ(WeekText(monday_new_year, 1), "JANUARY 1 (wk#1)");
  EXPECT_EQ(WeekText(thursday_new_year, 10), "MARCH 2 (wk#10)");
}

TEST_F(SalesReportTest, ZeroDivisorsPrintZeros) {
  // No sales, no stock, no cost: every share, margin and turnover is 0.
  Shop({{{{"PLU", "Z1"}, {"PROD", "NOTHING"}, {"PRTFLAG", "T"}}}});
  // The analysis and then the year-to-date report run before Printed is read once, so the searches
  // below cover the text of both.
  Type("Enter Enter");
  ANALYSIS(app());
  Type("Enter Down Enter");
  SALES(app());
  const std::string printed = Printed();
  EXPECT_NE(
      printed.find("Z1           NOTHING                                  0.00        "
                   "0.00     0.00     0.00     0.00      0.00     0.0      0.0     0.0"),
      std::string::npos)
      << printed;
  EXPECT_NE(printed.find("PERCENT OF SALES ON THIS REPORT: 0.00"), std::string::npos);
  EXPECT_NE(printed.find("*** PERCENT OF SALES ON THIS REPORT IS 0.00"),
            std::string::npos);
  // Zeros must print without a minus sign, which a floating-point zero can carry.
  EXPECT_EQ(printed.find("-0.00"), std::string::npos);
}

// The number of lines follows the record count, and a fraction is not cut off: 25 records give 3
// lines, 20 give 2. Each item has sales, so none can drop out for lack of them.
TEST_F(SalesReportTest, TopSellersPrintATenthOfTheRecordsDeletedOnesCounted) {
  for (const auto& [records, lines] : {std::pair{25, 3}, std::pair{20, 2}}) {
    Inventory inv;
    for (int n = 1; n <= records; ++n) {
      Item i;
      i.plu = value::PadRight("P" + std::to_string(n), 12);
      i.ytdtotal = n;
      inv.items.push_back(i);
    }
    inv.records = records;
    const Report r = TopSellersReport(Setting{}, 0, false, inv);
    int items = 0;
    for (const Report::Part& p : r.parts()) items += p.item ? 1 : 0;
    EXPECT_EQ(items, lines) << records;
  }
}

TEST_F(SalesReportTest, TopSellersTotalsAgreeWithThePrintedColumns) {
  // Three equal sellers: each share prints 33.33, the closing line their sum.
  Inventory inv;
  for (int n = 0; n < 3; ++n) {
    Item i;
    i.ytdgross = 1;
    i.ytdtotal = 1;
    inv.items.push_back(i);
  }
  // A tenth of 30 allows three lines, room for every seller.
  inv.records = 30;
  const std::vector<std::string> lines =
      TopSellersReport(Setting{}, 0, true, inv).AllLines();
  // Each third is rounded to 33.33 before adding, so the total is 99.99 and not the 100.00 that
  // unrounded shares would give.
  EXPECT_EQ(lines[lines.size() - 2], "PERCENT OF TOTAL SALES: 99.99");
}

}  // namespace
}  // namespace vantor::reports
