// Screens 6 and 7: the results of the round and the standings of the
// season, on screen page by page and printed, the same lines both ways.
#include <algorithm>

#include "handicap/golfer_values.h"
#include "printer/printer.h"
#include "report/report.h"
#include "round/holes_screen.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/round_results.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog {
namespace {

constexpr int kTop = 6, kRows = 13;  // lines on rows 6 to 18

// A report ready to show: the builders below fill it, and ShowListing and PrintListing both read
// it, so screen and paper carry the same lines.
struct Listing {
  const char* kind;  // the printer's name for the report
  std::string screenTitle;
  std::string printTitle;  // the title block's line
  std::string date;        // its date
  std::string header;
  std::vector<std::string> lines;
};

// Place 0 means no place and gives a dash. Both forms are three wide, which keeps the columns in
// line.
std::string PlaceText(int place) { return place == 0 ? "  -" : Template("###", place); }

// One line for each result, in the order RoundResults gives. A player without a gross score gets a
// dash, and one without a place gets no net and no points.
Listing ResultsListing(const Round& r, const PointsTable& points) {
  Listing l{"results",
            " R E S U L T S  O F  T H E  R O U N D ",
            "RESULTS AT " + UpperCase(r.course.name),
            RoundTitle(r),
            "Flt Place " + PadTo("Key", 16) + PadTo("Name", 16) + "Tees Course Play Gross  Net Points",
            {}};
  for (const ResultLine& line : RoundResults(r, points)) {
    const RoundPlayer& p = r.players[static_cast<std::size_t>(line.player)];
    // The widths must match the header: 4 + 3 + 3 make the ten characters of "Flt Place ", then
    // come 16, 16, 5, 6, 5, 6, 5 and 7, in all 76, just what ShowListing lets onto a row.
    l.lines.push_back(PadTo(" " + std::string(1, line.flight), 4) + PlaceText(line.place) + "   " + PadTo(p.key, 16) +
                      PadTo(ShortName(p, 15), 16) + PadTo("  " + std::string(1, p.tee), 5) +
                      HandicapText(p.hasIndex, "######", p.courseHandicap) +
                      HandicapText(p.hasIndex, "#####", p.playingHandicap) +
                      (p.gross ? Template("######", *p.gross) : "     -") +
                      (line.place ? Template("#####", line.net) + Template("#######", line.points) : ""));
  }
  return l;
}

// Dated the day it is shown, as the handicap lists are.
Listing StandingsListing(const std::vector<StandingLine>& lines, int season, const std::string& today) {
  // The season goes into the title as it is given, so the caller must pass a year here and not the
  // 0 of an empty answer.
  Listing l{"standings",
            " S T A N D I N G S ",
            "STANDINGS OF THE SEASON " + std::to_string(season),
            today,
            "Flight Place  Key             Name                 Rounds  Points",
            {}};
  for (const StandingLine& s : lines) {
    l.lines.push_back("  " + std::string(1, s.flight) + "    " + PlaceText(s.place) + "   " + PadTo(s.key, 16) +
                      PadTo(NameInRoom(s.lastName, s.firstName, 19), 20) + Template("######", s.rounds) +
                      Template("########", s.points));
  }
  return l;
}

// Prints all the lines in one run between two rules, whatever page is on the screen.
void PrintListing(RoundProgram& p, const Listing& l) {
  PrintWriter out(p.printer);
  PrintTitleBlock(out, l.printTitle, l.date, 77, 77);
  out.Tab(1).Text(l.header).EndLine();
  PrintRule(out, '=', 77);
  for (const std::string& line : l.lines) out.Tab(1).Text(line).EndLine();
  PrintRule(out, '=', 77);
  p.printer.EndReport(l.kind);
}

void ShowListing(RoundProgram& p, const Listing& l) {
  Console& con = p.con;
  // Rounds up: 27 lines give (27 + 12) / 13 = 3 pages. An empty listing still has one page, which
  // shows just the headings.
  const int count = static_cast<int>(l.lines.size()), pages = std::max(1, (count + kRows - 1) / kRows);
  int page = 0;
  for (;;) {
    StartScreen(p, l.screenTitle);
    CenterText(con, 4, l.printTitle + ", " + l.date);
    con.Write(5, 3, l.header);
    // The second test ends a last page that is not full. Lines are cut to 76 characters, so from
    // column 3 they end at column 78.
    for (int i = 0; i < kRows && page * kRows + i < count; ++i)
      con.Write(kTop + i, 3, l.lines[static_cast<std::size_t>(page * kRows + i)].substr(0, 76));
    con.Write(19, 3, "Page" + FreeInt(page + 1) + "of" + FreeInt(pages) + "  PgUp, PgDn page; <P> prints; <Esc> back.");
    const Key key = WaitMenuKey(con, p.clock);
    if (key == keys::Esc) return;
    // Paging goes round: PgDn on the last page shows the first, and PgUp on the first shows the
    // last.
    if (key == keys::PgDn)
      page = page + 1 < pages ? page + 1 : 0;
    else if (key == keys::PgUp)
      page = page > 0 ? page - 1 : pages - 1;
    else if (key.Is('P')) {
      // Stays on the same page after printing, so P again prints the listing again.
      PrintListing(p, l);
      PressAnyKey(con, "Printed:" + FreeInt(count) + "lines");
    } else {
      con.Bell();
    }
  }
}

}  // namespace

// The leavers are noted before the lines are built from the round. Without a points table there is
// nothing to show and the screen is left.
void ShowResults(RoundProgram& p) {
  if (!HasRound(p)) return;
  p.NoteLeavers();
  const auto points = p.Points();
  if (!points) return;
  Listing l = ResultsListing(*p.state.round, *points);
  // The skins are added before ShowListing counts the lines, so they are paged and printed with
  // the results.
  for (std::string& line : SkinsLines(p, *p.state.round)) l.lines.push_back(std::move(line));
  ShowListing(p, l);
}

// The season asked for; an empty answer is the latest round's year.
int AskSeason(RoundProgram& p) {
  StartScreen(p, " S T A N D I N G S ");
  int season = 0;
  ReadAccepted(p.con, 6, 7, "Season (the year; Enter for the latest round's)? ", [&](const std::string& typed) {
    const auto value = ParseNumberEntry(typed);
    // Takes a whole number that is 0 or from 1900 to 9999: 2026.5 fails because the cast to int
    // drops its fraction. 0 stands for the latest round's year.
    if (!value || *value != static_cast<int>(*value) || (*value != 0 && (*value < 1900 || *value > 9999))) return false;
    season = static_cast<int>(*value);
    return true;
  });
  return season;
}

// Asks the season, reads its rounds and lists the standings with the skins after them. A FileError
// anywhere on the way is shown as a message and ends the screen, not the program.
void ShowStandings(RoundProgram& p) {
  const auto points = p.Points();
  if (!points) return;
  try {
    int season = AskSeason(p);
    std::vector<std::string> damaged;
    const std::vector<Round> rounds = SeasonRounds(p.folder, season, &damaged);
    // A damaged round does not stop the standings: each one is told and waits for a key, and the
    // others are counted.
    for (const std::string& line : damaged) PressAnyKey(p.con, line + "; the standings are of the other rounds");
    if (rounds.empty()) {
      // With 0 no year was asked for, so the message names none.
      PressAnyKey(p.con, season == 0 ? "There are no rounds yet" : "There are no rounds of " + std::to_string(season));
      return;
    }
    Listing l = StandingsListing(Standings(rounds, *points), season, CardDate(p.clock.Now()));
    for (std::string& line : SeasonSkinsLines(p, rounds)) l.lines.push_back(std::move(line));
    ShowListing(p, l);
  } catch (const FileError& e) {
    PressAnyKey(p.con, e.what());
  }
}

}  // namespace fairlog
