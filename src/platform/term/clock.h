// Clock: today's date, the time of day and a monotonic millisecond count for
// key waits with a time-out. Tests use FakeClock, which only moves when told.
#ifndef VANTOR_PLATFORM_TERM_CLOCK_H_
#define VANTOR_PLATFORM_TERM_CLOCK_H_

#include <cstdint>
#include <string>

#include "platform/value/date.h"

namespace vantor::term {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual value::Date Today() const = 0;
  // Seconds since midnight, local time.
  virtual int SecondsOfDay() const = 0;
  // Milliseconds from an arbitrary start; never goes back.
  virtual int64_t NowMs() const = 0;
  // "hh:mm:ss" of SecondsOfDay().
  std::string TimeText() const;
};

// The machine's clock and local time zone.
class SystemClock : public Clock {
 public:
  value::Date Today() const override;
  int SecondsOfDay() const override;
  int64_t NowMs() const override;
};

// A clock that stands still until Advance is called. Advancing past
// midnight moves to the next day.
class FakeClock : public Clock {
 public:
  FakeClock(value::Date today, int seconds_of_day)
      : today_(today), ms_of_day_(int64_t{seconds_of_day} * 1000) {}
  value::Date Today() const override { return today_; }
  int SecondsOfDay() const override { return static_cast<int>(ms_of_day_ / 1000); }
  int64_t NowMs() const override { return now_ms_; }
  void Advance(int64_t ms);

 private:
  value::Date today_;
  int64_t ms_of_day_;
  int64_t now_ms_ = 0;
};

}  // namespace vantor::term

#endif  // VANTOR_PLATFORM_TERM_CLOCK_H_
