#pragma once
// The printed layout of a tee-off schedule: the heading with its title, date
// and place, one line for each group of up to four, and the page foot.
// Scorprn1's typed schedules and Scorrnd1's tee sheet print through it.
#include <array>
#include <string>

namespace fairlog {

class PrintWriter;

struct TeeSheetHeading {
  std::string title;
  std::string date;
  std::string location;
};

struct TeeSheetLine {
  std::string time;
  std::string tee;
  std::array<std::string, 4> players;
};

// The lines a page holds: five empty lines and the heading come first, and
// the foot's six lines fill the 66 of the page after the last group.
inline constexpr int kTeeSheetHeadingLines = 13;
inline constexpr int kTeeSheetPageLines = 60;
inline constexpr int kTeeSheetGroupsPerPage = kTeeSheetPageLines - kTeeSheetHeadingLines;

void PrintTeeSheetHeading(PrintWriter& out, const TeeSheetHeading& heading);
void PrintTeeSheetLine(PrintWriter& out, const TeeSheetLine& line);
void PrintTeeSheetFoot(PrintWriter& out);

}  // namespace fairlog
