#include "platform/term/grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace vantor::term {
namespace {

// Row r of a grid as characters only, all 80 columns.
std::string Chars(const Grid& g, int r) {
  std::string s;
  for (int c = 0; c < kCols; ++c) s += static_cast<char>(g.at(r, c).ch);
  return s;
}

// A grid whose row r is filled with the letter 'A' + r in attribute r.
Grid Lettered() {
  Grid g;
  for (int r = 0; r < kRows; ++r) {
    g.Fill(r, 0, r, kCols - 1, static_cast<uint8_t>('A' + r), static_cast<uint8_t>(r));
  }
  return g;
}

TEST(GridTest, StartsBlankInAttribute7) {
  Grid g;
  EXPECT_EQ(g.at(0, 0), (Cell{' ', 0x07}));
  EXPECT_EQ(g.at(24, 79), (Cell{' ', 0x07}));
  EXPECT_EQ(g.ToString(), std::string(24, '\n'));
}

TEST(GridTest, WriteIsClipped) {
  struct Case {
    int row, col;
    std::string_view want;  // the row's text, for rows on the screen
    int cells;              // cells written
  };
  const Case kCases[] = {
      {0, 0, "Hello", 5},
      {3, 77,
       "                                                                             Hel",
       3},
      {24, -2, "llo", 3},
      {0, 80, "", 0},
      {-1, 0, "", 0},
      {25, 0, "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.col);
    Grid g;
    g.Write(c.row, c.col, "Hello", 0x1F);
    EXPECT_EQ(g.RowText(c.row), c.want);
    int cells = 0;
    for (int r = 0; r < kRows; ++r) {
      for (int col = 0; col < kCols; ++col) cells += g.at(r, col).attr == 0x1F;
    }
    EXPECT_EQ(cells, c.cells);  // nothing wrapped onto another row
  }
}

TEST(GridTest, WriteWrappedGoesOnToTheNextRowAndStopsAtTheEnd) {
  Grid g;
  g.WriteWrapped(0, 78, "abcd", 0x70);
  EXPECT_EQ(g.at(0, 78), (Cell{'a', 0x70}));
  EXPECT_EQ(g.at(0, 79), (Cell{'b', 0x70}));
  EXPECT_EQ(g.at(1, 0), (Cell{'c', 0x70}));
  EXPECT_EQ(g.at(1, 1), (Cell{'d', 0x70}));

  g.WriteWrapped(24, 78, "wxyz", 0x07);  // only w and x fit
  EXPECT_EQ(g.RowText(24).substr(78), "wx");
  EXPECT_EQ(g.RowText(0).substr(0, 2), "  ");  // nothing wrapped round

  Grid h;
  h.WriteWrapped(0, 82, "q", 0x07);  // past column 79 counts on into row 1
  EXPECT_EQ(h.at(1, 2).ch, 'q');
  h.WriteWrapped(0, -1, "rs", 0x07);  // before the first cell: cut
  EXPECT_EQ(h.at(0, 0).ch, 's');
}

TEST(GridTest, FillAndSetAttrAreClipped) {
  Grid g;
  g.Write(2, 0, "keep", 0x07);
  g.SetAttr(-5, -5, 2, 1, 0x08);
  EXPECT_EQ(g.at(2, 0), (Cell{'k', 0x08}));
  EXPECT_EQ(g.at(2, 1), (Cell{'e', 0x08}));
  EXPECT_EQ(g.at(2, 2), (Cell{'e', 0x07}));
  EXPECT_EQ(g.at(3, 0).attr, 0x07);

  g.Fill(23, 78, 40, 200, 177, 0x01);
  EXPECT_EQ(g.at(24, 79), (Cell{177, 0x01}));
  EXPECT_EQ(g.at(23, 78), (Cell{177, 0x01}));
  EXPECT_EQ(g.at(22, 78).ch, ' ');
  EXPECT_EQ(g.at(23, 77).ch, ' ');

  const Grid before = g;
  g.Fill(5, 10, 4, 20, 'x', 0x07);  // top below bottom: nothing
  g.SetAttr(5, 10, 6, 9, 0x70);     // left past right: nothing
  EXPECT_EQ(g.ToString(), before.ToString());
  EXPECT_EQ(g.at(5, 10).attr, 0x07);
}

TEST(GridTest, ScrollMovesOnlyTheRectangle) {
  struct Case {
    int n;
    std::string_view want;  // first letter of rows 7..11 in columns 10..20
  };
  // The rectangle is rows 7..11; outside it letters stay where they were.
  const Case kCases[] = {
      {1, "IJKL "}, {2, "JKL  "},  {-1, " HIJK"}, {-2, "  HIJ"},      {5, "     "},
      {9, "     "}, {-7, "     "}, {0, "HIJKL"},  {INT_MIN, "     "}, {INT_MAX, "     "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    Grid g = Lettered();
    g.Scroll(7, 10, 11, 20, c.n, 0x30);
    std::string got;
    for (int r = 7; r <= 11; ++r) {
      got += static_cast<char>(g.at(r, 10).ch);
      EXPECT_EQ(g.at(r, 20).ch, g.at(r, 10).ch);
      EXPECT_EQ(g.at(r, 9),
                (Cell{static_cast<uint8_t>('A' + r), static_cast<uint8_t>(r)}));
      EXPECT_EQ(g.at(r, 21).ch, 'A' + r);
      if (g.at(r, 10).ch == ' ') {
        EXPECT_EQ(g.at(r, 10).attr, 0x30);
      }
    }
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(Chars(g, 6), std::string(80, 'G'));
    EXPECT_EQ(Chars(g, 12), std::string(80, 'M'));
  }
  // Moved cells keep their attributes.
  Grid g = Lettered();
  g.Scroll(0, 0, 24, 79, 1, 0x07);
  EXPECT_EQ(g.at(0, 0), (Cell{'B', 1}));
  EXPECT_EQ(g.at(24, 0), (Cell{' ', 0x07}));
}

TEST(GridTest, SaveLayoutIsCharThenAttrRowByRow) {
  Grid g;
  g.Write(1, 1, "ab", 0x17);
  g.Write(2, 1, "cd", 0x70);
  EXPECT_EQ(g.Save(1, 1, 2, 2), std::string("a\x17"
                                            "b\x17"
                                            "c\x70"
                                            "d\x70"));
  // Clipped: only the part on the screen is kept.
  EXPECT_EQ(g.Save(24, 78, 26, 82).size(), 2u * 2);
  EXPECT_EQ(g.Save(3, 3, 2, 2), "");
}

TEST(GridTest, RestorePutsBackWhatSaveTook) {
  Grid g = Lettered();
  const std::string whole = g.Save(0, 0, 24, 79);
  ASSERT_EQ(whole.size(), 4000u);
  const std::string corner = g.Save(20, 70, 30, 90);  // clipped to 20..24 x 70..79
  Grid blank;
  blank.Restore(20, 70, 30, 90, corner);
  EXPECT_EQ(blank.at(20, 70), g.at(20, 70));
  EXPECT_EQ(blank.at(24, 79), g.at(24, 79));
  EXPECT_EQ(blank.at(19, 70), Cell{});
  EXPECT_EQ(blank.at(20, 69), Cell{});

  blank.Restore(0, 0, 24, 79, whole);
  EXPECT_EQ(blank.Save(0, 0, 24, 79), whole);
}

TEST(GridTest, ShortRestoreStopsWhereTheBytesEnd) {
  Grid g;
  // Three whole cells and half of a fourth.
  g.Restore(0, 0, 1, 1,
            std::string("a\x01"
                        "b\x02"
                        "c\x03"
                        "d"));
  EXPECT_EQ(g.at(0, 0), (Cell{'a', 1}));
  EXPECT_EQ(g.at(0, 1), (Cell{'b', 2}));
  EXPECT_EQ(g.at(1, 0), (Cell{'c', 3}));
  EXPECT_EQ(g.at(1, 1), Cell{});
}

TEST(GridTest, RowTextIsUtf8WithoutTrailingBlanks) {
  Grid g;
  g.Write(0, 0, "\xDA\xC4\xBF", 0x07);
  g.Write(0, 5, "x", 0x07);
  g.SetAttr(0, 6, 0, 79, 0x70);                 // coloured blanks still count as blanks
  g.Write(1, 2, std::string("\0\0", 2), 0x07);  // 0x00 shows as a blank
  g.Write(2, 0, "\xFA \xFF", 0x07);             // a no-break space is not trimmed
  EXPECT_EQ(g.RowText(0), "┌─┐  x");
  EXPECT_EQ(g.RowText(1), "");
  EXPECT_EQ(g.RowText(2), "· \u00A0");
  EXPECT_EQ(g.RowText(-1), "");
  EXPECT_EQ(g.RowText(25), "");
  EXPECT_EQ(g.ToString().substr(0, 20), "┌─┐  x\n\n· \u00A0\n");
}

TEST(GridTest, CursorIsKeptOnTheGrid) {
  Grid g;
  g.SetCursor(10, 20);
  EXPECT_EQ(g.cursor_row(), 10);
  EXPECT_EQ(g.cursor_col(), 20);
  g.SetCursor(30, -4);
  EXPECT_EQ(g.cursor_row(), 24);
  EXPECT_EQ(g.cursor_col(), 0);
  g.SetCursorVisible(false);
  EXPECT_FALSE(g.cursor_visible());
}

}  // namespace
}  // namespace vantor::term
