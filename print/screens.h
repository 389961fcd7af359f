#pragma once
// The screens of the print program; each works on its shared state.
#include <array>

#include "data/tee_times.h"

namespace fairlog {

class PrintProgram;

// The six choices of the print menu, shown again on the second help page.
inline constexpr std::array<const char*, 6> kPrintMenuLines = {
    "1 - Print a list of score data on all players.",
    "2 - Print Handicap Cards on all players.",
    "3 - Type your own schedule for 1st Tee only starts.",
    "4 - Type your own schedule for starts on 1st Tee and 10th Tee.",
    "5 - Type your own schedule for shotgun starts.",
    "6 - Exit to Main Menu.",
};

void PrintMenu(PrintProgram& p);
void ShowHelpPages(PrintProgram& p);
void Browse(PrintProgram& p);
void PrintRoster(PrintProgram& p);
// One card for the golfer at the browse position, from the browse.
void PrintOneCard(PrintProgram& p);
void PrintAllCards(PrintProgram& p);

void PrintSchedule(PrintProgram& p, ScheduleKind kind);

}  // namespace fairlog
