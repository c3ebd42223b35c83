/*
 * Checks dates against known calendar facts and follows them through serials, stored text and
 * typed text. Most tests walk a table of cases and name the current one in a trace, so a failure
 * shows which entry broke. Dates that depend on "today" are given a fixed one, apart from one
 * check that reads the clock and therefore tests only properties that hold in any year.
 */
#include "platform/value/date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

namespace vantor::value {
namespace {

// Builds a date the test knows to be real. If it is refused, the failure is recorded and a blank
// date returned, so the test can go on without reading an empty optional.
Date Ymd(int y, int m, int d) {
  std::optional<Date> date = Date::FromYmd(y, m, d);
  EXPECT_TRUE(date.has_value()) << y << "-" << m << "-" << d;
  return date.value_or(Date());
}

TEST(DateTest, FromYmdAcceptsOnlyRealDays) {
  struct Case {
    int y, m, d;
    bool valid;
  };
  // Covers the leap rule from each side, 2000 and 2024 against 1900 and 2023, and both ends of the
  // year range with the first year beyond each.
  const Case kCases[] = {
      {2000, 2, 29, true},  {1900, 2, 29, false}, {2024, 2, 29, true},
      {2023, 2, 29, false}, {2026, 4, 31, false}, {2026, 12, 31, true},
      {2026, 13, 1, false}, {2026, 0, 1, false},  {2026, 1, 0, false},
      {1, 1, 1, true},      {9999, 12, 31, true}, {0, 12, 31, false},
      {10000, 1, 1, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.y) + "-" + std::to_string(c.m) + "-" +
                 std::to_string(c.d));
    std::optional<Date> date = Date::FromYmd(c.y, c.m, c.d);
    // Must stop the test on a mismatch, because the lines below dereference the optional.
    ASSERT_EQ(date.has_value(), c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(date->Year(), c.y);
    EXPECT_EQ(date->Month(), c.m);
    EXPECT_EQ(date->Day(), c.d);
  }
  // These two serials pin the origin of the count and its distance to 1970, on which every
  // conversion depends.
  EXPECT_EQ(Ymd(1, 1, 1).Serial(), 0);
  EXPECT_EQ(Ymd(1970, 1, 1).Serial(), 719162);
}

TEST(DateTest, SerialsRoundTripThroughTheCalendar) {
  // Steps of 997 days sample some 3,660 dates over the whole range and fall on changing months and
  // weekdays. Each serial is split into parts and built again, so both directions must agree.
  for (int64_t serial = 0; serial <= 3652058; serial += 997) {
    const Date d = Date::FromSerial(serial);
    ASSERT_FALSE(d.IsBlank());
    ASSERT_EQ(Ymd(d.Year(), d.Month(), d.Day()).Serial(), serial);
  }
  // The first serials outside either end turn blank instead of being clamped, unlike the results
  // of day arithmetic.
  EXPECT_TRUE(Date::FromSerial(-1).IsBlank());
  EXPECT_TRUE(Date::FromSerial(3652059).IsBlank());
}

TEST(DateTest, CalendarParts) {
  struct Case {
    Date date;
    int dow;
    int doy;
  };
  // The day of the year follows by counting: 22 December 2026 is nine days before day 365, so 356,
  // and 1 March is 31 + 28 + 1 = 60.
  const Case kCases[] = {
      {Ymd(2026, 12, 22), 3, 356},  // a Tuesday
      {Ymd(2000, 1, 1), 7, 1},      // a Saturday
      {Ymd(1970, 1, 1), 5, 1},      // a Thursday
      {Ymd(1, 1, 1), 2, 1},         // a Monday
      {Ymd(2024, 12, 31), 3, 366}, {Ymd(2023, 12, 31), 1, 365}, {Ymd(2026, 3, 1), 1, 60},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.date.DTOS());
    EXPECT_EQ(c.date.DayOfWeek(), c.dow);
    EXPECT_EQ(c.date.DayOfYear(), c.doy);
  }
  // 0 lies outside the range of each part, so it cannot be mistaken for a real value.
  const Date blank;
  EXPECT_EQ(blank.Year(), 0);
  EXPECT_EQ(blank.DayOfWeek(), 0);
  EXPECT_EQ(blank.DayOfYear(), 0);
}

TEST(DateTest, DayArithmetic) {
  EXPECT_EQ(Ymd(2026, 12, 22) + 10, Ymd(2027, 1, 1));
  EXPECT_EQ(Ymd(2024, 3, 1) - 1, Ymd(2024, 2, 29));
  // 365 days back is 2025-12-22, and the 366th leads to the 21st.
  EXPECT_EQ(Ymd(2026, 12, 22) - 366, Ymd(2025, 12, 21));
  EXPECT_EQ(Ymd(2027, 1, 1) - Ymd(2026, 1, 1), 365);
  EXPECT_EQ(Ymd(2026, 1, 1) - Ymd(2027, 1, 1), -365);
  EXPECT_TRUE((Date() + 5).IsBlank());
  EXPECT_TRUE((Date() - 5).IsBlank());
  EXPECT_EQ(Ymd(2026, 1, 1) - Date(), 0);
  EXPECT_EQ(Date() - Ymd(2026, 1, 1), 0);
  // The calendar's ends hold; a real date never turns blank.
  EXPECT_EQ(Ymd(1, 1, 1) - 1, Ymd(1, 1, 1));
  // Only one day is left before the end, so all but one of the added days are cut off.
  EXPECT_EQ(Ymd(9999, 12, 30) + INT64_MAX, Ymd(9999, 12, 31));
  // Subtracting the most negative number means going forward, hence the last day and not the
  // first.
  EXPECT_EQ(Ymd(2026, 1, 1) - INT64_MIN, Ymd(9999, 12, 31));
  // The blank date's serial is -1, just below serial 0 of the first real day.
  EXPECT_LT(Date(), Ymd(1, 1, 1));
  EXPECT_LT(Ymd(2026, 12, 21), Ymd(2026, 12, 22));
}

TEST(DateTest, StoredForm) {
  struct Case {
    const char* text;
    const char* read_back;  // DTOS of FromDtos(text)
  };
  // Besides wrong lengths and non-digits there is "20260230", which has the right form but names
  // no day. FromDtos reports no error for these; they read as blank.
  const Case kCases[] = {
      {"20261222", "20261222"}, {"00010101", "00010101"}, {"        ", "        "},
      {"", "        "},         {"2026122", "        "},  {"20260230", "        "},
      {"2026ab22", "        "}, {"2026-1-2", "        "}, {"202612220", "        "},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Date::FromDtos(c.text).DTOS(), c.read_back);
  }
}

TEST(DateTest, ShownForm) {
  EXPECT_EQ(DTOC(Ymd(2026, 12, 22)), "26.12.22");
  EXPECT_EQ(DTOC(Ymd(2005, 1, 9)), "05.01.09");
  EXPECT_EQ(DTOC(Ymd(2026, 12, 22), true), "2026.12.22");
  // Years below 1000 are padded with zeros, so the long form keeps its width of ten.
  EXPECT_EQ(DTOC(Ymd(987, 6, 5), true), "0987.06.05");
  EXPECT_EQ(DTOC(Date()), "  .  .  ");
  EXPECT_EQ(DTOC(Date(), true), "    .  .  ");
}

TEST(DateTest, CtodReadsTypedDates) {
  const Date today = Ymd(2026, 12, 22);
  struct Case {
    const char* text;
    // Eight blanks mean the text was accepted as the blank date, which is a different result from
    // nullptr.
    const char* dtos;  // nullptr: not a date
  };
  // A partly filled date such as "26.12.  " is an error, since only a text with all parts empty
  // counts as blank. Three-digit years and three-digit months are refused too.
  const Case kCases[] = {
      {"26.12.22", "20261222"},   {"76.01.01", "20760101"},  // 50 ahead: the later
      {"77.01.01", "19770101"},   {"00.02.29", "20000229"},   {"99.12.31", "19991231"},
      {"2026.12.22", "20261222"}, {"1900.01.01", "19000101"}, {"26/12/22", "20261222"},
      {"26-12-22", "20261222"},   {" 26.12.22 ", "20261222"}, {"26. 1. 5", "20260105"},
      {"  .  .  ", "        "},   {"", "        "},           {"    ", "        "},
      {"  /  /  ", "        "},   {"26.02.30", nullptr},      {"26.13.01", nullptr},
      {"26.12.  ", nullptr},      {"ab.12.22", nullptr},      {"26.12", nullptr},
      {"26.12.22.1", nullptr},    {"126.12.22", nullptr},     {"1900.02.29", nullptr},
      {"26.123.1", nullptr},      {"26.12.2x", nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::optional<Date> d = CTOD(c.text, today);
    ASSERT_EQ(d.has_value(), c.dtos != nullptr);
    // An expected refusal has no date to compare.
    if (d) {
      EXPECT_EQ(d->DTOS(), c.dtos);
    }
  }
}

TEST(DateTest, CtodCenturyFollowsToday) {
  const Date mid_century = Ymd(2050, 6, 1);
  // From 2050, both 2000 and 2100 are 50 years away; for "01" the year 2001 is 49 away and 2101 is
  // 51.
  EXPECT_EQ(CTOD("00.01.01", mid_century)->Year(), 2100);  // 50 either way: the later
  EXPECT_EQ(CTOD("01.01.01", mid_century)->Year(), 2001);
  EXPECT_EQ(CTOD("99.01.01", mid_century)->Year(), 2099);
  EXPECT_EQ(CTOD("95.01.01", Ymd(1994, 3, 5))->Year(), 1995);
  EXPECT_EQ(CTOD("05.01.01", Ymd(1994, 3, 5))->Year(), 2005);

  // A blank `today` reads the year near the present one.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const int present = local.tm_year + 1900;
  const int year = CTOD("01.01.01", Date())->Year();
  // The result changes with the year of the run, so the test checks just that it ends in 01 and is
  // at most 50 years off.
  EXPECT_EQ(year % 100, 1);
  EXPECT_LE(std::abs(year - present), 50);
}

TEST(DateTest, Names) {
  struct Case {
    int n;
    const char* month;
    const char* day;
  };
  // One number serves as month and as weekday, so 8 and 12 have a month name but no day name,
  // while 0 and 13 have neither.
  const Case kCases[] = {
      {0, "", ""},
      {1, "January", "Sunday"},
      {3, "March", "Tuesday"},
      {7, "July", "Saturday"},
      {8, "August", ""},
      {12, "December", ""},
      {13, "", ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(MonthName(c.n), c.month);
    EXPECT_EQ(DayName(c.n), c.day);
  }
}

}  // namespace
}  // namespace vantor::value

namespace vantor::value {
namespace {

TEST(DateTest, FullYearIsTheYearClosestToToday) {
  // Includes years on both sides of a century change: 99 seen from 2001 is 1999, and 0 seen from
  // 1999 is 2000.
  const struct {
    int yy, today_year, want;
  } kCases[] = {
      {95, 2026, 1995}, {25, 2026, 2025}, {76, 2026, 2076}, {77, 2026, 1977},
      {5, 2001, 2005},  {99, 2001, 1999}, {0, 2000, 2000},  {95, 1996, 1995},
      {99, 1999, 1999}, {0, 1999, 2000},
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(FullYear(c.yy, *Date::FromYmd(c.today_year, 6, 1)), c.want)
        << c.yy << " in " << c.today_year;
    // CTOD reads the same year.
    const std::string text =
        std::string(c.yy < 10 ? "0" : "") + std::to_string(c.yy) + ".01.01";
    // Only the year of `today` counts, so 1 June stands for any day in it. The text is padded to
    // two digits, making 5 into "05.01.01".
    EXPECT_EQ(CTOD(text, *Date::FromYmd(c.today_year, 6, 1))->Year(), c.want);
  }
}

}  // namespace
}  // namespace vantor::value
