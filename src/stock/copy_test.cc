/*
 * Runs ICOPY from typed keys, copying marked items from SL1 to SL2, and checks the messages, the
 * records of both shops, the active location and the removal of the work files. The fixture gives
 * the two shops one code in common, so the default data leads through the duplicate message; tests
 * that need another case replace a shop with MakeInventory first. Tables are closed before fields
 * are read back by record number.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/workarea/index_tool.h"
#include "stock/stock.h"
#include "stock/stock_testing.h"

namespace vantor::stock {
namespace {

using testing::Rec;

class CopyTest : public testing::StockTest {
 protected:
  // Of the three items in SL1, 100 and 200 are marked and 300 is not. SL2 already has a 100 under
  // another name, so only 200 can be copied.
  void SetUp() override {
    TwoShops(
        {Item("100", "HAMMER", "T"), Item("200", "SAW", "T"), Item("300", "DRILL", "F")},
        {Item("100", "OLD HAMMER", "F")});
  }
  // The figures start at nonzero values so that a reset shows. UNITPRICE, UNITCOST and JANPRO are
  // there for the opposite reason: a copy must keep them even when the rest is cleared.
  static Rec Item(const std::string& code, const std::string& name,
                  const std::string& mark) {
    return {{{"PLU", code},
             {"PROD", name},
             {"PRTFLAG", mark},
             {"ONHAND", "7"},
             {"UNITPRICE", "9.95"},
             {"PRICE1", "9.95"},
             {"YTD1", "3"},
             {"MARACT", "3"},
             {"WK10", "3"},
             {"LASTUPD", "20260201"},
             {"UNITCOST", "5"},
             {"JANPRO", "4"}}};
  }
  bool IndexAgrees(const std::string& table, const std::string& index) {
    std::string report;
    return workarea::CheckIndexFile(Path(table), Path(index), &report).ok();
  }
  bool WorkFilesGone() {
    return !Exists("RCOPY.DBF") && !Exists("RCOPY.DBT") && !Exists("RCOPY.NTX");
  }
};

// SL1 is replaced by one unmarked item. The run must end before the location changes, so SL1 stays
// active and SL2 keeps its single record.
TEST_F(CopyTest, NothingMarkedCopiesNothing) {
  MakeInventory("SL1", {Item("100", "HAMMER", "F")});
  Type("'N' 'SL2' Enter 'N' Space");
  ICOPY(app());
  EXPECT_TRUE(Shown("No Items Were Marked"));
  EXPECT_EQ(Records("SL2INV.DBF"), 1);
  EXPECT_EQ(app().XLOC, "SL1");
  EXPECT_TRUE(WorkFilesGone());
}

// The marked item the destination already has is left out; the other is
// copied with its figures reset, and the destination becomes current with
// indexes that hold it.
TEST_F(CopyTest, AnItemAlreadyInTheDestinationIsSkipped) {
  Type("'N' 'SL2' Enter 'N' Space Space Space");
  ICOPY(app());
  EXPECT_TRUE(Shown("Item Code 100 Already Exists In SL2"));
  EXPECT_TRUE(Shown("1 Item(s) Copied From SL1 to SL2"));
  EXPECT_TRUE(Shown("Were Re-Set To Zero"));
  EXPECT_TRUE(Shown("SL2 Will Now Be The Active Location"));
  EXPECT_EQ(app().XLOC, "SL2");
  EXPECT_EQ(app().LISTFL, "SL2INV");
  EXPECT_EQ(app().ALPHAINDX, "SL2ALPHA");
  CloseTables();
  ASSERT_EQ(Records("SL2INV.DBF"), 2);
  const struct {
    const char* field;
    const char* want;
  } kWant[] = {{"PLU", "200"},    {"PROD", "SAW"},         {"ONHAND", "0"},
               {"YTD1", "0"},     {"PRICE1", "0"},         {"MARACT", "0"},
               {"WK10", "0"},     {"LASTUPD", "        "}, {"UNITPRICE", "9.95"},
               {"UNITCOST", "5"}, {"JANPRO", "4"},         {"PRTFLAG", "T"}};
  // Copies are appended, so the new item is record 2 and the old hammer is still record 1. PRTFLAG
  // is not among the cleared fields and arrives as T.
  for (const auto& w : kWant) EXPECT_EQ(At("SL2", 2, w.field), w.want) << w.field;
  EXPECT_EQ(At("SL2", 1, "PROD"), "OLD HAMMER");
  // All three indexes must match the table that now holds two records, which shows that they were
  // rebuilt after the append.
  for (const char* index : {"SL2ALPHA.NTX", "SL2NAME.NTX", "SL2CODE.NTX"})
    EXPECT_TRUE(IndexAgrees("SL2INV.DBF", index)) << index;
  EXPECT_EQ(Records("SL1INV.DBF"), 3);
  EXPECT_TRUE(WorkFilesGone());
}

// Escape answers the message about item 100. Item 200 had no conflict, but it is not copied
// either.
TEST_F(CopyTest, EscapeAtAnItemAlreadyThereCopiesNothing) {
  Type("'N' 'SL2' Enter 'N' Esc Space");
  ICOPY(app());
  EXPECT_TRUE(Shown("No Items Were Copied To SL2INV"));
  EXPECT_EQ(Records("SL2INV.DBF"), 1);
  EXPECT_EQ(app().XLOC, "SL1");
  EXPECT_TRUE(WorkFilesGone());
}

// SL2 starts empty, so no duplicate message uses up a key. SL1 stores 200 ahead of 100, and the
// list must still come out as 100, then 200.
TEST_F(CopyTest, FiguresCopiedWithTheListInCodeOrder) {
  MakeInventory("SL2");
  MakeInventory("SL1", {Item("200", "SAW", "T"), Item("100", "HAMMER", "T")});
  PrintToFile();
  Type("'Y' 'SL2' Enter 'Y' Space Space");
  ICOPY(app());
  EXPECT_TRUE(Shown("Were Also Copied To SL2"));
  const std::string rule(78, '-');
  EXPECT_EQ(Printed(),
            "\n\nITEMS COPIED FROM SL1 TO SL2 ON MARCH  2, 2026\n"
            "SALES AND INVENTORY FIGURES WERE TRANSFERED\n" +
                rule + "\nCODE         PRODUCT\n" + rule +
                "\n100          HAMMER                                " +
                "\n200          SAW                                   ");
  CloseTables();
  EXPECT_EQ(At("SL2", 1, "PLU"), "100");
  EXPECT_EQ(At("SL2", 1, "ONHAND"), "7");
  EXPECT_EQ(At("SL2", 2, "WK10"), "3");
}

// Level 2 is the highest one refused. No keys are typed, because the refusal comes before the
// first question.
TEST_F(CopyTest, OnlyLevelThree) {
  app().XPRV = 2;
  ICOPY(app());
  EXPECT_TRUE(Shown("Priviledges To Do That"));
}

}  // namespace
}  // namespace vantor::stock
