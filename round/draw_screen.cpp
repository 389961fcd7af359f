// Screen 3: the draw. Flights from the players' handicap order, the groups
// by the method chosen, shown with their times and tees; the operator swaps
// two players, draws again or keeps it.
#include <algorithm>

#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/round_draw.h"
#include "round_data/round_players.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {
namespace {

// The draw is worked out on a copy of the open round, so nothing counts until the operator keeps
// it. DrawRound copies the round, asks the method and lets NewDraw refresh the players, set the
// flights and place the groups; then ShowGroups and one key take turns. Swap trades two players by
// the numbers ShowGroups prints, and drawing again runs NewDraw on the same copy. K moves the copy
// into p.state.round and saves it; Esc drops it.
constexpr int kTop = 5, kRows = 14;  // groups on rows 5 to 18

// page counts from 0. A full group's line is 6 + 4 + 4 x 17 = 78 characters and is cut to the 76
// that fit from column 3 to 78.
void ShowGroups(Console& con, const Round& r, int page) {
  ClearBlock(con, 4, 19, 2, 78);
  con.Write(4, 3, "Time  Tee  Players (number, name, flight)   Method: " + std::string(DrawMethodName(r.method)));
  // Runs on through the groups of other pages too, so that a player keeps the same number on
  // whichever page he is shown; Swap asks for that number.
  int number = 0;
  for (int g = 0; g < static_cast<int>(r.groups.size()); ++g) {
    const RoundGroup& group = r.groups[static_cast<std::size_t>(g)];
    std::string line = PadTo(ClockText(group.time), 6) + PadTo(group.tee, 4);
    for (int i : group.players) {
      const RoundPlayer& pl = r.players[static_cast<std::size_t>(i)];
      line += PadTo(std::to_string(++number) + " " + ShortName(pl, 11) + " " + pl.flight, 17);
    }
    if (g / kRows == page) con.Write(kTop + g % kRows, 3, line.substr(0, 76));
  }
  // Rounded up: 15 groups give (15 + 13) / 14 = 2 pages, the fifteenth alone on row 5 of the
  // second.
  const int pages = (static_cast<int>(r.groups.size()) + kRows - 1) / kRows;
  if (pages > 1) con.Write(19, 3, "Page" + FreeInt(page + 1) + "of" + FreeInt(pages) + "(PgUp, PgDn)");
  ClearBlock(con, 21, 23, 1, 80);
  con.Write(21, 3, "<K>eep this draw, draw <A>gain, s<W>ap two players, <Esc> leave it as it was.");
}

void Swap(Console& con, Round& r) {
  const std::vector<int> numbered = r.InGroupOrder();  // the numbers on the screen, from 1
  const int n = static_cast<int>(numbered.size());
  auto ask = [&](int row, const char* prompt) {
    int value = 0;
    ReadAccepted(con, row, 3, prompt, [&](const std::string& t) {
      value = static_cast<int>(NumericValue(t));
      return value >= 1 && value <= n;
    });
    // What is typed counts from 1; what comes back is the player's index in r.players.
    return numbered[static_cast<std::size_t>(value - 1)];
  };
  ClearBlock(con, 21, 23, 1, 80);
  const int a = ask(22, "Swap player number? ");
  const int b = ask(23, "with player number? ");
  // One pass trades both, since each place is judged by its old value. The same number given twice
  // changes nothing.
  for (RoundGroup& g : r.groups)
    for (int& i : g.players) i = i == a ? b : i == b ? a : i;
}

// The players' tees and handicaps as their records hold them now, their
// flights and a new draw. A player no longer in the league leaves the
// round; he is named.
void NewDraw(RoundProgram& p, Round& r, const FlightRule& flights) {
  // Filled in step with staying, so that records[i] belongs to player i when SetFlights reads
  // both.
  std::vector<int> records;
  std::vector<RoundPlayer> staying;
  std::string gone;
  for (RoundPlayer& pl : r.players) {
    const int record = p.FindGolfer(pl.key);
    if (record == 0) {
      gone += (gone.empty() ? "" : ", ") + pl.key;
      continue;
    }
    RefreshPlayer(pl, p.state.record, r.course, p.state.rule);
    staying.push_back(pl);
    records.push_back(record);
  }
  r.players = std::move(staying);
  SetFlights(r, records, p.state.rule, flights);
  r.seed = NewSeed();
  // Groups hold indexes into r.players, so the old ones no longer fit once a player has left; the
  // flights and the seed are set before the new draw.
  PlaceGroups(r, DrawGroups(r));
  if (!gone.empty()) PressAnyKey(p.con, "No longer in the league, so not drawn: " + gone);
}

DrawMethod AskMethod(Console& con) {
  const std::string m =
      Trim(ReadAccepted(con, 21, 3, "Method: 1 ABCD, 2 random, 3 balanced, 4 by index? ", [](const std::string& t) {
        const std::string a = Trim(t);
        return a.size() == 1 && a[0] >= '1' && a[0] <= '4';
      }));
  // The enumerators of DrawMethod must stand in the order of the prompt: "3" gives the value 2.
  return static_cast<DrawMethod>(m[0] - '1');
}

}  // namespace

void DrawRound(RoundProgram& p) {
  if (!HasPlayers(p) || !NothingPosted(p, "groups")) return;
  const std::optional<FlightRule> flights = p.Flights();
  if (!flights) return;
  Console& con = p.con;
  const Round& kept = *p.state.round;
  StartScreen(p, " D R A W  T H E  G R O U P S ");
  Round r = kept;
  r.method = AskMethod(con);
  NewDraw(p, r, *flights);
  int page = 0;
  const int pages = (static_cast<int>(r.groups.size()) + kRows - 1) / kRows;
  for (;;) {
    ShowGroups(con, r, page);
    const Key key = WaitMenuKey(con, p.clock);
    if (key == keys::Esc) return;
    if (key.Is('K')) break;
    if (key.Is('A'))
      NewDraw(p, r, *flights);
    else if (key.Is('W'))
      Swap(con, r);
    else if (key == keys::PgDn)
      page = std::min(page + 1, pages - 1);
    else if (key == keys::PgUp)
      page = std::max(page - 1, 0);
    else
      con.Bell();
  }
  *p.state.round = std::move(r);
  // kept is a reference to the round in p.state, so after the move it counts the new groups.
  if (p.SaveRound()) PressAnyKey(con, "The draw is kept:" + FreeInt(static_cast<long>(kept.groups.size())) + "groups");
}

}  // namespace fairlog
