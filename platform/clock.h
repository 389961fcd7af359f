#pragma once
// System date and time of day, and a clock that tests set by hand.
#include <chrono>

namespace fairlog {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() override;
};

class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime t = {1993, 7, 4, 14, 5, 9, 0}) : now(t) {}
  DateTime Now() override { return now; }
  DateTime now;
};

}  // namespace fairlog
