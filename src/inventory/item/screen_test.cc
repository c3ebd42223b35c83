/*
 * Checks the item screen by reading characters and attributes back from fixed cells of the grid.
 * The frame, labels and colours are drawn through BSHOP with the DISPLAY action, once Open has set
 * up the inventory. The deletion mark and the notes are also redrawn by calling their functions
 * directly, to show that new output replaces what the panel or status line held before.
 */
#include "inventory/item/screen.h"

#include <gtest/gtest.h>

#include <string>

#include "inventory/item/item.h"
#include "inventory/item/item_testing.h"

namespace vantor::inventory {
namespace {

using testing::ItemTest;

class ItemScreenTest : public ItemTest {
 protected:
  void Display() {
    app().ACTIONFL = "DISPLAY";
    BSHOP(app());
  }
};

TEST_F(ItemScreenTest, DisplayDrawsTheFrameAndTheLabels) {
  Open();
  Display();
  struct Case {
    int row, col;
    std::string_view text;
  };
  // Expected texts are single-byte characters, so their size is the number of cells compared. The
  // client name keeps its padding when centred: 16 characters start at (80 - 16) / 2 = 32. The
  // last case expects blanks where a deleted record would show its mark.
  const Case kCases[] = {
      {1, 0, "\xD5\xCD\xCD"},  // ╒══
      {1, 78, "\xCD\xB8"},     // ═╕
      {1, 6, "SL1"},
      {1, 32, "     VANTOR     "},
      {1, 68, "26.03.02"},
      {2, 0, "\xB3"},
      {22, 79, "\xB3"},
      {4, 3, "Item:"},
      {4, 38, " Code:             Dept.:"},
      {5, 3, "\xC4"},
      {5, 27, "\xC2"},
      {5, 54, "\xC2"},
      {5, 76, "\xC4"},
      {6, 27, "\xB3"},
      {15, 54, "\xB3"},
      {11, 3, "Taxable...: T1-   T2-"},
      {14, 3, "Suppl Name:"},
      {6, 30, "On Hand.....:"},
      {14, 30, "Qty. Recvd..:"},
      {6, 57, " # Sold      Price"},
      {7, 67, "@"},
      {13, 67, "@"},
      {14, 58, " Total  YTD Gross"},
      {16, 27, "\xC1"},
      {16, 37, " TEXT "},
      {16, 54, "\xC1"},
      {23, 1, "\xDC"},
      {23, 78, "\xDC"},
      {0, 32, "               "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.col));
    EXPECT_EQ(At(c.row, c.col, static_cast<int>(c.text.size())), c.text);
  }
  EXPECT_EQ(At(23, 0, 1), " ");
  EXPECT_EQ(At(23, 79, 1), " ");
}

TEST_F(ItemScreenTest, LabelsInC1AndFramePartsInC2OnBothDisplays) {
  struct Case {
    bool colour;
    uint8_t label, frame;
  };
  // In each pair the frame's attribute is the label's with its two hex digits swapped, so the
  // frame shows in reverse on both displays.
  const Case kCases[] = {{true, 0x17, 0x71}, {false, 0x07, 0x70}};
  Open();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.colour ? "colour" : "monochrome");
    app().CM = c.colour;
    Display();
    EXPECT_EQ(grid().at(4, 3).attr, c.label);    // Item:
    EXPECT_EQ(grid().at(14, 30).attr, c.label);  // Qty. Recvd..:
    EXPECT_EQ(grid().at(1, 0).attr, c.frame);    // ╒
    EXPECT_EQ(grid().at(1, 6).attr, c.frame);    // the location
    EXPECT_EQ(grid().at(16, 54).attr, c.frame);  // ┴
    EXPECT_EQ(grid().at(10, 27).attr, c.frame);  // a panel divider
    EXPECT_EQ(grid().at(12, 10).attr, c.label);  // blank inside: cleared in C1
  }
}

TEST_F(ItemScreenTest, StatusLineShowsTheDeletionMark) {
  Open({{{{"PROD", "GONE"}}, true}, {{{"PROD", "KEPT"}}}});
  app().CM = true;
  Display();
  EXPECT_EQ(At(0, 32, 15), "-TO BE DELETED-");
  EXPECT_EQ(grid().at(0, 32).attr, 0x71);
  // Moving to the kept record draws nothing by itself; the old mark stays on row 0 until
  // ShowDeletedStatus overwrites it.
  ASSERT_OK(app().areas().Current().GoTo(2));
  ShowDeletedStatus(app());
  EXPECT_EQ(At(0, 32, 15), std::string(15, ' '));
  EXPECT_EQ(grid().at(0, 32).attr, 0x17);
}

TEST_F(ItemScreenTest, NotesShowSixLinesCutAtTheWidth) {
  Open();
  app().CM = true;
  std::string notes;
  for (int n = 1; n <= 7; ++n) notes += "line " + std::to_string(n) + "\r\n";
  notes += std::string(80, 'x');
  ShowNotes(app(), notes);
  EXPECT_EQ(At(17, 2, 6), "line 1");
  EXPECT_EQ(At(22, 2, 6), "line 6");
  ShowNotes(app(), std::string(80, 'x'));
  EXPECT_EQ(At(17, 2, 76), std::string(76, 'x'));
  EXPECT_EQ(At(17, 78, 1), " ");
  EXPECT_EQ(At(18, 2, 4), "xxxx");  // the rest of the word wraps
  EXPECT_EQ(At(19, 2, 1), " ");     // the old lines are gone
}

}  // namespace
}  // namespace vantor::inventory
