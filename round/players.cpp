// Screen 2: the golfers in key order with a mark for those who play.
#include <algorithm>
#include <set>

#include "handicap/golfer_values.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/round_players.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kTop = 6, kRows = 13;  // rows 6 to 18

// A row of the list. The position is kept because golfers marked for deletion are left out, so a
// row's place in the list does not give its place in the index.
struct Candidate {
  int position;  // in the key-name index
  std::string key, name;
  std::string index;  // as the screens show it, "NH" without one
};

// The index counts from 1. Each Load overwrites the one shared record in p.state, so what the list
// needs is copied out before the next.
std::vector<Candidate> Candidates(RoundProgram& p) {
  std::vector<Candidate> list;
  for (int k = 1; k <= p.state.index.Count(); ++k) {
    p.state.index.Load(k, p.state.file, p.state.record);
    const GolferRecord& g = p.state.record;
    if (g.teeType == '*') continue;  // marked for deletion
    list.push_back(
        {k, TrimRight(g.keyName), Trim(g.lastName) + ", " + Trim(g.firstName), IndexText(p.state.rule, g, "##.#")});
  }
  return list;
}

void Draw(Console& con, const std::vector<Candidate>& list, const std::set<std::string>& marked, int at) {
  ClearBlock(con, 4, 19, 2, 78);
  con.Write(4, 3, "Space or Enter marks who plays; a letter finds a key; PgUp, PgDn; Esc: done.");
  // The first row of the page that holds the cursor: at 14 gives 14 / 13 * 13 = 13, so the page
  // shows entries 13 to 25 and the cursor is on its second row.
  const int first = at / kRows * kRows;
  for (int i = first; i < first + kRows && i < static_cast<int>(list.size()); ++i) {
    const Candidate& c = list[static_cast<std::size_t>(i)];
    std::string line =
        std::string(marked.count(c.key) ? "[X] " : "[ ] ") + PadTo(c.key, 16) + PadTo(c.name, 30) + c.index;
    con.SetReverse(i == at);
    con.Write(kTop + i - first, 4, line);
    con.SetReverse(false);
  }
  con.Write(19, 4,
            "Players marked:" + FreeInt(static_cast<long>(marked.size())) + "of" +
                FreeInt(static_cast<long>(list.size())) + "golfers    ");
}

// Small letters are raised to capitals before comparing. The search starts at the top each time,
// so the same letter again stays on the first match; without a match the cursor does not move.
int Jump(const std::vector<Candidate>& list, std::uint8_t letter, int at) {
  const char c = static_cast<char>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 'A' : letter);
  for (std::size_t i = 0; i < list.size(); ++i)
    if (!list[i].key.empty() && list[i].key[0] == c) return static_cast<int>(i);
  return at;
}

// The round's players again from the marks; those already in it keep what
// they have, the draw starts again.
void StorePlayers(RoundProgram& p, const std::vector<Candidate>& list, const std::set<std::string>& marked,
                  const HandicapRule& rule) {
  Round& r = *p.state.round;
  std::vector<RoundPlayer> players;
  for (const Candidate& c : list) {
    if (!marked.count(c.key)) continue;
    // had points into r.players, so the player is copied into a new vector and the old one is
    // replaced only after the loop.
    if (const RoundPlayer* had = r.Find(c.key)) {
      players.push_back(*had);
      continue;
    }
    p.state.index.Load(c.position, p.state.file, p.state.record);
    players.push_back(PlayerOfRound(p.state.record, r.course, rule));
  }
  // The players now stand in the order of the list, not in the order they were marked.
  r.players = std::move(players);
  r.groups.clear();
}

}  // namespace

// Runs the marking on a set of keys and touches the round only after Esc. Refused without a round
// or once a score is posted.
void ChoosePlayers(RoundProgram& p) {
  if (!HasRound(p) || !NothingPosted(p, "players")) return;
  Console& con = p.con;
  Round& r = *p.state.round;
  StartScreen(p, " P L A Y E R S  O F  T H E  R O U N D ");
  const std::vector<Candidate> list = Candidates(p);
  std::set<std::string> marked;
  for (const RoundPlayer& pl : r.players) marked.insert(pl.key);
  // Kept to compare at the end: marking and unmarking the same golfer counts as no change, and
  // then the draw survives.
  const std::set<std::string> before = marked;
  const int count = static_cast<int>(list.size());
  int at = 0;
  for (;;) {
    Draw(con, list, marked, at);
    const Key key = WaitMenuKey(con, p.clock);
    // Esc ends the marking and keeps the marks; it does not cancel them.
    if (key == keys::Esc) break;
    // With no golfers count - 1 is -1 and list[at] does not exist, so only Esc is obeyed.
    if (count == 0) continue;
    if (key == keys::Down)
      at = std::min(at + 1, count - 1);
    else if (key == keys::Up)
      at = std::max(at - 1, 0);
    else if (key == keys::PgDn)
      at = std::min(at + kRows, count - 1);
    else if (key == keys::PgUp)
      at = std::max(at - kRows, 0);
    else if (key == keys::Home)
      at = 0;
    else if (key == keys::End)
      at = count - 1;
    else if (key.Is(' ') || key == keys::Enter) {
      const std::string& k = list[static_cast<std::size_t>(at)].key;
      // erase returns how many keys it removed: 0 means the golfer was not marked, so he is marked
      // now.
      if (!marked.erase(k)) marked.insert(k);
      at = std::min(at + 1, count - 1);
    } else if (key.IsChar() && key.Code() > ' ' && key.Code() < 127) {
      at = Jump(list, key.Code(), at);
    } else {
      con.Bell();
    }
  }
  if (marked == before) return;
  StorePlayers(p, list, marked, p.state.rule);
  p.SaveRound();
}

}  // namespace fairlog
