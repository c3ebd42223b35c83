/*
 * Checks the item buffer against a single stored item: the slots match the table layout, the
 * copies in both directions keep their rules, and the derived totals come out right. SetUp leaves
 * record 1 current, which the buffer functions rely on. Tests that read the file back close the
 * tables first.
 */
#include "inventory/item/buffer.h"

#include <gtest/gtest.h>

#include "core/item_buffer.h"
#include "data/layouts.h"
#include "inventory/inventory_testing.h"
#include "inventory/item/item.h"

namespace vantor::inventory {
namespace {

using testing::InventoryTest;

class BufferTest : public InventoryTest {
 protected:
  // The figures are chosen to show each rule: level 2 has a price but no sales, YTDTOTAL is 99
  // where the levels add up to 5, and NOTES and WK5 hold values that a store must not disturb.
  void SetUp() override {
    // One item's fields, several to a line.
    // clang-format off
    Shop({{{{"PROD", "BREAD"}, {"PLU", "100"}, {"CLASS", "BAKERY"}, {"PKG", "6"},
             {"UNITCOST", "1.20"}, {"ADJCOST", "1.30"}, {"UNITPRICE", "2.49"},
             {"BKORDER", "7"}, {"YTD1", "3"}, {"PRICE1", "2.49"}, {"YTD2", "0"},
             {"PRICE2", "2.10"}, {"YTD3", "2"}, {"PRICE3", "2.00"}, {"YTDTOTAL", "99"},
             {"LASTUPD", "20260115"}, {"TX1", "T"}, {"SEPRO", "12"},
             {"NOTES", "fresh daily"}, {"WK5", "4"}}}});
    // clang-format on
    ASSERT_OK(UseInventoryInOrder(app()));
    ASSERT_OK(app().areas().Current().GoTo(1));
  }
};

TEST_F(BufferTest, EverySlotIsAnInventoryFieldOfItsType) {
  const auto& fields = data::LayoutFields(data::Layout::kInv);
  for (const core::BufferSlot& slot : core::ItemBufferSlots(app())) {
    SCOPED_TRACE(slot.field);
    auto f = std::find_if(fields.begin(), fields.end(),
                          [&](const table::Field& x) { return x.name == slot.field; });
    ASSERT_NE(f, fields.end());
    const bool text = std::holds_alternative<std::string*>(slot.var);
    EXPECT_EQ(text, f->type == value::Type::kChar);
    if (text) {
      // ClearBuffer takes the width from the variable's length, so a text of another size would
      // stay wrong after clearing.
      EXPECT_EQ(std::get<std::string*>(slot.var)->size(), static_cast<size_t>(f->width));
    }
  }
}

TEST_F(BufferTest, RetrieveThenClear) {
  ASSERT_OK(RetrieveBuffer(app()));
  // PROD is 30 wide: five letters and 25 blanks.
  EXPECT_EQ(app().XPROD, std::string("BREAD") + std::string(25, ' '));
  EXPECT_EQ(app().XPKG, 6);
  EXPECT_EQ(app().XSEPRO, 12);
  EXPECT_TRUE(app().XTX1);
  EXPECT_EQ(app().XLASTUPD, *value::Date::FromYmd(2026, 1, 15));
  EXPECT_EQ(app().XNOTES, "");  // notes are not buffered
  ClearBuffer(app());
  EXPECT_EQ(app().XPROD, std::string(30, ' '));
  EXPECT_TRUE(app().XPKG.IsZero());
  EXPECT_FALSE(app().XTX1);
  EXPECT_TRUE(app().XLASTUPD.IsBlank());
}

TEST_F(BufferTest, ReplaceWritesTheBufferByItsRules) {
  ASSERT_OK(RetrieveBuffer(app()));
  app().XPKG = 0;
  app().XADJCOST = 0;
  // BKORDER and YTDTOTAL are changed in the buffer only to show that the record keeps its 7 and
  // 99.
  app().XBKORDER = 1;
  app().XYTDTOTAL = 1;
  app().XPROD = value::PadRight("ROLLS", 30);
  ASSERT_OK(ReplaceBuffer(app()));
  CloseTables();
  EXPECT_EQ(Item(1, "PROD"), "ROLLS");
  EXPECT_EQ(Item(1, "PKG"), "1");
  // The zero XADJCOST was replaced by the unit cost, 1.20, which Item reads in its shortest form.
  EXPECT_EQ(Item(1, "ADJCOST"), "1.2");
  EXPECT_EQ(Item(1, "BKORDER"), "7");
  EXPECT_EQ(Item(1, "YTDTOTAL"), "99");
  EXPECT_EQ(Item(1, "NOTES"), "fresh daily");
  EXPECT_EQ(Item(1, "WK5"), "4");
}

TEST_F(BufferTest, FixYtdClearsUnsoldLevelsButTheFirst) {
  // With YTD1 at 0 too, levels 1 and 2 are both unsold, yet only PRICE2 may be cleared; level 3
  // sold 2 and keeps its price.
  ASSERT_OK(app().areas().Current().Put("YTD1", value::Value::Number(0)));
  ASSERT_OK(FixYtd(app()));
  CloseTables();
  EXPECT_EQ(Item(1, "PRICE1"), "2.49");
  EXPECT_EQ(Item(1, "PRICE2"), "0");
  EXPECT_EQ(Item(1, "PRICE3"), "2");
}

TEST_F(BufferTest, TotalsOfTheLevels) {
  auto t = StoreTotals(app());
  ASSERT_OK(t.status());
  EXPECT_EQ(t->total, 5);
  EXPECT_EQ(t->gross.ToString(), "11.47");  // 3 x 2.49 + 2 x 2.00
  // The buffer is filled after the store, so its totals are compared with those of the same
  // record.
  ASSERT_OK(RetrieveBuffer(app()));
  EXPECT_EQ(BufferTotals(app()).gross, t->gross);
  EXPECT_EQ(MonthlyActualSum(app()).value(), 0);
}

}  // namespace
}  // namespace vantor::inventory
