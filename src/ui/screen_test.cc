/*
 * Tests the cursor, centring, bell and whole-screen procedures through their return values and the
 * state they leave in the app, its grid and the headless backend. ExpectAll serves the fill and
 * clear tests by comparing character and attribute in every cell. Those tests set a known colour
 * first, because the forms without an attribute draw in the current one.
 */
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(ScreenTest, CursorFollowsCurOn) {
  UiFixture f;
  CURSOFF(*f.app);
  EXPECT_FALSE(f.app->grid().cursor_visible());
  EXPECT_FALSE(f.app->CUR_ON);
  CURSON(*f.app);
  EXPECT_TRUE(f.app->grid().cursor_visible());
  EXPECT_TRUE(f.app->CUR_ON);
}

TEST(ScreenTest, CenterStartsAtHalfTheRest) {
  struct Case {
    std::string text;
    int col;
  };
  // Halves round down: 17 characters leave 63 columns, so the text starts at 31, and "abc" leaves
  // 77 and starts at 38.
  const Case kCases[] = {{"ACCESS TO VANTOR+", 31}, {"ab", 39}, {"abc", 38}, {"", 40}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    UiFixture f;
    ASSERT_OK(f.app->SetColour("W+/B"));
    EXPECT_EQ(CENTER(*f.app, 5, c.text), c.text);
    // Empty text has no first character to look for, so only its return value is checked.
    if (c.text.empty()) continue;
    EXPECT_EQ(f.app->grid().at(5, c.col).ch, static_cast<uint8_t>(c.text[0]));
    EXPECT_EQ(f.app->grid().at(5, c.col - 1).ch, ' ');
    EXPECT_EQ(f.app->grid().at(5, c.col).attr, 0x1F);
  }
}

TEST(ScreenTest, BeepCountsAtLeastOnce) {
  for (const auto& [n, want] :
       {std::pair{3, 3}, std::pair{1, 1}, std::pair{0, 1}, std::pair{-2, 1}}) {
    SCOPED_TRACE(n);
    // A new fixture for each case starts the bell count from zero.
    UiFixture f;
    EXPECT_EQ(BEEP(*f.app, n), want);
    EXPECT_EQ(f.backend->bells(), want);
  }
}

// Every cell of the grid, or the first one that differs.
void ExpectAll(const term::Grid& g, uint8_t ch, uint8_t attr) {
  // A failed ASSERT leaves only this helper, so one wrong cell is reported instead of up to 2000.
  for (int r = 0; r < term::kRows; ++r) {
    for (int c = 0; c < term::kCols; ++c) {
      ASSERT_EQ(g.at(r, c), (term::Cell{ch, attr})) << r << "," << c;
    }
  }
}

TEST(ScreenTest, FuzzScreenFillsEveryCell) {
  UiFixture f;
  ASSERT_OK(f.app->SetColour("W/B"));
  FUZZSCREEN(*f.app);
  ExpectAll(f.app->grid(), 0xB3, 0x17);
  FUZZSCREEN(*f.app, '\xFA', "R/N+");  // the title screen's
  ExpectAll(f.app->grid(), 0xFA, 0x0C);
  // The colour passed to FUZZSCREEN applies to that call alone; the current setting must survive
  // it.
  EXPECT_EQ(f.app->colour().text(), "W/B");
}

TEST(ScreenTest, ClsForms) {
  UiFixture f;
  ASSERT_OK(f.app->SetColour("W/B"));
  // Both the character and the attribute differ from the expected result, so a clear that missed
  // either would show.
  f.app->grid().Fill(0, 0, 24, 79, 'x', 0x4E);
  EXPECT_EQ(CLS(*f.app), "");
  ExpectAll(f.app->grid(), ' ', 0x17);
  f.app->grid().Fill(0, 0, 24, 79, 'x', 0x4E);
  CLS(*f.app, 0x1F);
  ExpectAll(f.app->grid(), ' ', 0x1F);
  CLS(*f.app, 1, '\xB1');  // the login screen
  ExpectAll(f.app->grid(), 0xB1, 0x01);
  f.app->grid().Write(3, 3, "keep", 0x07);
  EXPECT_EQ(CLRSCR(*f.app, 0x30, '.'), "");
  ExpectAll(f.app->grid(), '.', 0x30);
}

}  // namespace
}  // namespace vantor::ui
