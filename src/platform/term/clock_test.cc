/*
 * Drives the fake clock with single and repeated steps and checks date, time text and millisecond
 * count together. The system clock's values cannot be known beforehand, so it is held only to
 * ranges and to not going back. Each case builds its own clock, so no state passes between them.
 */
#include "platform/term/clock.h"

#include <gtest/gtest.h>

namespace vantor::term {
namespace {

using value::Date;

// Takes real calendar dates only, since the result is dereferenced without a check.
Date Ymd(int y, int m, int d) { return *Date::FromYmd(y, m, d); }

TEST(ClockTest, FakeClockMovesOnlyWhenAdvanced) {
  struct Case {
    Date day;
    int seconds;
    int64_t advance_ms;
    Date want_day;
    std::string_view want_time;
  };
  const Case kCases[] = {
      {Ymd(2024, 1, 15), 9 * 3600, 0, Ymd(2024, 1, 15), "09:00:00"},
      {Ymd(2024, 1, 15), 9 * 3600, 3723 * 1000 + 999, Ymd(2024, 1, 15), "10:02:03"},
      {Ymd(2024, 1, 15), 86399, 999, Ymd(2024, 1, 15), "23:59:59"},
      {Ymd(2024, 1, 15), 86399, 1000, Ymd(2024, 1, 16), "00:00:00"},
      {Ymd(2023, 12, 31), 86398, 3000, Ymd(2024, 1, 1), "00:00:01"},
      {Ymd(2024, 2, 28), 0, int64_t{86400} * 1000 * 2 + 5000, Ymd(2024, 3, 1),
       "00:00:05"},
      {Ymd(2024, 1, 15), 60, -5000, Ymd(2024, 1, 15), "00:01:00"},  // never back
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.advance_ms);
    FakeClock clock(c.day, c.seconds);
    const int64_t before = clock.NowMs();
    clock.Advance(c.advance_ms);
    EXPECT_EQ(clock.Today(), c.want_day);
    EXPECT_EQ(clock.TimeText(), c.want_time);
    // A negative step must leave the count alone, so -5000 expects a difference of 0.
    EXPECT_EQ(clock.NowMs() - before, c.advance_ms > 0 ? c.advance_ms : 0);
  }
}

TEST(ClockTest, SmallStepsAddUp) {
  FakeClock clock(Ymd(2024, 1, 15), 0);
  for (int i = 0; i < 2500; ++i) clock.Advance(1);  // no millisecond is lost
  // 2500 ms hold two whole seconds; the half second is cut here but still shows in NowMs.
  EXPECT_EQ(clock.SecondsOfDay(), 2);
  EXPECT_EQ(clock.NowMs(), 2500);
}

TEST(ClockTest, SystemClockGivesARealDayAndTime) {
  SystemClock clock;
  EXPECT_FALSE(clock.Today().IsBlank());
  EXPECT_GE(clock.SecondsOfDay(), 0);
  EXPECT_LT(clock.SecondsOfDay(), 86400);
  const int64_t a = clock.NowMs();
  EXPECT_GE(clock.NowMs(), a);
  EXPECT_EQ(clock.TimeText().size(), 8u);
}

}  // namespace
}  // namespace vantor::term
