#pragma once
// The screens of the round program; each works on its shared state.
#include <string>
#include <string_view>
#include <vector>

namespace fairlog {

class RoundProgram;

void OpenRound(RoundProgram& p);
void ChoosePlayers(RoundProgram& p);
void DrawRound(RoundProgram& p);
void PrintTeeSheet(RoundProgram& p);
void ScoreSheet(RoundProgram& p);
void ShowResults(RoundProgram& p);
void ShowStandings(RoundProgram& p);
// The rounds of the league, newest first, after a line for a new round:
// which was chosen (a round chosen is the one at hand), or Esc.
enum class RoundChoice { New, Opened, Back };
RoundChoice ChooseRound(RoundProgram& p);
// The program's own help pages.
void ShowHelpPages(RoundProgram& p);
// The lines of the menu as it shows them, for the help.
std::vector<std::string> RoundMenuLines(const RoundProgram& p);

// Whether a round is open; when none is, says so.
bool HasRound(RoundProgram& p);
// Whether the open round has players; when it has none, says so.
bool HasPlayers(RoundProgram& p);
// Whether no score of the round is posted yet, so that `what` may change;
// otherwise says so.
bool NothingPosted(RoundProgram& p, const char* what);
// A clear screen with the frame and the screen's title.
void StartScreen(RoundProgram& p, std::string_view title);

// A question answered by one key: Y is yes, N or Esc no, at once, without
// Enter; any other key (a digit typed ahead among them) rings and is not
// taken. The prompt goes from its row when answered, and the cursor is back
// where it was.
bool AskYesNo(RoundProgram& p, int row, int col, std::string_view prompt);

}  // namespace fairlog
