#pragma once
// The screens of the print program; each works on its shared state.
#include <span>

#include "screen/menu.h"

#include "records/tee_times.h"

namespace fairlog {

class PrintProgram;

// The choices of the print menu, shown again as they are on the second help
// page.
using PrintMenuItem = MenuItem<PrintProgram>;
std::span<const PrintMenuItem> PrintMenuItems();

void PrintMenu(PrintProgram& p);
void ShowHelpPages(PrintProgram& p);
void Browse(PrintProgram& p);
void PrintRoster(PrintProgram& p);
// One card for the golfer at the browse position, from the browse.
void PrintOneCard(PrintProgram& p);
void PrintAllCards(PrintProgram& p);
// The handicap record of the golfer at the browse position, or of every
// golfer from him on (key S of the browse).
void PrintHandicapRecords(PrintProgram& p);

void PrintSchedule(PrintProgram& p, ScheduleKind kind);

}  // namespace fairlog
