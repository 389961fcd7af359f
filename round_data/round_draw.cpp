#include "round_data/round_draw.h"

#include <algorithm>
#include <array>

#include "handicap/handicap_order.h"

namespace fairlog {

std::vector<int> GroupSizes(int n) {
  if (n <= 0) return {};
  if (n <= 4) return {n};
  if (n == 5) return {3, 2};
  const int groups = (n + 3) / 4, threes = 4 * groups - n;
  std::vector<int> sizes(static_cast<std::size_t>(groups - threes), 4);
  sizes.insert(sizes.end(), static_cast<std::size_t>(threes), 3);
  return sizes;
}

PlayerOrder HandicapOrderOf(const std::vector<OrderedPlayer>& players, const HandicapRule& rule) {
  HandicapOrder order;
  order.count = static_cast<int>(std::min<std::size_t>(players.size(), kMaxGolfers));
  std::vector<bool> hasIndex(kMaxGolfers + 1, true);
  for (int k = 1; k <= order.count; ++k) {
    const OrderedPlayer& p = players[static_cast<std::size_t>(k - 1)];
    order.Entry(k) = SortEntry{static_cast<std::int16_t>(p.recordNumber), p.index + 20.0f};
    hasIndex[static_cast<std::size_t>(std::clamp(p.recordNumber, 0, kMaxGolfers))] = p.hasIndex;
  }
  rule.SortOrder(order, hasIndex);
  PlayerOrder result{{}, order.indexed};
  std::vector<bool> placed(players.size(), false);
  for (int k = 1; k <= order.count; ++k) {
    for (std::size_t i = 0; i < players.size(); ++i) {
      if (placed[i] || players[i].recordNumber != order.Entry(k).recordNumber) continue;
      placed[i] = true;
      result.positions.push_back(static_cast<int>(i));
      break;
    }
  }
  return result;
}

std::vector<char> FlightsByPosition(int n, int indexed) {
  const auto ends = GroupEnds(indexed);
  std::vector<char> flights;
  for (int k = 1; k <= n; ++k) flights.push_back(k <= ends[0] ? 'A' : k <= ends[1] ? 'B' : k <= ends[2] ? 'C' : 'D');
  return flights;
}

void SetFlights(Round& round, const std::vector<int>& recordNumbers, const HandicapRule& rule) {
  std::vector<OrderedPlayer> list;
  for (std::size_t i = 0; i < round.players.size(); ++i)
    list.push_back({recordNumbers[i], round.players[i].index, round.players[i].hasIndex});
  const PlayerOrder order = HandicapOrderOf(list, rule);
  const std::vector<char> flights = FlightsByPosition(static_cast<int>(order.positions.size()), order.indexed);
  std::vector<RoundPlayer> sorted;
  for (std::size_t k = 0; k < order.positions.size(); ++k) {
    sorted.push_back(round.players[static_cast<std::size_t>(order.positions[k])]);
    sorted.back().flight = flights[k];
  }
  round.players = std::move(sorted);
  round.groups.clear();
}

std::uint64_t DrawRandom::Below(std::uint64_t bound) {
  // The largest multiple of bound that the engine reaches; draws above it
  // are thrown back, so that every number below bound is as likely.
  const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % bound;
  std::uint64_t x;
  do x = engine_();
  while (x >= limit);
  return x % bound;
}

void DrawRandom::Shuffle(std::vector<int>& items) {
  for (std::size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[Below(i)]);
}

std::uint64_t NewSeed() {
  std::random_device device;
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

namespace {

// The round holds its players in handicap order from the draw on.
std::vector<int> ByHandicap(const Round& round) {
  std::vector<int> order(round.players.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  return order;
}

std::vector<std::vector<int>> CutIntoGroups(const std::vector<int>& players, const std::vector<int>& sizes) {
  std::vector<std::vector<int>> groups;
  std::size_t next = 0;
  for (int size : sizes) {
    groups.emplace_back(players.begin() + static_cast<long>(next), players.begin() + static_cast<long>(next + size));
    next += static_cast<std::size_t>(size);
  }
  return groups;
}

// A snake through the handicap order: 1 2 ... g, g ... 2 1, and so on; a
// group that is full is passed by.
std::vector<std::vector<int>> Snake(const std::vector<int>& players, const std::vector<int>& sizes) {
  const int g = static_cast<int>(sizes.size());
  std::vector<std::vector<int>> groups(sizes.size());
  int at = 0, step = 1;
  for (int player : players) {
    while (static_cast<int>(groups[static_cast<std::size_t>(at)].size()) == sizes[static_cast<std::size_t>(at)]) {
      at += step;
      if (at == g || at < 0) {
        step = -step;
        at += step;
      }
    }
    groups[static_cast<std::size_t>(at)].push_back(player);
    at += step;
    if (at == g || at < 0) {
      step = -step;
      at += step;
    }
  }
  return groups;
}

// Each group takes one player of each flight, drawn at random within the
// flight; the flights with the most players left go first, so that a group
// of three never holds two of one flight while another still has players.
std::vector<std::vector<int>> OneOfEachFlight(const Round& round, const std::vector<int>& sizes, DrawRandom& random) {
  std::array<std::vector<int>, 4> flights;
  for (int i : ByHandicap(round)) {
    const int f = round.players[static_cast<std::size_t>(i)].flight - 'A';
    flights[static_cast<std::size_t>(std::clamp(f, 0, 3))].push_back(i);
  }
  for (auto& f : flights) random.Shuffle(f);
  std::vector<std::vector<int>> groups;
  for (int size : sizes) {
    std::vector<int> group;
    std::array<bool, 4> taken{};
    while (static_cast<int>(group.size()) < size) {
      // A flight not yet in the group before one that is, then the one with
      // the most players left, then A before B.
      int best = -1;
      for (int f = 0; f < 4; ++f) {
        const std::size_t left = flights[static_cast<std::size_t>(f)].size();
        if (left == 0) continue;
        if (best < 0) {
          best = f;
          continue;
        }
        const bool fresh = !taken[static_cast<std::size_t>(f)], bestFresh = !taken[static_cast<std::size_t>(best)];
        if (fresh != bestFresh ? fresh : left > flights[static_cast<std::size_t>(best)].size()) best = f;
      }
      if (best < 0) break;
      auto& from = flights[static_cast<std::size_t>(best)];
      group.push_back(from.back());
      from.pop_back();
      taken[static_cast<std::size_t>(best)] = true;
    }
    std::stable_sort(group.begin(), group.end(), [&](int a, int b) {
      return round.players[static_cast<std::size_t>(a)].flight < round.players[static_cast<std::size_t>(b)].flight;
    });
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

std::vector<std::vector<int>> DrawGroups(const Round& round) {
  const std::vector<int> sizes = GroupSizes(static_cast<int>(round.players.size()));
  DrawRandom random(round.seed);
  std::vector<int> order = ByHandicap(round);
  switch (round.method) {
    case DrawMethod::Abcd: return OneOfEachFlight(round, sizes, random);
    case DrawMethod::Random: random.Shuffle(order); return CutIntoGroups(order, sizes);
    case DrawMethod::Balanced: return Snake(order, sizes);
    case DrawMethod::ByIndex: break;
  }
  return CutIntoGroups(order, sizes);
}

void PlaceGroups(Round& round, const std::vector<std::vector<int>>& groups) {
  round.groups.clear();
  ScheduleTimes times(round.start, round.firstTime);
  int n = 0;
  for (const auto& g : groups) round.groups.push_back({times.Next(), TeeOfFoursome(round.start, ++n, ""), g});
}

}  // namespace fairlog
