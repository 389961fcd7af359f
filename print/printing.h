#pragma once
// Pieces shared by the printed reports.
#include <functional>

namespace fairlog {

class PrintWriter;
struct PrintProgram;

// A line of `width` characters c from column 1.
void PrintRule(PrintWriter& out, char c, int width);

// Runs print for the golfer at every index position in turn, the browse
// position following along, with "Press <Esc> to quit printing" on row 14;
// a waiting Esc stops the run before the next golfer. Returns false when it
// was stopped.
bool ForEachGolfer(PrintProgram& p, const std::function<void()>& print);

}  // namespace fairlog
