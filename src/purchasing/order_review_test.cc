#include "purchasing/order_review.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "platform/value/text.h"
#include "purchasing/orders.h"
#include "testutil/golden_testing.h"
#include "ui/screen_testing.h"

namespace vantor::purchasing {
namespace {

using data::testing::Rec;
using Line = std::map<std::string, std::string>;

const std::vector<std::string> kFigures = {"PLU",     "ORDQTY",    "PKG",
                                           "OQITEMS", "ORDERCOST", "RECVD"};

// An order line of `qty` packs of `pkg` at `cost`, its figures as built.
Rec OrderLine(std::string plu, std::string qty, std::string pkg, std::string cost,
              std::string dept = "") {
  const LineOrder o =
      Recompute(*Decimal::Parse(qty), *Decimal::Parse(pkg), *Decimal::Parse(cost));
  return {{{"PLU", plu},
           {"PROD", "ITEM " + plu},
           {"SUPPLIER", "ACME"},
           {"ORDQTY", qty},
           {"PKG", pkg},
           {"UNITCOST", cost},
           {"OQITEMS", o.items.ToString()},
           {"RECVD", o.items.ToString()},
           {"ORDERCOST", o.cost.ToString()},
           {"CLASS", dept}}};
}

class OrderReviewTest : public ui::testing::ScreenTest {
 protected:
  void Shop(const std::vector<Rec>& items, const std::vector<Rec>& lines) {
    MakeLocations({"SL1"});
    MakeInventory("SL1", items);
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().INDXFL = "SL1CODE";
    MakeTable("T.SL1", data::LayoutFields(data::Layout::kOrder), lines);
  }
  std::vector<Line> Figures() { return Cells("T.SL1", kFigures); }
  // Printer output to a file outside the data directory; what it holds
  // with "\n" for each CR LF.
  void PrintToFile() {
    ASSERT_TRUE(app().StartDevices());
    ASSERT_OK(app().printer()->SelectFile(outside() / "REPORT.TXT",
                                          device::PrintChannel::FileMode::kNew));
    app().PRFILE = true;
  }
  std::string Printed() {
    (void)app().printer()->SelectPrinter();
    std::ifstream in(outside() / "REPORT.TXT", std::ios::binary);
    std::string out;
    for (char c : std::string(std::istreambuf_iterator<char>(in), {}))
      if (c != '\r') out += c;
    return out;
  }
  std::vector<Line> Packs() { return Cells("SL1INV.DBF", {"PLU", "PKG"}); }
  // The order menu's second entry, the first order file, then `script`.
  void Work(const std::string& script) {
    Type("Down Enter Enter " + script + " Esc");
    ORMENU(app());
  }
};

// The review of the first order file: first line, first column.
constexpr std::string_view kReview = "Enter";

TEST_F(OrderReviewTest, ChangedQuantityRecomputesItemsCostAndReceived) {
  Shop({}, {OrderLine("100", "2", "12", "0.50"), OrderLine("200", "3", "0", "1.25")});
  Work(std::string(kReview) + " '5' Enter Down '4' Enter Esc Esc");
  EXPECT_EQ(Figures(), (std::vector<Line>{
                           {{"PLU", "100"},
                            {"ORDQTY", "5.00"},
                            {"PKG", "12"},
                            {"OQITEMS", "60"},
                            {"ORDERCOST", "30.00"},
                            {"RECVD", "60.00"}},
                           {{"PLU", "200"},
                            {"ORDQTY", "4.00"},
                            {"PKG", "0"},
                            {"OQITEMS", "4"},
                            {"ORDERCOST", "5.00"},
                            {"RECVD", "4.00"}},
                       }));
}

TEST_F(OrderReviewTest, ChangedPackRecomputesTheLineAndChangesTheItem) {
  Shop({{{{"PLU", "100"}, {"PKG", "12"}}}, {{{"PLU", "1000"}, {"PKG", "12"}}}},
       {OrderLine("100", "2", "12", "0.50")});
  Work(std::string(kReview) + " Right '6' Enter Esc Esc");
  EXPECT_EQ(Figures(), (std::vector<Line>{{{"PLU", "100"},
                                           {"ORDQTY", "2.00"},
                                           {"PKG", "6"},
                                           {"OQITEMS", "12"},
                                           {"ORDERCOST", "6.00"},
                                           {"RECVD", "12.00"}}}));
  // Only the item of that very code.
  EXPECT_EQ(Packs(), (std::vector<Line>{{{"PLU", "100"}, {"PKG", "6"}},
                                        {{"PLU", "1000"}, {"PKG", "12"}}}));
}

TEST_F(OrderReviewTest, PackOfABlankCodeLineChangesNoItem) {
  Shop({{{{"PLU", ""}, {"PKG", "12"}}}, {{{"PLU", "100"}, {"PKG", "12"}}}},
       {OrderLine("", "1", "12", "1.00")});
  Work(std::string(kReview) + " Right '3' Enter Esc Esc");
  EXPECT_EQ(Figures()[0].at("PKG"), "3");
  EXPECT_EQ(Packs(), (std::vector<Line>{{{"PLU", ""}, {"PKG", "12"}},
                                        {{"PLU", "100"}, {"PKG", "12"}}}));
}

// A value out of a cell's range, or one whose items or cost would not fit,
// is refused with a message; the line stays as it was.
TEST_F(OrderReviewTest, OutOfRangeOrOverflowingEntriesAreRefused) {
  struct Case {
    std::string keys;
    std::string told;
  };
  const std::vector<Case> cases = {
      {"'-1' Enter", "The Quantity Must Be From 0 To 99999.99"},
      {"Right '-1' Enter", "The Pack Must Be From 0 To 9999"},
      // 99999 packs of 12 are more single items than the line holds.
      {"'99999' Enter", "That Would Order More Items Or Cost Than The Line Holds"},
      {"Right '9999' Enter", "That Would Order More Items Or Cost Than The Line Holds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Shop({{{{"PLU", "100"}, {"PKG", "12"}}}}, {OrderLine("100", "200", "12", "0.50")});
    const std::vector<Line> before = Figures();
    Work(std::string(kReview) + " " + c.keys + " Esc Esc Esc");
    EXPECT_TRUE(WaitShowing(c.told));
    EXPECT_EQ(Figures(), before);
    EXPECT_EQ(Packs()[0].at("PKG"), "12");
  }
}

// Lines of no quantity are left out, departments come in byte order with
// a blank one as NONE, and lines marked deleted are packed away for good.
TEST_F(OrderReviewTest, SummaryTotalsTheOrderedLinesByDepartment) {
  Shop({}, {OrderLine("100", "2", "12", "0.50", "TOOLS"),
            OrderLine("200", "1", "0", "8.00", ""),
            OrderLine("300", "0", "0", "9.00", "PAINT"),
            OrderLine("400", "4", "0", "1.00", "TOOLS"),
            OrderLine("500", "3", "0", "2.00", "GARDEN")});
  {
    auto t = table::Table::Open(Path("T.SL1"));
    ASSERT_OK(t.status());
    ASSERT_OK((*t)->GoTo(5));
    ASSERT_OK((*t)->Delete());
    ASSERT_OK((*t)->Close());
  }
  PrintToFile();
  Work("Down Enter Enter Space Esc");
  vantor::testing::ExpectGolden(VANTOR_ORDERS_GOLDEN, "summary_by_department.txt",
                                Printed());
  EXPECT_TRUE(WaitShowing("         Press Any Key To Continue..."));
  EXPECT_EQ(Records("T.SL1"), 4);
}

TEST_F(OrderReviewTest, SummaryOfAnOrderOfNothingHasNoShares) {
  Shop({}, {OrderLine("100", "0", "12", "0.50", "TOOLS")});
  // Shown only: No to the hard copy.
  Work("Down Enter Right Enter Space Esc");
  EXPECT_TRUE(WaitShowing("         Total Order Cost - 0.00"));
  EXPECT_FALSE(WaitShowing("TOOLS"));
}

// Update To Records, then Yes to go on.
constexpr std::string_view kPost = "Down Down Down Enter Enter";

// Each line ordering something adds its single items to the item of
// exactly its code; a blank code is no item's, and every line is dated.
TEST_F(OrderReviewTest, PostingAddsOrderedItemsToTheOnOrderOfExactCodes) {
  Shop({{{{"PLU", "100"}, {"ONORDER", "1"}}},
        {{{"PLU", "1000"}, {"ONORDER", "1"}}},
        {{{"PLU", ""}, {"ONORDER", "1"}}},
        {{{"PLU", "300"}, {"ONORDER", "1"}}}},
       {OrderLine("100", "2", "12", "0.50"), OrderLine("", "5", "0", "1.00"),
        OrderLine("300", "0", "0", "1.00"), OrderLine("999", "3", "0", "1.00"),
        OrderLine("100", "1", "0", "1.00")});
  Work(std::string(kPost) + " Esc");
  const std::string today = app().clock().Today().DTOS();
  EXPECT_EQ(Cells("SL1INV.DBF", {"PLU", "ONORDER", "ORDATE"}),
            (std::vector<Line>{{{"PLU", "100"}, {"ONORDER", "26.00"}, {"ORDATE", today}},
                               {{"PLU", "1000"}, {"ONORDER", "1.00"}, {"ORDATE", ""}},
                               {{"PLU", ""}, {"ONORDER", "1.00"}, {"ORDATE", ""}},
                               {{"PLU", "300"}, {"ONORDER", "1.00"}, {"ORDATE", ""}}}));
  for (const Line& line : Cells("T.SL1", {"WASREAD"}))
    EXPECT_EQ(line.at("WASREAD"), today);
}

// A posted order warns whichever of its lines was posted; No leaves it.
TEST_F(OrderReviewTest, PostingAgainIsWarnedAboutAndAddsAgain) {
  struct Case {
    std::string keys;
    std::string onorder;
  };
  const std::vector<Case> cases = {{"Right Enter", "1.00"}, {"Enter Enter", "5.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Rec posted = OrderLine("100", "4", "0", "1.00");
    posted.cells.emplace_back("WASREAD", "20260101");
    Shop({{{{"PLU", "100"}, {"ONORDER", "1"}}}},
         {OrderLine("200", "0", "0", "1.00"), posted});
    Work("Down Down Down Enter " + c.keys + " Esc");
    EXPECT_TRUE(WaitShowing("WARNING! - SL1 INVENTORY ALREADY UPDATED - DO IT AGAIN ?"));
    EXPECT_EQ(Cells("SL1INV.DBF", {"ONORDER"})[0].at("ONORDER"), c.onorder);
  }
}

TEST_F(OrderReviewTest, PostingThatWouldOverflowAnItemWritesNothing) {
  Shop({{{{"PLU", "100"}, {"ONORDER", "5"}}}, {{{"PLU", "200"}, {"ONORDER", "99990"}}}},
       {OrderLine("100", "3", "0", "1.00"), OrderLine("200", "20", "0", "1.00")});
  const std::vector<Line> order = Cells("T.SL1", {"WASREAD"});
  Work(std::string(kPost) + " Enter Esc");
  EXPECT_TRUE(WaitShowing("The On-Order Figure Of Item 200"));
  EXPECT_EQ(Cells("SL1INV.DBF", {"ONORDER"}),
            (std::vector<Line>{{{"ONORDER", "5.00"}}, {{"ONORDER", "99990.00"}}}));
  EXPECT_EQ(Cells("T.SL1", {"WASREAD"}), order);
}

TEST(AdjustedCostTest, AveragesOldStockAndCostlierPiecesReceived) {
  struct Case {
    const char *unit, *adjusted, *onhand, *received, *per_item, *want;
  };
  const Case cases[] = {
      // (2.50 x 10 + 2.00 x 20) / 30, the adjusted cost first raised to
      // the unit cost.
      {"2.00", "0", "20", "10", "0.50", "2.17"},
      {"2.00", "3.00", "10", "10", "0.50", "2.75"},
      // Stock below zero weighs nothing, rather than inflating the cost.
      {"2.00", "3.00", "-5", "10", "0.50", "2.5"},
      // Not above the unit cost: the old one, raised to the unit cost.
      {"2.00", "1.00", "10", "10", "0", "2.00"},
      {"2.00", "0", "0", "5", "0", "2.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(AdjustedCost(*Decimal::Parse(c.unit), *Decimal::Parse(c.adjusted),
                           *Decimal::Parse(c.onhand), *Decimal::Parse(c.received),
                           *Decimal::Parse(c.per_item)),
              *Decimal::Parse(c.want));
  }
}

// Enter As Shipment, the received items as they are, Yes to record; then
// the options typed in `options`.
std::string Receive(const std::string& options) {
  return "Down Down Down Down Enter Esc Enter " + options;
}
// Print, mark and spread 30.00.
constexpr std::string_view kAllOptions = "'Y' Enter 'Y' Enter 'Y' Enter '30' Enter";

TEST_F(OrderReviewTest, ReceiptAddsStockSpreadsCostsMarksAndPrintsARecord) {
  Shop({{{{"PLU", "100"},
          {"PROD", "HAMMER"},
          {"ONHAND", "20"},
          {"ONORDER", "15"},
          {"UNITCOST", "2.00"}}},
        {{{"PLU", "200"}, {"PROD", "SAW"}, {"ONORDER", "5"}, {"UNITCOST", "1.00"}}},
        {{{"PLU", ""}, {"ONHAND", "1"}}},
        {{{"PLU", "300"}, {"PRTFLAG", "T"}}}},
       {OrderLine("100", "10", "0", "2.00"), OrderLine("300", "0", "0", "1.00"),
        OrderLine("", "4", "0", "1.00"), OrderLine("999", "3", "0", "1.00"),
        OrderLine("200", "50", "0", "1.00")});
  PrintToFile();
  Work(Receive(std::string(kAllOptions)) + " Esc");
  const std::string today = app().clock().Today().DTOS();
  // 30.00 over the 60 pieces of items found: 0.50 each.
  EXPECT_EQ(Cells("SL1INV.DBF", {"PLU", "ONHAND", "ONORDER", "RECVD", "ADJCOST",
                                 "LASTSHIP", "LASTUPD", "PRTFLAG"}),
            (std::vector<Line>{{{"PLU", "100"},
                                {"ONHAND", "30.00"},
                                {"ONORDER", "5.00"},
                                {"RECVD", "10.00"},
                                {"ADJCOST", "2.17"},
                                {"LASTSHIP", today},
                                {"LASTUPD", today},
                                {"PRTFLAG", "T"}},
                               {{"PLU", "200"},
                                {"ONHAND", "50.00"},
                                {"ONORDER", "0.00"},
                                {"RECVD", "50.00"},
                                {"ADJCOST", "1.50"},
                                {"LASTSHIP", today},
                                {"LASTUPD", today},
                                {"PRTFLAG", "T"}},
                               {{"PLU", ""},
                                {"ONHAND", "1.00"},
                                {"ONORDER", ""},
                                {"RECVD", ""},
                                {"ADJCOST", ""},
                                {"LASTSHIP", ""},
                                {"LASTUPD", ""},
                                {"PRTFLAG", ""}},
                               {{"PLU", "300"},
                                {"ONHAND", ""},
                                {"ONORDER", ""},
                                {"RECVD", ""},
                                {"ADJCOST", ""},
                                {"LASTSHIP", ""},
                                {"LASTUPD", ""},
                                {"PRTFLAG", "F"}}}));
  EXPECT_EQ(Cells("T.SL1", {"SREAD"}), (std::vector<Line>{{{"SREAD", today}},
                                                          {{"SREAD", ""}},
                                                          {{"SREAD", today}},
                                                          {{"SREAD", today}},
                                                          {{"SREAD", today}}}));
  // A code no longer in the inventory (or none) prints the order line's own.
  vantor::testing::ExpectGolden(VANTOR_ORDERS_GOLDEN, "receipt_with_shipping_costs.txt",
                                Printed());
}

// The first line received nothing, so only a later line shows the order
// was received: a second receipt is warned about all the same.
TEST_F(OrderReviewTest, SecondReceiptIsWarnedAboutWhicheverLineWasRecorded) {
  Rec recorded = OrderLine("100", "2", "0", "1.00");
  recorded.cells.emplace_back("SREAD", "20260101");
  Shop({{{{"PLU", "100"}, {"ONHAND", "1"}}}},
       {OrderLine("300", "0", "0", "1.00"), recorded});
  // No to doing it again.
  Work(Receive("Right Enter") + " Esc");
  EXPECT_TRUE(WaitShowing("THAT SHIPMENT ALREADY RECORDED IN INVENTORY - DO IT AGAIN ?"));
  EXPECT_EQ(Cells("SL1INV.DBF", {"ONHAND"})[0].at("ONHAND"), "1.00");
}

TEST_F(OrderReviewTest, ReceiptThatWouldOverflowAnItemWritesNothing) {
  Shop({{{{"PLU", "100"}, {"ONHAND", "5"}}}, {{{"PLU", "200"}, {"ONHAND", "99990"}}}},
       {OrderLine("100", "3", "0", "1.00"), OrderLine("200", "20", "0", "1.00")});
  Work(Receive("Enter Enter Enter Enter") + " Enter Esc");
  EXPECT_TRUE(WaitShowing("The Figures Of Item 200"));
  EXPECT_EQ(Cells("SL1INV.DBF", {"ONHAND", "ONORDER"}),
            (std::vector<Line>{{{"ONHAND", "5.00"}, {"ONORDER", ""}},
                               {{"ONHAND", "99990.00"}, {"ONORDER", ""}}}));
  EXPECT_EQ(Cells("T.SL1", {"SREAD"}),
            (std::vector<Line>{{{"SREAD", ""}}, {{"SREAD", ""}}}));
}

TEST_F(OrderReviewTest, ChooserTellsWhyNoOrderOpens) {
  struct Case {
    std::vector<Rec> lines;
    bool make;
    std::string told;
  };
  const std::vector<Case> cases = {
      {{}, false, "No Order Files Found For SL1"},
      {{}, true, "That Order File Is Empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.told);
    MakeApp();
    MakeLocations({"SL1"});
    MakeInventory("SL1", {});
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    if (c.make) MakeTable("E.SL1", data::LayoutFields(data::Layout::kOrder), c.lines);
    Type("Down Enter Enter Esc");
    ORMENU(app());
    EXPECT_TRUE(WaitShowing(c.told));
  }
}

TEST_F(OrderReviewTest, F6FreezesUpToTheFourthColumnOnly) {
  Shop({}, {OrderLine("100", "2", "12", "0.50")});
  Work(std::string(kReview) + " Right F6 F6 Right Right Right Right F6 Enter Esc Esc");
  EXPECT_TRUE(WaitShowing("Columns Frozen At 2"));
  EXPECT_TRUE(WaitShowing("Order File T.SL1"));
  EXPECT_TRUE(WaitShowing("You can freeze the display at columns"));
}

// An order line of supplier `supplier` and department `dept`, with `more`
// cells on top of OrderLine's.
Rec SupplierLine(std::string plu, std::string supplier, std::string dept, std::string qty,
                 std::string pkg, std::string cost, data::testing::Row more = {}) {
  Rec r = OrderLine(std::move(plu), std::move(qty), std::move(pkg), std::move(cost),
                    std::move(dept));
  r.cells.emplace_back("SUPPLIER", std::move(supplier));
  r.cells.insert(r.cells.end(), more.begin(), more.end());
  return r;
}

// Two suppliers and a line without one: weights in pounds (one item sold
// singly), a supplier's own codes on some lines, a line of no quantity, a
// supplier whose lines are all of no quantity, a line marked deleted.
std::vector<Rec> PrintedOrder() {
  Rec deleted = SupplierLine("700", "Acme Tools", "TOOLS", "9", "0", "9.00");
  deleted.deleted = true;
  return {
      SupplierLine("100", "Acme Tools", "TOOLS", "2", "12", "0.50",
                   {{"PROD", "HAMMER"}, {"SIZE", "2#"}, {"VENDCODE", "AC-9"}}),
      SupplierLine("300", "Acme Tools", "TOOLS", "0", "6", "1.00", {{"PROD", "TONGS"}}),
      SupplierLine("200", "Acme Tools", "PAINT", "3", "0", "4.00",
                   {{"PROD", "PRIMER"}, {"SIZE", "1.5#"}, {"VENDCODE", "AC-1"}}),
      SupplierLine("400", "Acme Tools", "", "1", "0", "2.50", {{"PROD", "ANVIL"}}),
      SupplierLine("500", "Big Supply", "GARDEN", "0", "0", "3.00", {{"PROD", "RAKE"}}),
      SupplierLine("600", "", "TOOLS", "1", "0", "1.00", {{"PROD", "FILE"}}),
      deleted,
  };
}

// Print The Order from the sub-menu.
constexpr std::string_view kPrint = "Down Down Enter";
// A yes or a no in a question box.
constexpr std::string_view kYes = "Enter";
constexpr std::string_view kNo = "Right Enter";

// What is typed ahead is seen while printing: an Escape waiting cancels
// the order, any other key leaves it be. This one comes back to the
// sub-menu's first entry.
constexpr std::string_view kAfterPrint = "Home";

std::string PrintKeys(bool trial, bool by_department, bool supplier_codes, bool header) {
  const auto yes = [](bool b) { return std::string(b ? kYes : kNo); };
  return std::string(kPrint) + " " + yes(trial) + " " + yes(by_department) + " " +
         yes(supplier_codes) + " " + yes(header);
}

// Trial and final orders, grouped and not, each with its golden printout.
TEST_F(OrderReviewTest, PrintedOrdersMatchTheirGoldenFiles) {
  struct Case {
    const char* golden;
    bool trial, by_department, supplier_codes;
  };
  const Case cases[] = {
      {"trial_by_department.txt", true, true, false},
      {"final_by_department.txt", false, true, false},
      {"trial_by_supplier_codes.txt", true, false, true},
      {"final_by_code.txt", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    MakeApp();
    Shop({}, PrintedOrder());
    PrintToFile();
    Work(PrintKeys(c.trial, c.by_department, c.supplier_codes, false) + " " +
         std::string(kAfterPrint));
    vantor::testing::ExpectGolden(VANTOR_ORDERS_GOLDEN, c.golden, Printed());
  }
}

// The order of the item lines under each of the six printout keys.
TEST_F(OrderReviewTest, PrintedOrderSortsByItsKey) {
  const std::vector<Rec> lines = {
      SupplierLine("30", "B", "X", "1", "0", "1.00", {{"PROD", "A"}, {"VENDCODE", "V3"}}),
      SupplierLine("10", "A", "Y", "1", "0", "1.00", {{"PROD", "C"}, {"VENDCODE", "V9"}}),
      SupplierLine("20", "A", "X", "1", "0", "1.00", {{"PROD", "B"}}),
      SupplierLine("40", "A", "X", "1", "0", "1.00", {{"PROD", "D"}, {"VENDCODE", "V1"}}),
  };
  struct Case {
    std::string order;  // the inventory's sort order
    bool by_department, supplier_codes;
    std::vector<std::string> codes;  // as printed
  };
  const std::vector<Case> cases = {
      {"SL1NAME", true, false, {"20", "40", "10", "30"}},
      {"SL1CODE", true, true, {"20", "V1", "V9", "V3"}},
      {"SL1CODE", true, false, {"20", "40", "10", "30"}},
      {"SL1NAME", false, false, {"20", "10", "40", "30"}},
      {"SL1ALPHA", false, true, {"20", "V1", "V9", "V3"}},
      {"SL1CODE", false, false, {"10", "20", "40", "30"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order + (c.by_department ? " by department" : "") +
                 (c.supplier_codes ? " supplier codes" : ""));
    MakeApp();
    Shop({}, lines);
    app().INDXFL = c.order;
    PrintToFile();
    // The name order asks nothing about the supplier's codes.
    std::string keys = std::string(kPrint) + " " + std::string(kYes) + " " +
                       std::string(c.by_department ? kYes : kNo) + " ";
    if (c.order != "SL1NAME") keys += std::string(c.supplier_codes ? kYes : kNo) + " ";
    Work(keys + std::string(kNo) + " " + std::string(kAfterPrint));
    std::vector<std::string> codes;
    std::istringstream printed(Printed());
    for (std::string line; std::getline(printed, line);)
      if (line.size() == 80 && line.substr(13, 8) == "    1.00")
        codes.push_back(value::TrimRight(line.substr(0, 12)));
    EXPECT_EQ(codes, c.codes);
  }
}

TEST_F(OrderReviewTest, EscapeWhilePrintingCancelsTheOrder) {
  Shop({}, PrintedOrder());
  PrintToFile();
  // Escape waits when the first item line is due.
  Work(PrintKeys(true, false, false, false) + " Esc Esc");
  vantor::testing::ExpectGolden(VANTOR_ORDERS_GOLDEN, "cancelled.txt", Printed());
}

// The shipping instructions: read with LF or CR LF (a closing 0x1A
// dropped), edited, written back with CR LF when accepted and not blank,
// printed above each supplier; Escape in the editor prints nothing.
TEST_F(OrderReviewTest, ShippingInstructionsAreEditedKeptAndPrinted) {
  struct Case {
    const char* name;
    std::optional<std::string> file;  // SL1PO.HDR before; none: missing
    std::string keys;                 // in the editor
    std::optional<std::string> kept;  // SL1PO.HDR after
    bool printed;                     // the order printed
  };
  const std::vector<Case> cases = {
      {"LF", "SHIP BY TRUCK\nCALL FIRST\n\x1A", "F10", "SHIP BY TRUCK\r\nCALL FIRST\r\n",
       true},
      {"CR LF", "SHIP BY TRUCK\r\nCALL FIRST\r\n", "F10",
       "SHIP BY TRUCK\r\nCALL FIRST\r\n", true},
      {"missing", std::nullopt, "'SHIP BY TRUCK' Enter Enter 'CALL FIRST' F10",
       "SHIP BY TRUCK\r\n\r\nCALL FIRST\r\n", true},
      {"blank", std::nullopt, "'  ' F10", std::nullopt, true},
      {"escape", "SHIP BY TRUCK\n", "'NEVER ' Esc", "SHIP BY TRUCK\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeApp();
    Shop({}, {SupplierLine("100", "Acme", "TOOLS", "2", "0", "1.00")});
    std::filesystem::remove(dir() / "SL1PO.HDR");
    if (c.file) std::ofstream(dir() / "SL1PO.HDR", std::ios::binary) << *c.file;
    PrintToFile();
    Work(PrintKeys(false, false, false, true) + " " + c.keys + " " +
         std::string(kAfterPrint));
    std::optional<std::string> kept;
    if (Exists("SL1PO.HDR")) {
      std::ifstream in(dir() / "SL1PO.HDR", std::ios::binary);
      kept = std::string(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_EQ(kept, c.kept);
    const std::string printed = Printed();
    EXPECT_EQ(!printed.empty(), c.printed);
    if (c.printed && c.kept) {
      EXPECT_NE(printed.find("SHIP BY TRUCK"), std::string::npos);
      EXPECT_NE(printed.find("CALL FIRST"), std::string::npos);
    }
  }
  EXPECT_TRUE(WaitShowing("HEADER TEXT FOR THE PRINTED ORDER"));
}

TEST_F(OrderReviewTest, HeaderPrintsAboveEverySupplierWithoutItsEmptyLines) {
  Shop({}, {SupplierLine("100", "Acme", "TOOLS", "2", "0", "1.00"),
            SupplierLine("200", "Bolt", "TOOLS", "1", "0", "1.00")});
  std::ofstream(dir() / "SL1PO.HDR", std::ios::binary) << "DOCK 4\r\n\r\nBY NOON\r\n";
  PrintToFile();
  Work(PrintKeys(false, false, false, true) + " F10 " + std::string(kAfterPrint));
  const std::string printed = Printed();
  const std::string top = std::string("DOCK 4") + std::string(72, ' ') + "\nBY NOON" +
                          std::string(71, ' ') + "\n\n\n";
  EXPECT_NE(printed.find(top + "ACME ORDER FOR LOCATION SL1"), std::string::npos);
  EXPECT_NE(printed.find(top + "BOLT ORDER FOR LOCATION SL1"), std::string::npos);
}

// To a printer port with no compressed-print string set the user is asked
// to set the printer first; a file, or a string set, asks nothing. The
// order itself sends no compressed-print string.
TEST_F(OrderReviewTest, CompressedPrintIsAskedForOnlyOnAPrinterWithoutItsString) {
  struct Case {
    const char* name;
    std::string compressed;  // XP_COMPRES
    std::string keys;        // after the questions
    bool asked, printed;
  };
  const std::vector<Case> cases = {
      {"no string, escape", "", "Esc", true, false},
      {"no string, go on", "", "Enter", true, true},
      {"string set", "\x1B\x0F", "", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeApp();
    std::ofstream(dir() / "devices.cfg") << "LPT1 = file LPT1.OUT\n";
    Shop({}, {SupplierLine("100", "Acme", "TOOLS", "2", "0", "1.00")});
    ASSERT_TRUE(app().StartDevices());
    app().XP_COMPRES = c.compressed;
    std::filesystem::remove(dir() / "LPT1.OUT");
    const int before = TimesShown("Please Set Printer To Compressed Print");
    Work(PrintKeys(false, false, false, false) + " " + c.keys + " " +
         std::string(kAfterPrint));
    EXPECT_EQ(TimesShown("Please Set Printer To Compressed Print") - before,
              c.asked ? 1 : 0);
    (void)app().printer()->EndJob();
    std::ifstream in(dir() / "LPT1.OUT", std::ios::binary);
    const std::string out(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(out.find("ACME ORDER FOR LOCATION SL1") != std::string::npos, c.printed);
    EXPECT_EQ(out.find("\x1B\x0F"), std::string::npos);
  }
}

TEST_F(OrderReviewTest, EscapeAtAnyPrintQuestionPrintsNothing) {
  for (const std::string& keys :
       {std::string(kPrint) + " Esc", std::string(kPrint) + " Enter Esc",
        std::string(kPrint) + " Enter Enter Esc",
        std::string(kPrint) + " Enter Enter Enter Esc"}) {
    SCOPED_TRACE(keys);
    MakeApp();
    Shop({}, {SupplierLine("100", "Acme", "TOOLS", "2", "0", "1.00")});
    PrintToFile();
    Work(keys + " Esc");
    EXPECT_EQ(Printed(), "");
  }
}

}  // namespace
}  // namespace vantor::purchasing
