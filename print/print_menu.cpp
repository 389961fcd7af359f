#include <array>

#include "terminal/console.h"
#include "print/print_program.h"
#include "print/screens.h"
#include "screen/menu.h"
#include "report/report.h"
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

template <ScheduleKind kind>
MenuNext Schedule(PrintProgram& p) {
  PrintSchedule(p, kind);
  return MenuNext::Stay;
}

}  // namespace

void PrintMenu(PrintProgram& p) {
  static const std::array<MenuBinding<PrintProgram>, 6> kMenu = {{
      {KeysOf("6", {keys::Esc}), LeaveMenu<PrintProgram>},
      {KeysOf("1"), ShowScreen<PrintProgram, PrintRoster>},
      {KeysOf("2"), ShowScreen<PrintProgram, PrintAllCards>},
      {KeysOf("3"), Schedule<ScheduleKind::FirstTee>},
      {KeysOf("4"), Schedule<ScheduleKind::FirstAndTenthTee>},
      {KeysOf("5C"), Schedule<ScheduleKind::Shotgun>},
  }};
  do {
    DrawPrintMenu(p.con);
    ShowPrinterProblem(p.con, p.printer);
  } while (RunPrinting(p.con, [&] {
             return Dispatch<PrintProgram>(kMenu, p, p.MenuKey(), WrongNumber<PrintProgram>);
           }) == MenuNext::Stay);
}

}  // namespace fairlog
