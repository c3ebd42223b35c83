#include "purchasing/order_review.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/layouts.h"
#include "purchasing/orders.h"
#include "ui/message.h"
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
  const std::string want =
      "\n"
      "         Order Summary For Location SL1 / Order File T.SL1\n"
      "         Total Order Cost - 24.00\n"
      "\n"
      "         Dept.        Products    Order Cost      Percent Of Total\n"
      "         ---------------------------------------------------------\n"
      "         NONE               1           8.00          33.33\n"
      "         TOOLS              2          16.00          66.67\f";
  EXPECT_EQ(Printed(), want);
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
  EXPECT_EQ(Printed(),
            "\n"
            "\n"
            "STOCK RECEIVED FOR LOCATION SL1 ON MARCH  2, 2026\n"
            "-------------------------------------------------------------\n"
            "CODE         PRODUCT                                 RECEIVED\n"
            "-------------------------------------------------------------\n"
            "100          HAMMER                                    10.00\n"
            "             ITEM                                       4.00\n"
            "999          ITEM 999                                   3.00\n"
            "200          SAW                                       50.00\n"
            "\n"
            "\n"
            "TOTAL PIECES RECEIVED        - 60.00\n"
            "COSTS ADDED TO THIS SHIPMENT - 30.00\n"
            "\n"
            "Note: The costs added to this shipment were distributed to the total "
            "inventory\n"
            "for each item that was received. The 'Adjusted Cost' figure in your "
            "inventory\n"
            "records reflects this distribution of costs.\f");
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

TEST_F(OrderReviewTest, EntriesNotBuiltYetSaySo) {
  Shop({}, {OrderLine("100", "2", "12", "0.50")});
  Work("Down Down Enter Enter Esc");
  EXPECT_EQ(TimesShown(ui::kNotBuiltYet.front()), 1);
  EXPECT_EQ(Figures()[0].at("ORDQTY"), "2.00");
}

TEST_F(OrderReviewTest, F6FreezesUpToTheFourthColumnOnly) {
  Shop({}, {OrderLine("100", "2", "12", "0.50")});
  Work(std::string(kReview) + " Right F6 F6 Right Right Right Right F6 Enter Esc Esc");
  EXPECT_TRUE(WaitShowing("Columns Frozen At 2"));
  EXPECT_TRUE(WaitShowing("Order File T.SL1"));
  EXPECT_TRUE(WaitShowing("You can freeze the display at columns"));
}

}  // namespace
}  // namespace vantor::purchasing
