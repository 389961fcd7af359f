// Placeholder until the golfer entry screens land.
#include "main/main_program.h"
#include "main/screens.h"
namespace fairlog {
void GolferEntryScreen(MainProgram&, EntryMode) {}
void ShowPersonnelRecord(MainProgram&) {}
}  // namespace fairlog
