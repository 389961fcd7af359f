#include "platform/console.h"
#include "print/golfer_values.h"
#include "print/print_program.h"
#include "print/record_view.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {
namespace {

void ShowHead(Console& con, const PrintProgram& p, const CourseFiles& courses) {
  const GolferRecord& g = p.state.record;
  con.Write(19, 2, std::string(77, ' '));
  con.Write(4, 3, "Record #:" + FreeInt(p.state.browsePosition) + "of" + FreeInt(p.RecordCount()));
  con.Write(4, 30, "USGA HCAP NDX: " + Template("##.#", g.handicapIndex));
  con.Write(4, 57, "TEE TYPE: " + TeeName(g.teeType));
  con.Write(5, 3, std::string(75, ' '));
  con.Write(5, 3, "LAST NAME: " + UpperCase(g.lastName));
  con.Write(5, 33, "FIRST NAME: " + UpperCase(g.firstName));
  con.Write(6, 3, "HOME COURSE: ");
  con.Write(6, 16, UpperCase(courses.home.Name()));
  con.Write(6, 52, "HOME CSE HCAP: " + Template("##", CourseHandicapOn(courses.home, g)));
  con.Write(7, 3, "AWAY COURSE: " + UpperCase(courses.away.Name()));
  con.Write(7, 52, "AWAY CSE HCAP: " + Template("##", CourseHandicapOn(courses.away, g)));
  con.Write(8, 3, "Handicaps are based on " + FreeInt(ScoresUsed(g)) + " lowest scores.");
  con.Write(8, 53, "TOTAL SCORES: " + g.totalScores);
}

struct EntryColumns {
  int date, score, rating, slope;
};
constexpr EntryColumns kLeftHalf{2, 13, 21, 31}, kRightHalf{40, 51, 60, 71};

void ShowEntry(Console& con, int row, const EntryColumns& at, int k, const ScoreEntry& e) {
  const std::string n = EntryNumber(k);
  con.Write(row, at.date, "D" + n + ":" + FreeInt(e.date));
  con.Write(row, at.score, "S" + n + ":" + FreeInt(e.score));
  con.Write(row, at.rating, "C" + n + ":" + FreeSingle(e.courseRating));
  con.Write(row, at.slope, "R" + n + ":" + FreeSingle(e.slope));
}

}  // namespace

void ShowRecordScreen(PrintProgram& p) {
  Console& con = p.con;
  const CourseFiles courses = ReadCourseFiles(p);
  ClearWorkArea(con);
  ShowHead(con, p, courses);
  CenterText(con, 9, "* * D = Date - S = Score - C = Course Rating - R = Slope Rating * *");
  const GolferRecord& g = p.state.record;
  for (int k = 1; k <= 10; ++k) {
    ShowEntry(con, 9 + k, kLeftHalf, k, g.Entry(k));
    ShowEntry(con, 9 + k, kRightHalf, k + 10, g.Entry(k + 10));
  }
}

}  // namespace fairlog
