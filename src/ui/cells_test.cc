/*
 * Checks the direct screen routines on a fixture's grid, above all the closing effect. Recording
 * supplies a sleep function that copies the grid instead of waiting, so the tests can look at the
 * screen between passes without real time going by. For the effect, a patterned screen is saved
 * and then covered with a different pattern or a box, and after the restore it is compared cell by
 * cell.
 */
#include "ui/cells.h"

#include <gtest/gtest.h>

#include "ui/box.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

// A screen whose every cell differs from its neighbours.
void Pattern(term::Grid& g, uint8_t salt) {
  // The salts used together, 0 with 7 and 1 with 9, give every cell another letter and another
  // attribute, so a cell that was not put back cannot pass for a restored one.
  for (int r = 0; r < term::kRows; ++r) {
    for (int c = 0; c < term::kCols; ++c) {
      g.Set(r, c,
            {static_cast<uint8_t>('A' + (r + c + salt) % 26),
             static_cast<uint8_t>((r * 3 + c + salt) % 256)});
    }
  }
}

TEST(CellsTest, AttSetsAttributesAndOptionallyCharacters) {
  UiFixture f;
  term::Grid& g = f.app->grid();
  g.Write(3, 10, "abcdef", 0x07);
  ATT(*f.app, 3, 11, 4, 13, 0x4E);
  // Columns 10 and 14 lie just outside the rectangle; the two checks between them are its opposite
  // corners.
  EXPECT_EQ(g.at(3, 10).attr, 0x07);
  EXPECT_EQ(g.at(3, 11).attr, 0x4E);
  EXPECT_EQ(g.at(4, 13).attr, 0x4E);
  EXPECT_EQ(g.at(3, 14).attr, 0x07);
  EXPECT_EQ(g.RowText(3), "          abcdef");  // characters kept

  // The login screen's background: every cell character 177 in attribute 1.
  ATT(*f.app, 0, 0, 24, 79, 1, "\xB1 ignored");
  // Only the first byte of the fill text counts; the blank and the word after it leave no trace on
  // the screen.
  for (int r : {0, 12, 24}) {
    for (int c : {0, 40, 79}) {
      EXPECT_EQ(g.at(r, c), (term::Cell{0xB1, 1}));
    }
  }

  const term::Grid before = g;
  ATT(*f.app, 5, 5, 4, 9, 0x70, "x");  // top below bottom
  ATT(*f.app, 5, 9, 6, 5, 0x70);       // left past right
  EXPECT_EQ(g.ToString(), before.ToString());
  EXPECT_EQ(g.at(5, 6).attr, 1);
}

TEST(CellsTest, PrntWrapsAndStopsAtTheEndOfTheScreen) {
  UiFixture f;
  term::Grid& g = f.app->grid();
  PRNT(*f.app, 2, 77, "wxyz", 0x1F);
  // Columns 77 to 79 take w, x and y, and z goes on at the start of row 3.
  EXPECT_EQ(g.at(2, 77), (term::Cell{'w', 0x1F}));
  EXPECT_EQ(g.at(2, 79), (term::Cell{'y', 0x1F}));
  EXPECT_EQ(g.at(3, 0), (term::Cell{'z', 0x1F}));
  PRNT(*f.app, 24, 78, "end!");
  // Only two of the four characters fit before the last cell, and without an attribute argument
  // they get 0.
  EXPECT_EQ(g.at(24, 78), (term::Cell{'e', 0}));
  EXPECT_EQ(g.at(24, 79), (term::Cell{'n', 0}));
  EXPECT_EQ(g.at(0, 0), (term::Cell{' ', 0x07}));  // nothing wrapped to the top
}

// Records the screen at each pause of the effect.
struct Recorder {
  std::vector<term::Grid> frames;
  int64_t slept = 0;
};

// IMBOX sleeps after a pass is back on the grid, so each copy shows the state at the end of that
// pass. The function refers to `app` and `rec`, which must outlive its use.
EffectPacing Recording(App& app, Recorder& rec, int64_t total_ms = 24) {
  return {.total_ms = total_ms, .sleep = [&app, &rec](int64_t ms) {
            rec.frames.push_back(app.grid());
            rec.slept += ms;
          }};
}

TEST(CellsTest, ImboxClosesInFromTheEdges) {
  UiFixture f;
  term::Grid& g = f.app->grid();
  Pattern(g, 0);
  const int top = 4, left = 10, bottom = 9, right = 17;  // 6 rows, 8 columns
  const std::string saved = g.Save(top, left, bottom, right);
  const term::Grid original = g;
  Pattern(g, 7);  // a box on top
  const term::Grid covered = g;

  Recorder rec;
  IMBOX(*f.app, top, left, bottom, right, saved, 10, Recording(*f.app, rec));
  for (int r = 0; r < term::kRows; ++r) {
    for (int c = 0; c < term::kCols; ++c) {
      const bool inside = r >= top && r <= bottom && c >= left && c <= right;
      ASSERT_EQ(g.at(r, c), inside ? original.at(r, c) : covered.at(r, c));
    }
  }

  // Three passes for six rows; after pass k the rows k and 5 - k from the
  // top and the columns k and 7 - k are back, the middle is not yet.
  ASSERT_EQ(rec.frames.size(), 3u);
  auto back = [&](const term::Grid& frame, int r, int c) {
    return frame.at(r, c) == original.at(r, c);
  };
  const term::Grid& first = rec.frames[0];
  for (int c = left; c <= right; ++c) {
    EXPECT_TRUE(back(first, top, c));
    EXPECT_TRUE(back(first, bottom, c));
  }
  for (int r = top; r <= bottom; ++r) {
    EXPECT_TRUE(back(first, r, left));
    EXPECT_TRUE(back(first, r, right));
  }
  // This cell is in row 1 and column 1 of the region, which come back in the second pass; the next
  // one, in row 2 and column 3, has to wait for the third.
  EXPECT_EQ(first.at(top + 1, left + 1), covered.at(top + 1, left + 1));
  EXPECT_EQ(first.at(top + 2, left + 3), covered.at(top + 2, left + 3));
  EXPECT_TRUE(back(rec.frames[1], top + 1, left + 3));  // row 1 in pass 2
  EXPECT_TRUE(back(rec.frames[1], top + 3, left + 1));  // column 1 over the height
  EXPECT_EQ(rec.frames[1].at(top + 2, left + 3), covered.at(top + 2, left + 3));
  EXPECT_EQ(g.at(3, 10), covered.at(3, 10));  // outside the region: untouched
  // The three passes weigh the same, so each waits 8 ms and the sum is 24.
  EXPECT_LE(rec.slept, 24);
  EXPECT_GE(rec.slept, 20);
}

TEST(CellsTest, ImboxEdgeCases) {
  struct Case {
    const char* name;
    int top, left, bottom, right;
    int pause;
    bool key_waiting;
    size_t frames;
  };
  // A paced run records one frame per pass, and the passes number half the rows, rounded up: 1 row
  // gives 1, 25 rows give 13, and rows 20 to 26, clipped to 5, give 3. With no pause or a key
  // waiting, sleep is not called and no frame appears.
  const Case kCases[] = {
      {"no pause", 2, 2, 8, 8, 0, false, 0},
      {"a key cuts it short", 2, 2, 8, 8, 10, true, 0},
      {"one row", 5, 0, 5, 79, 10, false, 1},
      {"one column", 0, 40, 24, 40, 10, false, 13},
      {"clipped to the screen", 20, 70, 26, 85, 10, false, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    term::Grid& g = f.app->grid();
    Pattern(g, 1);
    const std::string saved = g.Save(c.top, c.left, c.bottom, c.right);
    const term::Grid original = g;
    Pattern(g, 9);
    // Queued before IMBOX starts, so the first pass already finds it and ends the pacing, yet all
    // the cells must still come back.
    if (c.key_waiting) f.Keys("'k'");
    Recorder rec;
    IMBOX(*f.app, c.top, c.left, c.bottom, c.right, saved, c.pause,
          Recording(*f.app, rec));
    EXPECT_EQ(rec.frames.size(), c.frames);
    // The comparison covers the part on the screen: 20,70 to 26,85 becomes rows 20 to 24 and
    // columns 70 to 79.
    const int t = std::max(c.top, 0), l = std::max(c.left, 0);
    const int b = std::min(c.bottom, 24), r = std::min(c.right, 79);
    for (int y = t; y <= b; ++y)
      for (int x = l; x <= r; ++x) ASSERT_EQ(g.at(y, x), original.at(y, x));
    EXPECT_EQ(f.app->keyboard().KeyWaiting(), c.key_waiting);  // the key stays
  }
}

TEST(CellsTest, ImboxWithAShortSaveRestoresWhatItHolds) {
  UiFixture f;
  term::Grid& g = f.app->grid();
  g.Write(1, 1, "abcd", 0x07);
  const std::string saved = g.Save(1, 1, 2, 4).substr(0, 6);  // three cells
  g.Fill(1, 1, 2, 4, '#', 0x70);
  // The default pacing has no sleep function, so the whole region is put back at once despite the
  // pause of 10.
  IMBOX(*f.app, 1, 1, 2, 4, saved, 10);
  // Six bytes hold the cells a, b and c; from the fourth cell on, the # fill stays.
  EXPECT_EQ(g.RowText(1), " abc#");
  EXPECT_EQ(g.RowText(2), " ####");
}

TEST(CellsTest, UnboxClosesThroughTheInstalledEffect) {
  UiFixture f;
  Pattern(f.app->grid(), 3);
  const term::Grid before = f.app->grid();
  Recorder rec;
  InstallCloseEffect(*f.app, Recording(*f.app, rec));
  const std::string handle = MAKEBOX(*f.app, 6, 20, 14, 60, "N/W");
  UNBOX(*f.app, handle);
  // A frame proves that UNBOX went through the effect, as a plain restore would not call sleep.
  EXPECT_FALSE(rec.frames.empty());
  for (int r = 0; r < term::kRows; ++r)
    for (int c = 0; c < term::kCols; ++c)
      ASSERT_EQ(f.app->grid().at(r, c), before.at(r, c));
}

}  // namespace
}  // namespace vantor::ui
