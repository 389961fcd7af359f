// The holes of a course, typed into a grid: the front nine above the back,
// a row each for par, stroke index and yards, and a row for the nine's
// rating and slope. Every value is judged as it is typed by the rule the
// file is read by; S saves the course's holes whole once every tee with any
// value is complete.
#include "round/holes_screen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "handicap/course_holes.h"
#include "records/course_stats.h"
#include "records/league_files.h"
#include "report/report.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {
namespace {

// The grid: rows 0 to 3 the front nine (par, index, yards, its rating and
// slope), 4 to 7 the back nine.
constexpr int kGridRows = 8, kRowsOfNine = 4;
// The screen row of each grid row. DrawNine puts the hole numbers on the row above each nine's
// first, 6 and 12, so those two must stay free.
constexpr int kScreenRow[kGridRows] = {7, 8, 9, 10, 13, 14, 15, 16};
// Nine cells of 5 from column 10 end at 54, which leaves room for the sums at 56.
constexpr int kFirstCell = 10, kCellWidth = 5, kSumCol = 56;

enum class CellKind { Par, Index, Yards, Rating, Slope };

// The fourth row of each nine, 3 and 7, holds two cells, rating and slope, in place of nine holes.
bool IsNineRow(int r) { return r % kRowsOfNine == 3; }
int CellsIn(int r) { return IsNineRow(r) ? 2 : kNineHoles; }
CellKind KindAt(int r, int c) {
  switch (r % kRowsOfNine) {
    case 0: return CellKind::Par;
    case 1: return CellKind::Index;
    case 2: return CellKind::Yards;
    default: return c == 0 ? CellKind::Rating : CellKind::Slope;
  }
}
// The index from 0 among the 18 holes, for the rows that hold holes: row 5, column 2 is 9 + 2 =
// 11, the twelfth hole.
std::size_t HoleAt(int r, int c) { return static_cast<std::size_t>((r >= kRowsOfNine ? kNineHoles : 0) + c); }

struct Place {
  int row, col, width;
};
// The rating and slope stand at columns of their own, behind their labels. DrawNine and the cursor
// both ask here, so they agree.
Place PlaceOf(int r, int c) {
  if (IsNineRow(r)) return {kScreenRow[r], c == 0 ? 17 : 30, kCellWidth};
  return {kScreenRow[r], kFirstCell + kCellWidth * c, kCellWidth};
}

// The one way from a grid cell to its number in the tees' record, for reading and for writing. The
// reference points into t, so t must outlive its use.
int& ValueAt(TeeHoles& t, int r, int c) {
  NineRating& nine = r < kRowsOfNine ? t.front : t.back;
  switch (KindAt(r, c)) {
    case CellKind::Par: return t.par[HoleAt(r, c)];
    case CellKind::Index: return t.strokeIndex[HoleAt(r, c)];
    case CellKind::Yards: return t.yards[HoleAt(r, c)];
    case CellKind::Rating: return nine.rating;
    case CellKind::Slope: break;
  }
  return nine.slope;
}

// 0 stands for a cell without a value and is shown empty. Ratings are kept in tenths: 356 is shown
// as 35.6.
std::string CellText(CellKind kind, int value) {
  if (value == 0) return "";
  if (kind == CellKind::Rating) return Trim(Template("###.#", value / 10.0));
  return std::to_string(value);
}

// The most characters a cell takes as typed.
std::size_t TypedWidth(CellKind kind) {
  switch (kind) {
    case CellKind::Par: return 1;
    case CellKind::Index: return 2;
    case CellKind::Rating: return 4;
    default: return 3;
  }
}

// The rating is judged as it was typed, 35.6, and not in the tenths it is stored in.
std::optional<std::string> Refusal(CellKind kind, double v) {
  switch (kind) {
    case CellKind::Par: return ParRefusal(v);
    case CellKind::Index: return StrokeIndexRefusal(v);
    case CellKind::Yards: return YardsRefusal(v);
    case CellKind::Rating: return NineRatingRefusal(v);
    case CellKind::Slope: break;
  }
  return NineSlopeRefusal(v);
}

// Tees whose values have all been cleared again compare equal to fresh ones, and Save then leaves
// them out of the file.
bool IsBlank(const TeeHoles& t) { return t == TeeHoles{}; }

// The state of the screen between keys: the values of all the tees, which tees are shown, the
// cell, and the text typed there but not yet taken. The values in tees change at once; the file
// changes in Save.
struct HolesSheet {
  bool home = true;
  std::string courseName;
  CourseStats stats;
  std::array<TeeHoles, kTeeCount> tees{};
  int tee = 0;
  int copyFrom = -1;  // the tees shown before these
  int row = 0, col = 0;
  std::string typing{};
  bool changed = false;
  std::string message{};

  TeeHoles& Shown() { return tees[static_cast<std::size_t>(tee)]; }
  CellKind Kind() const { return KindAt(row, col); }
};

std::string TeesName(int tee) { return TeeName(kTeeCodes[tee]); }

std::string Right(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? text : std::string(w - text.size(), ' ') + text;
}

void DrawNine(Console& con, HolesSheet& s, bool back) {
  const int top = back ? kScreenRow[kRowsOfNine] - 1 : kScreenRow[0] - 1;
  const int first = back ? kNineHoles + 1 : 1;
  const TeeHoles& t = s.Shown();
  con.Write(top, 3, "Hole");
  for (int h = 0; h < kNineHoles; ++h) con.Write(top, kFirstCell + kCellWidth * h, Right(std::to_string(first + h), 5));
  con.Write(top, kSumCol, Right(back ? "In" : "Out", 5));
  const int base = back ? kRowsOfNine : 0;
  con.Write(kScreenRow[base], 3, "Par");
  con.Write(kScreenRow[base + 1], 3, "Index");
  con.Write(kScreenRow[base + 2], 3, "Yards");
  con.Write(kScreenRow[base + 3], 3, back ? "Back:  rating" : "Front: rating");
  con.Write(kScreenRow[base + 3], 24, "slope");
  // A sum of 0 means that nothing has been entered yet, and it is not shown.
  if (const int par = t.ParOf(first, kNineHoles); par != 0)
    con.Write(kScreenRow[base], kSumCol, Right(std::to_string(par), 5));
  if (const int yards = t.YardsOf(first, kNineHoles); yards != 0)
    con.Write(kScreenRow[base + 2], kSumCol, Right(std::to_string(yards), 5));
  for (int r = base; r < base + kRowsOfNine; ++r)
    for (int c = 0; c < CellsIn(r); ++c) {
      const Place at = PlaceOf(r, c);
      const bool current = r == s.row && c == s.col;
      // While a value is being typed, its cell shows the typing; the old value stays in the record
      // until Commit replaces it.
      const std::string text =
          current && !s.typing.empty() ? s.typing : CellText(KindAt(r, c), ValueAt(s.Shown(), r, c));
      con.SetReverse(current);
      con.Write(at.row, at.col, Right(text, at.width));
      con.SetReverse(false);
    }
}

void Draw(RoundProgram& p, HolesSheet& s) {
  Console& con = p.con;
  ClearBlock(con, 4, 19, 2, 78);
  con.Write(4, 3, (s.courseName + (s.home ? " (home course)" : " (away course)")).substr(0, 50));
  con.Write(4, 55, "Tees: " + TeesName(s.tee));
  DrawNine(con, s, false);
  DrawNine(con, s, true);
  const TeeHoles& t = s.Shown();
  // The course file's own par for these tees, shown beside the sum of the holes so that a
  // difference is seen while typing.
  const std::string filePar = Trim(s.stats.fields[static_cast<std::size_t>(7 + s.tee)]);
  con.Write(17, 3,
            "Total: par " + std::to_string(t.ParOf(1, kCourseHoles)) + ", " +
                std::to_string(t.YardsOf(1, kCourseHoles)) + " yards.  " +
                (s.home ? kHomeCourseFile : kAwayCourseFile) + ": par " + (filePar.empty() ? "none" : filePar) +
                " for these tees.");
  con.Write(18, 3, "Type a value; Enter or arrows move on; Del clears; B, W, R show those tees;");
  // Offered under the same condition under which Copy works: other tees have been shown before
  // these.
  const std::string copy =
      s.copyFrom >= 0 && s.copyFrom != s.tee ? "<C> copies the " + TeesName(s.copyFrom) + " tees' holes here; " : "";
  con.Write(19, 3, copy + "<S> saves; <Esc> leaves.");
  ClearBlock(con, 21, 23, 1, 80);
  if (!s.message.empty()) CenterText(con, 22, s.message.substr(0, 78));
  const Place at = PlaceOf(s.row, s.col);
  con.MoveCursor(at.row, at.col + at.width);
  con.ShowCursor(true);
}

// Rows wrap around, and the column is fitted to the new row: down from the ninth hole's yards,
// column 8, the cursor lands on the slope, column 1. Going on down it keeps column 1.
void MoveTo(HolesSheet& s, int row, int col) {
  s.row = (row + kGridRows) % kGridRows;
  s.col = std::clamp(col, 0, CellsIn(s.row) - 1);
}

// Reading order: from the last cell of a row to the first of the next, from the front slope to
// hole 10's par, and from the back slope to the top again.
void Next(HolesSheet& s) {
  if (s.col + 1 < CellsIn(s.row))
    ++s.col;
  else
    MoveTo(s, s.row + 1, 0);
}

// The reverse of Next. From row 0, (0 + 7) % 8 = 7 is the row before, whose last cell is column 1,
// the back slope.
void Previous(HolesSheet& s) {
  if (s.col > 0)
    --s.col;
  else
    MoveTo(s, s.row - 1, CellsIn((s.row + kGridRows - 1) % kGridRows) - 1);
}

// What is typed goes into the cell when the rule takes it; otherwise the
// bell, the rule, and the typing is gone, so that the next try starts anew.
bool Commit(Console& con, HolesSheet& s) {
  // Nothing typed means nothing to judge, so moving over a cell neither changes it nor marks the
  // sheet as changed.
  if (s.typing.empty()) return true;
  const auto value = ParseNumberEntry(s.typing);
  const auto refusal = value ? Refusal(s.Kind(), *value) : std::optional<std::string>("That is not a number");
  s.typing.clear();
  if (refusal) {
    con.Bell();
    s.message = *refusal;
    return false;
  }
  // Ratings are rounded to whole tenths because a decimal such as 35.6 has no exact binary form,
  // and cutting off could lose a tenth.
  ValueAt(s.Shown(), s.row, s.col) =
      s.Kind() == CellKind::Rating ? static_cast<int>(std::lround(*value * 10.0)) : static_cast<int>(*value);
  s.changed = true;
  // A stroke index used twice is pointed out and still taken: to exchange the indexes of two
  // holes, one must hold the other's for a moment.
  if (s.Kind() == CellKind::Index) {
    const std::size_t hole = HoleAt(s.row, s.col);
    for (std::size_t h = 0; h < kCourseHoles; ++h)
      if (h != hole && s.Shown().strokeIndex[h] == s.Shown().strokeIndex[hole])
        s.message = "Stroke index " + std::to_string(s.Shown().strokeIndex[h]) + " is also hole " +
                    std::to_string(h + 1) + "'s";
  }
  return true;
}

// The rating and slope of the nines are not copied and stay as they are for these tees. What was
// typed in the cell is dropped, and par, index and yards entered here before are replaced.
void Copy(Console& con, HolesSheet& s) {
  if (s.copyFrom < 0 || s.copyFrom == s.tee) {
    con.Bell();
    s.message = "Show the tees to copy from first (B, W or R), then these";
    return;
  }
  const TeeHoles& from = s.tees[static_cast<std::size_t>(s.copyFrom)];
  s.Shown().par = from.par;
  s.Shown().strokeIndex = from.strokeIndex;
  s.Shown().yards = from.yards;
  s.typing.clear();
  s.changed = true;
  s.message = "The " + TeesName(s.copyFrom) + " tees' par, stroke indexes and yards are copied here";
}

// The cell a problem lies in.
void MoveToProblem(HolesSheet& s, const HoleProblem& problem) {
  // A hole above 0 names its place: hole 12 lies in the back nine, column (12 - 1) % 9 = 2. With
  // hole 0 the cursor goes to the first cell of the row for that field.
  const int back = problem.hole > kNineHoles ? kRowsOfNine : 0;
  const int col = problem.hole > 0 ? (problem.hole - 1) % kNineHoles : 0;
  switch (problem.field) {
    case HoleField::Par: return MoveTo(s, back, col);
    case HoleField::StrokeIndex: return MoveTo(s, back + 1, col);
    case HoleField::Yards: return MoveTo(s, back + 2, col);
    case HoleField::FrontRating: return MoveTo(s, 3, 0);
    case HoleField::FrontSlope: return MoveTo(s, 3, 1);
    case HoleField::BackRating: return MoveTo(s, kRowsOfNine + 3, 0);
    case HoleField::BackSlope: return MoveTo(s, kRowsOfNine + 3, 1);
  }
}

// Checks before it writes: the first tees with a problem are shown with the cursor on it, and the
// file is left as it was. The tees that pass are gathered and written together.
void Save(RoundProgram& p, HolesSheet& s) {
  CourseHoles holes;
  std::string names;
  for (int t = 0; t < kTeeCount; ++t) {
    const TeeHoles& tee = s.tees[static_cast<std::size_t>(t)];
    // Blank tees are no error; they are just not part of what is saved.
    if (IsBlank(tee)) continue;
    const auto problems = TeeProblems(tee);
    if (!problems.empty()) {
      s.tee = t;
      MoveToProblem(s, problems.front());
      s.message = TeesName(t) + " tees" +
                  (problems.front().hole > 0 ? ", hole " + std::to_string(problems.front().hole) : "") + ": " +
                  problems.front().what;
      p.con.Bell();
      return;
    }
    holes.tees[static_cast<std::size_t>(t)] = tee;
    names += (names.empty() ? "" : ", ") + std::string(1, kTeeCodes[t]);
  }
  // Asked after the checks and before the write. On a no, the typed values stay on the screen,
  // still marked as changed.
  if (!p.BeforeChange()) return;
  try {
    WriteCourseHoles(p.folder, s.home, holes, s.stats.Name());
  } catch (const FileError& e) {
    PressAnyKey(p.con, std::string("The holes were not saved: ") + e.what());
    return;
  }
  // Reached when the write has succeeded; after a failure the mark stays, and Esc still asks
  // before leaving.
  s.changed = false;
  std::string said = std::string(HolesFileName(s.home)) + " is saved" +
                     (names.empty() ? ", without tees" : ": the holes of the tees " + names);
  // A par that differs from the course file's is reported after saving and does not prevent it.
  for (const std::string& d : ParDifferences(holes, s.stats, s.home ? kHomeCourseFile : kAwayCourseFile))
    said += ". " + d;
  PressAnyKey(p.con, said);
}

// Asked with one key: Y leaves, any other key stays.
bool LeaveUnsaved(RoundProgram& p) {
  ClearBlock(p.con, 21, 23, 1, 80);
  CenterText(p.con, 22, "The holes typed are not saved. Leave without them (Y/N)?");
  return WaitMenuKey(p.con, p.clock).Is('Y');
}

// H or A: that course's holes; C: the groups' cards (printed, and nothing
// more to do); nullopt for Esc.
std::optional<char> AskCourse(RoundProgram& p) {
  for (;;) {
    p.con.Write(4, 5, "The holes of which course: <H>ome or <A>way; or <C>ards of the groups?");
    p.con.Write(5, 5, "<Esc> goes back.");
    const Key key = WaitMenuKey(p.con, p.clock);
    if (key == keys::Esc) return std::nullopt;
    if (key.Is('H') || key.Is('A') || key.Is('C')) return static_cast<char>(key.Code());
    p.con.Bell();
  }
}

}  // namespace

void CourseHolesScreen(RoundProgram& p) {
  Console& con = p.con;
  const std::string title = " H O L E S  O F  T H E  C O U R S E ";
  StartScreen(p, title);
  const auto choice = AskCourse(p);
  if (!choice) return;
  if (*choice == 'C') {
    // RunPrinting shows the box when the cards could not be printed; either way this screen is
    // then done.
    RunPrinting(con, [&] {
      PrintGroupCards(p);
      return MenuNext::Stay;
    });
    return;
  }
  HolesSheet s;
  s.home = *choice == 'H';
  // Both files must be read before the grid opens. Going on after a failure would show an empty
  // grid, and saving that would replace the holes in the file.
  try {
    const CourseHoles holes = ReadCourseHoles(p.folder, s.home);
    // Tees the file does not have stay blank in the grid.
    for (int t = 0; t < kTeeCount; ++t)
      if (const TeeHoles* tee = holes.Tee(kTeeCodes[t])) s.tees[static_cast<std::size_t>(t)] = *tee;
    s.stats = ReadCourseFile(p.PathOf(s.home ? kHomeCourseFile : kAwayCourseFile));
  } catch (const FileError& e) {
    PressAnyKey(con, std::string(e.what()) + "; mend it by hand or with fairlog course import");
    return;
  }
  s.courseName = Trim(s.stats.Name()).empty() ? (s.home ? "Home course" : "Away course") : Trim(s.stats.Name());
  for (;;) {
    Draw(p, s);
    const Key key = WaitMenuKey(con, p.clock);
    // Cleared after the key, not before drawing, so that a message stays on the screen until the
    // next key.
    s.message.clear();
    const bool digit = key.IsChar() && key.Code() >= '0' && key.Code() <= '9';
    if (digit || key.Is('.')) {
      // The point is taken for a rating and nowhere else, and a cell takes no more than its width:
      // after "35.6" a fifth character rings the bell.
      if ((key.Is('.') && s.Kind() != CellKind::Rating) || s.typing.size() >= TypedWidth(s.Kind())) {
        con.Bell();
        continue;
      }
      s.typing += static_cast<char>(key.Code());
      // A par is one digit: it is taken at once and the cursor moves on.
      if (s.Kind() == CellKind::Par && Commit(con, s)) Next(s);
    } else if (key == keys::Backspace) {
      // Takes back typed characters, not the stored value, which shows again once the typing is
      // empty; Del clears the value itself.
      if (!s.typing.empty()) s.typing.pop_back();
    } else if (key == keys::Del) {
      s.typing.clear();
      ValueAt(s.Shown(), s.row, s.col) = 0;
      s.changed = true;
    } else if (key == keys::Enter || key == keys::Right || key == keys::Tab) {
      // A refused value keeps the cursor in its cell, here and in the other moves below.
      if (Commit(con, s)) Next(s);
    } else if (key == keys::Left) {
      if (Commit(con, s)) Previous(s);
    } else if (key == keys::Up || key == keys::Down) {
      if (Commit(con, s)) MoveTo(s, s.row + (key == keys::Up ? -1 : 1), s.col);
    } else if (key.Is('B') || key.Is('W') || key.Is('R')) {
      const int tee = TeeNumber(static_cast<char>(key.Code()));
      // The typed value is committed before s.tee changes, as it belongs to the tees still shown.
      // A refusal keeps those tees on the screen.
      if (Commit(con, s) && tee != s.tee) {
        s.copyFrom = s.tee;
        s.tee = tee;
      }
    } else if (key.Is('C')) {
      Copy(con, s);
    } else if (key.Is('S')) {
      // What is still being typed is taken first, or it would be missing from the file; when it is
      // refused, nothing is saved.
      if (Commit(con, s)) Save(p, s);
      StartScreen(p, title);
    } else if (key == keys::Esc) {
      // The first Esc drops the typing, the next one leaves, and with unsaved changes only after a
      // Y.
      if (!s.typing.empty()) {
        s.typing.clear();
      } else if (!s.changed || LeaveUnsaved(p)) {
        break;
      }
    } else {
      con.Bell();
    }
  }
  // Draw turns the cursor on each time, so it is turned off again on the way back to the menu.
  con.ShowCursor(false);
}

}  // namespace fairlog
