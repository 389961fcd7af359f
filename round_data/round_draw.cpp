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
  const int n = static_cast<int>(std::min<std::size_t>(players.size(), kMaxGolfers));
  // Each player's number in the order: his record's, or one that no record
  // of the others has, from the top down.
  std::vector<int> numbers(static_cast<std::size_t>(n), 0);
  std::vector<bool> taken(kMaxGolfers + 1, false);
  for (int i = 0; i < n; ++i) {
    const int r = players[static_cast<std::size_t>(i)].recordNumber;
    if (r < 1 || r > kMaxGolfers || taken[static_cast<std::size_t>(r)]) continue;
    numbers[static_cast<std::size_t>(i)] = r;
    taken[static_cast<std::size_t>(r)] = true;
  }
  int spare = kMaxGolfers;
  for (int& number : numbers) {
    if (number != 0) continue;
    while (taken[static_cast<std::size_t>(spare)]) --spare;
    number = spare;
    taken[static_cast<std::size_t>(spare)] = true;
  }
  std::vector<int> positionOf(kMaxGolfers + 1, -1);
  for (int i = 0; i < n; ++i) positionOf[static_cast<std::size_t>(numbers[static_cast<std::size_t>(i)])] = i;
  // The entries in record order, as the build of the whole file makes them,
  // so that equal indexes stand in record order under every rule.
  HandicapOrder order;
  std::vector<bool> hasIndex(kMaxGolfers + 1, true);
  for (int number = 1; number <= kMaxGolfers; ++number) {
    const int i = positionOf[static_cast<std::size_t>(number)];
    if (i < 0) continue;
    const OrderedPlayer& p = players[static_cast<std::size_t>(i)];
    order.Entry(++order.count) = SortEntry{static_cast<std::int16_t>(number), p.index + 20.0f};
    hasIndex[static_cast<std::size_t>(number)] = p.hasIndex;
  }
  rule.SortOrder(order, hasIndex);
  PlayerOrder result{{}, order.indexed};
  for (int k = 1; k <= order.count; ++k)
    result.positions.push_back(positionOf[static_cast<std::size_t>(order.Entry(k).recordNumber)]);
  return result;
}

int FlightCount(int indexed, const FlightRule& rule) {
  const int size = std::max(1, rule.flightSize);
  return std::clamp(std::min(rule.flights, std::max(1, indexed / size)), 1, kMostFlights);
}

std::vector<char> FlightsByPosition(int n, int indexed, int flights) {
  flights = std::clamp(flights, 1, kMostFlights);
  indexed = std::clamp(indexed, 0, std::max(n, 0));
  const int q = indexed / flights, r = indexed % flights;
  std::vector<char> letters;
  for (int f = 0; f < flights; ++f)
    letters.insert(letters.end(), static_cast<std::size_t>(q + (f < r ? 1 : 0)), static_cast<char>('A' + f));
  letters.resize(static_cast<std::size_t>(std::max(n, 0)), static_cast<char>('A' + flights - 1));
  return letters;
}

void SetFlights(Round& round, const std::vector<int>& recordNumbers, const HandicapRule& rule,
                const FlightRule& flights) {
  std::vector<OrderedPlayer> list;
  for (std::size_t i = 0; i < round.players.size(); ++i)
    list.push_back(
        {i < recordNumbers.size() ? recordNumbers[i] : 0, round.players[i].index, round.players[i].hasIndex});
  const PlayerOrder order = HandicapOrderOf(list, rule);
  const int n = static_cast<int>(order.positions.size());
  const std::vector<char> letters = FlightsByPosition(n, order.indexed, FlightCount(order.indexed, flights));
  std::vector<RoundPlayer> sorted;
  for (int k = 0; k < n; ++k) {
    sorted.push_back(round.players[static_cast<std::size_t>(order.positions[static_cast<std::size_t>(k)])]);
    sorted.back().flight = letters[static_cast<std::size_t>(k)];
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
// never holds two of one flight while another flight not in it still has
// players.
std::vector<std::vector<int>> OneOfEachFlight(const Round& round, const std::vector<int>& sizes, DrawRandom& random) {
  std::array<std::vector<int>, kMostFlights> flights;
  for (int i : ByHandicap(round)) {
    const int f = round.players[static_cast<std::size_t>(i)].flight - 'A';
    flights[static_cast<std::size_t>(std::clamp(f, 0, kMostFlights - 1))].push_back(i);
  }
  for (auto& f : flights) random.Shuffle(f);
  std::vector<std::vector<int>> groups;
  for (int size : sizes) {
    std::vector<int> group;
    std::array<bool, kMostFlights> taken{};
    while (static_cast<int>(group.size()) < size) {
      // A flight not yet in the group before one that is, then the one with
      // the most players left, then A before B.
      int best = -1;
      for (int f = 0; f < kMostFlights; ++f) {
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
  for (const auto& g : groups)
    round.groups.push_back({ClockText(times.Next()), TeeOfFoursome(round.start, ++n, ""), g});
}

}  // namespace fairlog
