/*
 * Runs the order menu and the order builder against small tables in a data directory, then
 * compares the files they leave with expected records. A test sets up the shop and any department
 * increases, queues the keystrokes with Type, and only then calls ORMENU, ORDERS or P_INC, which
 * read the queued keys as they ask their questions. The keys must therefore match the prompts in
 * number and order. Results are checked as table cells, as raw bytes where a file must stay
 * untouched, and as texts shown on the screen.
 */
#include "purchasing/orders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/files.h"
#include "data/layouts.h"
#include "data/mkdbf.h"
#include "ui/screen_testing.h"

namespace vantor::purchasing {
namespace {

using data::testing::Rec;
using Line = std::map<std::string, std::string>;

// The columns compared in the order lines. ORDQTY counts packs while OQITEMS counts single items,
// so they differ once PKG is set: 1.00 pack of 12 is 12 items.
const std::vector<std::string> kLineFields = {"PLU",   "SUPPLIER",  "ORDQTY", "OQITEMS",
                                              "RECVD", "ORDERCOST", "ORMON"};

// Weekly sales of the three weeks the average reads on the shop's day
// (2 March 2026: week index 8, so WK7, WK8 and WK9).
Rec Item(std::string plu, std::string supplier, std::string onhand, std::string base,
         std::string week,
         const std::vector<std::pair<std::string, std::string>>& more = {}) {
  // The same figure goes into the three weeks, so their average is that figure and the expected
  // quantities can be worked out by hand.
  Rec r{{{"PLU", plu},
         {"PROD", "ITEM " + plu},
         {"SUPPLIER", supplier},
         {"ONHAND", onhand},
         {"BASTOCK", base},
         {"UNITCOST", "1.50"},
         {"WK7", week},
         {"WK8", week},
         {"WK9", week}}};
  // Appended after the defaults, so a field named again here wins: UNITCOST 0.50 replaces 1.50 in
  // the supplier test, where 12 items come to 6.00.
  for (const auto& [f, v] : more) r.cells.emplace_back(f, v);
  return r;
}

// Fixture with one location, SL1. Shop must come first in a test, because it makes the inventory
// and sets the application's globals that name it. Build skips the menu and calls ORDERS directly,
// so a monthly test has to set OM itself beforehand, as Create would do.
class OrdersTest : public ui::testing::ScreenTest {
 protected:
  void Shop(const std::vector<Rec>& items) {
    MakeLocations({"SL1"});
    MakeInventory("SL1", items);
    // The location code is also the extension of the order files, hence names such as T.SL1.
    app().XLOC = "SL1";
    app().LISTFL = "SL1INV";
    app().NAMEINDX = "SL1NAME";
    app().CODEINDX = "SL1CODE";
    app().ALPHAINDX = "SL1ALPHA";
    app().INDXFL = "SL1CODE";
  }
  std::vector<Line> Lines(std::string_view file) { return Cells(file, kLineFields); }
  std::string Bytes(std::string_view file) const {
    // Binary mode keeps line-end translation out of the comparison, so equal strings mean equal
    // files.
    std::ifstream in(dir() / file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The order files in the data directory.
  std::vector<std::string> Files(std::string_view ext) const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir())) {
      const std::string n = e.path().filename().string();
      // This match is case sensitive, unlike the one in OrderFiles, so it also shows that names
      // were written in upper case.
      if (n.ends_with(ext)) out.push_back(n);
    }
    return out;
  }
  // Builds an order by ORDERS alone, answering Yes to go on.
  std::vector<std::string> Build(int basis, const std::string& file = "T.SL1",
                                 const std::string& supplier = "ACME", Decimal cost = 0,
                                 Decimal overhead = 0) {
    // ORDERS takes the file name from this global and not from an argument. The single Enter
    // answers its question whether to go on.
    app().ORDERFL = file;
    Type("Enter");
    return ORDERS(app(), basis, cost, overhead, supplier);
  }
  void Department(const std::vector<std::pair<std::string, std::string>>& incs) {
    std::vector<Rec> recs;
    for (const auto& [name, inc] : incs)
      recs.push_back({{{"CLASS", name}, {"INC", inc}}});
    // Records go in as listed, with duplicates and blank names kept, so that tests can start from
    // an untidy table.
    MakeTable("CLASS.DBF", data::LayoutFields(data::Layout::kClass), recs);
  }
};

// Auto Create, Selected Supplier, the first supplier, 1 Week Of Stock,
// the name offered, Yes to go on; then out of the menu.
constexpr std::string_view kSupplierWeekOrder =
    "Enter Right Enter Enter Enter Enter Enter Esc";

// Takes the long way through the menu, so it also covers the supplier list and the offered name,
// which is the supplier followed by month and day: ACME0302 for 2 March.
TEST_F(OrdersTest, SupplierOrderHasALinePerItemOfTheSupplierInRecordOrder) {
  Shop({Item("100", "ACME", "2", "5", "3"),   // |2 - 5 - 3| = 6
        Item("200", "OTHER", "0", "5", "3"),  // another supplier
        Item("300", "ACME", "10", "2", "1"),  // enough on hand: 0
        Item("400", "ACME", "0", "1", "2", {{"PKG", "12"}, {"UNITCOST", "0.50"}}),
        Item("500", "ACME", "0", "0", "-3")});  // returns: never below 0
  Type(kSupplierWeekOrder);
  ORMENU(app());
  ASSERT_TRUE(Exists("ACME0302.SL1"));
  // Item 100 needs 6 at 1.50, which is 9.00. Items with nothing to order still get a line, with
  // zeros. RECVD starts out equal to OQITEMS, and ORMON stays blank because no month was picked.
  const std::vector<Line> want = {
      {{"PLU", "100"},
       {"SUPPLIER", "ACME"},
       {"ORDQTY", "6.00"},
       {"OQITEMS", "6"},
       {"RECVD", "6.00"},
       {"ORDERCOST", "9.00"},
       {"ORMON", ""}},
      {{"PLU", "300"},
       {"SUPPLIER", "ACME"},
       {"ORDQTY", "0.00"},
       {"OQITEMS", "0"},
       {"RECVD", "0.00"},
       {"ORDERCOST", "0.00"},
       {"ORMON", ""}},
      // 3 of a pack of 12 is a quarter: one pack.
      {{"PLU", "400"},
       {"SUPPLIER", "ACME"},
       {"ORDQTY", "1.00"},
       {"OQITEMS", "12"},
       {"RECVD", "12.00"},
       {"ORDERCOST", "6.00"},
       {"ORMON", ""}},
      {{"PLU", "500"},
       {"SUPPLIER", "ACME"},
       {"ORDQTY", "0.00"},
       {"OQITEMS", "0"},
       {"RECVD", "0.00"},
       {"ORDERCOST", "0.00"},
       {"ORMON", ""}},
  };
  EXPECT_EQ(Lines("ACME0302.SL1"), want);
  // The suppliers were offered once each, in order.
  EXPECT_EQ(Cells("SUPPL.DBF", {"SUPPLIER"}),
            (std::vector<Line>{{{"SUPPLIER", "ACME"}}, {{"SUPPLIER", "OTHER"}}}));
}

// Covers the two places where an existing order can still be spared: the overwrite question in the
// menu and the question ORDERS asks before building. The bytes are compared because a rebuilt file
// with the same lines could still differ from the old one.
TEST_F(OrdersTest, DecliningTheRebuildLeavesTheOldOrderByteForByte) {
  Shop({Item("100", "ACME", "2", "5", "3")});
  Type(kSupplierWeekOrder);
  ORMENU(app());
  const std::string before = Bytes("ACME0302.SL1");
  ASSERT_FALSE(before.empty());
  // Overwrite it? Yes. Ready to create? No.
  Type("Enter Right Enter Enter Enter Enter Enter Right Enter Esc");
  // The script ends with Esc because declining inside ORDERS returns to the menu, which then has
  // to be left.
  ORMENU(app());
  EXPECT_TRUE(Shown("  Ready To Create New Stock Order - Do You Want To Proceed ?"));
  EXPECT_EQ(Bytes("ACME0302.SL1"), before);
  // Not overwriting leaves the menu at once and the file as it was.
  Type("Enter Right Enter Enter Enter Enter Right Enter");
  // No Esc is queued this time: refusing to overwrite makes Create return false, and that ends the
  // menu loop.
  ORMENU(app());
  EXPECT_TRUE(Shown(" That File Already Exists. Overwrite It ?"));
  EXPECT_EQ(Bytes("ACME0302.SL1"), before);
}

// An empty selection is not an error: the order file is still there afterwards, with no records in
// it.
TEST_F(OrdersTest, MarkedItemsOrderWithNoneMarkedIsAnEmptyFile) {
  Shop({Item("100", "ACME", "2", "5", "3")});
  Type("Enter Enter Enter Enter Enter Esc");
  ORMENU(app());
  ASSERT_TRUE(Exists("MRK-0302.SL1"));
  EXPECT_EQ(Records("MRK-0302.SL1"), 0);
}

// Item 300 has a blank supplier and no need of stock, yet it gets a line: for this kind of order
// the mark alone decides, not the supplier or the quantity.
TEST_F(OrdersTest, MarkedItemsOrderTakesOnlyTheMarkedItems) {
  Shop({Item("100", "ACME", "2", "5", "3", {{"PRTFLAG", "T"}}),
        Item("200", "OTHER", "2", "5", "3"),
        Item("300", "", "0", "0", "0", {{"PRTFLAG", "T"}})});
  Type("Enter Enter Enter Enter Enter Esc");
  ORMENU(app());
  const std::vector<Line> lines = Lines("MRK-0302.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("PLU"), "100");
  EXPECT_EQ(lines[1].at("PLU"), "300");
}

// Typed names are filled out with blanks to the eight places, so that nothing of the offered name
// is left behind. Each refusal takes one Enter to dismiss and asks again. The first Esc gives up
// the name and the second leaves the menu.
TEST_F(OrdersTest, NamesOutsideTheRuleAreRefusedAndWriteNothing) {
  Shop({Item("100", "ACME", "2", "5", "3")});
  // A name with a point, then a blank name, then Escape.
  Type(
      "Enter Enter Enter Home 'A.B     ' Enter Enter Home '        ' Enter Enter Esc "
      "Esc");
  ORMENU(app());
  EXPECT_EQ(TimesShown("An Order File Name Is 1 To 8 Letters,"), 2);
  EXPECT_TRUE(Files(".SL1").empty());
}

// Eight letters fill the field, and Enter is still needed to accept them; the next Enter answers
// the question from ORDERS.
TEST_F(OrdersTest, TypedNamesAreStoredInUpperCase) {
  Shop({Item("100", "ACME", "2", "5", "3", {{"PRTFLAG", "T"}})});
  Type("Enter Enter Enter Home 'may-list' Enter Enter Esc");
  ORMENU(app());
  EXPECT_EQ(Files(".SL1"), std::vector<std::string>{"MAY-LIST.SL1"});
}

// Both costs are left at zero. No order file may exist afterwards, since the costs are checked
// before a name is asked for or a file made.
TEST_F(OrdersTest, ZeroCostForJustInTimeLeavesTheOrderMenu) {
  Shop({Item("100", "ACME", "2", "5", "3", {{"PRTFLAG", "T"}})});
  Type("Enter Enter Down Down Down Enter Enter Enter Enter 'X'");
  ORMENU(app());
  EXPECT_TRUE(Shown("Cannot Use This Formula If A Zero"));
  EXPECT_TRUE(Files(".SL1").empty());
}

// Ten a week is 520 a year. The root of 260 is about 16.12, ordered as 16 whole items, and 16 x 2
// gives 32.00. An item without a unit cost gets a line with zero instead of stopping the order.
TEST_F(OrdersTest, JustInTimeOrdersTheEconomicQuantityAndZeroForNoUnitCost) {
  Shop({Item("100", "ACME", "0", "0", "10", {{"UNITCOST", "2"}}),  // D = 520: root 260
        Item("200", "ACME", "0", "0", "10", {{"UNITCOST", "0"}})});
  Build(4, "T.SL1", "ACME", 10, 20);
  const std::vector<Line> lines = Lines("T.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("OQITEMS"), "16");
  EXPECT_EQ(lines[0].at("ORDERCOST"), "32.00");
  EXPECT_EQ(lines[1].at("OQITEMS"), "0");
}

// January has passed on the shop's day, so this year's sales count: 15 plus 10% is 16.5, or 17.
// May is still to come, so last year's 20 becomes 22. Had the second TOOLS record counted, January
// would give 22.5.
TEST_F(OrdersTest, MonthlyOrderUsesLastYearsMonthTimesTheDepartmentIncrease) {
  Shop({Item("100", "ACME", "0", "0", "0",
             {{"CLASS", "TOOLS"},
              {"JANACT", "15"},
              {"JANPRO", "1"},
              {"MAYLST", "20"},
              {"MAYPRO", "4"}}),
        Item("200", "ACME", "0", "0", "0",
             {{"CLASS", "PAINT"}, {"JANACT", "15"}, {"MAYLST", "20"}})});
  Department({{"TOOLS", "10"}, {"TOOLS", "50"}});  // the first record counts
  app().OM = 1;
  Build(3, "JAN.SL1");
  // January: this year's January sales, the demand ordered, JANPRO set.
  std::vector<Line> lines = Lines("JAN.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("OQITEMS"), "17");  // 16.5 rounds up
  EXPECT_EQ(lines[1].at("OQITEMS"), "15");  // no department record: no increase
  EXPECT_EQ(lines[0].at("ORMON"), "January");
  EXPECT_EQ(Cells("SL1INV.DBF", {"JANPRO"})[0].at("JANPRO"), "17");
  EXPECT_EQ(Cells("SL1INV.DBF", {"JANPRO"})[1].at("JANPRO"), "15");
  // May: last year's May, stock netted (T 0 < B 0 false; T = B, T < M),
  // MAYPRO left alone.
  app().OM = 5;
  Build(3, "MAY.SL1");
  lines = Lines("MAY.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("OQITEMS"), "44");  // |0 - 0 - 2 x 22|
  EXPECT_EQ(lines[0].at("ORMON"), "May");
  EXPECT_EQ(Cells("SL1INV.DBF", {"MAYPRO"})[0].at("MAYPRO"), "4");
}

// Item 100 is filled up to its base stock: 10 less 2 on hand less 3 on order is 5. For item 200
// the 8 on order already close the gap, so it gets 0 in spite of its ROQ of 6.
TEST_F(OrdersTest, ReorderPointsAndBlankOrders) {
  Shop({Item("100", "ACME", "2", "10", "0", {{"ONORDER", "3"}, {"ROP", "4"}}),
        Item("200", "ACME", "2", "10", "0",
             {{"ONORDER", "8"}, {"ROP", "4"}, {"ROQ", "6"}})});
  Build(5, "ROP.SL1");
  std::vector<Line> lines = Lines("ROP.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("OQITEMS"), "5");
  EXPECT_EQ(lines[1].at("OQITEMS"), "0");
  Build(6, "BLANK.SL1");
  lines = Lines("BLANK.SL1");
  ASSERT_EQ(lines.size(), 2u);
  // The two texts are joined, not added, so one comparison checks that both read 0.00.
  for (const Line& l : lines) EXPECT_EQ(l.at("ORDQTY") + l.at("ORDERCOST"), "0.000.00");
}

// 199998 items at 1.50 would cost 299997, too much for the cost field. The quantity is zeroed
// along with the cost, so the line never holds half of a result, and the next item is ordered as
// usual.
TEST_F(OrdersTest, TwoWeeksDoublesAndFiguresThatDoNotFitAreWrittenAsZeroAndListed) {
  Shop({Item("100", "ACME", "0", "0", "99999"),  // 2 x 99999 at 1.50 costs too much
        Item("200", "ACME", "0", "0", "2")});
  const std::vector<std::string> unfit = Build(2);
  EXPECT_EQ(unfit, std::vector<std::string>{"100"});
  EXPECT_TRUE(Shown("1 Item(s) Would Order More Than Their"));
  const std::vector<Line> lines = Lines("T.SL1");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].at("OQITEMS"), "0");
  EXPECT_EQ(lines[0].at("ORDERCOST"), "0.00");
  EXPECT_EQ(lines[1].at("OQITEMS"), "4");  // twice (A + B)
}

// Item 100 fails twice, once in its order line and once in its projection, but its code must come
// back a single time. JANPRO keeps its old 5 instead of being zeroed. Item 200 shows that the
// others are still stored: 1 x 10.99 rounds to 11.
TEST_F(OrdersTest, AProjectionThatDoesNotFitIsNotStoredAndItsItemListedOnce) {
  Shop({Item("100", "ACME", "0", "0", "0",
             {{"CLASS", "TOOLS"}, {"JANACT", "99999"}, {"JANPRO", "5"}, {"PKG", "7"}}),
        Item("200", "ACME", "0", "0", "0", {{"CLASS", "TOOLS"}, {"JANACT", "1"}})});
  Department({{"TOOLS", "999"}});  // 99999 x 10.99: 1098989 units
  app().OM = 1;
  EXPECT_EQ(Build(3), std::vector<std::string>{"100"});
  EXPECT_EQ(Cells("SL1INV.DBF", {"JANPRO"})[0].at("JANPRO"), "5");
  EXPECT_EQ(Cells("SL1INV.DBF", {"JANPRO"})[1].at("JANPRO"), "11");
}

// Names differing only in case are separate departments. The blank record and GONE disappear,
// PAINT is appended with 0, and the surviving records keep their place and their increase.
TEST_F(OrdersTest, DepartmentsMatchTheInventoryExactlyAndKeepTheirIncreases) {
  Shop({Item("100", "A", "0", "0", "0", {{"CLASS", "TOOLS"}}),
        Item("200", "A", "0", "0", "0", {{"CLASS", "tools"}}),
        Item("300", "A", "0", "0", "0", {{"CLASS", "PAINT"}}),
        Item("400", "A", "0", "0", "0")});
  Department({{"", "9"}, {"TOOLS", "5"}, {"tools", "7"}, {"GONE", "3"}});
  const std::vector<Line> want = {{{"CLASS", "TOOLS"}, {"INC", "5"}},
                                  {{"CLASS", "tools"}, {"INC", "7"}},
                                  {{"CLASS", "PAINT"}, {"INC", "0"}}};
  // The second run starts from the table the first one left, so it would show a department added
  // twice or an increase lost on a repeat.
  for (int run = 0; run < 2; ++run) {
    Type("Esc");
    P_INC(app());
    EXPECT_EQ(Cells("CLASS.DBF", {"CLASS", "INC"}), want) << run;
    EXPECT_EQ(Records("CLASS.DBF"), 3);
  }
  EXPECT_TRUE(Shown(" Only The PERCENT INCREASE Field Can Be Changed (% INC) "));
}

// The x is typed after moving off the percent column and must change nothing. At browse level the
// typed 9 is refused with a message, and the 25 saved before stays.
TEST_F(OrdersTest, IncreaseEditorChangesOnlyThePercentAndNotAtBrowseLevel) {
  Shop({Item("100", "A", "0", "0", "0", {{"CLASS", "TOOLS"}}),
        Item("200", "A", "0", "0", "0", {{"CLASS", "PAINT"}})});
  Department({{"TOOLS", "5"}, {"PAINT", "0"}});
  Type("'25' Enter Right Right 'x' F10");
  P_INC(app());
  EXPECT_EQ(Cells("CLASS.DBF", {"CLASS", "INC"}),
            (std::vector<Line>{{{"CLASS", "TOOLS"}, {"INC", "25"}},
                               {{"CLASS", "PAINT"}, {"INC", "0"}}}));
  app().XPRV = 1;
  Type("'9' Enter Esc Esc");
  P_INC(app());
  EXPECT_TRUE(Shown("Sorry - You Have Browse Priviledges Only"));
  EXPECT_EQ(Cells("CLASS.DBF", {"INC"})[0].at("INC"), "25");
}

// C.SL1 has the right extension but not the fields of an order, so it is left out. For the code
// DBF, only the table with order fields qualifies. Asterisks must match nothing, as they are not
// wildcards here, and neither must a blank code.
TEST_F(OrdersTest, OrderFilesAreTheLocationsExtensionTakenLiterallyWithOrderFields) {
  Shop({});
  const data::DataDir w = where();
  ASSERT_OK(data::MKDBF(w, data::Layout::kOrder, "A.SL1"));
  ASSERT_OK(data::MKDBF(w, data::Layout::kOrder, "b.sl1"));
  ASSERT_OK(data::MKDBF(w, data::Layout::kClass, "C.SL1"));
  ASSERT_OK(data::MKDBF(w, data::Layout::kOrder, "OLD.DBF"));
  const struct {
    const char* loc;
    std::vector<std::string> want;
  } kCases[] = {
      {"SL1", {"A.SL1", "b.sl1"}},
      {"sl1", {"A.SL1", "b.sl1"}},
      {"DBF", {"OLD.DBF"}},  // not RETLOC.DBF nor SL1INV.DBF
      {"D**", {}},
      {"*", {}},
      {"   ", {}},
  };
  for (const auto& c : kCases) {
    app().XLOC = c.loc;
    EXPECT_EQ(OrderFiles(app()), c.want) << c.loc;
  }
}

// After Delete is chosen, two picks remove both orders, one Enter dismisses the closing message
// and Esc leaves the menu. C.SL1 survives because a table without order fields is not offered.
TEST_F(OrdersTest, DeleteOldOrdersRemovesTheChosenUntilNoneIsLeft) {
  Shop({});
  ASSERT_OK(data::MKDBF(where(), data::Layout::kOrder, "A.SL1"));
  ASSERT_OK(data::MKDBF(where(), data::Layout::kOrder, "B.SL1"));
  ASSERT_OK(data::MKDBF(where(), data::Layout::kClass, "C.SL1"));
  Type("Down Down Enter Down Enter Enter Enter Esc");
  ORMENU(app());
  EXPECT_TRUE(Shown("DELETE OLD ORDERS"));
  EXPECT_TRUE(Shown("No Orders To Delete At This Time"));
  EXPECT_FALSE(Exists("A.SL1"));
  EXPECT_FALSE(Exists("B.SL1"));
  EXPECT_TRUE(Exists("C.SL1"));
}

// With nothing to delete, the box and the file list are skipped and only the message appears.
TEST_F(OrdersTest, DeleteWithNoOrdersSaysSo) {
  Shop({});
  Type("Down Down Enter Enter Esc");
  ORMENU(app());
  EXPECT_TRUE(Shown("No Orders To Delete At This Time"));
  EXPECT_FALSE(Shown("DELETE OLD ORDERS"));
}

}  // namespace
}  // namespace vantor::purchasing
