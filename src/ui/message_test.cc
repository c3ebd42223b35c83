/*
 * Drives the message, question and wait boxes with scripted keys and compares positions, colours,
 * answers and the screen left behind. MSG and MSG_YN have removed their box by the time they
 * return, so Cells, AttrAt and FindBox are used to look at the box as it was shown, while
 * app->grid() gives the state afterwards. The wait box stays up between calls and is examined
 * before it is removed. Expected positions are written out as numbers, so a change to the layout
 * arithmetic shows up here.
 */
#include "ui/message.h"

#include <gtest/gtest.h>

#include "testutil/status_testing.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

TEST(MessageTest, MsgGeometry) {
  struct Case {
    const char* name;
    std::optional<int> seconds;
    std::vector<std::string> lines;
    BoxArgs box;
  };
  const std::string forty(40, 'x');
  // The right edge is l + w + 4 and the bottom 8 + lines + 4, or + 2 with a time-out. A line of 40
  // gives w 41, l = 19 - 2 = 17 and right 62.
  const Case kCases[] = {
      // One short line still gets a box 16 wide: l = 31 - 2, b = 8 + 1 + 4.
      {"short", std::nullopt, {"Hi"}, {8, 29, 13, 49}},
      {"sixteen long", std::nullopt, {std::string(16, 'a')}, {8, 29, 13, 50}},    // w 17
      {"seventeen long", std::nullopt, {std::string(17, 'a')}, {8, 28, 13, 50}},  // w 18
      {"two lines", std::nullopt, {forty, "b"}, {8, 17, 14, 62}},
      {"time-out", 3, {"a", "b", "c"}, {8, 29, 13, 49}},
      {"nine lines", std::nullopt, std::vector<std::string>(9, "x"), {8, 29, 21, 49}},
      {"ten lines keep nine",
       std::nullopt,
       std::vector<std::string>(10, "x"),
       {8, 29, 21, 49}},
      {"eight with time-out", 1, std::vector<std::string>(9, "x"), {8, 29, 18, 49}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    // The key is queued even for the cases with a time-out, so no case has to wait for its seconds
    // to pass.
    f.Keys("Enter");
    EXPECT_EQ(MSG(*f.app, c.seconds, c.lines), "");
    EXPECT_EQ(f.FindBox(), c.box);
    const int l = c.box.left;
    // The first line stands on row 10, three columns in from the box's left edge.
    EXPECT_EQ(f.Cells(10, l + 3, static_cast<int>(c.lines[0].size())), c.lines[0]);
    EXPECT_EQ(f.AttrAt(10, l + 3), 0x70);
    const std::string press = "Press a key...";
    const int b = c.box.bottom;
    // Compares two truths: the prompt must be there exactly when no time-out was given. In a timed
    // box this row holds the last message line instead.
    EXPECT_EQ(f.Cells(b - 1, l + 3, 14) == press, !c.seconds.has_value());
  }
}

TEST(MessageTest, MsgLinesStandOnTheirRows) {
  UiFixture f;
  f.Keys("Enter");
  MSG(*f.app, "First", " ", "Third");
  EXPECT_EQ(f.Cells(10, 32, 5), "First");
  // One blank writes one cell, and the four cells after it still show the box's own fill
  // character.
  EXPECT_EQ(f.Cells(11, 32, 5), std::string(" \xDB\xDB\xDB\xDB"));  // a blank line
  EXPECT_EQ(f.Cells(12, 32, 5), "Third");
  EXPECT_EQ(f.Cells(14, 32, 14), "Press a key...");
  // The shown frame has the cursor off, while the grid after the call has it on again. CUR_ON must
  // agree with the grid.
  EXPECT_FALSE(f.frame().cursor_visible());
  EXPECT_TRUE(f.app->grid().cursor_visible());
  EXPECT_TRUE(f.app->CUR_ON);
}

TEST(MessageTest, MsgRestoresTheScreen) {
  UiFixture f;
  f.app->grid().Write(10, 30, "underneath", 0x1E);
  // A copy, not a reference, so that it keeps the screen as it was before the box.
  const term::Grid before = f.app->grid();
  f.Keys("'x'");
  MSG(*f.app, "Covering");
  EXPECT_EQ(f.app->grid().ToString(), before.ToString());
  EXPECT_EQ(f.app->grid().at(10, 30).attr, 0x1E);
  EXPECT_EQ(f.backend->pending(), 0u);  // the key was taken
}

TEST(MessageTest, MsgWithTimeOutClosesAfterThatLong) {
  UiFixture f;
  const int64_t start = f.backend->clock().NowMs();
  // TIMEOUT stands for a wait that runs out, and the fixture's clock moves on by the time waited,
  // so the test can measure the full 4000 ms.
  f.Keys("TIMEOUT 'z'");
  MSG(*f.app, 4, "Saved");
  EXPECT_EQ(f.backend->clock().NowMs() - start, 4000);
  EXPECT_EQ(f.backend->pending(), 1u);  // the later key is still there
  // 'z' is still queued, so there are now two keys. The second box takes one of them and leaves
  // one.
  f.Keys("'k'");
  MSG(*f.app, 4, "Saved");  // a key closes it early
  EXPECT_EQ(f.backend->pending(), 1u);
}

// One way of calling MSG_YN with everything it should draw. The call is wrapped in a function
// because the forms take different arguments.
struct YnCase {
  const char* name;
  std::function<bool(core::App&)> ask;
  BoxArgs box;
  int question_row, question_col;
  int prompt_row, c1, c2;
  std::string p1, p2;
};

TEST(MessageTest, MsgYnGeometryForEveryArgumentForm) {
  const std::string q = "Continue ?";     // 10 long: left 30
  const std::string odd = "Continue ??";  // 11 long: left 29
  // For a top row t, a left column l and a width B the box is (t - 1, l - 1) to (t + 4, l + B),
  // with the question on row t + 1 and the prompts on row t + 3. The default top of 12 therefore
  // gives rows 11, 16, 13 and 15.
  const YnCase kCases[] = {
      // P = 15, M = 14, B = 15: c1 = 30 + (15 - 11) / 2.
      {"question only",
       [&](core::App& a) { return MSG_YN(a, q); },
       {11, 29, 16, 45},
       13,
       31,
       15,
       32,
       39,
       " YES ",
       " NO "},
      {"odd length",
       [&](core::App& a) { return MSG_YN(a, odd); },
       {11, 28, 16, 44},
       13,
       30,
       15,
       31,
       38,
       " YES ",
       " NO "},
      // P = 22, M = 14: B = 22, c1 = 30 + (22 - 18) / 2.
      {"prompts",
       [&](core::App& a) { return MSG_YN(a, q, " DELETE ", " CANCEL "); },
       {11, 29, 16, 52},
       13,
       31,
       15,
       32,
       42,
       " DELETE ",
       " CANCEL "},
      {"prompts then place",
       [&](core::App& a) { return MSG_YN(a, q, " DELETE ", " CANCEL ", 4, 6); },
       {3, 5, 8, 28},
       5,
       7,
       7,
       8,
       18,
       " DELETE ",
       " CANCEL "},
      {"place",
       [&](core::App& a) { return MSG_YN(a, q, 5, 10); },
       {4, 9, 9, 25},
       6,
       11,
       8,
       12,
       19,
       " YES ",
       " NO "},
      {"place then prompts",
       [&](core::App& a) { return MSG_YN(a, q, 5, 10, " A ", " B "); },
       // P = 12, M = 14: B = 14, c1 = 10 + (14 - 8) / 2.
       {4, 9, 9, 24},
       6,
       11,
       8,
       13,
       18,
       " A ",
       " B "},
  };
  for (const YnCase& c : kCases) {
    SCOPED_TRACE(c.name);
    UiFixture f;
    f.Keys("Enter");
    // Enter without moving answers yes, since the highlight starts on the first prompt.
    EXPECT_TRUE(c.ask(*f.app));
    EXPECT_EQ(f.FindBox(), c.box);
    EXPECT_EQ(f.Cells(c.question_row, c.question_col, 4), "Cont");
    EXPECT_EQ(f.AttrAt(c.question_row, c.question_col), 0x70);
    EXPECT_EQ(f.Cells(c.prompt_row, c.c1, static_cast<int>(c.p1.size())), c.p1);
    EXPECT_EQ(f.Cells(c.prompt_row, c.c2, static_cast<int>(c.p2.size())), c.p2);
    EXPECT_EQ(f.AttrAt(c.prompt_row, c.c1), 0x1E);  // highlighted: RG+/B
    EXPECT_EQ(f.AttrAt(c.prompt_row, c.c2), 0x70);
  }
}

TEST(MessageTest, MsgYnAnswers) {
  struct Case {
    const char* keys;
    bool want;
  };
  // Letters answer without Enter and in either case, though the prompts begin with a blank. Right
  // from the second prompt wraps to the first, hence true for two steps.
  const Case kCases[] = {
      {"Enter", true}, {"Right Enter", false}, {"Esc", false},
      {"'n'", false},  {"'Y'", true},          {"Right Right Enter", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    UiFixture f;
    // A setting unlike the box's own colours, so that a missing restore would be noticed.
    ASSERT_OK(f.app->SetColour("W/B,R/W"));
    // The question is 5 long, so the box starts at column 31 and covers most of this text.
    f.app->grid().Write(12, 30, "under", 0x1F);
    const std::string before = f.app->grid().ToString();
    f.Keys(c.keys);
    EXPECT_EQ(MSG_YN(*f.app, "Sure?"), c.want);
    EXPECT_EQ(f.app->grid().ToString(), before);
    EXPECT_EQ(f.app->colour().text(), "W/B,R/W");
    EXPECT_FALSE(f.app->grid().cursor_visible());
  }
}

TEST(MessageTest, MsgYnWithoutQuestionAsksNothing) {
  UiFixture f;
  EXPECT_EQ(MSG_YN(*f.app), "");
  EXPECT_EQ(f.backend->presents(), 0);
}

TEST(MessageTest, WaitBoxShowsAndGoes) {
  UiFixture f;
  ASSERT_OK(f.app->SetColour("W/B,R/W"));
  f.app->grid().Write(11, 25, "report lines", 0x17);
  const term::Grid before = f.app->grid();
  EXPECT_EQ(PLSWAIT(*f.app, true), "");
  f.app->Present();
  // The bottom is 13 although 12 is the default passed on, because the frame is drawn one row
  // lower.
  EXPECT_EQ(f.FindBox(), (BoxArgs{10, 20, 13, 60}));
  EXPECT_EQ(f.Cells(12, 22, 14), "Please wait...");
  EXPECT_EQ(f.AttrAt(12, 22), 0x70);
  EXPECT_EQ(f.app->colour().text(), "W/B,R/W");

  PLSWAIT(*f.app, true, " Deleting... ");  // replaces the box
  f.app->Present();
  EXPECT_EQ(f.Cells(12, 22, 13), " Deleting... ");
  PLSWAIT(*f.app, false);
  // After two boxes and one removal the original screen must be back. It would show the first box
  // if the second had been drawn over it without removing it.
  EXPECT_EQ(f.app->grid().ToString(), before.ToString());
  EXPECT_EQ(f.app->grid().at(11, 25).attr, 0x17);
  EXPECT_TRUE(f.app->wait_box.empty());
  PLSWAIT(*f.app, false);  // nothing up: nothing happens
  EXPECT_EQ(f.app->grid().ToString(), before.ToString());
}

TEST(MessageTest, WaitBoxAtAGivenPlace) {
  UiFixture f;
  PLSWAIT(*f.app, true, " Searching...", 14, 20, 16, 60);
  f.app->Present();
  EXPECT_EQ(f.FindBox(), (BoxArgs{14, 20, 17, 60}));
  EXPECT_EQ(f.Cells(16, 22, 13), " Searching...");
}

TEST(MessageTest, FreezeHelp) {
  UiFixture f;
  f.Keys("Enter");
  MSGFREEZE(*f.app);
  // Seven lines give the bottom 8 + 7 + 4 = 19, and the last of them stands on row 9 + 7 = 16.
  EXPECT_EQ(f.FindBox(), (BoxArgs{8, 17, 19, 62}));  // longest line 40
  EXPECT_EQ(f.Cells(10, 20, 37), "You can freeze the display at columns");
  EXPECT_EQ(f.Cells(16, 20, 14), "then press F6.");
  // MSG alone would leave the cursor on, so this checks the extra step in MSGFREEZE.
  EXPECT_FALSE(f.app->grid().cursor_visible());
  EXPECT_FALSE(f.app->CUR_ON);
}

}  // namespace
}  // namespace vantor::ui
