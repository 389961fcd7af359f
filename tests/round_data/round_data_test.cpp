// The round of the week apart from its screens: group sizes, flights and the
// draw, times by start kind, the round file, results and standings.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "handicap/golfer_values.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_order.h"
#include "handicap/score_entry.h"
#include "round/round_fixture.h"
#include "round_data/round_results.h"
#include "round_data/round_settings.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

TEST(GroupSizesTest, FoursFirstThenThreesNeverFive) {
  const std::map<int, std::vector<int>> cases = {
      {0, {}},     {1, {1}},    {2, {2}},    {3, {3}},       {4, {4}},           {5, {3, 2}},
      {6, {3, 3}}, {7, {4, 3}}, {8, {4, 4}}, {9, {3, 3, 3}}, {13, {4, 3, 3, 3}}, {14, {4, 4, 3, 3}},
  };
  for (const auto& [n, sizes] : cases) EXPECT_EQ(GroupSizes(n), sizes) << n;
  for (int n = 6; n <= 120; ++n) {
    const auto sizes = GroupSizes(n);
    int sum = 0;
    for (int s : sizes) sum += s;
    EXPECT_EQ(sum, n);
    EXPECT_EQ(static_cast<int>(sizes.size()), (n + 3) / 4) << n;
    EXPECT_TRUE(std::is_sorted(sizes.rbegin(), sizes.rend())) << n;
    EXPECT_TRUE(std::all_of(sizes.begin(), sizes.end(), [](int s) { return s == 3 || s == 4; })) << n;
  }
}

TEST(FlightsTest, TheGroupListsQuartersOverThePlayersInHandicapOrder) {
  // Indexes out of order; the equal ones go by record number, as in Scorsrt1.
  const std::vector<OrderedPlayer> players = {{7, 12.0f}, {2, 3.5f}, {9, 20.1f}, {4, 12.0f}, {5, -1.0f}};
  EXPECT_EQ(HandicapOrderOf(players).positions, (std::vector<int>{4, 1, 3, 0, 2}));
  EXPECT_EQ(FlightsByPosition(5, 5, 4), (std::vector<char>{'A', 'A', 'B', 'C', 'D'}));
  EXPECT_EQ(FlightsByPosition(3, 3, 4), (std::vector<char>{'A', 'B', 'C'}));
  // Under the current rule those without an index follow, in the last flight.
  const std::vector<OrderedPlayer> some = {{7, 12.0f, true}, {2, 0.0f, false}, {9, 3.1f, true}};
  const PlayerOrder order = HandicapOrderOf(some, HandicapRuleOf("rule = \"current\""));
  EXPECT_EQ(order.positions, (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(order.indexed, 2);
  EXPECT_EQ(FlightsByPosition(3, 2, 4), (std::vector<char>{'A', 'B', 'D'}));
}

// Every method over 0 to 120 players: each player in exactly one group, the
// sizes as above, ABCD groups holding one of each flight (as many flights as
// the field makes), the same seed the same groups.
TEST(DrawTest, EveryPlayerOnceInGroupsOfTheRightSizes) {
  for (DrawMethod method : {DrawMethod::Abcd, DrawMethod::Random, DrawMethod::Balanced, DrawMethod::ByIndex}) {
    for (int n = 0; n <= 120; ++n) {
      const Round round = RoundOf(RoundLeague(n), ScheduleKind::FirstTee, method, 1000 + n);
      const auto groups = DrawGroups(round);
      std::vector<int> sizes;
      std::multiset<int> seen;
      for (const auto& g : groups) {
        sizes.push_back(static_cast<int>(g.size()));
        seen.insert(g.begin(), g.end());
        if (method == DrawMethod::Abcd) {
          std::set<char> flights;
          for (int i : g) flights.insert(round.players[static_cast<std::size_t>(i)].flight);
          const std::size_t k = static_cast<std::size_t>(FlightCount(n, FlightRule{}));
          EXPECT_EQ(flights.size(), std::min(g.size(), k)) << "n " << n << ": a flight twice in one group";
        }
      }
      EXPECT_EQ(sizes, GroupSizes(n)) << DrawMethodName(method) << " " << n;
      ASSERT_EQ(static_cast<int>(seen.size()), n);
      for (int i = 0; i < n; ++i) EXPECT_EQ(seen.count(i), 1u) << DrawMethodName(method) << " " << n;
      EXPECT_EQ(DrawGroups(round), groups) << "the same seed draws the same groups";
    }
  }
}

TEST(DrawTest, TheMethodsOrderAsTheyShould) {
  const Round byIndex = RoundOf(RoundLeague(8), ScheduleKind::FirstTee, DrawMethod::ByIndex);
  EXPECT_EQ(DrawGroups(byIndex), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}));
  // Balanced: a snake 1 2 3, 3 2 1, 1 2 3.
  EXPECT_EQ(DrawGroups(RoundOf(RoundLeague(9), ScheduleKind::FirstTee, DrawMethod::Balanced)),
            (std::vector<std::vector<int>>{{0, 5, 6}, {1, 4, 7}, {2, 3, 8}}));
  // The seed is what a draw depends on: a known seed gives known groups on
  // every machine, and another seed other groups.
  const Round a = RoundOf(RoundLeague(40), ScheduleKind::FirstTee, DrawMethod::Random, 7);
  Round b = a;
  b.seed = 8;
  EXPECT_NE(DrawGroups(a), DrawGroups(b));
  DrawRandom random(7);
  std::vector<int> items = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  random.Shuffle(items);
  std::mt19937_64 engine(7);
  std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (std::size_t i = expected.size(); i > 1; --i) {
    const std::uint64_t limit = std::mt19937_64::max() - std::mt19937_64::max() % i;
    std::uint64_t x;
    do x = engine();
    while (x >= limit);
    std::swap(expected[i - 1], expected[x % i]);
  }
  EXPECT_EQ(items, expected);
}

TEST(DrawTest, FourteenPlayersFromTheFirstTeeAtEight) {
  Round round = RoundOf(RoundLeague(14));
  PlaceGroups(round, DrawGroups(round));
  std::vector<std::pair<std::size_t, std::string>> got;
  for (const auto& g : round.groups) got.push_back({g.players.size(), g.time});
  EXPECT_EQ(got,
            (std::vector<std::pair<std::size_t, std::string>>{{4, "0800"}, {4, "0807"}, {3, "0815"}, {3, "0822"}}));
  for (const auto& g : round.groups) EXPECT_EQ(g.tee, "1");
}

TEST(DrawTest, TimesAndTeesByStartKind) {
  struct Case {
    ScheduleKind kind;
    std::vector<std::string> times, tees;
  };
  const std::vector<Case> cases = {
      {ScheduleKind::FirstTee,
       {"0800", "0807", "0815", "0822", "0830", "0837", "0845"},
       {"1", "1", "1", "1", "1", "1", "1"}},
      {ScheduleKind::FirstAndTenthTee,
       {"0800", "0800", "0808", "0808", "0816", "0816", "0824"},
       {"1", "10", "1", "10", "1", "10", "1"}},
      {ScheduleKind::Shotgun,
       {"0800", "0800", "0800", "0800", "0800", "0800", "0800"},
       {"1", "1", "1", "2", "2", "2", "3"}},
  };
  for (const Case& c : cases) {
    Round round = RoundOf(RoundLeague(28), c.kind);
    PlaceGroups(round, DrawGroups(round));
    std::vector<std::string> times, tees;
    for (const auto& g : round.groups) {
      times.push_back(g.time);
      tees.push_back(g.tee);
    }
    EXPECT_EQ(times, c.times) << StartKindName(c.kind);
    EXPECT_EQ(tees, c.tees) << StartKindName(c.kind);
  }
}

TEST(RoundDateTest, MmddyChecksAndTheNearestYear) {
  const DateTime today{2026, 12, 24};
  EXPECT_EQ(CheckRoundDate(12246, today), 12246);
  EXPECT_EQ(CheckRoundDate(1016, today), 1016);
  EXPECT_EQ(CheckRoundDate(2298, today), 2298);  // 8 stands for 2028, a leap year
  EXPECT_EQ(CheckRoundDate(2296, today), 2296);  // 2036, as the scores' exports read it
  EXPECT_EQ(CheckRoundDate(2305, today), std::nullopt);
  EXPECT_EQ(CheckRoundDate(4316, today), std::nullopt);
  EXPECT_EQ(CheckRoundDate(13016, today), std::nullopt);
  EXPECT_EQ(CheckRoundDate(12326, today), std::nullopt);
  EXPECT_EQ(CheckRoundDate(10, today), std::nullopt);
  EXPECT_EQ(CheckRoundDate(1224.5, today), std::nullopt);
  for (const char* good : {"0800", "800", "1300", "2359", "0"}) EXPECT_TRUE(IsClockTime(good)) << good;
  for (const char* bad : {"", "8:00", "2400", "0860", "12345", "-800"}) EXPECT_FALSE(IsClockTime(bad)) << bad;
}

TEST(RoundFileTest, RoundTripsThroughItsJsonAndNamesItsFile) {
  TempFolder folder;
  Round round = RoundOf({MakeGolfer("\x8F"
                                    "STR\x94M",
                                    "\x8F"
                                    "str\x94m",
                                    "Bo", 'W', 9.5f),
                         MakeGolfer("SMITH")});
  RoundPlayer& strom = round.players[round.players[0].key == "SMITH" ? 1 : 0];
  strom.gross = 87;
  strom.posted = true;
  PlaceGroups(round, DrawGroups(round));
  round.state = RoundState::Posting;
  WriteRound(folder.Path(), round);
  EXPECT_TRUE(FileExists(folder.PathOf("Rounds/2026-12-24.json")));
  const Round back = ReadRound(folder.Path(), "2026-12-24");
  EXPECT_EQ(RoundJson(back), RoundJson(round));
  ASSERT_NE(back.Find("\x8F"
                      "STR\x94M"),
            nullptr);
  EXPECT_EQ(back.Find("\x8F"
                      "STR\x94M")
                ->gross,
            87);
  EXPECT_NE(RoundJson(round).find("\"Åström\""), std::string::npos) << "UTF-8 in the file";
  EXPECT_NE(RoundJson(round).find("71.2"), std::string::npos) << "the red rating as typed";
  EXPECT_EQ(back.course.tees[2].rating, 71.2f);
  EXPECT_EQ(FreeRoundNumber(folder.Path(), round), 2);
  round.number = 2;
  WriteRound(folder.Path(), round);
  round.number = 10;
  WriteRound(folder.Path(), round);
  round.number = 1;
  round.date = 1016;
  round.year = 2027;
  WriteRound(folder.Path(), round);
  WriteFile(folder.PathOf("Rounds/notes.json"), "{}");
  EXPECT_EQ(ListRounds(folder.Path()),
            (std::vector<std::string>{"2026-12-24", "2026-12-24-2", "2026-12-24-10", "2027-01-01"}));
}

TEST(RoundFileTest, AFileThatIsNoRoundIsRefusedNamingIt) {
  for (const char* text : {"", "{", "[]", R"({"date": 12246})", R"({"date": "x"})"}) {
    try {
      ParseRound(text, "Rounds/x.json");
      ADD_FAILURE() << text;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find("Rounds/x.json: not a round file"), std::string::npos) << e.what();
    }
  }
  std::string json = RoundJson(RoundOf(RoundLeague(4)));
  json.replace(json.find("\"first tee\""), 11, "\"third tee\"");
  EXPECT_THROW(ParseRound(json, "r"), FileError);
}

// The playing handicap at the draw is the screens' one by the league's rule
// and allowance; without an index (under the current rule) the player plays
// off 0.
TEST(PlayingHandicapTest, TheScreensHandicapByTheRuleKeptAtTheDraw) {
  const RoundCourse course = CourseOfRound(QuarryOak(), true);
  const GolferRecord golfer = RoundLeague(1)[0];  // RND001 plays from the blue tees
  const TeeValues blue{73.5f, 124.0f, 72.0f, true};
  for (const HandicapRule& rule :
       {HandicapRule{}, HandicapRuleOf("allowance = 90"), HandicapRuleOf("rule = \"current\"\nallowance = 95")}) {
    const RoundPlayer p = PlayerOfRound(golfer, course, rule);
    EXPECT_TRUE(p.hasIndex);
    EXPECT_EQ(p.courseHandicap, rule.CourseHandicap(golfer.handicapIndex, blue)) << rule.Settings().allowance;
    EXPECT_EQ(p.playingHandicap, rule.PlayingHandicap(golfer.handicapIndex, blue)) << rule.Settings().allowance;
  }
  const GolferRecord twoScores =
      MakeGolfer("NEW", "", "", 'W', 0.0f, {{12106, 90, 72.5f, 116}, {12096, 91, 72.5f, 116}});
  const RoundPlayer none = PlayerOfRound(twoScores, course, HandicapRuleOf("rule = \"current\""));
  EXPECT_FALSE(none.hasIndex);
  EXPECT_EQ(none.playingHandicap, 0);
}

TEST(RoundSettingsTest, ThePointsOfThePlacesFromLeagueToml) {
  TempFolder folder;
  EXPECT_EQ(ReadPointsTable(folder.Path()), kDefaultPoints);
  WriteFile(folder.PathOf("League.toml"), "[handicap]\nallowance = 90\n[results]\npoints = [5, 3, 1]\n");
  EXPECT_EQ(ReadPointsTable(folder.Path()), (PointsTable{5, 3, 1}));
  const std::vector<std::pair<const char*, const char*>> bad = {
      {"[results]\npoints = 5\n", "League.toml line 2, results.points: must be a list of whole numbers"},
      {"[results]\npoints = [1, \"x\"]\n", "League.toml line 2, results.points: must be a list of whole numbers"},
      {"[results]\npoints = [3, -1]\n", "results.points: each place's points must be a whole number from 0 up"},
      {"[results]\nprize = 3\n", "results.prize: unknown key"},
      {"[results\n", "League.toml line 1"},
  };
  for (const auto& [text, message] : bad) {
    WriteFile(folder.PathOf("League.toml"), text);
    try {
      ReadPointsTable(folder.Path());
      ADD_FAILURE() << text;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// Nets 80 - 10, 75 - 5, 82 - 12, 79 - 9 all 70 in flight A but one; the
// place after a tie is skipped; points after the table's end are 0.
TEST(ResultsTest, NetsRankedWithinFlightsWithSharedPlaces) {
  Round round = RoundOf(RoundLeague(8), ScheduleKind::FirstTee, DrawMethod::ByIndex);
  const std::vector<std::pair<int, int>> grossAndHandicap = {{80, 10}, {75, 5},  {82, 12}, {79, 8},
                                                             {90, 20}, {88, 20}, {0, 0},   {95, 20}};
  for (std::size_t i = 0; i < round.players.size(); ++i) {
    round.players[i].flight = i < 4 ? 'A' : 'B';
    round.players[i].playingHandicap = grossAndHandicap[i].second;
    if (grossAndHandicap[i].first > 0) round.players[i].gross = grossAndHandicap[i].first;
  }
  const auto lines = RoundResults(round, {10, 8, 6});
  struct Want {
    int player, place, net, points;
  };
  const std::vector<Want> want = {{0, 1, 70, 10}, {1, 1, 70, 10}, {2, 1, 70, 10}, {3, 4, 71, 0},
                                  {5, 1, 68, 10}, {4, 2, 70, 8},  {7, 3, 75, 6},  {6, 0, 0, 0}};
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(lines[i].player, want[i].player) << i;
    EXPECT_EQ(lines[i].place, want[i].place) << i;
    EXPECT_EQ(lines[i].net, want[i].net) << i;
    EXPECT_EQ(lines[i].points, want[i].points) << i;
  }
  EXPECT_EQ(PointsFor(kDefaultPoints, 8), 1);
  EXPECT_EQ(PointsFor(kDefaultPoints, 9), 0);
}

TEST(StandingsTest, PointsAddUpOverTheSeasonsRoundsInTheLatestFlight) {
  TempFolder folder;
  const auto league = RoundLeague(3);
  auto play = [&](std::int16_t date, int year, std::vector<int> gross, char flightOfFirst) {
    Round r = RoundOf(league, ScheduleKind::FirstTee, DrawMethod::ByIndex);
    r.date = date;
    r.year = year;
    for (std::size_t i = 0; i < r.players.size(); ++i) {
      r.players[i].flight = 'A';
      r.players[i].playingHandicap = 0;
      if (gross[i] > 0) r.players[i].gross = gross[i];
      r.players[i].posted = gross[i] > 0;
    }
    r.players[0].flight = flightOfFirst;
    WriteRound(folder.Path(), r);
    return r;
  };
  play(12036, 2026, {70, 71, 72}, 'A');  // 10, 8, 6
  play(12106, 2026, {72, 71, 0}, 'A');   // 8, 10, -
  play(12176, 2026, {70, 70, 75}, 'B');  // the first alone in B: 10; 10, 8
  play(1017, 2027, {60, 60, 60}, 'A');   // another season
  int season = 2026;
  const auto lines = Standings(SeasonRounds(folder.Path(), season), kDefaultPoints);
  ASSERT_EQ(lines.size(), 3u);
  // The round holds its players in handicap order; their keys come from it.
  std::map<std::string, StandingLine> byKey;
  for (const auto& l : lines) byKey[l.key] = l;
  const Round any = ReadRound(folder.Path(), "2026-12-03");
  EXPECT_EQ(byKey[any.players[0].key].points, 28);
  EXPECT_EQ(byKey[any.players[0].key].flight, 'B');
  EXPECT_EQ(byKey[any.players[1].key].points, 28);
  EXPECT_EQ(byKey[any.players[1].key].place, 1);
  EXPECT_EQ(byKey[any.players[2].key].points, 14);
  EXPECT_EQ(byKey[any.players[2].key].rounds, 2);
  EXPECT_EQ(byKey[any.players[2].key].place, 2);
  int latest = 0;
  EXPECT_EQ(SeasonRounds(folder.Path(), latest).size(), 1u);
  EXPECT_EQ(latest, 2027);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// k = min(flights, max(1, m / flight_size)); the players with an index split
// as the group list splits into four, the larger flights first; those
// without an index in the last flight.
TEST(FlightsTest, AsManyFlightsAsTheFieldMakesTheLargerFirst) {
  struct Case {
    int n, indexed;
    FlightRule rule;
    std::string flights;
  };
  const std::vector<Case> cases = {
      {0, 0, {}, ""},
      {1, 1, {}, "A"},
      {2, 2, {}, "AA"},
      {3, 3, {}, "AAA"},
      {5, 5, {}, "AAAAA"},
      {6, 6, {}, "AAABBB"},
      {7, 7, {}, "AAAABBB"},
      {9, 9, {}, "AAABBBCCC"},
      {12, 12, {}, "AAABBBCCCDDD"},
      {13, 13, {}, "AAAABBBCCCDDD"},
      {15, 15, {}, "AAAABBBBCCCCDDD"},
      {20, 20, {}, "AAAAABBBBBCCCCCDDDDD"},
      {7, 4, {}, "AAAAAAA"},  // four with an index make one flight; the others join it
      {8, 6, {}, "AAABBBBB"},
      {10, 10, {2, 3}, "AAAAABBBBB"},
      {10, 10, {6, 1}, "AABBCCDDEF"},
      {10, 10, {4, 5}, "AAAAABBBBB"},
      {3, 0, {}, "AAA"},  // nobody with an index: one flight of all
  };
  for (const Case& c : cases) {
    const int k = FlightCount(c.indexed, c.rule);
    const std::vector<char> got = FlightsByPosition(c.n, c.indexed, k);
    EXPECT_EQ(std::string(got.begin(), got.end()), c.flights) << c.n << " players, " << c.indexed << " with an index";
  }
  // Four flights are the group list's groups, for every size.
  for (int n = 0; n <= 120; ++n) {
    const auto ends = GroupEnds(n);
    const std::vector<char> got = FlightsByPosition(n, n, 4);
    for (int k = 1; k <= n; ++k)
      EXPECT_EQ(got[static_cast<std::size_t>(k - 1)], k <= ends[0]   ? 'A'
                                                      : k <= ends[1] ? 'B'
                                                      : k <= ends[2] ? 'C'
                                                                     : 'D')
          << n << " at " << k;
  }
}

TEST(FlightsTest, PlayersWithoutARecordNumberAreOrderedByTheirIndexAll) {
  // Record 0 for every player, and one number given twice: each still has
  // his place by his index.
  const std::vector<OrderedPlayer> none = {{0, 9.0f}, {0, 3.0f}, {0, 15.0f}, {0, 1.0f}};
  EXPECT_EQ(HandicapOrderOf(none).positions, (std::vector<int>{3, 1, 0, 2}));
  const std::vector<OrderedPlayer> twice = {{4, 9.0f}, {4, 3.0f}, {2, 15.0f}};
  EXPECT_EQ(HandicapOrderOf(twice).positions, (std::vector<int>{1, 0, 2}));
  // Equal indexes stand in record order whatever the players' order.
  const std::vector<OrderedPlayer> equal = {{9, 5.0f}, {3, 5.0f}, {6, 5.0f}};
  for (const HandicapRule& rule :
       {HandicapRule{}, HandicapRuleOf("rule = \"current\""), HandicapRuleOf("rule = \"average\"")})
    EXPECT_EQ(HandicapOrderOf(equal, rule).positions, (std::vector<int>{1, 2, 0}));
}

// The order and the flights as the rules' words give them, written apart
// from the code: under the league's rule Scorsrt1's key, the index + 20 in
// single precision plus the record number's term (0.0001 added up as many
// times as the record number, in single precision), lowest first; under the
// current and the average rule the golfers with an index (three scores or
// more under the current rule, `best` under the average) by index, equal
// ones by record number, then the others by record number.
struct ModelPlayer {
  std::string key;
  int record;
  float index;
  bool hasIndex;
};
std::map<std::string, char> ModelFlights(std::vector<ModelPlayer> players, bool indexedFirst, FlightRule rule) {
  if (indexedFirst) {
    std::sort(players.begin(), players.end(), [](const ModelPlayer& a, const ModelPlayer& b) {
      if (a.hasIndex != b.hasIndex) return a.hasIndex;
      if (a.hasIndex && a.index != b.index) return a.index < b.index;
      return a.record < b.record;
    });
  } else {
    auto key = [](const ModelPlayer& p) {
      float term = 0.0f;
      for (int i = 0; i < p.record; ++i) term = term + 0.0001f;
      return static_cast<float>(static_cast<float>(p.index + 20.0f) + term);
    };
    std::sort(players.begin(), players.end(),
              [&](const ModelPlayer& a, const ModelPlayer& b) { return key(a) < key(b); });
    for (ModelPlayer& p : players) p.hasIndex = true;
  }
  int m = 0;
  for (const ModelPlayer& p : players) m += p.hasIndex ? 1 : 0;
  const int k = std::min(rule.flights, std::max(1, m / rule.flightSize));
  std::map<std::string, char> flights;
  int at = 0;
  for (int f = 0; f < k; ++f) {
    const int size = m / k + (f < m % k ? 1 : 0);
    for (int i = 0; i < size; ++i) flights[players[static_cast<std::size_t>(at++)].key] = static_cast<char>('A' + f);
  }
  for (; at < static_cast<int>(players.size()); ++at)
    flights[players[static_cast<std::size_t>(at)].key] = static_cast<char>('A' + k - 1);
  return flights;
}

// Random leagues of 0 to 120 players with keys in no order of their
// handicaps, the file in a third order, up to twenty scores each (under the
// current rule some without an index), equal indexes among them; every
// draw method and both rules, and flight settings other than the defaults.
TEST(FlightsTest, EveryFlightHoldsThePlayersTheSplitGivesInRandomLeagues) {
  std::mt19937 random(2026);
  // Each rule with the fewest scores of an index by its words; 0: every
  // golfer has one, and Scorsrt1's key orders them.
  const std::vector<std::pair<HandicapRule, int>> rules = {
      {HandicapRule{}, 0},
      {HandicapRuleOf("rule = \"current\""), 3},
      {HandicapRuleOf("rule = \"average\""), 3},
      {HandicapRuleOf("rule = \"average\"\nbest = 5\nof = 8\npercent = 90"), 5},
  };
  const std::vector<FlightRule> flightRules = {{}, {2, 5}, {6, 2}, {1, 3}};
  for (int n = 0; n <= 120; n += (n < 20 ? 1 : 7)) {
    for (const auto& [rule, fewest] : rules) {
      // The golfers, in the file's order.
      std::vector<GolferRecord> file;
      for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "K%05u", static_cast<unsigned>(random() % 100000));
        const int count = static_cast<int>(random() % 21);
        GolferRecord g = MakeGolfer(key + std::to_string(i), "L", "F", "BWR"[random() % 3]);
        for (int s = 0; s < count; ++s) {
          const int gross = 72 + static_cast<int>(random() % 8) * 3;  // few levels: equal indexes
          AddScore(g, ScoreEntry{12106, static_cast<std::int16_t>(gross), 0, 0}, 72.5f, 116.0f);
        }
        LeagueHistory history;
        rule.ComputeIndex(g, history, ScoreChange::Start, DateTime{2026, 12, 24, 12, 0, 0, 0});
        file.push_back(g);
      }
      const RoundCourse course = CourseOfRound(QuarryOak(), true);
      for (const FlightRule& flightRule : flightRules) {
        for (DrawMethod method : {DrawMethod::Abcd, DrawMethod::Random, DrawMethod::Balanced, DrawMethod::ByIndex}) {
          // The players as the players screen lists them: in key order.
          std::vector<int> byKey(file.size());
          for (std::size_t i = 0; i < byKey.size(); ++i) byKey[i] = static_cast<int>(i);
          std::sort(byKey.begin(), byKey.end(), [&](int a, int b) {
            return file[static_cast<std::size_t>(a)].keyName < file[static_cast<std::size_t>(b)].keyName;
          });
          Round round;
          round.method = method;
          round.seed = random();
          std::vector<int> records;
          std::vector<ModelPlayer> model;
          for (int r : byKey) {
            const GolferRecord& g = file[static_cast<std::size_t>(r)];
            round.players.push_back(PlayerOfRound(g, course, rule));
            records.push_back(r + 1);
            model.push_back({TrimRight(g.keyName), r + 1, g.handicapIndex, g.ScoreCount() >= fewest});
          }
          SetFlights(round, records, rule, flightRule);
          const auto want = ModelFlights(model, fewest > 0, flightRule);
          ASSERT_EQ(round.players.size(), want.size());
          for (const RoundPlayer& p : round.players)
            ASSERT_EQ(p.flight, want.at(p.key)) << n << " players, " << DrawMethodName(method) << ", key " << p.key;
          std::multiset<int> seen;
          for (const auto& g : DrawGroups(round)) seen.insert(g.begin(), g.end());
          ASSERT_EQ(seen.size(), round.players.size());
          for (int i = 0; i < n; ++i) ASSERT_EQ(seen.count(i), 1u) << n << " " << DrawMethodName(method);
        }
      }
    }
  }
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

TEST(RoundSettingsTest, HowManyFlightsFromLeagueToml) {
  TempFolder folder;
  EXPECT_EQ(ReadFlightRule(folder.Path()), (FlightRule{4, 3}));
  WriteFile(folder.PathOf("League.toml"), "[round]\nflights = 2\nflight_size = 5\n[results]\npoints = [3, 1]\n");
  EXPECT_EQ(ReadFlightRule(folder.Path()), (FlightRule{2, 5}));
  WriteFile(folder.PathOf("League.toml"), "[round]\nflight_size = 4\n");
  EXPECT_EQ(ReadFlightRule(folder.Path()), (FlightRule{4, 4}));
  const std::vector<std::pair<const char*, const char*>> bad = {
      {"[round]\nflights = 0\n", "League.toml line 2, round.flights: is the most flights a round makes, from 1 to 8"},
      {"[round]\nflights = 9\n", "round.flights: is the most flights a round makes, from 1 to 8"},
      {"[round]\nflights = \"four\"\n", "round.flights: must be a whole number"},
      {"[round]\nflight_size = 0\n", "League.toml line 2, round.flight_size: is the fewest players a flight may have"},
      {"[round]\nflight_size = 3.5\n", "round.flight_size: must be a whole number"},
      {"[round]\nflight = 3\n", "round.flight: unknown key"},
  };
  for (const auto& [text, message] : bad) {
    WriteFile(folder.PathOf("League.toml"), text);
    try {
      ReadFlightRule(folder.Path());
      ADD_FAILURE() << text;
    } catch (const FileError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

// One player, or three, make one flight: first place's points go to one of
// them only. Five make one flight of five, six two of three.
TEST(ResultsTest, AFieldOfThreeIsOneFlightWithPointsTenEightSix) {
  const std::vector<GolferRecord> league = ReversedLeague(3);
  Round round = RoundOf(league);
  for (const RoundPlayer& p : round.players) EXPECT_EQ(p.flight, 'A') << p.key;
  // Nets 70, 72, 71 in the handicap order.
  const std::vector<int> nets = {70, 72, 71};
  for (std::size_t i = 0; i < round.players.size(); ++i)
    round.players[i].gross = nets[i] + round.players[i].playingHandicap;
  std::vector<std::pair<int, int>> got;
  for (const ResultLine& l : RoundResults(round, kDefaultPoints)) got.push_back({l.net, l.points});
  EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{70, 10}, {71, 8}, {72, 6}}));
  // How many flights a field of n makes by the defaults.
  for (const auto& [n, flights] : std::vector<std::pair<int, std::size_t>>{{1, 1}, {5, 1}, {6, 2}, {11, 3}, {13, 4}}) {
    std::set<char> letters;
    for (const RoundPlayer& p : RoundOf(RoundLeague(n)).players) letters.insert(p.flight);
    EXPECT_EQ(letters.size(), flights) << n << " players";
  }
}

// A round drawn later but not played, or a score typed and never posted,
// neither moves a golfer's flight in the standings nor gives points.
TEST(StandingsTest, TheFlightOfTheLatestPostedRound) {
  TempFolder folder;
  const auto league = RoundLeague(6);
  Round played = RoundOf(league, ScheduleKind::FirstTee, DrawMethod::ByIndex);
  played.date = 12106;
  for (RoundPlayer& p : played.players) {
    p.gross = 80 + p.playingHandicap;  // every net 80: all share first place
    p.posted = true;
  }
  WriteRound(folder.Path(), played);
  Round drawn = played;
  drawn.date = 12176;
  for (RoundPlayer& p : drawn.players) {
    p.gross.reset();
    p.posted = false;
    p.flight = p.flight == 'A' ? 'B' : 'A';
  }
  drawn.players[1].gross = 60;  // typed, not posted
  WriteRound(folder.Path(), drawn);
  int season = 2026;
  const auto lines = Standings(SeasonRounds(folder.Path(), season), kDefaultPoints);
  ASSERT_EQ(lines.size(), 6u);
  for (const StandingLine& l : lines) {
    EXPECT_EQ(l.flight, played.Find(l.key)->flight) << l.key;
    EXPECT_EQ(l.rounds, 1) << l.key;
    EXPECT_EQ(l.points, 10) << l.key;
  }
}

}  // namespace
}  // namespace fairlog::test
