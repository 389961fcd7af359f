#pragma once
// System date and time of day.
#include <chrono>
#include <string>

namespace fairlog {

struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int millisecond = 0;
};

// The date as the handicap cards print it: 07-04-1993.
std::string CardDate(const DateTime& d);
// The day as YYYY-MM-DD: the names of the backups, the days of the index history.
std::string DayOf(const DateTime& d);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() = 0;
};

class SystemClock : public Clock {
 public:
  DateTime Now() override;
};

}  // namespace fairlog
