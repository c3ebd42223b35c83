/*
 * Checks the progress box by reading character cells back from the app's grid. The tests cover the
 * default place with its removal, the year-end place, and a table of record counts that pins down
 * the step arithmetic. Each box is built on a fresh fixture, and is declared after it so that it
 * is destroyed while the app still exists.
 */
#include "ui/progress.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/toolkit_testing.h"

namespace vantor::ui {
namespace {

using testing::ToolkitFixture;

// The bar's cells filled, counted along row 14.
int Filled(App& app) {
  // Row 14 is the default text row 12 plus 2, so this count does not fit a box put elsewhere.
  int n = 0;
  for (int c = 20; c <= 58; ++c) n += app.grid().at(14, c).ch == 0xB1 ? 1 : 0;
  return n;
}

TEST(ProgressBoxTest, DrawsTheFrameHeadingAndFirstCellAndPutsTheScreenBack) {
  ToolkitFixture f;
  // This has to be a copy, since the box draws into the live grid and the last check compares
  // against the earlier contents.
  const term::Grid before = f.app->grid();
  {
    ProgressBox box(*f.app, " Creating A New Order File Named X.SL1", 100);
    const term::Grid& g = f.app->grid();
    EXPECT_EQ(ToolkitFixture::Cells(g, 12, 19, 42),
              "             Percent Complete             ");
    EXPECT_EQ(ToolkitFixture::Cells(g, 16, 19, 42),
              "0%       25%       50%       75%      100%");
    EXPECT_TRUE(ToolkitFixture::Shows(g, " Creating A New Order File Named X.SL1"));
    EXPECT_EQ(Filled(*f.app), 1);
    EXPECT_EQ(box.last_column(), 20);
  }
  EXPECT_EQ(ToolkitFixture::Cells(f.app->grid(), 14, 0, 80),
            ToolkitFixture::Cells(before, 14, 0, 80));
}

TEST(ProgressBoxTest, TheYearEndsBoxHasNoHeadingAndSitsLower) {
  ToolkitFixture f;
  ProgressBox box(*f.app, "", 100, true, kYearEndProgress);
  const term::Grid& g = f.app->grid();
  EXPECT_EQ(ToolkitFixture::Cells(g, 17, 19, 42),
            "             Percent Complete             ");
  EXPECT_EQ(ToolkitFixture::Cells(g, 21, 19, 42),
            "0%       25%       50%       75%      100%");
  EXPECT_EQ(g.at(19, 20).ch, 0xB1);
  // Row 14 lies outside this box, so a blank here shows that the bar followed the place given.
  EXPECT_EQ(g.at(14, 20).ch, ' ');
  for (int i = 0; i < 100; ++i) box.Advance();
  EXPECT_EQ(g.at(19, 58).ch, 0xB1);
}

TEST(ProgressBoxTest, FillsACellEachFortiethAndStopsAtTheLastColumn) {
  // For 50 of 100 records, 40 x 50 = 2000 exceeds 100 x steps_ for steps_ 1 to 19 but not 20, so
  // 19 cells follow the first and the column is 39. One of 10 records gives 40, above 10, 20 and
  // 30: three steps, or six cells when doubled.
  const struct {
    int64_t records;
    bool double_small;
    int processed;
    int want_column;
  } kCases[] = {
      {100, false, 2, 20},                           // the step is 2.5: not passed yet
      {100, false, 3, 21},   {100, false, 50, 39},   // half way: 20 steps passed
      {100, false, 100, 58}, {100, false, 150, 58},  // never beyond the bar
      {10, false, 1, 23},  // step 0.25: one record passes three steps
      {10, true, 1, 26},   // two cells a step when the step is below 1
      {10, true, 10, 58},    {0, false, 1, 58},
  };
  for (const auto& c : kCases) {
    ToolkitFixture f;
    ProgressBox box(*f.app, "X", c.records, c.double_small);
    for (int i = 0; i < c.processed; ++i) box.Advance();
    EXPECT_EQ(box.last_column(), c.want_column) << c.records << " " << c.processed;
    EXPECT_EQ(Filled(*f.app), c.want_column - 19);
  }
}

}  // namespace
}  // namespace vantor::ui
