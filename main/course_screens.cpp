// The course statistics menu with its entry and view screens of the home and
// the away course.
#include <array>
#include <optional>
#include <string>
#include <utility>

#include "main/main_program.h"
#include "main/screens.h"
#include "records/course_stats.h"
#include "screen/entry.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

enum class Course { Home, Away };

// Everything that differs between the two courses, so one entry screen and one view screen serve
// both. The pointers refer to string literals, so nothing here is owned or freed.
struct CourseTexts {
  const char* file;
  const char* course;  // as the prompts name it
  const char* enterTitle;
  std::array<const char*, 3> hints;
  const char* confirmation;
  const char* viewTitle;
};

// Hands out a reference to a function-local static, so a screen may keep it for as long as it
// runs.
const CourseTexts& TextsOf(Course c) {
  static const CourseTexts kHome{kHomeCourseFile,
                                 "HOME",
                                 "E N T E R  H O M E  C O U R S E  S T A T S",
                                 {"Press Enter or <CR> if a parameter is not available.",
                                  "If a course SLOPE RATING is not available, please enter 113.",
                                  "Enter COURSE RATING as (for example), 71.4, or 72.0 etc."},
                                 "Is the above ready to put into the Home Course Stats file?(Y or N)",
                                 "V I E W  H O M E  C O U R S E  D A T A "};
  static const CourseTexts kAway{kAwayCourseFile,
                                 "AWAY",
                                 "E N T E R  A W A Y  C O U R S E  S T A T S ",
                                 {"If a SLOPE RATING is not available, please enter 113.",
                                  "Enter COURSE RATING as a 4 digit number, as 71.4, or 72.0 etc.",
                                  "Enter PAR RATING as a 2 digit number, as 70, 71, etc."},
                                 "Is the above ready to put into the AWAY Course Stats file?(Y or N)",
                                 "  V I E W  A W A Y  C O U R S E  D A T A "};
  return c == Course::Home ? kHome : kAway;
}

constexpr const char* kContinue = "Press Enter or CR to continue.";

// The prompt of field i: the name, then ratings, slopes and pars, each for
// the blue, white and red tees.
std::string FieldPrompt(const CourseTexts& t, int i) {
  // Field 0 is the name. The other nine run tee by tee within each kind, so for i = 6 the tee is 5
  // % 3 = 2 (RED) and the kind is 5 / 3 = 1 (SLOPE). WriteCourseRow relies on the same order.
  if (i == 0) return std::string("Enter NAME of ") + t.course + " COURSE: ";
  static const char* const kTees[] = {"BLUE", "WHITE", "RED"};
  static const char* const kKinds[] = {"COURSE", "SLOPE", "PAR"};
  return std::string("Enter the ") + kTees[(i - 1) % 3] + " TEE " + kKinds[(i - 1) / 3] + " RATING for the " +
         t.course + " course: ";
}

// Writes the file, or says why it could not; true when written.
bool SaveCourse(MainProgram& p, const CourseTexts& t, const CourseStats& stats) {
  // Asked before the file is touched: a false answer ends the save with the old file as it was.
  if (!p.BeforeChange()) return false;
  try {
    WriteCourseFile(p.PathOf(t.file), stats);
    return true;
  } catch (const FileError& e) {
    // The reason is shown here and waits for a key, so the caller needs only the false.
    PressAnyKey(p.con, e.what());
    return false;
  }
}

// Collects the fields into a local CourseStats and writes the file only after a Y. Until then
// nothing typed reaches the disk or the program state.
void EnterCourseStats(MainProgram& p, Course c) {
  const CourseTexts& t = TextsOf(c);
  Console& con = p.con;
  ClearWorkArea(con);
  CenterText(con, 2, t.enterTitle);
  for (int i = 0; i < 3; ++i) con.Write(4 + i, 3, t.hints[static_cast<std::size_t>(i)]);
  CourseStats stats;
  // A quote could not be written back, the file form having no escape for it.
  for (int i = 0; i < CourseStats::kFields; ++i)
    stats.fields[static_cast<std::size_t>(i)] =
        ReadText(con, 7 + i, 3, FieldPrompt(t, i) + "? ", TextRule::RefuseCommaAndQuote);
  // The prompts start on row 7, one row for each field, so ten of them end on row 16 and the line
  // goes just below. One more field would collide with it.
  con.Write(17, 2, std::string(78, '='));
  // Esc answers no.
  const std::optional<std::string> answer = AskQuestion(con, 18, 3, std::string(t.confirmation) + "? ");
  // The order matters: each test guards the next, and SaveCourse runs only once the answer is
  // known to be Y. Blanks and case are ignored, so " y " saves, but "YES" does not.
  const bool written = answer && Trim(UpperCase(*answer)) == "Y" && SaveCourse(p, t, stats);
  if (written) {
    con.Write(21, 3, "Any of the above information may be changed or edited by putting");
    con.Write(22, 3, "the sequential file into a text editor and making desired changes.");
  }
  if (written || c == Course::Away) con.Write(23, 3, kContinue);
  p.MenuKey();
  ClearWorkArea(con);
  DrawMainFrame(con);
}

// Writes texts at their columns the way the view lays out row 9: a column
// that the text before it has passed is reached on the next row.
class RowWriter {
 public:
  RowWriter(Console& con, int row) : con_(con), row_(row) {}

  void At(int col, std::string_view text) {
    // col_ is the column after the last character. A name of 40 characters from column 3 leaves it
    // at 43, so the bar for column 35 drops to the next row, and the items after it continue
    // there. A text starting exactly at col_ stays on the row.
    if (col < col_) ++row_;
    col_ = col;
    for (char ch : text) {
      // Tested before a character is placed, not after, so a text that ends in the last column
      // does not open a new row by itself.
      if (col_ > Console::kCols) {
        ++row_;
        col_ = 1;
      }
      // The work area ends on row 19; what would run below it is not shown.
      if (row_ <= kLastRow) con_.Write(row_, col_, std::string(1, ch));
      // Advances even when the character was not shown, which keeps the positions of later texts
      // right.
      ++col_;
    }
  }

 private:
  static constexpr int kLastRow = 19;
  Console& con_;
  int row_;
  int col_ = 1;
};

// The name comes as its own argument because the home view trims it and the away view does not;
// field 0 is therefore not read here.
void WriteCourseRow(Console& con, const CourseStats& stats, std::string_view name) {
  const auto& f = stats.fields;
  // The columns leave just enough room for usual values: a par of 72 at column 73 ends in 74 and
  // the bar fits at 75, while a three-character par would push that bar to the next row. The views
  // point into stats and name, which both outlive the loop.
  const std::pair<int, std::string_view> items[] = {{3, name},  {35, "|"},  {37, f[1]}, {42, f[2]}, {47, f[3]},
                                                    {51, "|"},  {53, f[4]}, {57, f[5]}, {61, f[6]}, {65, "|"},
                                                    {67, f[7]}, {70, f[8]}, {73, f[9]}, {75, "|"}};
  RowWriter row(con, 9);
  for (const auto& [col, text] : items) row.At(col, text);
}

void ViewCourseStats(MainProgram& p, Course c) {
  const CourseTexts& t = TextsOf(c);
  Console& con = p.con;
  if (c == Course::Home) {
    con.Clear();
    DrawMainFrame(con);
  } else {
    ClearWorkArea(con);
  }
  CenterText(con, 2, t.viewTitle);
  const CourseStats stats = ReadCourseFile(p.PathOf(t.file));
  // Viewing the home course also refreshes the name held in the program state, so it follows a
  // file that was changed since it was last read.
  if (c == Course::Home) p.state.homeCourseName = stats.Name();
  con.Write(5, 3, "Ratings, from left to right, are for BLUE, WHITE, and RED Tees.");
  con.Write(6, 2, std::string(77, '='));
  con.Write(7, 3, "   C O U R S E  N A M E   ");
  con.Write(7, 35, "|");
  con.Write(7, 37, "COURSE RATING");
  con.Write(7, 51, "|");
  con.Write(7, 53, "SLOPE RATING");
  con.Write(7, 65, "|");
  con.Write(7, 67, "PAR RATING");
  con.Write(8, 2, std::string(77, '='));
  WriteCourseRow(con, stats, c == Course::Home ? Trim(stats.Name()) : stats.Name());
  // A long field can run to the last column and on from column 1, so the frame is drawn again
  // after the row is written.
  DrawMainFrame(con);
  con.Write(21, 3, kContinue);
  p.MenuKey();
  ClearWorkArea(con);
}

// Turns a screen and a course into a plain function of the signature the menu items take. Stay
// makes CourseStatsMenu draw the menu again once the screen is left.
template <void (*Screen)(MainProgram&, Course), Course c>
MenuNext Open(MainProgram& p) {
  Screen(p, c);
  return MenuNext::Stay;
}

using Item = MenuItem<MainProgram>;

// Built on the first call and shared afterwards. The same table feeds both the drawing and the key
// dispatch, so an item's text and its key have to be changed together.
const std::array<Item, 5>& CourseMenuItems() {
  static const std::array<Item, 5> kItems = {{
      {"1 - Set HOME Course parameters.", KeysOf("1"), Open<EnterCourseStats, Course::Home>},
      {"2 - View HOME Course parameters.", KeysOf("2"), Open<ViewCourseStats, Course::Home>},
      {"3 - Set AWAY Course parameters.", KeysOf("3"), Open<EnterCourseStats, Course::Away>},
      {"4 - View AWAY Course parameters.", KeysOf("4"), Open<ViewCourseStats, Course::Away>},
      {"5 - Return to Main Menu.", KeysOf("5", {keys::Esc}), LeaveMenu<MainProgram>},
  }};
  return kItems;
}

void DrawCourseMenu(Console& con, std::span<const Item> items) {
  CenterText(con, 2, "      C O U R S E  S T A T S  M E N U      ");
  CenterText(con, 5, PromptLine<MainProgram>({"Enter a Selection ", " or press <Esc> to quit"}, items));
  con.Write(7, 2, std::string(78, '='));
  WriteMenuItems<MainProgram>(con, 8, 7, items);
}

}  // namespace

// The frame is drawn once, while the menu is drawn anew on each pass because the screens clear the
// work area when they end. The loop runs until a handler returns something other than Stay.
void CourseStatsMenu(MainProgram& p) {
  const auto& items = CourseMenuItems();
  p.con.Clear();
  DrawMainFrame(p.con);
  do {
    DrawCourseMenu(p.con, items);
  } while (Dispatch<MainProgram>(items, p, p.MenuKey(), WrongNumber<MainProgram>) == MenuNext::Stay);
}

}  // namespace fairlog
