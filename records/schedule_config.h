#pragma once
// Configur.Dat, the tee-off schedules' settings: five items, written by hand
// (and by fairlog demo).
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
// The file's one line for a title, the four unused numbers 0: the title in
// double quotes (so that it may hold a comma), then CR LF. A title holding a
// double quote or a line end cannot be written so (FileError).
std::string FormatScheduleConfig(const std::string& title);
// Replaces the file whole (written aside, flushed, renamed over it).
void WriteScheduleConfig(const std::string& path, const std::string& title);

}  // namespace fairlog
