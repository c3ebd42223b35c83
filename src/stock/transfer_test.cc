/*
 * Runs TRANS on queued keys and checks ONHAND and LASTUPD in the inventories of both locations
 * afterwards. SL1 is the source and SL2 the usual destination; SL3 exists only to be refused.
 * Record numbers follow the order of the lists in SetUp, so code 300 is record 3 in SL1 but record
 * 2 in SL2.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/stock.h"
#include "stock/stock_testing.h"

namespace vantor::stock {
namespace {

using testing::Rec;

class TransferTest : public testing::StockTest {
 protected:
  // Code 100 differs between the shops only in the case of its name, 200 is missing from SL2, and
  // 300 has a different name there. Each serves one path through the checks.
  void SetUp() override {
    TwoShops({{{{"PLU", "100"}, {"PROD", "HAMMER"}, {"SIZE", "16OZ"}, {"ONHAND", "10"}}},
              {{{"PLU", "200"}, {"PROD", "SAW"}, {"ONHAND", "5"}}},
              {{{"PLU", "300"}, {"PROD", "DRILL"}, {"ONHAND", "5"}}}},
             {{{{"PLU", "100"}, {"PROD", "hammer"}, {"ONHAND", "1"}}},
              {{{"PLU", "300"}, {"PROD", "CORDLESS DRILL"}, {"ONHAND", "0"}}}});
    // SL3 has an inventory but no location record.
    MakeInventory("SL3", {{{{"PLU", "100"}, {"PROD", "HAMMER"}}}});
  }
  // One entry of the transfer box.
  static std::string Entry(const std::string& code, const std::string& qty,
                           const std::string& to) {
    // Each of the three fields is closed by its own Enter, and the blank at the end lets entries
    // be joined into one script.
    return "'" + code + "' Enter '" + qty + "' Enter '" + to + "' Enter ";
  }
};

// Refused transfers store nothing and say why (or simply ask again); the
// names compared in capitals do not warn.
TEST_F(TransferTest, RefusedTransfersStoreNothing) {
  // Space closes the message box of a refusal. The last three cases have an empty `shows` because
  // they bring the box back without a message.
  const struct {
    const char* what;
    std::string keys;
    const char* shows;
  } kCases[] = {
      {"too little stock", Entry("100", "20", "SL2") + "Space",
       "SL1 Only Has 10.00 Of This Item"},
      {"unknown code", Entry("7", "1", "SL2") + "Space", "7 Not Found In SL1"},
      {"not in the destination", Entry("200", "1", "SL2") + "Space",
       "200 Not Found In SL2"},
      {"no such location", Entry("100", "1", "SL9") + "Space", "Location SL9 Not Found"},
      {"inventory without a location record", Entry("100", "1", "SL3") + "Space",
       "Location SL3 Not Found"},
      {"names differ, answered no", Entry("300", "1", "SL2") + "Space 'N'",
       "The Name In SL2 Is CORDLESS DRILL"},
      {"the same location", Entry("100", "1", "SL1"), ""},
      {"quantity 0", Entry("100", "0", "SL2"), ""},
      {"a code too short", Entry("100", "1", "S"), ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    MakeApp();
    locations::MakeCurrent(app(), "SL1");
    Type("'N' " + c.keys + " Esc");
    TRANS(app());
    EXPECT_FALSE(app().areas().InUse());
    if (*c.shows != '\0') {
      EXPECT_TRUE(Shown(c.shows));
    }
    EXPECT_TRUE(Shown("Product Code (F3 For List)"));
    EXPECT_EQ(At("SL1", 1, "ONHAND"), "10");
    EXPECT_EQ(At("SL1", 3, "ONHAND"), "5");
    EXPECT_EQ(At("SL2", 1, "ONHAND"), "1");
    EXPECT_EQ(At("SL2", 2, "ONHAND"), "0");
    EXPECT_EQ(At("SL1", 1, "LASTUPD"), "        ");
  }
  EXPECT_FALSE(Shown("WARNING - The Product Names Do Not Match"));
}

TEST_F(TransferTest, MovesStockBothWaysWithItsAuditTrail) {
  PrintToFile();
  // The first entry gives 10 - 4 = 6 and 1 + 4 = 5; the second, of -2, gives 6 + 2 = 8 and 5 - 2 =
  // 3.
  Type("'Y' " + Entry("100", "4", "SL2") + Entry("100", "-2", "SL2") + "Esc");
  TRANS(app());
  EXPECT_EQ(At("SL1", 1, "ONHAND"), "8");
  EXPECT_EQ(At("SL2", 1, "ONHAND"), "3");
  EXPECT_EQ(At("SL1", 1, "LASTUPD"), "20260302");
  EXPECT_EQ(At("SL2", 1, "LASTUPD"), "20260302");
  // A transfer stores only ONHAND and LASTUPD, so the destination keeps its own spelling of the
  // name.
  EXPECT_EQ(At("SL2", 1, "PROD"), "hammer");
  const std::string rule(77, '-');
  EXPECT_EQ(
      Printed(),
      "\n\nAUDIT TRAIL OF STOCK TRANSFERS MADE ON MARCH  2, 2026\n" + rule +
          "\nCODE         PRODUCT                                     QTY    FROM   "
          "TO\n" +
          rule +
          "\n100          HAMMER                          16OZ       4.00    SL1    "
          "SL2"
          "\n100          HAMMER                          16OZ      -2.00    SL1    "
          "SL2");
}

TEST_F(TransferTest, NamesThatDifferAreConfirmedFirst) {
  // Space closes the warning and 'Y' answers the question after it; then 5 - 2 = 3 and 0 + 2 = 2.
  Type("'N' " + Entry("300", "2", "SL2") + "Space 'Y' Esc");
  TRANS(app());
  EXPECT_TRUE(Shown("WARNING - The Product Names Do Not Match In Both Files"));
  EXPECT_EQ(At("SL1", 3, "ONHAND"), "3");
  EXPECT_EQ(At("SL2", 2, "ONHAND"), "2");
}

}  // namespace
}  // namespace vantor::stock
