/*
 * Runs the print menu from a single table that holds each item's text, keys and action. The same
 * table draws the screen, forms the prompt, decides what a key does and supplies the list on help
 * page two, so an item is changed in one place.
 */
#include <array>

#include "print/print_program.h"
#include "print/screens.h"
#include "report/report.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "terminal/console.h"

namespace fairlog {
namespace {

// Taking the kind as a template argument gives each kind a function of its own that needs only the
// program, as the table's actions do.
template <ScheduleKind kind>
MenuNext Schedule(PrintProgram& p) {
  PrintSchedule(p, kind);
  return MenuNext::Stay;
}

// Six items from row 5 reach row 10, just above the rule on row 11; a seventh would need the rows
// below moved.
void DrawPrintMenu(Console& con, std::span<const PrintMenuItem> items) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "   G O L F  P R I N T  M E N U   ");
  CenterText(con, 4, PromptLine<PrintProgram>({"Enter a Selection ", " or press <Esc> to quit"}, items));
  WriteMenuItems<PrintProgram>(con, 5, 10, items);
  con.Write(11, 2, std::string(78, '='));
  con.Write(14, 10, "To print individual data records or handicap cards");
  con.Write(15, 10, "select from the Browse option in the main menu.");
}

}  // namespace

// The array is static, so the span handed out stays valid after the return.
std::span<const PrintMenuItem> PrintMenuItems() {
  static const std::array<PrintMenuItem, 6> kItems = {{
      {"1 - Print a list of score data on all players.", KeysOf("1"), ShowScreen<PrintProgram, PrintRoster>},
      {"2 - Print Handicap Cards on all players.", KeysOf("2"), ShowScreen<PrintProgram, PrintAllCards>},
      {"3 - Type your own schedule for 1st Tee only starts.", KeysOf("3"), Schedule<ScheduleKind::FirstTee>},
      {"4 - Type your own schedule for starts on 1st Tee and 10th Tee.", KeysOf("4"),
       Schedule<ScheduleKind::FirstAndTenthTee>},
      {"5 - Type your own schedule for shotgun starts.", KeysOf("5C"), Schedule<ScheduleKind::Shotgun>},
      {"6 - Exit to Main Menu.", KeysOf("6", {keys::Esc}), LeaveMenu<PrintProgram>},
  }};
  return kItems;
}

void PrintMenu(PrintProgram& p) {
  const auto items = PrintMenuItems();
  do {
    DrawPrintMenu(p.con, items);
    // Comes after the drawing, which clears the screen and would wipe the message.
    ShowPrinterProblem(p.con, p.printer);
  } while (RunPrinting(p.con, [&] {
             return Dispatch<PrintProgram>(items, p, p.MenuKey(), WrongNumber<PrintProgram>);
           }) == MenuNext::Stay);
}

}  // namespace fairlog
