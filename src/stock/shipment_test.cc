/*
 * Drives SHIPMENT from start to end by queued keys: each test types a whole run first, calls the
 * procedure, then reads the stored records or the printed report. The fixture gives record 1 code
 * 100, record 2 code 123 and record 3 code 12, and the tests address records by these numbers. The
 * first two keys answer the audit trail and marking questions, and an Enter on an empty code ends
 * the run.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stock/stock.h"
#include "stock/stock_testing.h"

namespace vantor::stock {
namespace {

using testing::Rec;

class ShipmentTest : public testing::StockTest {
 protected:
  void SetUp() override {
    TwoShops({
        {{{"PLU", "100"},
          {"PROD", "HAMMER"},
          {"SIZE", "16OZ"},
          {"ONHAND", "3"},
          {"ONORDER", "10"},
          {"UNITCOST", "1.50"},
          {"PRTFLAG", "T"}}},
        {{{"PLU", "123"},
          {"PROD", "NAILS"},
          {"ONORDER", "10"},
          {"UNITCOST", "2"},
          {"ADJCOST", "2.20"},
          {"PRTFLAG", "T"}}},
        {{{"PLU", "12"},
          {"PROD", "BRUSH"},
          {"ONHAND", "1"},
          {"UNITCOST", "3"},
          {"ADJCOST", "3"},
          {"PRTFLAG", "T"}}},
    });
  }
};

// Twelve received against ten on order and three on hand; four against ten
// on order. The typed quantities land in the quantity field: the pushed
// Enter keys accept both costs ahead of them.
TEST_F(ShipmentTest, ReceivesAgainstStockOnHandAndOnOrder) {
  Type("'N' 'N' '100' Enter '12' Enter '123' Enter '4' Enter Enter");
  SHIPMENT(app());
  CloseTables();
  // Record 1 gets 3 + 12 = 15 on hand, and its order of 10 stops at 0, not -2. Record 2 keeps 10 -
  // 4 = 6 on order. Record 3 is not received and must stay as it was.
  const struct {
    int64_t rec;
    const char* field;
    const char* want;
  } kWant[] = {
      {1, "ONHAND", "15"},         {1, "ONORDER", "0"},        {1, "RECVD", "12"},
      {1, "LASTSHIP", "20260302"}, {1, "LASTUPD", "20260302"}, {1, "UNITCOST", "1.5"},
      {1, "ADJCOST", "1.5"},       {2, "ONHAND", "4"},         {2, "ONORDER", "6"},
      {2, "RECVD", "4"},           {2, "ADJCOST", "2.2"},      {3, "ONHAND", "1"},
      {3, "LASTSHIP", "        "}, {1, "PRTFLAG", "T"},        {3, "PRTFLAG", "T"},
  };
  for (const auto& w : kWant) EXPECT_EQ(Item(w.rec, w.field), w.want) << w.rec << w.field;
}

TEST_F(ShipmentTest, MarkingLeavesOnlyTheItemsReceivedMarked) {
  // All three items start with PRTFLAG "T", so the "F" of records 1 and 3 shows that marking also
  // clears old marks.
  Type("'N' 'Y' '123' Enter '1' Enter Enter");
  SHIPMENT(app());
  CloseTables();
  EXPECT_EQ(Item(1, "PRTFLAG"), "F");
  EXPECT_EQ(Item(2, "PRTFLAG"), "T");
  EXPECT_EQ(Item(3, "PRTFLAG"), "F");
}

// A quantity of 0 stores nothing, not even the costs typed; "12" is sought
// as twelve characters and never finds "123".
TEST_F(ShipmentTest, QuantityZeroStoresNothingEvenWithChangedCosts) {
  // Up twice goes from the quantity back to the first cost; the Enter after 8.88 then accepts the
  // quantity of 0.
  Type("'N' 'N' '100' Enter Up Up '9.99' Enter '8.88' Enter Enter Enter");
  SHIPMENT(app());
  CloseTables();
  EXPECT_EQ(Item(1, "UNITCOST"), "1.5");
  EXPECT_EQ(Item(1, "ADJCOST"), "0");
  EXPECT_EQ(Item(1, "ONHAND"), "3");
  EXPECT_EQ(Item(1, "LASTUPD"), "        ");
}

TEST_F(ShipmentTest, ExactCodeLookUp) {
  Type("'N' 'N' '1' Enter Space '12' Enter '5' Enter Enter");
  SHIPMENT(app());
  CloseTables();
  EXPECT_TRUE(Shown("Could Not Find 1"));
  EXPECT_EQ(Item(3, "ONHAND"), "6");
  EXPECT_EQ(Item(2, "ONHAND"), "0");
}

TEST_F(ShipmentTest, QuantityPushingOnHandPastItsFieldIsRefused) {
  Type("'N' 'N' '100' Enter '99999' Enter '100' Enter '99999' Enter Space Enter");
  SHIPMENT(app());
  CloseTables();
  // 3 + 99999 = 100002 does not fit ONHAND, and RECVD must stay at 0 with it.
  EXPECT_EQ(Item(1, "ONHAND"), "3");
  EXPECT_EQ(Item(1, "RECVD"), "0");
  EXPECT_TRUE(Shown("ONHAND Would Become 100002.00"));
}

TEST_F(ShipmentTest, AuditTrailMatchesTheGoldenFile) {
  PrintToFile();
  Type("'Y' 'N' '100' Enter '12' Enter '123' Enter Up '0' Enter '4' Enter Enter");
  SHIPMENT(app());
  EXPECT_EQ(Printed(), Golden("shipment_audit.txt"));
}

}  // namespace
}  // namespace vantor::stock
