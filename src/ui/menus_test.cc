/*
 * Runs the menu functions on a UiFixture and compares cells, attributes and cursor state with
 * worked-out values. Keys are queued before the call, because MENU_V returns only once a key has
 * ended it. By then its box is gone from the app's grid, so the geometry is read back through
 * FindBox, Cells and AttrAt. The frame functions leave their drawing in place and are checked on
 * the grid itself.
 */
#include "ui/menus.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(MenusTest, MenuVGeometry) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
    BoxArgs box;
    int option_col;
  };
  // The expected box lies one cell outside the inner figures given below: for w 5, inner columns
  // 36 to 43 and bottom 9 become 35, 44 and 10. Options start two columns right of the inner left
  // edge, here at 38.
  const Case kCases[] = {
      // w 5: left = 74 / 2 - 1 = 36, right 43, bottom 6 + 3.
      {"three", {"Alpha", "Beta", "Gamma"}, {5, 35, 10, 44}, 38},
      // w 6: left = 73 / 2 - 1 = 35.
      {"even width", {"Alpha", "Betas!"}, {5, 34, 9, 44}, 37},
      {"fifteen", std::vector<std::string>(15, " Option "), {5, 33, 22, 45}, 36},
      {"sixteen keep fifteen",
       std::vector<std::string>(16, " Option "),
       {5, 33, 22, 45},
       36},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    f.Keys("Enter");
    EXPECT_EQ(MENU_V(*f.app, "\xB4 SELECT \xC3", c.options), 1);
    EXPECT_EQ(f.FindBox(), c.box);
    const int left = c.box.left + 1;
    EXPECT_EQ(f.Cells(5, left + 1, 10), "\xB4 SELECT \xC3");
    EXPECT_EQ(f.AttrAt(5, left + 1), 0x7F);  // W+/W
    // Sixteen options must give the same box as fifteen, so the rows checked stop at 15 too.
    const int n = std::min<int>(static_cast<int>(c.options.size()), 15);
    for (int k = 1; k <= n; ++k) {
      const std::string& opt = c.options[static_cast<size_t>(k - 1)];
      EXPECT_EQ(f.Cells(6 + k, c.option_col, static_cast<int>(opt.size())), opt) << k;
    }
    EXPECT_EQ(f.AttrAt(7, c.option_col), 0x1E);  // GR+/B on option 1
    EXPECT_EQ(f.AttrAt(8, c.option_col), 0x70);
  }
}

TEST(MenusTest, MenuVChoices) {
  struct Case {
    const char* keys;
    int want;
  };
  // A letter chooses at once without Enter, and Up from the first option wraps round to the last.
  const Case kCases[] = {{"Down Enter", 2}, {"Esc", 0}, {"'g'", 3}, {"Up Enter", 3}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    UiFixture f;
    // This text lies partly under the box, so the comparison with `before` fails if the menu does
    // not put back what it covered.
    f.app->grid().Write(7, 36, "under the menu", 0x17);
    const std::string before = f.app->grid().ToString();
    // Switched off first, so that the final check shows MENU_V itself turning the cursor on.
    f.app->grid().SetCursorVisible(false);
    f.Keys(c.keys);
    EXPECT_EQ(MENU_V(*f.app, "", "Alpha", "Beta", "Gamma"), c.want);
    EXPECT_EQ(f.app->grid().ToString(), before);
    EXPECT_TRUE(f.app->grid().cursor_visible());
  }
}

TEST(MenusTest, MenuVWithOneOptionShowsNothing) {
  UiFixture f;
  f.Keys("Enter");
  EXPECT_EQ(MENU_V(*f.app, "T", "Only"), 0);
  EXPECT_EQ(f.backend->presents(), 0);
  // The queued Enter is still pending: the early return must not swallow a key meant for whatever
  // reads next.
  EXPECT_EQ(f.backend->pending(), 1u);
}

TEST(MenusTest, PullDownFrame) {
  struct Case {
    bool cm;
    uint8_t attr;
  };
  for (const Case& c : {Case{true, 0x1E}, Case{false, 0x07}}) {
    SCOPED_TRACE(c.cm);
    UiFixture f;
    f.app->CM = c.cm;
    f.app->grid().Write(5, 12, "inside", 0x30);
    // The bottom row is 4 + 3 = 7 and the right column 10 + 10 + 1 = 21.
    PULL_DOWN(*f.app, 3, 10, 10);  // rows 3..7, columns 10..21
    const term::Grid& g = f.app->grid();
    EXPECT_EQ(g.at(3, 10).ch, 0xDA);
    EXPECT_EQ(g.at(3, 11).ch, 0xC4);
    EXPECT_EQ(g.at(3, 21).ch, 0xB7);
    EXPECT_EQ(g.at(5, 21).ch, 0xBA);
    EXPECT_EQ(g.at(7, 21).ch, 0xBC);
    EXPECT_EQ(g.at(7, 15).ch, 0xCD);
    EXPECT_EQ(g.at(7, 10).ch, 0xD4);
    EXPECT_EQ(g.at(4, 10).ch, 0xB3);
    EXPECT_EQ(g.at(7, 10).attr, c.attr);
    EXPECT_EQ(g.at(5, 21).attr, c.attr);
    EXPECT_EQ(g.at(5, 12).ch, 'i');  // inside untouched
    EXPECT_EQ(g.at(5, 12).attr, 0x30);
    EXPECT_EQ(g.at(8, 10).ch, ' ');
  }
}

TEST(MenusTest, MenuBoxFrame) {
  UiFixture f;
  // Filling the screen with 'x' makes every cleared cell visible as a change, and shows that row 0
  // is left alone.
  f.app->grid().Fill(0, 0, 24, 79, 'x', 0x07);
  f.app->TOOK = true;
  MENU_BOX(*f.app);
  const term::Grid& g = f.app->grid();
  EXPECT_FALSE(f.app->TOOK);
  EXPECT_EQ(g.at(0, 5).ch, 'x');
  EXPECT_EQ(g.at(1, 0).ch, 0xDB);
  EXPECT_EQ(g.at(1, 1).ch, 0xDF);
  EXPECT_EQ(g.at(1, 79).ch, 0xDB);
  EXPECT_EQ(g.at(2, 0).ch, 0xDB);
  EXPECT_EQ(g.at(2, 1).ch, ' ');
  EXPECT_EQ(g.at(2, 78).ch, ' ');
  EXPECT_EQ(g.at(2, 79).ch, 0xDB);
  EXPECT_EQ(g.at(3, 40).ch, 0xDC);
  EXPECT_EQ(g.at(3, 40).attr, 0x17);  // C1 on a colour display
  for (int r = 4; r < term::kRows; ++r) EXPECT_EQ(g.RowText(r), "") << r;
  EXPECT_EQ(f.app->colour().text(), "W/B,R/W");

  // TOOK is false after the first call, so the second one must redraw the frame without blanking
  // row 2.
  f.app->grid().Write(2, 5, "menu", 0x17);  // a pull-down not taken keeps row 2
  MENU_BOX(*f.app);
  EXPECT_EQ(g.at(2, 5).ch, 'm');
}

}  // namespace
}  // namespace vantor::ui
