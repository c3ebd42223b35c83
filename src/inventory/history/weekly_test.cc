/*
 * Runs the weekly grid from typed keys and checks what it draws and what it stores. The keys are
 * queued first, WEEKDATES then runs until one of them ends the form, and the kept screens or the
 * reopened record are read afterwards. The last test opens the item anew for each case, since it
 * closes the tables before reading the stored figures.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "inventory/history/history.h"
#include "inventory/history/history_testing.h"
#include "platform/term/key.h"

namespace vantor::inventory {
namespace {

using core::testing::Shows;
using testing::HistTest;

TEST_F(HistTest, WeekLabelsAreTheMondaysTheWeeksStartOn) {
  struct Case {
    value::Date day;
    int week;
    int row, col;  // of the label
    std::string label;
  };
  // Week 18 is 17 * 7 = 119 days after 29 December, which is 27 April, on row 3 + 18 - 1 = 20.
  // Week 19 starts the second column, back on row 3, and week 53 is on row 3 + 53 - 37 = 19.
  const Case kCases[] = {
      // 1 January 2026 is a Thursday: week 1 starts in the year before.
      {*value::Date::FromYmd(2026, 3, 2), 1, 3, 6, "December 29"},
      {*value::Date::FromYmd(2026, 3, 2), 18, 20, 6, "April 27"},
      {*value::Date::FromYmd(2026, 3, 2), 19, 3, 28, "May 4"},
      {*value::Date::FromYmd(2026, 3, 2), 37, 3, 52, "September 7"},
      {*value::Date::FromYmd(2026, 3, 2), 53, 19, 52, "December 28"},
      // 1 January 2029 is a Monday.
      {*value::Date::FromYmd(2029, 6, 1), 1, 3, 6, "January 1"},
      {*value::Date::FromYmd(2029, 6, 1), 53, 19, 52, "December 31"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.day.DTOS() + " week " + std::to_string(c.week));
    App& app = AppOn(c.day, true);
    ASSERT_OK(other_screen().AddKeys("Esc"));
    WEEKDATES(app);
    ASSERT_FALSE(other_screen().waits.empty());
    const term::Grid& g = other_screen().waits.front();
    const int len = static_cast<int>(c.label.size());
    EXPECT_EQ(At(g, c.row, c.col, len), c.label);
    // A longer day number would pass the comparison above, as "January 1" also begins "January
    // 15".
    EXPECT_FALSE(std::isdigit(g.at(c.row, c.col + len).ch));
  }
}

TEST_F(HistTest, WeeklyGridLayout) {
  Type("Esc");
  WEEKDATES(app());
  ASSERT_FALSE(screen().waits.empty());
  const term::Grid& g = screen().waits.front();
  for (int col : {6, 28, 52}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(At(g, 1, col, 7), "WEEK OF");
    EXPECT_EQ(g.at(1, col).attr, 0x7F);
  }
  // The heading stands two columns into the field: 18, 42 and 65 become 20, 44 and 67.
  for (int col : {20, 44, 67}) EXPECT_EQ(At(g, 1, col, 5), "SALES");
  for (int row : {3, 20}) {
    EXPECT_EQ(At(g, row, 27, 1), "\xB3");
    EXPECT_EQ(At(g, row, 51, 1), "\xB3");
  }
  EXPECT_EQ(At(g, 21, 6, 68), std::string(68, '\xC4'));
  EXPECT_EQ(At(g, 22, 19, 41), "Enter Changes - F1 For Help - F10 To Exit");
  // Week 5 of the record.
  EXPECT_EQ(At(g, 7, 18, 8), "    2.00");
}

TEST_F(HistTest, WeeklyFiguresAreStoredInTheRecord) {
  struct Case {
    const char* name;
    std::string keys;
    const char* wk1;
    const char* wk2;
    const char* wk19;
    const char* message;  // on row 0, "" for none
  };
  // Enter moves on to week 2, and 17 steps down from there reach week 19, in the next column.
  const std::string to_week19 = "'4' Enter " + Times(17, "Down");
  const Case kCases[] = {
      {"F10 while typing", to_week19 + "'6' F10", "4", "0", "6", ""},
      {"Escape keeps the weeks left", to_week19 + "'6' Esc", "4", "0", "0", ""},
      {"negative refused", "'-1' Enter Esc", "0", "0", "0", "Range: 0.00 - 99999.99"},
      {"above 99999.99", "'99999999' Esc", "99999.99", "0", "0", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OpenItem(app());
    for (const char* week : {"WK1", "WK2", "WK19"}) {
      // Zeroes what an earlier case stored. Week 5 is left alone and checked at the end, to show
      // that weeks not edited keep their figures.
      ASSERT_OK(app().areas().Current().Put(week, value::Value::Number(0)));
    }
    // Drops the earlier screens, so that a range message from one case is not found in the next.
    screen().waits.clear();
    Type(c.keys);
    WEEKDATES(app());
    EXPECT_EQ(Shown("Range:"), *c.message != '\0');
    if (*c.message) {
      EXPECT_TRUE(Shown(c.message));
    }
    // The form's flag, its F10 binding and its box must all be gone, whichever key ended it.
    EXPECT_FALSE(app().INFIELD);
    EXPECT_FALSE(app().keyboard().Binding(term::key::kF10));
    EXPECT_FALSE(Shows(app().grid(), "WEEK OF"));
    CloseTables();
    EXPECT_EQ(Item(1, "WK1"), c.wk1);
    EXPECT_EQ(Item(1, "WK2"), c.wk2);
    EXPECT_EQ(Item(1, "WK19"), c.wk19);
    EXPECT_EQ(Item(1, "WK5"), "2");
  }
}

}  // namespace
}  // namespace vantor::inventory
