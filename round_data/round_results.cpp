#include "round_data/round_results.h"

#include <algorithm>
#include <map>

#include "round_data/round_holes.h"

namespace fairlog {

int PointsFor(const PointsTable& table, int place) {
  return place >= 1 && place <= static_cast<int>(table.size()) ? table[static_cast<std::size_t>(place - 1)] : 0;
}

namespace {

// Places 1, 2, 2, 4... over values sorted best first.
template <typename Line, typename Value>
void SharePlaces(std::vector<Line>& lines, std::size_t from, std::size_t to, Value value) {
  for (std::size_t i = from; i < to; ++i)
    lines[i].place =
        i > from && value(lines[i]) == value(lines[i - 1]) ? lines[i - 1].place : static_cast<int>(i - from) + 1;
}

}  // namespace

std::vector<ResultLine> RoundResults(const Round& round, const PointsTable& points) {
  std::vector<ResultLine> lines;
  for (std::size_t i = 0; i < round.players.size(); ++i) {
    const RoundPlayer& p = round.players[i];
    lines.push_back(
        {static_cast<int>(i), p.flight, p.Scored() ? 1 : 0, p.Scored() ? *p.gross - p.playingHandicap : 0, 0});
  }
  // Within a flight the scored players by net, then those without a score;
  // equal nets keep the handicap order.
  std::stable_sort(lines.begin(), lines.end(), [](const ResultLine& a, const ResultLine& b) {
    if (a.flight != b.flight) return a.flight < b.flight;
    if ((a.place == 0) != (b.place == 0)) return a.place != 0;
    return a.place != 0 && a.net < b.net;
  });
  for (std::size_t from = 0; from < lines.size();) {
    std::size_t to = from;
    while (to < lines.size() && lines[to].flight == lines[from].flight && lines[to].place != 0) ++to;
    SharePlaces(lines, from, to, [](const ResultLine& l) { return l.net; });
    for (std::size_t i = from; i < to; ++i) lines[i].points = PointsFor(points, lines[i].place);
    while (to < lines.size() && lines[to].flight == lines[from].flight) ++to;
    from = to;
  }
  return lines;
}

std::vector<StandingLine> Standings(const std::vector<Round>& rounds, const PointsTable& points) {
  std::map<std::string, StandingLine> byKey;
  std::map<std::string, bool> counted;  // whether the flight is of a round that counted
  for (const Round& round : rounds) {   // oldest first: the latest round's flight stays
    for (const ResultLine& r : RoundResults(round, points)) {
      const RoundPlayer& p = round.players[static_cast<std::size_t>(r.player)];
      // A score in the golfer's record counts, and a card that the round
      // keeps without posting it (one with holes left blank, or a nine that
      // waits for its pair): a round drawn but not played, or a score typed
      // and not yet posted, gives no points, and its flight only to a golfer
      // of no round that counts.
      const bool counts =
          p.Scored() && (p.posted || NotPostedBecause(round, p) || round.course.played != RoundHoles::Eighteen);
      if (!counts && (p.left || counted[p.key])) continue;
      StandingLine& s = byKey[p.key];
      s.key = p.key;
      s.lastName = p.lastName;
      s.firstName = p.firstName;
      s.flight = p.flight;
      if (!counts) continue;
      counted[p.key] = true;
      if (r.place != 0) ++s.rounds;
      s.points += r.points;
    }
  }
  std::vector<StandingLine> lines;
  for (auto& [key, line] : byKey) lines.push_back(line);
  std::stable_sort(lines.begin(), lines.end(), [](const StandingLine& a, const StandingLine& b) {
    return a.flight != b.flight ? a.flight < b.flight : a.points > b.points;
  });
  for (std::size_t from = 0; from < lines.size();) {
    std::size_t to = from;
    while (to < lines.size() && lines[to].flight == lines[from].flight) ++to;
    SharePlaces(lines, from, to, [](const StandingLine& l) { return l.points; });
    from = to;
  }
  return lines;
}

}  // namespace fairlog
