#pragma once
// The screens of the main program; each works on the program's shared state.
namespace fairlog {

class MainProgram;

enum class EntryMode { Add, Edit };

// Course statistics
void CourseStatsMenu(MainProgram& p);
void SetTeeType(MainProgram& p);
// Draws the current golfer's handicap data and twenty score slots.
void ShowScoreRecord(MainProgram& p);

// Golfer entry and the first handicap
void GolferEntryScreen(MainProgram& p, EntryMode mode);
// Draws the current golfer's names, address and phone.
void ShowPersonnelRecord(MainProgram& p);

// Browsers, scores, deletion
void BrowseScores(MainProgram& p);
void BrowsePersonnel(MainProgram& p);
void AddScores(MainProgram& p);
void CorrectScores(MainProgram& p);
void DeleteGolfer(MainProgram& p);

}  // namespace fairlog
