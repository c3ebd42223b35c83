/*
 * Checks the boxes cell by cell on the grid of a fresh fixture per test. Most restore tests fill
 * the screen with a pattern, copy the grid, draw, remove and compare each cell with the copy. The
 * handle's text is checked too, because UNBOX gets the region and colour from nothing else. The
 * remaining tests cover the frame colours, the closing effect and a handle that is too short.
 */
#include "ui/box.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

// A screen of distinct characters, so a restore that misses a cell shows.
void Pattern(core::App& app) {
  // Neighbouring cells differ in both character and attribute, so a region restored one row or
  // column off is noticed as well as one not restored.
  for (int r = 0; r < term::kRows; ++r) {
    for (int c = 0; c < term::kCols; ++c) {
      app.grid().Set(r, c,
                     {static_cast<uint8_t>('A' + (r + c) % 26),
                      static_cast<uint8_t>((r * 7 + c) % 256)});
    }
  }
}

TEST(BoxTest, HandleHoldsColourRegionAndCells) {
  UiFixture f;
  ASSERT_OK(f.app->SetColour("W/B,R/W"));
  Pattern(*f.app);
  // The copy must be taken before MAKEBOX draws, as it stands for what the handle should have
  // saved.
  const term::Grid before = f.app->grid();
  const std::string handle = MAKEBOX(*f.app, 2, 3, 5, 10, "N/W");
  EXPECT_EQ(handle.substr(0, 30), "W/B,R/W" + std::string(23, ' '));
  // Top stays 2, left is 3 - 1 = 2, bottom 5 + 2 = 7 and right 10 + 3 = 13. That makes 6 rows of
  // 12 cells at two bytes each, 144 bytes after the 38 leading characters.
  EXPECT_EQ(handle.substr(30, 8), " 2 2 713");
  EXPECT_EQ(handle.substr(38), before.Save(2, 2, 7, 13));
  EXPECT_EQ(handle.size(), 38u + 6 * 12 * 2);
}

TEST(BoxTest, RegionIsClippedAtTheScreenEdge) {
  UiFixture f;
  const std::string handle = MAKEBOX(*f.app, 20, 70, 23, 77, "N/W");
  // Bottom 23 + 2 and right 77 + 3 would leave the screen and are cut to 24 and 79. Rows 20 to 24
  // and columns 69 to 79 leave 5 by 11 cells.
  EXPECT_EQ(handle.substr(30, 8), "20692479");
  EXPECT_EQ(handle.size(), 38u + 5 * 11 * 2);
}

TEST(BoxTest, PanelFramesAndShadow) {
  UiFixture f;
  Pattern(*f.app);
  const term::Grid before = f.app->grid();
  const int top = 4, left = 10, bottom = 8, right = 30;
  MAKEBOX(*f.app, top, left, bottom, right, "N/W");
  const term::Grid& g = f.app->grid();
  // Both frames lie on background 7, which comes from the "/W" of the colour passed in.
  const uint8_t bright = term::Attr(15, 7), grey = term::Attr(8, 7);
  struct Case {
    int row, col;
    uint8_t ch, attr;
  };
  // The first eight rows are the outer frame, light at the top and left; the next six are the
  // inner frame with the two shades exchanged.
  const Case kCases[] = {
      {top, left - 1, 0xDA, bright},
      {top, right + 1, 0xBF, bright},
      {bottom + 1, left - 1, 0xC0, bright},
      {bottom + 1, right + 1, 0xD9, grey},
      {top, left + 5, 0xC4, bright},
      {bottom + 1, left + 5, 0xC4, grey},
      {top + 2, left - 1, 0xB3, bright},
      {top + 2, right + 1, 0xB3, grey},
      {top + 1, left + 1, 0xDA, grey},
      {top + 1, right - 1, 0xBF, grey},
      {bottom, left + 1, 0xC0, grey},
      {bottom, right - 1, 0xD9, bright},
      {bottom, left + 5, 0xC4, bright},
      {top + 2, right - 1, 0xB3, bright},
      {top + 2, left + 5, 0xDB, term::Attr(7, 0)},  // the panel inside
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.row << "," << c.col);
    EXPECT_EQ(g.at(c.row, c.col).ch, c.ch);
    EXPECT_EQ(g.at(c.row, c.col).attr, c.attr);
  }
  // Shadow: one row below and two columns right, characters kept.
  for (const auto& [row, col] :
       {std::pair{bottom + 2, left + 1}, std::pair{bottom + 2, right + 3},
        std::pair{top + 1, right + 2}, std::pair{top + 1, right + 3}}) {
    SCOPED_TRACE(::testing::Message() << "shadow " << row << "," << col);
    EXPECT_EQ(g.at(row, col).ch, before.at(row, col).ch);
    EXPECT_EQ(g.at(row, col).attr, 0x08);
  }
  // Just outside the shadow nothing changed.
  for (const auto& [row, col] :
       {std::pair{bottom + 2, left}, std::pair{top, right + 2},
        std::pair{bottom + 3, right + 3}, std::pair{top, right + 4}}) {
    SCOPED_TRACE(::testing::Message() << "outside " << row << "," << col);
    EXPECT_EQ(g.at(row, col), before.at(row, col));
  }
}

TEST(BoxTest, FrameBackgroundComesFromTheColourArgument) {
  UiFixture f;
  MAKEBOX(*f.app, 5, 5, 8, 20, f.app->C_POPCOL);  // background W
  // The outer frame stands one column left of the box, so left 5 puts its corner in column 4.
  EXPECT_EQ(f.app->grid().at(5, 4).attr, term::Attr(15, 7));
  MAKEBOX(*f.app, 12, 5, 15, 20, "W+");  // no background given: black
  EXPECT_EQ(f.app->grid().at(12, 4).attr, term::Attr(15, 0));
  // The outer frame's dark corner is one row and one column beyond the box: 15 + 1 and 20 + 1.
  EXPECT_EQ(f.app->grid().at(16, 21).attr, term::Attr(8, 0));
}

TEST(BoxTest, MakeboxLeavesColourAndUnboxRestoresIt) {
  UiFixture f;
  ASSERT_OK(f.app->SetColour("W/B,R/W"));
  const std::string handle = MAKEBOX(*f.app, 3, 3, 6, 20, "N/W");
  EXPECT_EQ(f.app->colour().text(), "W/B,R/W");
  // A different setting is made current first, so that the old one can only come back out of the
  // handle.
  ASSERT_OK(f.app->SetColour("N/W,W/N"));
  EXPECT_EQ(UNBOX(*f.app, handle), "");
  EXPECT_EQ(f.app->colour().text(), "W/B,R/W");
  EXPECT_EQ(f.app->colour().standard(), term::Attr(7, 1));
}

TEST(BoxTest, NestedBoxesRestoreInReverseOrder) {
  UiFixture f;
  Pattern(*f.app);
  const term::Grid original = f.app->grid();
  const std::string outer = MAKEBOX(*f.app, 2, 1, 12, 60, "N/W");
  const term::Grid with_outer = f.app->grid();
  // This box overlaps the first and also reaches past its right and bottom edges, so its handle
  // holds cells of the outer box as well as of the pattern.
  const std::string inner = MAKEBOX(*f.app, 6, 30, 20, 78, "N/W");
  UNBOX(*f.app, inner);
  EXPECT_EQ(f.app->grid().ToString(), with_outer.ToString());
  for (int r = 0; r < term::kRows; ++r)
    for (int c = 0; c < term::kCols; ++c)
      ASSERT_EQ(f.app->grid().at(r, c), with_outer.at(r, c));
  UNBOX(*f.app, outer);
  for (int r = 0; r < term::kRows; ++r)
    for (int c = 0; c < term::kCols; ++c)
      ASSERT_EQ(f.app->grid().at(r, c), original.at(r, c));
}

TEST(BoxTest, BoxAtTheLeftEdgeRestores) {
  UiFixture f;
  Pattern(*f.app);
  const term::Grid original = f.app->grid();
  const std::string handle = MAKEBOX(*f.app, 0, 0, 23, 79, "N/W");
  // The fields read 0, -1, 24 and 79. Column -1 is off the screen, so saving and restoring must
  // agree on how they treat it for the cells to come back in place.
  EXPECT_EQ(handle.substr(30, 8), " 0-12479");
  UNBOX(*f.app, handle);
  for (int r = 0; r < term::kRows; ++r)
    for (int c = 0; c < term::kCols; ++c)
      ASSERT_EQ(f.app->grid().at(r, c), original.at(r, c));
}

TEST(BoxTest, UnboxUsesTheClosingEffectWhenInstalled) {
  UiFixture f;
  std::optional<BoxHandle> seen;
  // With an effect installed UNBOX does not restore the grid itself; this one only records its
  // arguments.
  f.app->close_box_effect = [&](int top, int left, int bottom, int right,
                                std::string_view saved) {
    seen = BoxHandle{"", top, left, bottom, right, std::string(saved)};
  };
  const std::string handle = MAKEBOX(*f.app, 3, 4, 5, 6, "N/W");
  UNBOX(*f.app, handle);
  ASSERT_TRUE(seen.has_value());
  // The effect gets the saved region, not the box: left 4 - 1 = 3, bottom 5 + 2 = 7, right 6 + 3 =
  // 9.
  EXPECT_EQ(seen->top, 3);
  EXPECT_EQ(seen->left, 3);
  EXPECT_EQ(seen->bottom, 7);
  EXPECT_EQ(seen->right, 9);
  EXPECT_EQ(seen->saved, handle.substr(38));
}

TEST(BoxTest, ShortHandleDoesNothing) {
  UiFixture f;
  f.app->grid().Write(0, 0, "keep", 0x07);
  EXPECT_EQ(UNBOX(*f.app, "too short"), "");
  EXPECT_EQ(f.app->grid().RowText(0), "keep");
}

TEST(BoxTest, DrawlinesColoursEachSide) {
  UiFixture f;
  DRAWLINES(*f.app, 2, 2, 6, 12, "W+/B", "N+/B");
  const term::Grid& g = f.app->grid();
  EXPECT_EQ(g.at(2, 2).ch, 0xDA);
  // Bright white 15 on blue 1 gives 0x1F for the light sides; dark grey 8 on blue gives 0x18 for
  // the others.
  EXPECT_EQ(g.at(2, 2).attr, 0x1F);
  EXPECT_EQ(g.at(2, 12).attr, 0x1F);
  EXPECT_EQ(g.at(6, 2).attr, 0x1F);
  EXPECT_EQ(g.at(4, 2).attr, 0x1F);
  EXPECT_EQ(g.at(6, 12).ch, 0xD9);
  EXPECT_EQ(g.at(6, 12).attr, 0x18);
  EXPECT_EQ(g.at(6, 5).attr, 0x18);
  EXPECT_EQ(g.at(4, 12).attr, 0x18);
  EXPECT_EQ(g.at(4, 5).ch, ' ');  // inside untouched
}

}  // namespace
}  // namespace vantor::ui
