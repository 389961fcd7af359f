// Screen 1's list: a new round, then every round of the league, newest
// first; the one chosen is the round at hand for the tee sheet, the score
// sheet and the results.
#include <algorithm>

#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/nine_posting.h"
#include "round_data/round_results.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kTop = 6, kRows = 13;  // rows 6 to 18

// A file of the list. Either the round is there, or problem holds the line to show when it is
// chosen.
struct Listed {
  std::string name;
  std::optional<Round> round;  // none: the file cannot be read
  std::string problem;
};

// Tested from the furthest state back, so "partly posted" is reached only when the round is not
// done, and the draw matters only while nothing is posted.
std::string StateText(const Round& r) {
  if (RoundIsDone(r)) return "posted";
  if (r.AnyPosted()) return "partly posted";
  return r.groups.empty() ? "not drawn" : "drawn";
}

std::string LineOf(const Listed& l) {
  if (!l.round) return PadTo(l.name, 14) + "cannot be read";
  const Round& r = *l.round;
  // The course's name is padded to 26 and cut to 25, then a space is added, so even a long name
  // leaves a gap before the players.
  return PadTo(RoundTitle(r), 14) + PadTo(r.course.name, 26).substr(0, 25) + " " +
         PadTo(FreeInt(static_cast<long>(r.players.size())).substr(1) + "players", 12) + StateText(r);
}

// Line 0 is the new round; line i the round list[i - 1].
void Draw(Console& con, const std::vector<Listed>& list, int at) {
  ClearBlock(con, 4, 19, 2, 78);
  con.Write(4, 3, "Up, Down, PgUp, PgDn; Enter: a new round or the round chosen; Esc: back.");
  const int lines = static_cast<int>(list.size()) + 1, first = at / kRows * kRows;
  for (int i = first; i < first + kRows && i < lines; ++i) {
    con.SetReverse(i == at);
    // Padded to 72 so that the reversed bar is equally long on each line.
    con.Write(kTop + i - first, 4, PadTo(i == 0 ? "A new round" : LineOf(list[static_cast<std::size_t>(i - 1)]), 72));
    con.SetReverse(false);
  }
  con.Write(19, 4, FreeInt(static_cast<long>(list.size())).substr(1) + "rounds, the newest first");
}

}  // namespace

// Without any rounds it answers New at once and shows no screen. Opened is returned only after the
// chosen round is in p.state; Back and New leave the round there alone.
RoundChoice ChooseRound(RoundProgram& p) {
  Console& con = p.con;
  std::vector<Listed> list;
  const std::vector<std::string> names = ListRounds(p.folder);
  if (names.empty()) return RoundChoice::New;
  StartScreen(p, " R O U N D S  O F  T H E  L E A G U E ");
  // Walked from the back, as the newest names come last in ListRounds' answer.
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    Listed l{*name, std::nullopt, {}};
    try {
      l.round = ReadRound(p.folder, *name);
    } catch (const FileError& e) {
      // A file that cannot be read keeps its line in the list; its problem is told only when it is
      // chosen.
      l.problem = DamagedRoundLine(p.folder, *name, e.what());
    }
    list.push_back(std::move(l));
  }
  const int last = static_cast<int>(list.size());
  int at = 0;
  for (;;) {
    Draw(con, list, at);
    const Key key = WaitMenuKey(con, p.clock);
    if (key == keys::Esc) return RoundChoice::Back;
    if (key == keys::Down)
      at = std::min(at + 1, last);
    else if (key == keys::Up)
      at = std::max(at - 1, 0);
    else if (key == keys::PgDn)
      at = std::min(at + kRows, last);
    else if (key == keys::PgUp)
      at = std::max(at - kRows, 0);
    else if (key == keys::Enter) {
      if (at == 0) return RoundChoice::New;
      const Listed& l = list[static_cast<std::size_t>(at - 1)];
      if (!l.round) {
        PressAnyKey(con, l.problem);
        continue;
      }
      p.state.round = *l.round;
      // Takes no round as an argument, so the chosen one must be in p.state first.
      p.NoteLeavers();
      PressAnyKey(
          con, "The round " + RoundTitle(*l.round) + " is at hand: its tee sheet (4), score sheet (5) and results (6)");
      return RoundChoice::Opened;
    } else {
      con.Bell();
    }
  }
}

}  // namespace fairlog
