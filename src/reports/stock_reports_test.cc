/*
 * Checks the stock reports at two levels. Most tests load a small shop, type a user's answers, run
 * a report procedure and look at what was printed, often against a stored golden text, so
 * questions, sorting and layout are covered together. The others call the builders and helpers
 * directly with items made in memory, for rules better seen in numbers: means, week counting and
 * low stock limits. SmallShop feeds most of the runs, so a change to one of its items can alter
 * many golden texts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/term/key.h"
#include "reports/reports.h"
#include "reports/reports_testing.h"
#include "reports/stock_reports.h"

namespace vantor::reports {
namespace {

using testing::Rec;

// A small shop: two tools, a drink without stock, an unmarked item with no
// department and a deleted marked item.
std::vector<Rec> SmallShop() {
  // Codes 10 and 9 sort differently as text and as numbers. The three marked items that are not
  // deleted carry TX1, TX2 and both, one for each mark in the price list. The notes of B200 hold a
  // paragraph longer than the catalogue's 76 columns and an empty line, which the catalogue leaves
  // out.
  return {
      {{{"PLU", "A100"},     {"PROD", "Widget"},    {"SIZE", "SMALL"},    {"CLASS", "TOOLS"},
        {"SUPPLIER", "ACME"}, {"VENDCODE", "AC-1"},  {"UNITCOST", "1.50"}, {"ADJCOST", "1.60"},
        {"UNITPRICE", "2.99"}, {"BASTOCK", "10"},    {"ONHAND", "4"},      {"ONORDER", "12"},
        {"ORDATE", "20260215"}, {"LASTSHIP", "20260220"}, {"RECVD", "6"},  {"ROP", "5"},
        {"PRTFLAG", "T"},     {"TX1", "T"},          {"WK8", "3"},         {"WK7", "1"}}},
      {{{"PLU", "B200"}, {"PROD", "GADGET"}, {"CLASS", "TOOLS"}, {"SUPPLIER", "BOLT CO"},
        {"UNITCOST", "0.30"}, {"ADJCOST", "0.33"}, {"UNITPRICE", "1.25"}, {"BASTOCK", "2"},
        {"ONHAND", "3"}, {"ROP", "0"}, {"PRTFLAG", "T"}, {"TX2", "T"},
        {"NOTES", "A handy gadget for every kitchen drawer, made of steel and sold in "
                  "boxes of twelve to shops.\r\n\r\nDishwasher safe."}}},
      {{{"PLU", "10"}, {"PROD", "APPLE JUICE"}, {"SIZE", "1L"}, {"CLASS", "DRINKS"},
        {"SUPPLIER", "ACME"}, {"ADJCOST", "0.80"}, {"UNITPRICE", "1.10"}, {"BASTOCK", "6"},
        {"ONHAND", "0"}, {"ONORDER", "24"}, {"ORDATE", "20260226"}, {"PRTFLAG", "T"},
        {"TX1", "T"}, {"TX2", "T"}}},
      {{{"PLU", "9"}, {"PROD", "ZUCCHINI"}, {"SUPPLIER", "FARM"}, {"ADJCOST", "0.40"},
        {"UNITPRICE", "0.75"}, {"BASTOCK", "5"}, {"ONHAND", "25"}, {"PRTFLAG", "F"}}},
      {{{"PLU", "X1"}, {"PROD", "OLD ITEM"}, {"CLASS", "TOOLS"}, {"ADJCOST", "2.00"},
        {"UNITPRICE", "3.00"}, {"ONHAND", "1"}, {"PRTFLAG", "T"}},
       true},
  };
}

class StockReportTest : public testing::ReportTest {};

using StockGoldenTest = testing::GoldenTest<SmallShop>;

TEST_P(StockGoldenTest, PrintsTheGoldenText) { PrintsTheGoldenText(); }

// Each case gives the golden file, the sort order, the keys to type and the procedure to run.
// Procedures recur with other orders and answers because sort keys such as InventoryKey and
// ValuesKey depend on both.
INSTANTIATE_TEST_SUITE_P(
    Reports, StockGoldenTest,
    ::testing::Values(
        testing::GoldenCase{"inventory_by_name.txt", "ALPHA", "Enter Enter", ONHAND},
        testing::GoldenCase{"inventory_by_numeric_code.txt", "CODE", "Enter Down Enter", ONHAND},
        testing::GoldenCase{"inventory_by_dept.txt", "NAME", "Enter 'D'", ONHAND},
        testing::GoldenCase{"inventory_by_supplier.txt", "ALPHA", "Enter 'S'", ONHAND},
        testing::GoldenCase{"values_by_dept.txt", "ALPHA", "Enter Enter", AUDIT},
        testing::GoldenCase{"values_by_name.txt", "NAME", "Enter Right Enter", AUDIT},
        testing::GoldenCase{"low_stock_base.txt", "ALPHA", "Enter", LOWSTOCK},
        testing::GoldenCase{"low_stock_rop.txt", "ALPHA", "Down Enter", LOWSTOCK},
        testing::GoldenCase{"low_stock_both.txt", "NAME", "Down Down Enter", LOWSTOCK},
        testing::GoldenCase{"overstock.txt", "ALPHA", "", OVERSTOCK},
        testing::GoldenCase{"on_order.txt", "ALPHA", "Enter", ORDSOPEN},
        testing::GoldenCase{"received_current_order.txt", "NAME", "Enter Enter", ORDSRECVD},
        testing::GoldenCase{"received_by_supplier.txt", "ALPHA", "Enter Right Enter", ORDSRECVD},
        testing::GoldenCase{"price_list_by_dept.txt", "NAME", "Enter Enter", PLIST},
        testing::GoldenCase{"price_list_by_code.txt", "ALPHA", "Enter Right Enter", PLIST},
        testing::GoldenCase{"catalogue_by_dept.txt", "ALPHA", "Enter Enter", CATALOG},
        testing::GoldenCase{"catalogue_by_name.txt", "NAME", "Enter Right Enter", CATALOG},
        testing::GoldenCase{"suppliers_one.txt", "ALPHA", "Enter Down Enter", SUPPLIERS},
        testing::GoldenCase{"suppliers_all_by_supplier.txt", "NAME", "Right Enter Enter", SUPPLIERS},
        testing::GoldenCase{"suppliers_all_by_code.txt", "CODE", "Right Enter Right Enter",
                   SUPPLIERS}),
    testing::GoldenName);

// The second shop carries A100 in lower case, a blank-coded item like the
// first shop's, and an unmarked item.
std::vector<Rec> SecondShop() {
  // Merged with A100 of the first shop, a100 gives 4 + 2.5 = 6.5 on hand, a mean cost of 3.25 / 2
  // = 1.625 and a mean price of 6.09 / 2 = 3.045. Both means end on half a cent, so rounding shows
  // as well.
  return {
      {{{"PLU", "a100"}, {"PROD", "WIDGET"}, {"SIZE", "SMALL"}, {"CLASS", "TOOLS"},
        {"ADJCOST", "1.65"}, {"UNITPRICE", "3.10"}, {"BASTOCK", "4"}, {"ONHAND", "2.5"},
        {"ONORDER", "1"}, {"PRTFLAG", "T"}}},
      {{{"PROD", "LOOSE SCREWS"}, {"CLASS", "BULK"}, {"ADJCOST", "0.01"},
        {"UNITPRICE", "0.05"}, {"ONHAND", "500"}, {"PRTFLAG", "T"}}},
      {{{"PLU", "Q7"}, {"PROD", "UNMARKED"}, {"ONHAND", "9"}}},
  };
}

std::vector<Rec> FirstShopWithLooseItems() {
  std::vector<Rec> items = SmallShop();
  // Blank-coded like the screws of the second shop. Combining must leave them as two rows, with
  // 300 and 500 on hand.
  items.push_back({{{"PROD", "LOOSE NAILS"}, {"CLASS", "BULK"}, {"ADJCOST", "0.02"},
                    {"UNITPRICE", "0.10"}, {"ONHAND", "300"}, {"PRTFLAG", "T"}}});
  // CombineLocations drops such a row, so its 7 on hand must not reach the combined totals.
  items.push_back({{{"PRTFLAG", "T"}, {"ONHAND", "7"}}});  // no code, no name
  return items;
}

// SL3 is listed but has no inventory, and "../" names no file of the data
// directory: both are reported and skipped.
TEST_F(StockReportTest, AllLocationsCombinedMergeCodesInAnyCaseButNotBlankCodes) {
  Shop(FirstShopWithLooseItems(), "ALPHA", {"SL1", "SL2", "SL3", "../"});
  MakeInventory("SL2", SecondShop());
  Type("Enter Right Enter Enter Enter Enter Enter");
  ONHAND(app());
  EXPECT_TRUE(Shown("SL3INV Not Found"));
  EXPECT_TRUE(Shown("../INV Not Found"));
  ExpectGolden("inventory_all_locations_combined.txt", Printed());
}

// The same two inventories as in the combined run, but listed by department with A100 and a100 as
// separate rows, each ending in its location instead of the COUNT rule.
TEST_F(StockReportTest, AllLocationsShownSeparatelyCarryTheirCodes) {
  Shop(FirstShopWithLooseItems(), "ALPHA", {"SL1", "SL2", "SL3"});
  MakeInventory("SL2", SecondShop());
  Type("Enter Right Enter Right Enter 'D' Enter");
  ONHAND(app());
  ExpectGolden("inventory_all_locations_by_location.txt", Printed());
}

// Two keys must be enough to reach the printout; a location question would use up one of them.
TEST_F(StockReportTest, OneLocationAsksNoLocationQuestion) {
  Shop(SmallShop());
  Type("Enter Enter");
  ONHAND(app());
  EXPECT_FALSE(Shown("All Locations"));
  EXPECT_NE(Printed().find("INVENTORY REPORT FOR LOCATION SL1"), std::string::npos);
}

// The two Enters answer the questions as in the test above, so Esc is met while the report prints.
// It must still be the last key afterwards.
TEST_F(StockReportTest, EscapeDuringPrintingCancelsAndEjects) {
  Shop(SmallShop());
  Type("Enter Enter Esc");
  ONHAND(app());
  ExpectGolden("inventory_cancelled.txt", Printed());
  EXPECT_EQ(app().keyboard().LastKey(), term::key::kEscape);
}

// Escape is tried at the first question and, after one answer, at the second.
TEST_F(StockReportTest, EscapeAtAQuestionPrintsNothing) {
  for (const char* keys : {"Esc", "Enter Esc"}) {
    Shop(SmallShop());
    Type(keys);
    AUDIT(app());
    EXPECT_EQ(Printed(), "") << keys;
  }
}

// The codes differ in case but share their trailing blank, so they merge. The costs give (1 +
// 2.25) / 2 = 1.625. The price of 0 still counts in the divisor, so 3 / 2 = 1.50, while on-hand is
// simply 2 + 1.
TEST_F(StockReportTest, CombinedCostAndPriceAreMeansOverTheLocations) {
  Item a;
  a.plu = "A1 ";
  a.prod = "X";
  a.adjcost = 1;
  a.unitprice = 3;
  a.onhand = 2;
  Item b = a;
  b.plu = "a1 ";
  b.adjcost = Decimal::Parse("2.25").value();
  b.unitprice = 0;
  b.onhand = 1;
  const std::vector<Item> out = CombineLocations({a, b});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].adjcost, Decimal::Parse("1.63").value());  // 1.625 rounded
  EXPECT_EQ(out[0].unitprice, Decimal::Parse("1.50").value());
  EXPECT_EQ(out[0].onhand, 3);
}

// devices.cfg sends the printer (PRN, as LPT1) to `file` of the data
// directory.
void PrinterFile(const std::filesystem::path& dir, const std::string& file) {
  // The temporary stream closes at the end of the statement, so the file is complete before a
  // report can read it.
  std::ofstream(dir / "devices.cfg") << "LPT1 = file " << file << "\n";
}

// The directory named here does not exist, so the printer's file cannot be opened. The last check
// makes sure that the attempt did not create it.
TEST_F(StockReportTest, APrinterNotReadyIsAskedAboutAndNoStopsTheReport) {
  PrinterFile(dir(), "missing/LPT1.PRN");
  Shop(SmallShop(), "ALPHA", {"SL1"}, false);
  Type("Enter 'N'");
  LOWSTOCK(app());
  EXPECT_TRUE(Shown("Printer Not Ready - Do You Want To Try Again?"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "missing"));
}

// The order of the bytes matters: the compressed print string comes before the first line break,
// and the reset string before the form feed that ends the printout.
TEST_F(StockReportTest, APrinterGetsTheCompressedPrintAndResetStringsAFileDoesNot) {
  PrinterFile(dir(), "LPT1.PRN");
  Shop(SmallShop(), "ALPHA", {"SL1"}, false);
  app().XP_COMPRES = "\x1B\x0F";
  app().XP_RESET = "\x1B@";
  Type("Enter");
  LOWSTOCK(app());
  std::ifstream in(dir() / "LPT1.PRN", std::ios::binary);
  const std::string printed(std::istreambuf_iterator<char>(in), {});
  // substr throws when its start lies past the end, so a printout that is too short has to stop
  // the test here.
  ASSERT_GE(printed.size(), 5u);
  EXPECT_EQ(printed.substr(0, 4), "\x1B\x0F\r\n");
  EXPECT_EQ(printed.substr(printed.size() - 3), "\x1B@\x0C");
  EXPECT_NE(printed.find("LOW STOCK REPORT FOR LOCATION SL1"), std::string::npos);
}

// Sets the same strings as the printer test but leaves out Shop's last argument, so the output
// goes to a report file. Its first line is empty where the printer got its string; the closing
// form feed stays.
TEST_F(StockReportTest, AReportFileGetsNoPrinterStrings) {
  Shop(SmallShop());
  app().XP_COMPRES = "\x1B\x0F";
  app().XP_RESET = "\x1B@";
  Type("Enter");
  LOWSTOCK(app());
  const std::string printed = Bytes();
  EXPECT_EQ(printed.find('\x1B'), std::string::npos);
  EXPECT_EQ(printed.substr(0, 4), "\r\n\r\n");
  EXPECT_EQ(printed.back(), '\x0C');
}

TEST(PriceListTest, ABlankDepartmentIsHeadedNone) {
  Inventory inv;
  for (const char* cls : {"TOOLS        ", "             "}) {
    Item i;
    i.marked = true;
    i.cls = cls;
    inv.items.push_back(i);
  }
  inv.records = 2;
  Setting by_name;
  by_name.order = SortOrder::kName;
  const std::vector<std::string> lines = PriceListReport(by_name, true, inv).AllLines();
  EXPECT_EQ(lines[4], "  DEPARTMENT: (NONE)");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  DEPARTMENT: TOOLS        "), lines.end());
}

// The large figure in WK9 makes a shift of one week visible: WK8, WK7 and WK6 give 10 / 3, rounded
// to 3, while WK9, WK8 and WK7 give 37 / 3, rounded to 12.
TEST(OverstockAverageTest, CountsWeeksFromNewYearItselfWithTheJanuaryFallback) {
  Item i;
  i.bkorder = 9;
  i.wk.assign(53, Decimal());
  i.wk[5] = 3;   // WK6
  i.wk[6] = 3;   // WK7
  i.wk[7] = 4;   // WK8
  i.wk[8] = 30;  // WK9
  const struct {
    int y, m, d;
    int64_t wk2;
    int average;
  } cases[] = {
      // 1 January 2026 is a Thursday: on 2 March the weeks are WK8, WK7 and WK6
      // (counting from the Monday before would take WK9 too).
      {2026, 3, 2, 0, 3},
      // 1 January 2024 is a Monday: on 4 March the weeks are WK9, WK8, WK7.
      {2024, 3, 4, 0, 12},
      // Early January without sales in the first three weeks: BKORDER.
      {2026, 1, 12, 0, 9},
      // ... unless one of them sold: week index 1 three times, WK2 each time.
      {2026, 1, 12, 2, 2},
  };
  for (const auto& c : cases) {
    Item item = i;
    if (c.y == 2026 && c.m == 1) item.wk.assign(53, Decimal());
    // Index 0 is WK1, so this sets WK2, the field that early January reads three times.
    item.wk[1] = c.wk2;
    EXPECT_EQ(OverstockAverage(*value::Date::FromYmd(c.y, c.m, c.d), item), c.average)
        << c.y << "-" << c.m << "-" << c.d;
  }
}

// The last two cases have both levels at 0 and stay unlisted even with -4 on hand, which would
// pass either comparison. Base 2 with re-order point 3 and 3 on hand tells test 3 from test 1.
TEST(LowStockTest, EqualityIsLowAndItemsWithoutLevelsAreNeverListed) {
  const struct {
    int base, rop, onhand, test;
    bool listed;
  } cases[] = {
      {5, 0, 5, 1, true},  {5, 0, 6, 1, false}, {0, 3, 3, 2, true}, {0, 3, 3, 1, false},
      {2, 3, 3, 1, false}, {2, 3, 3, 3, true},  {0, 0, 0, 3, false}, {0, 0, -4, 3, false},
  };
  for (const auto& c : cases) {
    Inventory inv;
    Item i;
    i.bastock = c.base;
    i.rop = c.rop;
    i.onhand = c.onhand;
    inv.items = {i};
    inv.records = 1;
    const std::vector<std::string> lines = LowStockReport(Setting{}, c.test, inv).AllLines();
    // The message is the last line only when nothing was listed, so any other last line means the
    // item was found.
    EXPECT_EQ(lines.back() != "No Low Stock Found", c.listed)
        << c.base << " " << c.rop << " " << c.onhand << " test " << c.test;
  }
}

}  // namespace
}  // namespace vantor::reports
