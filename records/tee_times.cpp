/*
 * Works out when and where each foursome starts. ScheduleTimes counts its own calls, so Next must
 * be called once per foursome, in order; TeeOfFoursome is given the number and keeps no state.
 */
#include "records/tee_times.h"

#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {

long AddMinutes(long hhmm, int minutes) {
  long t = hhmm + minutes;
  // 1055 plus 8 gives 1063, and 40 more makes it 1103.
  if (t % 100 >= 60) t += 40;
  return t;
}

ScheduleTimes::ScheduleTimes(ScheduleKind kind, const std::string& typed)
    : kind_(kind), typed_(TrimLeft(typed)), value_(ToInt16(NumericValue(typed)).value_or(0)) {}

std::string ScheduleTimes::Next() {
  ++count_;
  const int n = count_;
  switch (kind_) {
    case ScheduleKind::Shotgun: return typed_;
    case ScheduleKind::FirstTee:
      // A typed 800 is followed by 807, 815 and 822.
      if (n == 1) return typed_;
      // Foursomes go off 7 and 8 minutes apart in turn.
      value_ = AddMinutes(value_, n % 2 == 0 ? 7 : 8);
      return std::to_string(value_);
    case ScheduleKind::FirstAndTenthTee:
      if (n <= 2) return typed_;
      // A pair starts together, one on each tee, 8 minutes after the last.
      if (n % 2 == 1) value_ = AddMinutes(value_, 8);
      return std::to_string(value_);
  }
  return typed_;
}

std::string TeeOfFoursome(ScheduleKind kind, int n, const std::string& typedTee) {
  switch (kind) {
    case ScheduleKind::FirstTee: return Trim(typedTee).empty() ? "1" : typedTee;
    case ScheduleKind::FirstAndTenthTee: return n % 2 == 1 ? "1" : "10";
    // Three foursomes share a tee: 1 to 3 start on tee 1, 4 to 6 on tee 2.
    case ScheduleKind::Shotgun: return std::to_string(1 + (n - 1) / 3);
  }
  return "1";
}

}  // namespace fairlog
