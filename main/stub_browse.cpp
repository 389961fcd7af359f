// Placeholder until the browsers land.
#include "main/main_program.h"
#include "main/screens.h"
namespace fairlog {
void BrowseScores(MainProgram&) {}
void BrowsePersonnel(MainProgram&) {}
void AddScores(MainProgram&) {}
void CorrectScores(MainProgram&) {}
void DeleteGolfer(MainProgram&) {}
}  // namespace fairlog
