// One golfer's handicap data and twenty score slots, with his course
// handicaps on the home and the away course.
#include <string>

#include "data/course_stats.h"
#include "data/handicap.h"
#include "main/main_program.h"
#include "main/screens.h"
#include "platform/console.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {
namespace {

// "D 1:", "S12:": the letter and the slot number in two places.
std::string SlotLabel(char letter, int slot) {
  std::string label(1, letter);
  label += slot < 10 ? " " + std::to_string(slot) : std::to_string(slot);
  return label + ":";
}

void WriteSlot(Console& con, int slot, const ScoreEntry& e) {
  const bool left = slot <= 10;
  const int row = 9 + (left ? slot : slot - 10);
  const int cols[4] = {left ? 2 : 40, left ? 13 : 51, left ? 21 : 60, left ? 31 : 71};
  con.Write(row, cols[0], SlotLabel('D', slot) + FreeInt(e.date));
  con.Write(row, cols[1], SlotLabel('S', slot) + FreeInt(e.score));
  con.Write(row, cols[2], SlotLabel('C', slot) + FreeSingle(e.courseRating));
  con.Write(row, cols[3], SlotLabel('R', slot) + FreeSingle(e.slope));
}

// The course name runs from column 16 up to the handicap at column 52.
std::string CourseNameField(const std::string& name) { return UpperCase(name).substr(0, 36); }

// Reads both course files: the home values of the golfer's tees and both
// course handicaps go into the program's state; returns the away name.
std::string LoadCourseValues(MainProgram& p) {
  MainState& st = p.state;
  const GolferRecord& r = st.record;
  const CourseStats home = ReadCourseFile(p.PathOf(kHomeCourseFile));
  st.homeCourseName = home.Name();
  // A golfer without B, W or R tees gets no course values, not those left
  // over from the golfer shown before him.
  const bool hasTees = SelectTeeValues(home, r.teeType, st.homeRating, st.homeSlope);
  const CourseStats away = ReadCourseFile(p.PathOf(kAwayCourseFile));
  float awayRating = 0.0f, awaySlope = 0.0f;
  SelectTeeValues(away, r.teeType, awayRating, awaySlope);
  st.homeCourseHandicap = CourseHandicap(r.handicapIndex, hasTees ? st.homeSlope : 0.0f);
  st.awayCourseHandicap = CourseHandicap(r.handicapIndex, awaySlope);
  return away.Name();
}

void WriteHeader(Console& con, const MainState& st, const std::string& awayName) {
  const GolferRecord& r = st.record;
  con.Write(4, 3, "Record #:" + FreeInt(st.browsePosition) + "of" + FreeInt(st.file.RecordCount()));
  con.Write(4, 30, "USGA HCAP NDX: " + Template("##.#", r.handicapIndex));
  con.Write(4, 57, "TEE TYPE: " + TeeName(r.teeType));
  con.Write(5, 3, "LAST NAME: " + UpperCase(r.lastName));
  con.Write(5, 33, "FIRST NAME: " + UpperCase(r.firstName));
  con.Write(6, 3, "HOME COURSE: ");
  con.Write(6, 16, CourseNameField(st.homeCourseName));
  con.Write(6, 52, "HOME CSE HCAP: " + Template("##", st.homeCourseHandicap));
  con.Write(7, 3, "AWAY COURSE: " + CourseNameField(awayName));
  con.Write(7, 52, "AWAY CSE HCAP: " + Template("##", st.awayCourseHandicap));
  con.Write(8, 3, "Handicaps are based on " + FreeInt(DifferentialsUsed(r.ScoreCount())) + " lowest scores.");
  con.Write(8, 53, "TOTAL SCORES: " + r.totalScores);
}

}  // namespace

void ShowScoreRecord(MainProgram& p) {
  const std::string awayName = LoadCourseValues(p);
  ClearWorkArea(p.con);
  WriteHeader(p.con, p.state, awayName);
  CenterText(p.con, 9, "* * D = Date - S = Score - C = Course Rating - R = Slope Rating * *");
  for (int slot = 1; slot <= GolferRecord::kScoreEntries; ++slot) WriteSlot(p.con, slot, p.state.record.Entry(slot));
}

}  // namespace fairlog
