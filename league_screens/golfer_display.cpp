/*
 * Draws one golfer on the work area: DrawGolferRecord clears it, then writes the head on rows 4 to
 * 8, a legend on row 9 and the twenty score slots in two halves below. WriteInPlace cuts a text
 * where the next place on the row begins, so a long name cannot run over its neighbour. The
 * handicaps and course names come ready made in GolferValues.
 */
#include "league_screens/golfer_display.h"

#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kLastColumn = 79;  // inside the frame

// Writes text from col, cut where the next place on the row begins.
void WriteInPlace(Console& con, int row, int col, int nextCol, std::string_view text) {
  // nextCol must not lie left of col, or the difference turns into a huge size. The last name,
  // from column 3 up to 33, has 30 places, 19 of them after its label.
  const auto room = static_cast<std::size_t>(nextCol - col);
  con.Write(row, col, text.substr(0, std::min(room, text.size())));
}

void WriteHead(Console& con, const GolferRecord& g, const GolferValues& v, int position, int count) {
  WriteInPlace(con, 4, 3, 30, "Record #:" + FreeInt(position) + "of" + FreeInt(count));
  WriteNumberUpTo(con, 4, 30, 56, v.labels.index + ": ", v.indexShown);
  WriteInPlace(con, 4, 57, kLastColumn + 1, "TEE TYPE: " + TeeName(g.teeType));
  WriteInPlace(con, 5, 3, 33, "LAST NAME: " + UpperCaseName(g.lastName));
  WriteInPlace(con, 5, 33, kLastColumn + 1, "FIRST NAME: " + UpperCaseName(g.firstName));
  // The course names run from column 16 up to the handicaps at column 52.
  con.Write(6, 3, "HOME COURSE: ");
  WriteInPlace(con, 6, 16, 52, UpperCase(v.homeCourseName));
  WriteNumberUpTo(con, 6, 52, kLastColumn, v.labels.home + ": ", HandicapText(v.hasIndex, "##", v.homeCourseHandicap));
  WriteInPlace(con, 7, 3, 52, "AWAY COURSE: " + UpperCase(v.awayCourseName));
  WriteNumberUpTo(con, 7, 52, kLastColumn, v.labels.away + ": ", HandicapText(v.hasIndex, "##", v.awayCourseHandicap));
  WriteInPlace(con, 8, 3, 53, "Handicaps are based on " + FreeInt(v.scoresUsed) + " lowest scores.");
  WriteInPlace(con, 8, 53, kLastColumn + 1, "TOTAL SCORES: " + g.totalScores);
}

struct SlotColumns {
  // Each cell runs up to the start of the next; end is the first column past the half.
  int date, score, rating, slope, end;
};
constexpr SlotColumns kLeftHalf{2, 13, 21, 31, 40}, kRightHalf{40, 51, 60, 71, kLastColumn + 1};

void WriteSlot(Console& con, int row, const SlotColumns& at, int slot, const ScoreEntry& e) {
  const std::string n = SlotNumber(slot);
  WriteInPlace(con, row, at.date, at.score, "D" + n + ":" + FreeInt(e.date));
  WriteInPlace(con, row, at.score, at.rating, "S" + n + ":" + FreeInt(e.score));
  WriteInPlace(con, row, at.rating, at.slope, "C" + n + ":" + FreeSingle(e.courseRating));
  const std::string slope = "R" + n + ":" + FreeSingle(e.slope);
  // Only the right half has an end beyond kLastColumn, 80 against 40, which tells the halves
  // apart.
  if (at.end > kLastColumn)
    WriteFreeUpTo(con, row, at.slope, kLastColumn, slope);  // the right half ends at the frame
  else
    WriteInPlace(con, row, at.slope, at.end, slope);
}

}  // namespace

// The blank before a single digit keeps the labels equally wide, so slot 7 lines up with slot 10.
std::string SlotNumber(int slot) { return (slot < 10 ? " " : "") + std::to_string(slot); }

void DrawGolferRecord(Console& con, const GolferRecord& golfer, const GolferValues& values, int position, int count) {
  ClearWorkArea(con);
  WriteHead(con, golfer, values, position, count);
  CenterText(con, 9, "* * D = Date - S = Score - C = Course Rating - R = Slope Rating * *");
  for (int slot = 1; slot <= 10; ++slot) {
    // Slots 1 and 11 share row 10, and slots 10 and 20 share row 19.
    WriteSlot(con, 9 + slot, kLeftHalf, slot, golfer.Entry(slot));
    WriteSlot(con, 9 + slot, kRightHalf, slot + 10, golfer.Entry(slot + 10));
  }
}

}  // namespace fairlog
