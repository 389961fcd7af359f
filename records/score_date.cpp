/*
 * Packs a day into MMDDY and finds the day again by trying the candidate years around today and
 * keeping the nearest.
 */
#include "records/score_date.h"

#include <chrono>
#include <cstdlib>

namespace fairlog {

CalendarDay StoredDateDay(int mmddy, const DateTime& today) {
  using namespace std::chrono;
  if (mmddy <= 0) return {};
  const int month = mmddy / 1000, day = mmddy / 10 % 100, digit = mmddy % 10;
  const sys_days now = year_month_day{year{today.year}, std::chrono::month{static_cast<unsigned>(today.month)},
                                      std::chrono::day{static_cast<unsigned>(today.day)}};
  CalendarDay best;
  long long bestDistance = 0;
  // With today in 2026, digit 9 tries 2019 and 2029, and digit 6 tries 2016, 2026 and 2036.
  for (int y = today.year - today.year % 10 + digit - 10; y <= today.year + 10; y += 10) {
    const year_month_day date{year{y}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // Drops 29 February in common years, as well as impossible months and days.
    if (!date.ok()) continue;
    const long long distance = std::llabs((sys_days{date} - now).count());
    // At equal distances the earlier year stays.
    if (!best.Known() || distance < bestDistance) {
      best = {y, month, day};
      bestDistance = distance;
    }
  }
  return best;
}

int StoredDate(const CalendarDay& day) { return day.month * 1000 + day.day * 10 + ((day.year % 10) + 10) % 10; }

}  // namespace fairlog
