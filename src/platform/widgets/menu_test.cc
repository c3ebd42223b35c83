/*
 * Drives LightBarMenu with scripted keys on a test screen and checks three things: the number Run
 * returns, the frames drawn on the way, and the keys left unread. Keys are queued before Run,
 * since a menu that finds no more input ends with 0. Each wait for a key records one frame, so a
 * frame shows the effect of the keys before it.
 */
#include "platform/widgets/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/widgets/widgets_testing.h"
#include "testutil/status_testing.h"

namespace vantor::widgets {
namespace {

// The blanks around each prompt are part of it: they are highlighted too, and the character search
// has to skip the leading one. The last prompt is in lower case and has no message, which the
// search and message-row tests rely on.
LightBarMenu Bar() {
  LightBarMenu m;
  m.Add(2, 3, " Alpha ", "   First entry")
      .Add(2, 12, " Beta ", "   Second")
      .Add(2, 20, " gamma ", "");
  return m;
}

TEST(MenuTest, KeysChooseAPrompt) {
  struct Case {
    std::string_view keys;
    int start;
    bool wrap;
    int want;
  };
  // Three Downs from prompt 1 go 2, 3, 1 with wrap, but 2, 3, 3 without. A typed blank matches
  // nothing, although every prompt begins with one.
  const Case kCases[] = {
      {"Enter", 1, true, 1},
      {"Down Enter", 1, true, 2},
      {"Right Right Enter", 1, true, 3},
      {"Up Enter", 1, true, 3},  // wraps round
      {"Left Enter", 1, true, 3},
      {"Up Enter", 1, false, 1},  // stops without wrap
      {"Down Down Down Enter", 1, true, 1},
      {"Down Down Down Enter", 1, false, 3},
      {"Left Enter", 2, true, 1},
      {"End Enter", 1, true, 3},
      {"Home Enter", 3, true, 1},
      {"PgDn Enter", 1, true, 1},  // not a menu key
      {"Esc", 2, true, 0},
      // The first non-blank character chooses at once, either case.
      {"'G'", 1, true, 3},
      {"'b'", 1, true, 2},
      {"'z' ' ' Enter", 1, true, 1},
      // The start entry, clamped into the menu.
      {"Enter", 2, true, 2},
      {"Enter", 0, true, 1},
      {"Enter", 9, true, 1},
      {"", 1, true, 0},  // end of input
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << c.keys << " start " << c.start << " wrap " << c.wrap);
    // A fresh screen for each case keeps settings and unread keys from reaching the next one.
    TestScreen s;
    s.ctx.menu_wrap = c.wrap;
    s.Keys(c.keys);
    EXPECT_EQ(Bar().Run(s.ctx, "LIS", "X_MENU", c.start), c.want);
  }
}

TEST(MenuTest, HighlightAndMessageRow) {
  TestScreen s("W/B,R/W");
  // Filling the row with another character and colour makes any cell the menu fails to blank show
  // up.
  s.grid.Write(23, 0, std::string(80, 'x'), 0x07);
  s.Keys("Down Down Esc");
  EXPECT_EQ(Bar().Run(s.ctx, "LIS", "X_MENU", 1), 0);
  ASSERT_EQ(s.frames.size(), 3u);
  const term::Grid& first = s.frames[0];
  EXPECT_EQ(first.RowText(2), "    Alpha    Beta    gamma");
  EXPECT_EQ(first.at(2, 3).attr, 0x74);  // highlighted: enhanced
  // Column 9 is the last cell of the seven-character prompt starting at column 3, so the highlight
  // covers its trailing blank.
  EXPECT_EQ(first.at(2, 9).attr, 0x74);
  EXPECT_EQ(first.at(2, 12).attr, 0x17);           // others: standard
  EXPECT_EQ(first.RowText(23), "   First entry");  // the row is blanked first
  EXPECT_EQ(first.at(23, 0).attr, 0x17);
  EXPECT_EQ(s.frames[1].RowText(23), "   Second");
  EXPECT_EQ(s.frames[1].at(2, 12).attr, 0x74);
  EXPECT_EQ(s.frames[1].at(2, 3).attr, 0x17);
  EXPECT_EQ(s.frames[2].RowText(23), "");  // a prompt without a message
}

TEST(MenuTest, MessageRowCanMoveAndCentre) {
  TestScreen s;
  s.ctx.message_row = 24;
  s.ctx.message_centre = true;
  s.Keys("Enter");
  Bar().Run(s.ctx, "LIS", "X_MENU", 2);
  // The message is centred with its leading blanks counted: nine characters leave 71 of 80
  // columns, and half of that, rounded down, is 35.
  EXPECT_EQ(s.grid.RowText(24), std::string(35, ' ') + "   Second");
  EXPECT_EQ(s.grid.RowText(23), "");
}

TEST(MenuTest, NoMessagesLeaveTheMessageRowAlone) {
  TestScreen s;
  s.grid.Write(23, 0, "keep", 0x07);
  LightBarMenu m;
  m.Add(12, 30, " YES ").Add(12, 37, " NO ");
  s.Keys("Right Enter");
  EXPECT_EQ(m.Run(s.ctx, "DAYEND", "", 1), 2);
  EXPECT_EQ(s.grid.RowText(23), "keep");
}

TEST(MenuTest, BoundKeysRunWithProcedureAndVariable) {
  TestScreen s;
  std::vector<std::tuple<std::string, int, std::string>> calls;
  s.keyboard.Bind(term::key::kF1, [&](std::string_view p, int line, std::string_view v) {
    calls.emplace_back(p, line, v);
  });
  s.Keys("F1 Down Enter");
  // The handler pushes no keys, so the highlight is still on prompt 1 when Down arrives.
  EXPECT_EQ(Bar().Run(s.ctx, "LIS", "ANS1", 1), 2);
  using Call = std::tuple<std::string, int, std::string>;
  EXPECT_EQ(calls, (std::vector<Call>{{"LIS", 0, "ANS1"}}));
}

// Moving between pull-downs: Left in a pull-down pushes Escape, Up, Enter;
// the pull-down ends on the Escape, and the bar (run with Left and Right
// unbound) moves one entry left and opens it.
TEST(MenuTest, BoundLeftMovesTheBarThroughPushedKeys) {
  TestScreen s;
  auto left_arrow = [&](std::string_view, int, std::string_view) {
    s.keyboard.Push(term::key::kEscape);
    s.keyboard.Push(term::key::kUp);
    s.keyboard.Push(term::key::kEnter);
  };
  LightBarMenu pull_down;
  pull_down.Add(4, 3, " List   ").Add(5, 3, " Add    ");
  s.keyboard.Bind(term::key::kLeft, left_arrow);
  s.Keys("Down Left");
  EXPECT_EQ(pull_down.Run(s.ctx, "LIS", "ANS1", 1), 0);
  s.keyboard.Unbind(term::key::kLeft);
  // Up and Enter are still queued from the handler. Starting on 1, Up wraps to 3 and Enter chooses
  // it; without them the run would end with 0.
  EXPECT_EQ(Bar().Run(s.ctx, "VANTOR41", "X_MENU", 1), 3);  // wrapped to the last
  EXPECT_EQ(s.backend.pending(), 0u);
}

TEST(MenuTest, EmptyMenuReturnsAtOnce) {
  TestScreen s;
  s.Keys("Enter");
  EXPECT_EQ(LightBarMenu().Run(s.ctx, "P", "V", 1), 0);
  // Escape also gives 0, so the unread Enter is what shows that no key was taken.
  EXPECT_EQ(s.backend.pending(), 1u);
}

}  // namespace
}  // namespace vantor::widgets
