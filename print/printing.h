#pragma once
// Pieces shared by the print program's reports.
#include <functional>

namespace fairlog {

class PrintProgram;
struct GolferRecord;

// Runs print for the golfer at every index position in turn, the browse
// position following along, with "Press <Esc> to quit printing" on row 14;
// a waiting Esc stops the run before the next golfer. Returns false when it
// was stopped.
bool ForEachGolfer(PrintProgram& p, const std::function<void()>& print);

// Empties the text fields and the index before a search; the score entries
// stay as they are.
void ClearForSearch(GolferRecord& record);

}  // namespace fairlog
