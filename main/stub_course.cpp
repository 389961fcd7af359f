// Placeholder until the course statistics screens land.
#include "main/main_program.h"
#include "main/screens.h"
namespace fairlog {
void CourseStatsMenu(MainProgram&) {}
void SetTeeType(MainProgram&) {}
void ShowScoreRecord(MainProgram&) {}
}  // namespace fairlog
