#pragma once
// What a round gives: each player's net (gross - the playing handicap stored
// at the draw) ranked within his flight, lowest first, equal nets sharing a
// place and the next place skipped; points by place from the league's
// table. And the standings: the points of the posted scores summed per
// golfer over the rounds of a season, in the flight of his latest round with
// a posted score.
#include <string>
#include <vector>

#include "round_data/round.h"

namespace fairlog {

// The points of places 1, 2, 3...; a place after the list gets 0.
using PointsTable = std::vector<int>;
inline const PointsTable kDefaultPoints = {10, 8, 6, 5, 4, 3, 2, 1};
int PointsFor(const PointsTable& table, int place);

struct ResultLine {
  int player = 0;  // position in round.players
  char flight = 'A';
  int place = 0;  // 0: no score
  int net = 0;
  int points = 0;
};
// Flight by flight (A to D), then by place; players without a score last in
// their flight, with place 0 and no points.
std::vector<ResultLine> RoundResults(const Round& round, const PointsTable& points);

struct StandingLine {
  std::string key;  // CP437, trimmed
  std::string lastName, firstName;
  char flight = 'A';
  int rounds = 0;  // rounds of the season with a score
  int points = 0;
  int place = 0;  // within the flight, equal points sharing a place
};
// Over the rounds given (those of one season), flight by flight, most points
// first; equal points in key order.
std::vector<StandingLine> Standings(const std::vector<Round>& rounds, const PointsTable& points);

// The rounds of the league whose year is season; a season of 0 is the year
// of the latest round. The season found is put back into season. A round
// file that cannot be read throws FileError; with `damaged` given it is left
// out instead, and said there (when its name is of the season): which file,
// why, and which backup holds it whole.
std::vector<Round> SeasonRounds(const std::string& folder, int& season, std::vector<std::string>* damaged = nullptr);
// What is said of a round file that cannot be read: the file, the reason,
// and the newest backup whose copy of it can be read, if any.
std::string DamagedRoundLine(const std::string& folder, const std::string& name, const std::string& why);

}  // namespace fairlog
