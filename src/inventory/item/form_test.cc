/*
 * Runs the item form through BSHOP's "GET" and through PaintBuffer, then checks the cursor's path,
 * the buffer, the key bindings and the painted cells. The fixture first loads record 1, BUNS, into
 * the buffer. Keys must be queued with Type before Get, because the form reads them while Get is
 * running. The expected positions are written out here apart from ItemForm, so a field moved or
 * reordered there has to be changed here too.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/app_testing.h"
#include "inventory/item/item.h"
#include "inventory/item/item_testing.h"
#include "inventory/item/screen.h"
#include "platform/term/key.h"
#include "platform/value/text.h"

namespace vantor::inventory {
namespace {

namespace key = term::key;
using testing::ItemTest;
using Pos = std::pair<int, int>;

// Where the cursor enters each field, in the order it visits them.
std::vector<Pos> FieldPositions(bool adding) {
  // The 22 fields that ItemForm adds ahead of the price levels, in the order they are added and
  // not by screen row: (15, 3) comes before (6, 44).
  std::vector<Pos> p = {{4, 8},   {4, 44},  {4, 63},  {6, 15},  {7, 17},  {8, 14},
                        {9, 14},  {10, 14}, {11, 18}, {11, 24}, {12, 15}, {13, 15},
                        {15, 3},  {6, 44},  {7, 44},  {8, 47},  {9, 47},  {10, 47},
                        {11, 44}, {12, 44}, {13, 44}, {14, 44}};
  // Seven levels with the sold figure before the price on each row add 14 positions, which makes
  // 36.
  for (int row = 7; row <= 13; ++row) {
    p.push_back({row, 56});
    p.push_back({row, 68});
  }
  // The two totals exist only when editing and bring the count to 38.
  if (!adding) {
    p.push_back({15, 55});
    p.push_back({15, 65});
  }
  return p;
}

// Each key is followed by a blank, so a further key script can be appended directly.
std::string Repeat(std::string_view k, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) s += std::string(k) + " ";
  return s;
}

class ItemFormTest : public ItemTest {
 protected:
  void SetUp() override {
    Open();
    app().ACTIONFL = "RETRIEVE";
    BSHOP(app());
  }
  void Get() {
    app().ACTIONFL = "GET";
    BSHOP(app());
  }
  // The cursor at each key wait from wait `from` on.
  std::vector<Pos> CursorsFrom(size_t from) {
    std::vector<Pos> out;
    for (size_t i = from; i < screen().waits.size(); ++i) {
      out.push_back({screen().waits[i].cursor_row(), screen().waits[i].cursor_col()});
    }
    return out;
  }
};

TEST_F(ItemFormTest, FieldsInTheirOrderTotalsOnlyWhenNotAdding) {
  for (bool adding : {false, true}) {
    SCOPED_TRACE(adding ? "adding" : "editing");
    app().ADDING = adding;
    const std::vector<Pos> want = FieldPositions(adding);
    // Waits from the first round are still in the list during the second, so the comparison starts
    // here.
    const size_t from = screen().waits.size();
    // One Enter per field carries the cursor through the whole form, so a moved or missing field
    // makes the lists differ.
    Type(Repeat("Enter", want.size()));
    Get();
    EXPECT_EQ(CursorsFrom(from), want);
  }
}

TEST_F(ItemFormTest, PriceOutsideItsRangeIsRefusedAndZeroAccepted) {
  // Seven Enters pass XPROD to XADJCOST and stop in XUNITPRICE, the eighth field.
  Type(Repeat("Enter", 7) + "'-5' Enter '0' Enter F10");
  Get();
  const term::Grid* refused = WaitShowing("Range: 0.00 - 9999.99");
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->cursor_row(), 10);  // still in the price
  EXPECT_TRUE(app().XUNITPRICE.IsZero());
  const term::Grid& last = screen().screens.back();  // at F10: the next field
  EXPECT_EQ(Pos(last.cursor_row(), last.cursor_col()), Pos(11, 18));
}

TEST_F(ItemFormTest, F10EndsTheFormInCapitalsAndTheKeysComeBack) {
  // The form binds F10 for itself while it reads, so this handler must not be counted, and F10
  // must still be bound afterwards.
  int earlier_f10 = 0;
  app().keyboard().Bind(key::kF10,
                        [&](std::string_view, int, std::string_view) { ++earlier_f10; });
  Type("'bread' F10 Enter");
  Get();
  EXPECT_EQ(app().XPROD, value::PadRight("BREAD", 30));
  EXPECT_EQ(screen().pending(), 1u);  // the form ended at F10
  EXPECT_EQ(earlier_f10, 0);
  EXPECT_TRUE(app().keyboard().Binding(key::kF10));
  EXPECT_TRUE(app().keyboard().Binding(key::kF3));
  EXPECT_FALSE(app().keyboard().Binding(key::kF4));
}

TEST_F(ItemFormTest, WhatIsTypedIntoTheTotalsIsDropped) {
  app().XYTDTOTAL = 7;
  app().XYTDGROSS = 20;
  // The 36 Enters pass the fixed fields and price levels, so 5 and 9 are typed into the two
  // totals. ReadItemForm puts back the values it saved before reading, here 7 and 20.
  Type(Repeat("Enter", 36) + "'5' Enter '9' Enter");
  Get();
  EXPECT_EQ(app().XYTDTOTAL, 7);
  EXPECT_EQ(app().XYTDGROSS, 20);
}

TEST_F(ItemFormTest, DepartmentListFillsTheFieldAndKeepsColoursAndOrder) {
  // Remembered by path and not by number, because the list may reopen the indexes in another
  // sequence.
  const std::string order = app().areas().Current().IndexPath(1);
  Type("F3 Enter F10");
  Get();
  EXPECT_EQ(app().XCLASS, value::PadRight("BAKERY", 13));
  const term::Grid& at_f10 = screen().screens.back();
  EXPECT_EQ(core::testing::Cells(at_f10, 4, 63, 6), "BAKERY");
  EXPECT_EQ(at_f10.at(4, 63).attr, 0x1F);  // a field of the form, not C1
  workarea::Area& area = app().areas().Current();
  EXPECT_EQ(area.IndexPath(area.order()), order);
  EXPECT_EQ(area.RecNo(), 1);
}

TEST_F(ItemFormTest, HelpKeyGetsTheRunningScreen) {
  struct Case {
    bool adding;
    std::string_view procedure;
  };
  const Case kCases[] = {{true, "ADDREC"}, {false, "EDREC"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.procedure);
    std::string got;
    app().keyboard().Bind(key::kF1, [&](std::string_view p, int, std::string_view v) {
      got = std::string(p) + " " + std::string(v);
    });
    app().ADDING = c.adding;
    // The Enter moves from XPROD to XPLU, so F1 must report XPLU; the procedure name depends on
    // ADDING alone.
    Type("Enter F1 Esc");
    Get();
    EXPECT_EQ(got, std::string(c.procedure) + " XPLU");
  }
}

TEST_F(ItemFormTest, PaintShowsTheBufferAndTheNotes) {
  // Bound beforehand so that finding F4 unbound at the end shows that PaintBuffer did it.
  app().keyboard().Bind(key::kF4, [](std::string_view, int, std::string_view) {});
  PaintBuffer(app());
  EXPECT_EQ(At(4, 8, 4), "BUNS");
  EXPECT_EQ(At(10, 14, 7), "   2.49");
  EXPECT_EQ(grid().at(10, 14).attr, 0x1F);
  EXPECT_EQ(At(17, 2, 11), "fresh daily");
  EXPECT_EQ(At(15, 55, 9), "     0.00");
  EXPECT_TRUE(app().keyboard().Binding(key::kF3));
  EXPECT_FALSE(app().keyboard().Binding(key::kF4));
  // No key wait was recorded, so the form was painted without being read.
  EXPECT_TRUE(screen().waits.empty());
}

}  // namespace
}  // namespace vantor::inventory
