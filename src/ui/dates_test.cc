/*
 * Checks the date procedures against fixed calendar days, and the padding, trimming and cutting
 * procedures of text_procs.h along with them. The cases sit in tables that name the input and the
 * wanted result, and the fixture supplies the clock that the dateless FORMDATE reads.
 */
#include "ui/dates.h"

#include <gtest/gtest.h>

#include "ui/text_procs.h"
#include "ui/ui_testing.h"

namespace vantor::ui {
namespace {

// The result is dereferenced without a check, so pass real calendar days only.
value::Date D(int y, int m, int d) { return *value::Date::FromYmd(y, m, d); }

TEST(DatesTest, Formdate) {
  struct Case {
    value::Date date;
    std::string want;
  };
  const Case kCases[] = {
      {D(1994, 3, 5), "March  5, 1994"},
      {D(1994, 12, 25), "December 25, 1994"},
      {D(2001, 1, 1), "January  1, 2001"},
      {value::Date(), ""},
  };
  UiFixture f;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.want);
    EXPECT_EQ(FORMDATE(*f.app, c.date), c.want);
  }
  EXPECT_EQ(FORMDATE(*f.app), "January 15, 2024");  // the fixture's today
}

TEST(DatesTest, BowGivesTheMonday) {
  struct Case {
    value::Date date, want;
  };
  const Case kCases[] = {
      {D(2024, 1, 14), D(2024, 1, 8)},   // Sunday: six days back
      {D(2024, 1, 15), D(2024, 1, 15)},  // Monday: the same day
      {D(2024, 1, 17), D(2024, 1, 15)},  // Wednesday
      {D(2024, 1, 20), D(2024, 1, 15)},  // Saturday
      {D(2024, 3, 1), D(2024, 2, 26)},   // across a month end
  };
  UiFixture f;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.date.DTOS());
    EXPECT_EQ(BOW(*f.app, c.date), c.want);
  }
}

TEST(DatesTest, Inweeks) {
  struct Case {
    value::Date start, end;
    value::Decimal want;
    int64_t whole;
  };
  // Kept as a Decimal so that the wanted values come from the same decimal division as INWEEKS
  // uses. An integer 10 / 7 would already have lost its fraction.
  const value::Decimal seven = 7;
  const Case kCases[] = {
      {D(2024, 1, 1), D(2024, 1, 1), value::Decimal(1) / seven, 0},
      {D(2024, 1, 1), D(2024, 1, 14), 2, 2},
      {D(2024, 1, 1), D(2024, 1, 10), value::Decimal(10) / seven, 1},
      {D(2024, 1, 2), D(2024, 1, 1), -1, -1},
  };
  UiFixture f;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.end.DTOS());
    const value::Decimal got = INWEEKS(*f.app, c.start, c.end);
    EXPECT_EQ(got, c.want);
    // ToInt64 drops the fraction: ten days are 10 / 7, about 1.43 weeks, and count as 1 whole
    // week, while a single day counts as 0.
    EXPECT_EQ(got.ToInt64(), c.whole);
  }
}

// ADDSPACE both pads and cuts to the given length, ALLTRIM leaves the inner blank alone, and RIGHT
// returns the whole text when asked for more characters than there are.
TEST(TextProcsTest, PadTrimRight) {
  UiFixture f;
  EXPECT_EQ(ADDSPACE(*f.app, "ab", 5), "ab   ");
  EXPECT_EQ(ADDSPACE(*f.app, "abcdef", 3), "abc");
  EXPECT_EQ(ADDSPACE(*f.app, "ab", 0), "");
  EXPECT_EQ(ALLTRIM(*f.app, "  a b  "), "a b");
  EXPECT_EQ(RIGHT(*f.app, "SL1INV", 3), "INV");
  EXPECT_EQ(RIGHT(*f.app, "ab", 5), "ab");
}

}  // namespace
}  // namespace vantor::ui
