/*
 * Builds the exports of rounds and standings, checks the round files and reposts a round. Stored
 * text is code page 437 and becomes UTF-8 on its way into a cell or a page, while HTML escaping
 * happens when a table cell or heading is written. RoundTable and RoundPage both start from a
 * Round and the folder's points table; StandingsPage works from the finished table of
 * StandingsTable instead, so it depends on that table's column order. Players are referred to by
 * their index in Round::players throughout.
 */
#include "cli/round_exchange.h"

#include <algorithm>
#include <set>

#include "cli/hole_columns.h"
#include "cli/league_access.h"
#include "records/course_stats.h"
#include "records/league_files.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"
#include "round_data/round_settings.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

// Expects stored bytes; text that is already UTF-8 would be converted twice.
Cell Text(const std::string& cp437) { return {Cell::Kind::Text, Cp437ToUtf8(cp437)}; }
Cell Whole(long long n) { return {Cell::Kind::Number, std::to_string(n)}; }
Cell Real(double v) { return {Cell::Kind::Number, Trim(FreeWhole(v))}; }
// One decimal, as the screens show an index.
Cell Index(float v) { return {Cell::Kind::Number, Trim(Template("##.#", v))}; }

std::string Name(const RoundPlayer& p) {
  return Cp437ToUtf8(p.lastName + (p.firstName.empty() ? "" : ", " + p.firstName));
}

// Where each player stands in the groups: group number, time, tee.
struct Placing {
  // Stays 0, with a null pointer beside it, for a player who is in no group.
  int group = 0;
  const RoundGroup* at = nullptr;
};
// Turns the groups' lists of players round into one entry a player. With groups {2, 0} and {1},
// players 0 and 2 get group 1 and player 1 gets group 2. The entries point into r.groups, so the
// round must outlive them and its groups must not change meanwhile.
std::vector<Placing> Placings(const Round& r) {
  std::vector<Placing> placings(r.players.size());
  for (std::size_t g = 0; g < r.groups.size(); ++g)
    for (int i : r.groups[g].players) placings[static_cast<std::size_t>(i)] = {static_cast<int>(g) + 1, &r.groups[g]};
  return placings;
}

// Escapes the text itself, so callers pass it plain; text escaped beforehand would show its
// entities.
std::string Td(const std::string& text, bool number = false) {
  return std::string(number ? "<td class=\"num\">" : "<td>") + Escape(text) + "</td>";
}

}  // namespace

Round FindRound(const std::string& folder, const std::string& name) {
  // The name must equal one in the list before it is used to read a file, so a mistyped one gets
  // the message about how rounds are named rather than a read error.
  const auto names = ListRounds(folder);
  if (std::find(names.begin(), names.end(), name) == names.end())
    throw Failure("there is no round " + name + " in " + folder + "/" + kRoundsFolder +
                  " (a round is named by its date, YYYY-MM-DD, or YYYY-MM-DD-N)");
  try {
    return ReadRound(folder, name);
  } catch (const FileError& e) {
    // A round that is listed but cannot be read is also a Failure, worded by the same helper that
    // CheckRounds uses.
    throw Failure(DamagedRoundLine(folder, name, e.what()));
  }
}

Table RoundTable(const std::string& folder, const Round& r) {
  const PointsTable points = ReadPointsTable(folder);
  Table t{{"group", "time", "tee", "key", "last_name", "first_name", "tees", "index", "course_handicap",
           "playing_handicap", "flight", "gross", "posted", "net", "place", "points"},
          {}};
  // RoundResults gives its lines in its own order, so they are put back by player index here. A
  // player without a line keeps a default one.
  std::vector<ResultLine> results(r.players.size());
  for (const ResultLine& line : RoundResults(r, points)) results[static_cast<std::size_t>(line.player)] = line;
  const std::vector<Placing> placings = Placings(r);
  for (int i : r.InGroupOrder()) {
    const RoundPlayer& p = r.players[static_cast<std::size_t>(i)];
    const Placing& at = placings[static_cast<std::size_t>(i)];
    const ResultLine& res = results[static_cast<std::size_t>(i)];
    // An empty Cell marks what is not known: no group, no index, no gross score. Net, place and
    // points hang together on the place, so a result whose place is 0 leaves all three empty. The
    // order of the cells has to match the headings above.
    t.rows.push_back({at.at ? Whole(at.group) : Cell{}, at.at ? Text(ClockText(at.at->time)) : Cell{},
                      at.at ? Text(at.at->tee) : Cell{}, Text(p.key), Text(p.lastName), Text(p.firstName),
                      Text(std::string(1, p.tee)), p.hasIndex ? Index(p.index) : Cell{}, Real(p.courseHandicap),
                      Whole(p.playingHandicap), Text(std::string(1, p.flight)), p.gross ? Whole(*p.gross) : Cell{},
                      Text(p.posted ? "yes" : "no"), res.place ? Whole(res.net) : Cell{},
                      res.place ? Whole(res.place) : Cell{}, res.place ? Whole(res.points) : Cell{}});
  }
  // Called once the rows stand in group order, with the round they were made from.
  AddHoleColumns(folder, r, t);
  return t;
}

std::string RoundPage(const std::string& folder, const Round& r) {
  const PointsTable points = ReadPointsTable(folder);
  // Dates in the exports as in the files: 2026-12-24 (2026-12-24-2 for a
  // second round of the day).
  std::string out = PageStart("Round of " + RoundName(r), "At " + Escape(Cp437ToUtf8(r.course.name)) + " &middot; " +
                                                              std::to_string(r.players.size()) + " players");
  const std::vector<ResultLine> results = RoundResults(r, points);
  // Only flights A to D are printed. The results are gone through once for each, so within a
  // flight the order is that of RoundResults.
  for (char flight = 'A'; flight <= 'D'; ++flight) {
    std::string rows;
    for (const ResultLine& line : results) {
      if (line.flight != flight) continue;
      const RoundPlayer& p = r.players[static_cast<std::size_t>(line.player)];
      // A line without a place shows "-" and no net score, but its points are still printed. "NH"
      // stands in the handicap column for a player without an index.
      rows += "<tr>" + Td(line.place ? std::to_string(line.place) : "-", true) + Td(Name(p)) +
              Td(p.gross ? std::to_string(*p.gross) : "", true) +
              Td(p.hasIndex ? std::to_string(p.playingHandicap) : "NH", true) +
              Td(line.place ? std::to_string(line.net) : "", true) + Td(std::to_string(line.points), true) + "</tr>\n";
    }
    // A flight without lines gets no section, rather than an empty table.
    if (rows.empty()) continue;
    out += "<section>\n<h2>Flight " + std::string(1, flight) +
           "</h2>\n<table>\n<colgroup><col class=\"pos\"><col><col class=\"tally\"><col class=\"course\">"
           "<col class=\"course\"><col class=\"course\"></colgroup>\n"
           "<thead><tr><th class=\"num\">#</th><th>Name</th><th class=\"num\">Gross</th><th class=\"num\">Hcp</th>"
           "<th class=\"num\">Net</th><th class=\"num\">Pts</th></tr></thead>\n<tbody>\n" +
           rows + "</tbody>\n</table>\n</section>\n";
  }
  if (!r.groups.empty()) {
    out +=
        "<section>\n<h2>Groups</h2>\n<table>\n<colgroup><col class=\"course\"><col class=\"pos\"><col></colgroup>\n"
        "<thead><tr><th>Time</th><th>Tee</th><th>Players</th></tr></thead>\n<tbody>\n";
    for (const RoundGroup& g : r.groups) {
      std::string names;
      // Names are parted by semicolons because each may hold a comma itself, as in "Last, First;
      // Last, First".
      for (int i : g.players) names += (names.empty() ? "" : "; ") + Name(r.players[static_cast<std::size_t>(i)]);
      out += "<tr>" + Td(ClockText(g.time)) + Td(g.tee) + Td(names) + "</tr>\n";
    }
    out += "</tbody>\n</table>\n</section>\n";
  }
  return out + PageEnd();
}

// The season is handed on by reference, so a caller that passes 0 can read from the same variable
// which season was taken, and give it to StandingsPage.
Table StandingsTable(const std::string& folder, int& season, std::vector<std::string>& damaged) {
  const PointsTable points = ReadPointsTable(folder);
  // StandingsPage reads these columns by position: 0 flight, 1 place, 3 and 4 the names, 5 rounds,
  // 6 points. Moving one here means changing the indexes there.
  Table t{{"flight", "place", "key", "last_name", "first_name", "rounds", "points"}, {}};
  const std::vector<Round> rounds = SeasonRounds(folder, season, &damaged);
  for (const StandingLine& s : Standings(rounds, points))
    t.rows.push_back({Text(std::string(1, s.flight)), Whole(s.place), Text(s.key), Text(s.lastName), Text(s.firstName),
                      Whole(s.rounds), Whole(s.points)});
  AddSeasonSkinsColumns(folder, rounds, t);
  return t;
}

// The cells already hold UTF-8, so nothing is converted here. Columns after the seventh are not
// shown on the page.
std::string StandingsPage(const Table& t, int season) {
  std::string out = PageStart("Standings " + std::to_string(season), std::to_string(t.rows.size()) + " golfers");
  for (char flight = 'A'; flight <= 'D'; ++flight) {
    std::string rows;
    for (const auto& row : t.rows) {
      // The flight cell is text, so the letter is compared as a string of one character.
      if (row[0].text != std::string(1, flight)) continue;
      const std::string name = row[3].text + (row[4].text.empty() ? "" : ", " + row[4].text);
      rows += "<tr>" + Td(row[1].text, true) + Td(name) + Td(row[5].text, true) + Td(row[6].text, true) + "</tr>\n";
    }
    if (rows.empty()) continue;
    out += "<section>\n<h2>Flight " + std::string(1, flight) +
           "</h2>\n<table>\n<colgroup><col class=\"pos\"><col><col class=\"tally\"><col class=\"tally\"></colgroup>\n"
           "<thead><tr><th class=\"num\">#</th><th>Name</th><th class=\"num\">Rounds</th>"
           "<th class=\"num\">Points</th></tr></thead>\n<tbody>\n" +
           rows + "</tbody>\n</table>\n</section>\n";
  }
  return out + PageEnd();
}

// Adds its findings to out and throws no FileError of its own reads: each is either turned into a
// line or left to another check.
void CheckRounds(const std::string& folder, std::vector<std::string>& out) {
  std::vector<std::string> names;
  try {
    names = ListRounds(folder);
  } catch (const FileError&) {
    return;  // a link in place of the folder is said with the league's entries
  }
  // Without rounds there is nothing to compare, so the league's records are not read.
  if (names.empty()) return;
  // The keys are kept as stored bytes with trailing blanks dropped, the form in which the rounds'
  // keys are looked up below.
  std::set<std::string> known;
  try {
    for (const GolferRecord& g : ReadLeagueRecords(folder)) known.insert(TrimRight(g.keyName));
    // DELETED.seq: five items a line, the key first.
    const FileContents deleted = ReadEntry(folder, kArchiveFile);
    const auto items = ParseItems(deleted.bytes, static_cast<std::size_t>(-1));
    // Takes items 0, 5, 10 and so on, which are the keys.
    for (std::size_t i = 0; i < items.size(); i += 5) known.insert(TrimRight(items[i]));
  } catch (const FileError&) {
    // Going on with an incomplete set of keys would report players as unknown who are in the
    // league.
    return;  // said by the check of the data file
  }
  for (const std::string& name : names) {
    // Each round has its own try, so a damaged file costs one line and the rounds after it are
    // still checked.
    try {
      const Round round = ReadRound(folder, name);
      // A round left in this state is reported, and its players are checked all the same.
      if (round.state == RoundState::Posting)
        out.push_back(std::string(kRoundsFolder) + "/" + name +
                      ".json was left \"posting\" by a save that was stopped; Scorrnd1 settles it from the records at "
                      "its next start");
      for (const RoundPlayer& p : round.players)
        if (!known.count(p.key))
          out.push_back(std::string(kRoundsFolder) + "/" + name + ".json names " + Cp437ToUtf8(p.key) +
                        ", who is neither in the league nor in " + kArchiveFile);
    } catch (const FileError& e) {
      out.push_back(DamagedRoundLine(folder, name, e.what()));
    }
  }
}

std::string RepostRound(const std::string& folder, const std::string& name) {
  Round round = FindRound(folder, name);
  // The qualified name calls the function of the outer namespace, which takes the Round and does
  // the work; this one finds the round and words the outcome.
  const std::vector<RepostChange> changes = fairlog::RepostRound(folder, round);
  const std::size_t changed = changes.size();
  // The plural covers none as well: "0 players", "1 player", "2 players".
  std::string said = "round " + name + ": " + std::to_string(changed) + (changed == 1 ? " player" : " players") +
                     " changed from the records";
  // Each change gets an indented line of its own, converted from code page 437 like the other
  // stored text.
  for (const RepostChange& c : changes) said += "\n  " + Cp437ToUtf8(RepostText(c));
  return said;
}

}  // namespace fairlog::cli
