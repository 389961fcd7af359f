#pragma once
// The three start kinds of a tee-off schedule and what follows from them:
// the time and the tee of each foursome. Scorprn1's typed schedules and the
// round of the week both go by these.
#include <string>

namespace fairlog {

enum class ScheduleKind { FirstTee, FirstAndTenthTee, Shotgun };

// hhmm plus some minutes, carried into the next hour past minute 59.
long AddMinutes(long hhmm, int minutes);

// The starting times of the foursomes of one run, in order.
class ScheduleTimes {
 public:
  ScheduleTimes(ScheduleKind kind, const std::string& typed);
  // The time of the next foursome: the typed text (leading blanks removed)
  // where the time is the typed one, otherwise the digits of hhmm.
  std::string Next();

 private:
  ScheduleKind kind_;
  std::string typed_;
  long value_;  // hhmm; a typed time beyond 16 bits counts as 0
  int count_ = 0;
};

// The tee of foursome n (from 1); typedTee only counts for the first-tee kind.
std::string TeeOfFoursome(ScheduleKind kind, int n, const std::string& typedTee);

}  // namespace fairlog
