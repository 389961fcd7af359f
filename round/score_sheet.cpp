// Screen 5: the score sheet. One row per player in group order, the cursor
// in the gross column; S posts every new score as one step.
#include <algorithm>

#include "round_data/round_posting.h"
#include "handicap/score_rule.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kTop = 5, kRows = 14;  // players on rows 5 to 18
constexpr int kGrossCol = 59;        // where RowText puts the gross

std::string TimeOf(const Round& r, int player) {
  for (const RoundGroup& g : r.groups)
    if (std::find(g.players.begin(), g.players.end(), player) != g.players.end()) return g.time;
  return "";
}

struct Sheet {
  Round& round;
  std::vector<int> order;
  int at = 0;
  std::string typing{};  // what is typed into the current row's gross
  bool changed = false;
  std::string message{};
};

std::string RowText(const Sheet& s, int row) {
  const Round& r = s.round;
  const RoundPlayer& pl = r.players[static_cast<std::size_t>(s.order[static_cast<std::size_t>(row)])];
  const std::string handicap = pl.hasIndex ? Template("###", pl.playingHandicap) : " NH";
  std::string gross = row == s.at && !s.typing.empty() ? s.typing : pl.gross ? std::to_string(*pl.gross) : "";
  return PadTo(TimeOf(r, s.order[static_cast<std::size_t>(row)]), 6) + PadTo(pl.key, 16) +
         PadTo(pl.lastName + ", " + pl.firstName, 24).substr(0, 23) + " " + PadTo(std::string(1, pl.tee), 4) +
         handicap + "   " + PadTo(gross, 4) +
         (pl.posted ? " posted"
          : pl.left ? " deleted"
                    : "        ");
}

void Show(Console& con, const Sheet& s) {
  ClearBlock(con, 4, 19, 2, 78);
  con.Write(4, 3, "Time  Key             Name                    Tee  Hcp   Gross");
  const int first = s.at / kRows * kRows;
  for (int row = first; row < first + kRows && row < static_cast<int>(s.order.size()); ++row)
    con.Write(kTop + row - first, 3, RowText(s, row));
  con.Write(19, 3, "Score and Enter; Up, Down move; Del clears; <S> posts them all; <Esc> leaves.");
  ClearBlock(con, 21, 23, 1, 80);
  if (!s.message.empty()) CenterText(con, 22, s.message);
  con.MoveCursor(kTop + s.at - first, kGrossCol + static_cast<int>(s.typing.size()));
  con.ShowCursor(true);
}

RoundPlayer& Current(Sheet& s) {
  return s.round.players[static_cast<std::size_t>(s.order[static_cast<std::size_t>(s.at)])];
}

// What is typed goes into the row when the rule takes it; when it does not,
// false, the typing cleared from the field and the rule said with an example.
bool Commit(Console& con, Sheet& s) {
  if (s.typing.empty()) return true;
  const long gross = std::atol(s.typing.c_str());
  if (const auto problem = ScoreRefusal(static_cast<double>(gross))) {
    con.Bell();
    s.message = s.typing + " is refused: " + *problem + ", such as 85";
    s.typing.clear();
    return false;
  }
  Current(s).gross = static_cast<int>(gross);
  s.typing.clear();
  s.changed = true;
  return true;
}

void Move(Console& con, Sheet& s, int by) {
  if (!Commit(con, s)) return;
  s.at = std::clamp(s.at + by, 0, static_cast<int>(s.order.size()) - 1);
}

// Posts, and says what came of it; a save that failed part way is settled
// from the records at once.
void Save(RoundProgram& p, Sheet& s) {
  Round& r = *p.state.round;
  r = s.round;
  p.EnsureLeagueIsOurs();  // a league moved or replaced under the program takes no scores
  try {
    const PostingResult result = PostRound(p.folder, r, p.clock.Now(), p.state.rule);
    std::string said = result.posted == 0 ? "No new score to post"
                                          : FreeInt(result.posted).substr(1) +
                                                (result.posted == 1 ? "score posted" : "scores posted") + " (backup " +
                                                result.backup + ")";
    // The first player not posted in the same box, so that it is never
    // missed; any others after it.
    if (!result.problems.empty()) said += ". " + result.problems.front();
    PressAnyKey(p.con, said);
    for (std::size_t i = 1; i < result.problems.size(); ++i) PressAnyKey(p.con, result.problems[i]);
  } catch (const FileError& e) {
    PressAnyKey(p.con, std::string("Nothing was posted: ") + e.what());
    try {
      r = ReadRound(p.folder, RoundName(r));
      SettlePosting(p.folder, r);
    } catch (const FileError&) {
    }
  }
  // LeagData.Ran was replaced whole: the program reads it again.
  p.OpenLeague();
  s.round = r;
  s.changed = false;
}

}  // namespace

void ScoreSheet(RoundProgram& p) {
  if (!HasPlayers(p)) return;
  p.NoteLeavers();
  Console& con = p.con;
  Round working = *p.state.round;
  Sheet s{working, working.InGroupOrder()};
  const std::string title = " S C O R E  S H E E T  " + RoundDateText(working) + " ";
  StartScreen(p, title);
  for (;;) {
    Show(con, s);
    const Key key = WaitFieldKey(con, p.clock);
    s.message.clear();
    if (key == keys::Esc) {
      if (!s.changed && s.typing.empty()) break;
      if (AskYesNo(p, 22, 10, "Leave without posting the scores typed (Y/N)? ")) break;
    } else if (key.IsChar() && key.Code() >= '0' && key.Code() <= '9') {
      if (Current(s).posted || Current(s).left || s.typing.size() >= 3)
        con.Bell();
      else
        s.typing += static_cast<char>(key.Code());
    } else if (key == keys::Backspace) {
      if (!s.typing.empty()) s.typing.pop_back();
    } else if (key == keys::Del) {
      if (Current(s).posted) {
        con.Bell();
      } else {
        s.typing.clear();
        Current(s).gross.reset();
        s.changed = true;
      }
    } else if (key == keys::Enter || key == keys::Down) {
      Move(con, s, 1);
    } else if (key == keys::Up) {
      Move(con, s, -1);
    } else if (key == keys::PgDn) {
      Move(con, s, kRows);
    } else if (key == keys::PgUp) {
      Move(con, s, -kRows);
    } else if (key.Is('S')) {
      if (Commit(con, s)) Save(p, s);
      StartScreen(p, title);
    } else {
      con.Bell();
    }
  }
  con.ShowCursor(false);
}

}  // namespace fairlog
