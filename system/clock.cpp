/*
 * Reads the local date and time down to the millisecond and formats dates as text. DayOf puts the
 * year first, so that four-digit years sort by date as plain text.
 */
#include "system/clock.h"

#include <ctime>

#include "text/text.h"

namespace fairlog {

std::string CardDate(const DateTime& d) {
  return TwoDigits(d.month) + "-" + TwoDigits(d.day) + "-" + std::to_string(d.year);
}

std::string DayOf(const DateTime& d) {
  return std::to_string(d.year) + "-" + TwoDigits(d.month) + "-" + TwoDigits(d.day);
}

DateTime SystemClock::Now() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Taken from the same instant as the seconds, so the two agree when a second turns.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  // tm counts years from 1900 and months from 0: 93 and 6 mean July 1993.
  return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

}  // namespace fairlog
