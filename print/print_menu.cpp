#include "platform/console.h"
#include "print/print_program.h"
#include "print/screens.h"
#include "screen/screen.h"

namespace fairlog {
namespace {

void DrawPrintMenu(Console& con) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "   G O L F  P R I N T  M E N U   ");
  CenterText(con, 4, "Enter a Selection (1 - 6) or press <Esc> to quit");
  WriteLines(con, 5, 10, kPrintMenuLines);
  con.Write(11, 2, std::string(78, '='));
  con.Write(14, 10, "To print individual data records or handicap cards");
  con.Write(15, 10, "select from the Browse option in the main menu.");
}

}  // namespace

void PrintMenu(PrintProgram& p) {
  for (;;) {
    DrawPrintMenu(p.con);
    const std::string key = p.MenuKey();
    if (key == EscKey || key == "6") return;
    if (key == "1") {
      PrintRoster(p);
    } else if (key == "2") {
      PrintAllCards(p);
    } else if (key == "3") {
      PrintSchedule(p, ScheduleKind::FirstTee);
    } else if (key == "4") {
      PrintSchedule(p, ScheduleKind::FirstAndTenthTee);
    } else if (key == "5" || key == "C") {
      PrintSchedule(p, ScheduleKind::Shotgun);
    } else {
      WrongKey(p.con, p.clock);
    }
  }
}

}  // namespace fairlog
