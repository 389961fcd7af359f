#pragma once
// The screens of the main program; each works on the program's shared state.
#include <string>
#include <string_view>

namespace fairlog {

class MainProgram;

enum class EntryMode { Add, Edit };

// The line of the welcome screen, below the design's row-18 message, that
// names the folder in which a new league is started (in the locale's
// character set, cut at its start to end before column 80).
std::string NewLeagueLine(std::string_view folder);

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
// The golfer's handicap record (key H of the score browser).
void ShowHandicapRecord(MainProgram& p);

}  // namespace fairlog
