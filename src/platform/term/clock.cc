/*
 * Takes the date and time of day from local wall time. Millisecond counts come from the steady
 * clock instead, which changes to the wall clock do not move. The shared time text goes through
 * the virtual SecondsOfDay, so real and fake clocks format alike.
 */
#include "platform/term/clock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace vantor::term {
namespace {

constexpr int64_t kMsPerDay = int64_t{86400} * 1000;

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return tm;
}

}  // namespace

std::string Clock::TimeText() const {
  const int s = SecondsOfDay();
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600 % 24, s / 60 % 60, s % 60);
  return buf;
}

value::Date SystemClock::Today() const {
  const std::tm tm = LocalNow();
  return value::Date::FromYmd(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday)
      .value_or(value::Date());
}

int SystemClock::SecondsOfDay() const {
  const std::tm tm = LocalNow();
  // A leap second (tm_sec 60) still counts as the day's last second.
  return std::min(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec, 86399);
}

int64_t SystemClock::NowMs() const {
  using std::chrono::duration_cast;
  using std::chrono::milliseconds;
  return duration_cast<milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FakeClock::Advance(int64_t ms) {
  if (ms <= 0) return;  // time never runs backwards
  now_ms_ += ms;
  ms_of_day_ += ms;
  if (ms_of_day_ >= kMsPerDay) {
    // From 23:59:58, 3000 ms more make 86401000 ms: one day is added and 1000 ms remain, so the
    // time reads 00:00:01. The division must come before the remainder is stored.
    today_ = today_ + ms_of_day_ / kMsPerDay;
    ms_of_day_ %= kMsPerDay;
  }
}

}  // namespace vantor::term
