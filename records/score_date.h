#pragma once
// The day a stored score date stands for. A date is stored as MMDDY (month,
// day, the last digit of the year); its year is the one ending in that digit
// whose day lies nearest today. The exports' dates and the rounds' years
// both come from here.
#include "system/clock.h"

namespace fairlog {

// The day a stored date stands for; year 0 when it stands for none.
struct CalendarDay {
  int year = 0, month = 0, day = 0;
  bool Known() const { return year != 0; }
};

// None for 0 or a day that does not exist in any year ending in the digit.
CalendarDay StoredDateDay(int mmddy, const DateTime& today);

// The stored MMDDY of a day: month, day, the last digit of its year
// (2 August 2026 is 8026, 24 December 2026 12246).
int StoredDate(const CalendarDay& day);

}  // namespace fairlog
