/*
 * Runs the error box on a test screen with scripted keys and checks the choice returned, the text
 * drawn and the screen left behind. Each key case gets its own screen, so no state carries over
 * from one to the next. WrapWords is tested directly, without a screen.
 */
#include "platform/widgets/error_box.h"

#include <gtest/gtest.h>

#include "platform/widgets/widgets_testing.h"

namespace vantor::widgets {
namespace {

TEST(ErrorBoxTest, ShowsFailureAndOfferedChoices) {
  TestScreen s;
  s.grid.Write(10, 20, "underneath", 0x07);
  // Copied before the box is drawn; the text at row 10, column 20 lies under the box, so a missing
  // restore would show up in the last comparison.
  const term::Grid before = s.grid;
  s.Keys("Enter");
  EXPECT_EQ(ShowErrorBox(s.ctx, "Cannot rename file", "TEMP.DBF: Permission denied",
                         {.retry = true}),
            ErrorChoice::kQuit);
  ASSERT_FALSE(s.frames.empty());
  const term::Grid& shown = s.frames.front();
  EXPECT_NE(shown.RowText(8).find(" Error "), std::string::npos);
  EXPECT_NE(shown.RowText(9).find("Cannot rename file"), std::string::npos);
  EXPECT_NE(shown.RowText(10).find("TEMP.DBF: Permission denied"), std::string::npos);
  // One detail line puts the bottom edge on row 13 and the choices one row above it.
  const std::string choices = shown.RowText(12);
  EXPECT_NE(choices.find(" Quit "), std::string::npos);
  EXPECT_NE(choices.find(" Retry "), std::string::npos);
  EXPECT_EQ(choices.find("Default"), std::string::npos);
  // The screen under the box comes back.
  EXPECT_EQ(s.grid.ToString(), before.ToString());
}

TEST(ErrorBoxTest, KeysChooseAction) {
  struct Case {
    const char* keys;
    ErrorBoxOptions options;
    ErrorChoice want;
  };
  // The letter r picks Retry in one case and Repair in another, depending on which is offered.
  // Escape is tried with several option sets to cover its order of preference.
  const Case kCases[] = {
      {"Right Enter", {.retry = true}, ErrorChoice::kRetry},
      {"'r'", {.retry = true, .use_default = true}, ErrorChoice::kRetry},
      {"'d'", {.retry = true, .use_default = true}, ErrorChoice::kDefault},
      {"'q'", {.retry = true, .use_default = true}, ErrorChoice::kQuit},
      {"Esc", {.retry = true}, ErrorChoice::kRetry},
      {"Esc", {.use_default = true}, ErrorChoice::kDefault},
      {"Esc", {}, ErrorChoice::kQuit},
      {"", {.retry = true}, ErrorChoice::kQuit},  // input ended
      {"'o'", {.read_only = true, .repair = true}, ErrorChoice::kReadOnly},
      {"'r'", {.read_only = true, .repair = true}, ErrorChoice::kRepair},
      {"Esc", {.read_only = true, .repair = true}, ErrorChoice::kReadOnly},
      {"Enter", {.go_on = true, .quit = false}, ErrorChoice::kGoOn},
      {"Esc", {.go_on = true, .quit = false}, ErrorChoice::kGoOn},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keys);
    TestScreen s;
    // An empty string queues no keys, so the menu meets the end of input and the first choice,
    // Quit, comes back.
    if (*c.keys) s.Keys(c.keys);
    EXPECT_EQ(ShowErrorBox(s.ctx, "Cannot open file", "x", c.options), c.want);
  }
}

TEST(ErrorBoxTest, WrapWordsKeepsWithinWidthAndMarksLeftOver) {
  // "one two" needs 3 + 1 + 3 = 7 columns and just fits; "three" would need 13 and starts a new
  // line.
  EXPECT_EQ(WrapWords("one two three", 7, 3),
            (std::vector<std::string>{"one two", "three"}));
  EXPECT_EQ(WrapWords("abcdefghij", 4, 2), (std::vector<std::string>{"abcd"}));
  EXPECT_EQ(WrapWords("aa bb cc dd ee", 5, 2),
            (std::vector<std::string>{"aa bb", "cc..."}));
  EXPECT_TRUE(WrapWords("", 10, 2).empty());
}

}  // namespace
}  // namespace vantor::widgets
