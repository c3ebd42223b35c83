#include <gtest/gtest.h>

#include <string>

#include "stock/posting/sales_posting.h"
#include "stock/stock_testing.h"

namespace vantor::stock {
namespace {

// The shop's day is Monday 2 March 2026: week 9 of the year (WK10, MARACT).
class KeyboardSalesTest : public testing::StockTest {
 protected:
  void SetUp() override {
    TwoShops({
        {{{"PLU", "100"},
          {"PROD", "HAMMER"},
          {"SIZE", "16OZ"},
          {"ONHAND", "3"},
          {"UNITPRICE", "5"},
          {"PRICE1", "5"},
          {"YTD1", "4"},
          {"YTDTOTAL", "4"}}},
        {{{"PLU", "200"},
          {"PROD", "NAILS"},
          {"ONHAND", "1"},
          {"UNITPRICE", "9"},
          {"PRICE1", "1"},
          {"PRICE2", "2"},
          {"PRICE3", "3"},
          {"PRICE4", "4"},
          {"PRICE5", "5"},
          {"PRICE6", "6"},
          {"PRICE7", "7"},
          {"YTD7", "1"},
          {"YTDTOTAL", "1"}}},
    });
  }
};

// The hammer sells twice at its price: the price is copied into the free
// third level (the keyboard does not clear it) and counted at level 1; at
// 6.00 it takes level 2. The nails' levels are full: 9.00 changes no price
// and no count, but on hand and the week and month go on.
TEST_F(KeyboardSalesTest, BooksSalesAtPriceLevelsWeekAndMonth) {
  Type(
      "'N' Enter Enter '100' Enter '2' Enter '100' Enter Up '6' Enter '1' Enter "
      "'200' Enter '3' Enter Enter Enter");
  KBDREAD(app());
  CloseTables();
  const struct {
    int64_t rec;
    const char* field;
    const char* want;
  } kWant[] = {
      {1, "PRICE1", "5"},   {1, "YTD1", "6"},      {1, "PRICE2", "6"},
      {1, "YTD2", "1"},     {1, "PRICE3", "5"},    {1, "YTD3", "0"},
      {1, "YTDTOTAL", "7"}, {1, "YTDGROSS", "36"}, {1, "ONHAND", "0"},
      {1, "WK10", "3"},     {1, "MARACT", "3"},    {1, "LASTUPD", "20260302"},
      {2, "PRICE7", "7"},   {2, "YTD7", "1"},      {2, "YTDTOTAL", "1"},
      {2, "ONHAND", "-2"},  {2, "WK10", "3"},      {2, "MARACT", "3"},
  };
  for (const auto& w : kWant) EXPECT_EQ(Item(w.rec, w.field), w.want) << w.rec << w.field;
  EXPECT_TRUE(Shown("THIS ITEM NOW HAS AN ON HAND"));
}

// 28 December 2025 is before the year's first Monday (29 December): the
// sale is booked in week 0, January, under that Monday.
TEST_F(KeyboardSalesTest, DateBeforeTheFirstWeekIsPostedInWeekZero) {
  Type("'N' Ctrl+Y '25.12.28' Enter Enter '100' Enter '1' Enter Enter");
  KBDREAD(app());
  CloseTables();
  EXPECT_TRUE(Shown("Cannot Post Sales Before"));
  EXPECT_EQ(Item(1, "WK1"), "1");
  EXPECT_EQ(Item(1, "JANACT"), "1");
  EXPECT_EQ(Item(1, "LASTUPD"), "20251229");
}

TEST_F(KeyboardSalesTest, AuditTrailMatchesTheGoldenFile) {
  PrintToFile();
  Type("'Y' Enter Enter '100' Enter '2' Enter '200' Enter '3' Enter Enter Enter");
  KBDREAD(app());
  EXPECT_EQ(Printed(), Golden("sales_entry_audit.txt"));
}

}  // namespace
}  // namespace vantor::stock
