#pragma once
// The screens of the round program; each works on its shared state.
namespace fairlog {

class RoundProgram;

void OpenRound(RoundProgram& p);
void ChoosePlayers(RoundProgram& p);
void DrawRound(RoundProgram& p);
void PrintTeeSheet(RoundProgram& p);
void ScoreSheet(RoundProgram& p);
void ShowResults(RoundProgram& p);
void ShowStandings(RoundProgram& p);

// Whether a round is open; when none is, says so.
bool HasRound(RoundProgram& p);

}  // namespace fairlog
