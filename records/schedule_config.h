#pragma once
// Configur.Dat, the tee-off schedules' settings: five items, written by hand.
#include <string>

namespace fairlog {

struct ScheduleConfig {
  bool usable = false;
  std::string title;    // item 1
  std::string problem;  // when not usable: what is wrong, naming the file
};
// Configur.Dat must hold five items; the first is the schedule title and
// the four numbers after it are not used.
ScheduleConfig ReadScheduleConfig(const std::string& path);

}  // namespace fairlog
