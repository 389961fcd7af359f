// Screen 5: the score sheet. One row per player in group order, the cursor
// in the gross column; S posts every new score as one step, and corrects in
// his record each posted score typed over.
#include <algorithm>
#include <map>

#include "handicap/golfer_values.h"
#include "handicap/score_rule.h"
#include "round/holes_screen.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/round_posting.h"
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
    if (std::find(g.players.begin(), g.players.end(), player) != g.players.end()) return ClockText(g.time);
  return "";
}

struct Sheet {
  Round& round;
  std::vector<int> order;
  int at = 0;
  std::string typing{};  // what is typed into the current row's gross
  bool changed = false;
  std::string message{};
  // Posted scores typed over: the player's position and his new gross, to
  // be corrected in his record at S.
  std::map<int, int> corrections{};
  int correcting = -1;  // the row of a posted score opened by C for its correction
};

std::string RowText(const Sheet& s, int row) {
  const Round& r = s.round;
  const int player = s.order[static_cast<std::size_t>(row)];
  const RoundPlayer& pl = r.players[static_cast<std::size_t>(player)];
  const std::string handicap = HandicapText(pl.hasIndex, "###", pl.playingHandicap);
  const auto corrected = s.corrections.find(player);
  std::string gross = row == s.at && !s.typing.empty()   ? s.typing
                      : corrected != s.corrections.end() ? std::to_string(corrected->second)
                      : pl.gross                         ? std::to_string(*pl.gross)
                                                         : "";
  return PadTo(TimeOf(r, player), 6) + PadTo(pl.key, 16) + PadTo(pl.lastName + ", " + pl.firstName, 24).substr(0, 23) +
         " " + PadTo(std::string(1, pl.tee), 4) + handicap + "   " + PadTo(gross, 4) +
         (corrected != s.corrections.end() ? " to correct"
          : pl.posted                      ? " posted"
          : pl.left                        ? " deleted"
                                           : "           ");
}

void Show(Console& con, const Sheet& s) {
  ClearBlock(con, 4, 19, 2, 78);
  con.Write(4, 3, "Time  Key             Name                    Tee  Hcp   Gross");
  const int first = s.at / kRows * kRows;
  for (int row = first; row < first + kRows && row < static_cast<int>(s.order.size()); ++row)
    con.Write(kTop + row - first, 3, RowText(s, row));
  con.Write(19, 3, "Score, Enter; Up, Down; Del clears; <C>orrect a posted one; <S> posts; <Esc>");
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
  RoundPlayer& player = Current(s);
  const int position = s.order[static_cast<std::size_t>(s.at)];
  if (!player.posted)
    player.gross = static_cast<int>(gross);
  else if (player.gross == gross)
    s.corrections.erase(position);  // typed as it stands: nothing to correct
  else
    s.corrections[position] = static_cast<int>(gross);
  s.typing.clear();
  s.changed = true;
  return true;
}

void Move(Console& con, Sheet& s, int by) {
  if (!Commit(con, s)) return;
  s.at = std::clamp(s.at + by, 0, static_cast<int>(s.order.size()) - 1);
  s.correcting = -1;
}

// Whether the current row takes typing: a score not yet posted, or a posted
// one opened for its correction.
bool TakesTyping(Sheet& s) {
  const RoundPlayer& pl = Current(s);
  if (pl.left) return false;
  return !pl.posted || s.correcting == s.at;
}

// The posted scores typed over, each corrected in the player's record and
// in his rounds as one step; what came of each is said.
void Correct(RoundProgram& p, Sheet& s) {
  if (s.corrections.empty() || !p.BeforeChange()) return;
  for (const auto& [player, gross] : s.corrections) {
    const std::string key = s.round.players[static_cast<std::size_t>(player)].key;
    try {
      const Round now = ReadRound(p.folder, RoundName(s.round));
      PressAnyKey(p.con, CorrectPostedScore(p.folder, p.state.file, now, key, gross, p.state.rule, p.clock.Now()).said);
    } catch (const FileError& e) {
      PressAnyKey(p.con, key + "'s score was not corrected: " + e.what());
    }
  }
  try {
    *p.state.round = ReadRound(p.folder, RoundName(s.round));
  } catch (const FileError& e) {
    PressAnyKey(p.con, e.what());
  }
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
    // Corrections alone say only what each did.
    if (result.posted > 0 || !result.problems.empty() || s.corrections.empty()) PressAnyKey(p.con, said);
    for (std::size_t i = 1; i < result.problems.size(); ++i) PressAnyKey(p.con, result.problems[i]);
  } catch (const FileError& e) {
    // What is on disk is said: the records decide which scores are posted.
    const auto postedIn = [](const Round& round) {
      return std::count_if(round.players.begin(), round.players.end(), [](const RoundPlayer& x) { return x.posted; });
    };
    const auto before = postedIn(s.round);
    try {
      r = ReadRound(p.folder, RoundName(r));
      SettlePosting(p.folder, r);
    } catch (const FileError&) {
    }
    const auto posted = postedIn(r) - before;
    PressAnyKey(p.con, posted > 0 ? FreeInt(static_cast<long>(posted)).substr(1) +
                                        "scores are posted in the records, and the round says so: " + e.what()
                                  : std::string("Nothing was posted: ") + e.what());
  }
  // LeagData.Ran was replaced whole: the program reads it again.
  p.OpenLeague();
  Correct(p, s);
  s.round = r;
  s.corrections.clear();
  s.correcting = -1;
  s.changed = false;
}

}  // namespace

void ScoreSheet(RoundProgram& p) {
  if (!HasPlayers(p)) return;
  if (p.state.round->byHoles) return HoleSheet(p);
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
      if (!TakesTyping(s) || s.typing.size() >= 3)
        con.Bell();
      else
        s.typing += static_cast<char>(key.Code());
    } else if (key == keys::Backspace) {
      if (!s.typing.empty()) s.typing.pop_back();
    } else if (key.Is('C')) {
      // A posted score is typed over only after C: never by a score meant
      // for the next row.
      if (Current(s).posted && Current(s).gross) {
        s.correcting = s.at;
        s.typing.clear();
        s.message = "The corrected score of " + Current(s).key + ", then Enter; S corrects it in his record";
      } else {
        con.Bell();
      }
    } else if (key == keys::Del) {
      if (Current(s).posted) {
        // A correction typed is dropped; a posted score stays.
        if (!s.corrections.erase(s.order[static_cast<std::size_t>(s.at)])) con.Bell();
        s.typing.clear();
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
