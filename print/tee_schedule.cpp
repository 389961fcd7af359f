/*
 * Prints a tee-off schedule of one of three kinds while the operator types it in. PrintSchedule
 * reads the configuration for the title, asks for date and place, prints the heading and then
 * takes foursomes until ZZ or a full page. Each line is handed to the printer before the next
 * foursome is asked for, so a printed line can no longer be corrected.
 */
#include <array>
#include <string>

#include "print/print_program.h"
#include "print/screens.h"
#include "printer/printer.h"
#include "records/schedule_config.h"
#include "records/tee_times.h"
#include "report/report.h"
#include "report/tee_sheet.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

constexpr const char* kPowerOn = "Make sure that printer power is on and that printer is ON LINE!!";
constexpr const char* kBegin = "Press Enter or CR to begin printing schedule.";

const char* TitleOf(ScheduleKind kind) {
  switch (kind) {
    case ScheduleKind::FirstTee: return " P R I N T   1 S T  T E E   S C H E D U L E ";
    case ScheduleKind::FirstAndTenthTee: return "P R I N T  1  A N D  1 0  T E E  S C H E D U L E";
    // Shotgun leaves the switch for the return below, so the function returns a title on every
    // path.
    case ScheduleKind::Shotgun: break;
  }
  return "P R I N T  S H O T G U N  S T A R T  S C H E D U L E ";
}

// Up to the go-ahead for the heading; false on Esc at the first key.
bool AskTournament(PrintProgram& p, ScheduleKind kind, TeeSheetHeading& t) {
  Console& con = p.con;
  const bool twoTees = kind == ScheduleKind::FirstAndTenthTee;
  con.Clear();
  if (kind == ScheduleKind::FirstTee) DrawMainFrame(con);
  CenterText(con, 2, TitleOf(kind));
  CenterText(con, 5, "Press Escape key to exit. Press any other key to continue.");
  if (twoTees) con.Write(8, 3, kPowerOn);
  // The only key at which Esc backs out; up to here nothing has gone to the printer.
  if (p.MenuKey() == keys::Esc) return false;
  if (twoTees) ClearBlock(con, 8, 8, 2, 77);
  // Five empty lines go out ahead of the questions, and so ahead of the heading.
  for (int i = 0; i < 5; ++i) p.printer.Line("");
  p.printer.SendSoFar("schedule");
  ClearBlock(con, 5, 5, 2, 77);
  t.date = ReadText(con, 5, 7, "TourNament Date is ? ");
  t.location = ReadText(con, 6, 7, "TourNament Location is ? ");
  con.Write(7, 7, "Put paper in printer on first line below perforation.");
  if (twoTees) {
    con.Write(8, 7, kBegin);
  } else {
    con.Write(8, 7, kPowerOn);
    con.Write(9, 7, kBegin);
  }
  p.MenuKey();  // any key goes on, Esc too
  return true;
}

// Asks for one foursome; false when "ZZ" ends the entry.
bool AskFoursome(Console& con, ScheduleKind kind, int n, ScheduleTimes& times, TeeSheetLine& f) {
  // The starting time is asked once, with the first foursome, and replaces the empty schedule the
  // caller passed in. Later foursomes take their times from Next.
  if (n == 1) {
    times = ScheduleTimes(
        kind, ReadText(con, 12, 2, " Enter Starting Time (For example, 0800 or 1300). Do not use AM or PM ? "));
  }
  f.time = times.Next();
  std::string typedTee;
  // For the other kinds typedTee stays empty, and TeeOfFoursome has the kind and the number n to
  // go by.
  if (kind == ScheduleKind::FirstTee)
    typedTee = ReadText(con, 13, 2, " Starting Tee. If all starts on are on first tee, enter a CR.? ");
  f.tee = TeeOfFoursome(kind, n, typedTee);
  f.players[0] = ReadText(con, 14, 2, " First player in foursome. Enter ZZ to halt entry: ? ");
  // Typed exactly so: "Zz" counts as a name. The time and tee already set are dropped, as the
  // caller prints nothing on false.
  if (f.players[0] == "ZZ" || f.players[0] == "zz") return false;
  f.players[1] = ReadText(con, 15, 2, " Second player in foursome is: ? ");
  f.players[2] = ReadText(con, 16, 2, " Third player in foursome is: ? ");
  f.players[3] = ReadText(con, 17, 2, " Fourth player in foursome is: ? ");
  con.Write(18, 2, " Press Enter (CR) to print out line of schedule.");
  return true;
}

void EnterFoursomes(PrintProgram& p, ScheduleKind kind, PrintWriter& out) {
  Console& con = p.con;
  con.Write(10, 2, " Press <CR> to begin entering schedule.");
  con.Write(11, 2, " To stop Entries type ZZ for First Player Name after last Name entry.");
  ScheduleTimes times(kind, "");
  // The heading counts toward the page, so it has room for kTeeSheetPageLines less
  // kTeeSheetHeadingLines foursomes; the last one ends the entry without ZZ.
  int lines = kTeeSheetHeadingLines;
  TeeSheetLine f;
  for (int n = 1; AskFoursome(con, kind, n, times, f); ++n) {
    PrintTeeSheetLine(out, f);
    p.printer.SendSoFar("schedule");  // each line as its foursome is entered, where the printer takes it so
    if (++lines == kTeeSheetPageLines) return;
    con.Clear();
  }
}

}  // namespace

void PrintSchedule(PrintProgram& p, ScheduleKind kind) {
  const ScheduleConfig config = ReadScheduleConfig(p.PathOf(kConfigFileName));
  if (!config.usable) {
    PressAnyKey(p.con, config.problem);
    return;
  }
  // Only the title comes from the configuration; AskTournament fills in the date and the location.
  TeeSheetHeading t{config.title, "", ""};
  if (!AskTournament(p, kind, t)) return;
  PrintWriter out(p.printer);
  PrintTeeSheetHeading(out, t);
  p.printer.SendSoFar("schedule");
  EnterFoursomes(p, kind, out);
  // Reached after ZZ and after a full page alike, even when no foursome was entered. A shotgun
  // sheet has no foot.
  if (kind != ScheduleKind::Shotgun) PrintTeeSheetFoot(out);
  p.printer.EndReport("schedule");
}

}  // namespace fairlog
