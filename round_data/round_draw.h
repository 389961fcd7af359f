#pragma once
// The draw of a round: the players' flights from their handicap order, as
// many as the field allows, the group sizes, the groups by one of four
// methods, and each
// group's time and tee by the start kind. The random methods use
// std::mt19937_64 from the stored seed and a shuffle written out here, so
// that a draw comes out the same on every machine and every library.
#include <cstdint>
#include <random>
#include <vector>

#include "handicap/handicap_rule.h"
#include "round_data/round.h"

namespace fairlog {

// The sizes of the groups for n players, in order: 1 to 3 players make one
// group, 5 make 3 + 2; otherwise ceil(n / 4) groups, the fours first and
// then the threes. Never a group of five.
std::vector<int> GroupSizes(int n);

struct OrderedPlayer {
  int recordNumber = 0;  // in LeagData.Ran
  float index = 0.0f;
  bool hasIndex = true;
};
struct PlayerOrder {
  std::vector<int> positions;  // of the players, in handicap order
  int indexed = 0;             // the first this many have an index
};
// The players in handicap order: Scorsrt1's order of the whole file by the
// league's rule, over these players only. A player whose record number is
// not one of the file's (0: he is no longer in the league) or is given twice
// is ordered under a number of his own that no other player has.
PlayerOrder HandicapOrderOf(const std::vector<OrderedPlayer>& players, const HandicapRule& rule = {});

// How many flights a field makes: League.toml's [round] flights, the most
// there are, and flight_size, the fewest players a flight may have.
struct FlightRule {
  int flights = 4;
  int flightSize = 3;
  bool operator==(const FlightRule&) const = default;
};
// Flights are lettered from A; this many letters at most.
inline constexpr int kMostFlights = 8;
// k = min(flights, max(1, indexed / flightSize)) for the players with an index.
int FlightCount(int indexed, const FlightRule& rule);
// The flight of each position of a handicap order: the players with an
// index split into `flights` as Scorsrt1's group list splits into four (the
// sizes differ by one at most, the larger first); those without one play in
// the last flight.
std::vector<char> FlightsByPosition(int n, int indexed, int flights);

// The random numbers of a draw: std::mt19937_64 and an unbiased number below
// a bound taken from it by rejection, both fixed by the standard.
class DrawRandom {
 public:
  explicit DrawRandom(std::uint64_t seed) : engine_(seed) {}
  // A number from 0 to bound - 1 (bound > 0).
  std::uint64_t Below(std::uint64_t bound);
  // Fisher-Yates, from the last place down.
  void Shuffle(std::vector<int>& items);

 private:
  std::mt19937_64 engine_;
};

// A seed for a new draw.
std::uint64_t NewSeed();

// Puts the round's players in handicap order (recordNumbers[i] is player
// i's record, 0 when he has none) and gives each his flight.
void SetFlights(Round& round, const std::vector<int>& recordNumbers, const HandicapRule& rule = {},
                const FlightRule& flights = {});
// The groups of the players, as positions in round.players, by the round's
// method and seed, the flights set.
std::vector<std::vector<int>> DrawGroups(const Round& round);
// Puts the groups in the round with their times and tees by its start kind.
void PlaceGroups(Round& round, const std::vector<std::vector<int>>& groups);

}  // namespace fairlog
