// The arithmetic of play hole by hole: the worked cases of the strokes, net
// double bogey, a nine's course handicap and two nines paired, the
// equitable stroke control table, and each checked over many handicaps
// against a small model written from the rule's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "handicap/hole_scoring.h"
#include "holes_fixture.h"

namespace fairlog::test {
namespace {

const HandicapRule kCurrent = HandicapRuleOf("rule = \"current\"");
const HandicapRule kAverage = HandicapRuleOf("rule = \"average\"");
const HandicapRule kLeague{};

std::vector<int> Holes(const HoleValues& values, RoundHoles holes) {
  const HoleSpan span = SpanOf(holes);
  return {values.begin() + span.first - 1, values.begin() + span.first - 1 + span.count};
}

// The strokes as the rule says them: one at a time to the holes in the order
// of their stroke index, from the hardest, round again once every hole has
// one; a plus handicap gives them back one at a time from the easiest up.
std::vector<int> ModelStrokes(int handicap, const std::vector<int>& indexes) {
  std::vector<std::size_t> order(indexes.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return indexes[a] < indexes[b]; });
  std::vector<int> strokes(indexes.size(), 0);
  for (int k = 0; k < std::abs(handicap); ++k) {
    const std::size_t place = static_cast<std::size_t>(k) % order.size();
    if (handicap > 0)
      ++strokes[order[place]];
    else
      --strokes[order[order.size() - 1 - place]];
  }
  return strokes;
}

TEST(HoleStrokes, TheWorkedCases) {
  const std::vector<int> blue = Holes(BlueHoles().strokeIndex, RoundHoles::Eighteen);
  struct Case {
    int handicap;
    std::vector<int> indexesGiven;  // the strokes each index from 1 to 18 gets
  } const cases[] = {
      {24, {2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {-2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, -1}},
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {18, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {36, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {37, {3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
      {-18, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {-20, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -2, -2}},
  };
  for (const Case& c : cases) {
    const std::vector<int> strokes = StrokesPerHole(c.handicap, blue);
    for (std::size_t h = 0; h < blue.size(); ++h)
      EXPECT_EQ(strokes[h], c.indexesGiven[static_cast<std::size_t>(blue[h] - 1)])
          << "handicap " << c.handicap << ", hole " << h + 1 << " of index " << blue[h];
  }
}

TEST(HoleStrokes, ANineRanksItsHolesByTheirEighteenHoleIndexes) {
  // The front nine of the blue tees: indexes 7 11 15 1 9 3 17 5 13.
  const std::vector<int> front = Holes(BlueHoles().strokeIndex, RoundHoles::Front);
  EXPECT_EQ(IndexRanks(front), (std::vector<int>{4, 6, 8, 1, 5, 2, 9, 3, 7}));
  // 4: one stroke on the four lowest indexes, 1, 3, 5 and 7 (holes 4, 6, 8, 1).
  EXPECT_EQ(StrokesPerHole(4, front), (std::vector<int>{1, 0, 0, 1, 0, 1, 0, 1, 0}));
  // 11: two on its two hardest (indexes 1 and 3), one on the rest.
  EXPECT_EQ(StrokesPerHole(11, front), (std::vector<int>{1, 1, 1, 2, 1, 2, 1, 1, 1}));
  // The back nine's even indexes rank the same way: 8 12 16 2 10 4 18 6 14.
  const std::vector<int> back = Holes(BlueHoles().strokeIndex, RoundHoles::Back);
  EXPECT_EQ(StrokesPerHole(4, back), (std::vector<int>{1, 0, 0, 1, 0, 1, 0, 1, 0}));
  EXPECT_EQ(StrokesPerHole(-1, back), (std::vector<int>{0, 0, 0, 0, 0, 0, -1, 0, 0}));
  EXPECT_EQ(StrokesPerHole(9, back), std::vector<int>(9, 1));
}

TEST(HoleStrokes, EveryHandicapGivesWhatTheModelGivesAndTheStrokesAddUpToIt) {
  std::vector<std::vector<int>> layouts;
  for (const HoleValues& si : {BlueHoles().strokeIndex, RedHoles().strokeIndex}) {
    layouts.push_back(Holes(si, RoundHoles::Eighteen));
    layouts.push_back(Holes(si, RoundHoles::Front));
    layouts.push_back(Holes(si, RoundHoles::Back));
  }
  std::mt19937 random(32);
  for (int k = 0; k < 20; ++k) {
    std::vector<int> si(18);
    std::iota(si.begin(), si.end(), 1);
    std::shuffle(si.begin(), si.end(), random);
    layouts.push_back(si);
    layouts.push_back({si.begin(), si.begin() + 9});  // a nine's indexes need not be odd or even
  }
  for (const auto& layout : layouts)
    for (int handicap = -40; handicap <= 80; ++handicap) {
      const std::vector<int> strokes = StrokesPerHole(handicap, layout);
      ASSERT_EQ(strokes, ModelStrokes(handicap, layout)) << "handicap " << handicap;
      ASSERT_EQ(std::accumulate(strokes.begin(), strokes.end(), 0), handicap);
    }
}

TEST(NineHandicap, TheWorkedCaseAndTheRoundingOfEachRule) {
  // Index 8.7 on a nine of 35.3 / 121 / par 36: 4.4 x 121 / 113 - 0.7 = 4.01.
  EXPECT_EQ(HalfIndex(8.7f), 44);
  EXPECT_EQ(NineCourseHandicap(kCurrent, 8.7f, {353, 121, 36}), 4);
  struct Case {
    float index;
    NineTees nine;
    int current, league;
  } const cases[] = {
      // 4.4 x 121 / 113 = 4.71: the league's rule adds no rating less par.
      {8.7f, {353, 121, 36}, 4, 5},
      // 5.0 x 113 / 113 + 0.5 = 5.5 goes up; the league's 5.0 stays.
      {10.0f, {365, 113, 36}, 6, 5},
      // Half of 2.5 is 1.25, to a tenth 1.3; 1.3 x 113 / 113 + 1.2 = 2.5: up under
      // the current rule; the league's 1.3 gives 1.
      {2.5f, {372, 113, 36}, 3, 1},
      // A league index of 19.1999 (five 90s on 70.0 / 113) halves to 9.6.
      {19.1999989f, {350, 130, 36}, 10, 11},
      // Half of 9.0 on slope 113 and rating equal to par: 4.5, up to 5, to even 4.
      {9.0f, {350, 113, 35}, 5, 4},
      // 6.5: up to 7, to even 6.
      {13.0f, {350, 113, 35}, 7, 6},
      // A plus index: -1.5 halves to -0.7 (a half up), -0.7 x 125 / 113 - 0.5 = -1.27.
      {-1.5f, {355, 125, 36}, -1, -1},
      // No slope counts as 113 under the current rule; 0 under the league's.
      {8.0f, {350, 0, 36}, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NineCourseHandicap(kCurrent, c.index, c.nine), c.current) << c.index;
    EXPECT_EQ(NineCourseHandicap(kLeague, c.index, c.nine), c.league) << c.index;
  }
}

// A nine's course and playing handicap as the rule's words put them, in long
// double: half the index to a tenth, times slope / 113, plus rating less par.
struct NineModel {
  long double value;  // before rounding
  bool nearHalf;      // too close to a half to judge in floating point
};
NineModel ModelNine(int indexTenths, const NineTees& nine, bool current) {
  const long double halfTenths = std::floor(indexTenths / 2.0L + 0.5L);
  long double v = halfTenths / 10.0L * nine.slope / 113.0L;
  if (current) v += nine.rating / 10.0L - nine.par;
  const long double fraction = v - std::floor(v);
  return {v, std::fabs(fraction - 0.5L) < 1e-9L};
}

TEST(NineHandicap, EveryIndexAndNineGivesWhatTheModelGives) {
  const NineTees nines[] = {{353, 121, 36}, {318, 98, 34}, {372, 140, 37}, {350, 113, 35}, {341, 155, 36}};
  for (const NineTees& nine : nines)
    for (int tenths = -50; tenths <= 540; ++tenths) {
      const float index = static_cast<float>(tenths / 10.0);
      for (const bool current : {true, false}) {
        const NineModel m = ModelNine(tenths, nine, current);
        if (m.nearHalf) continue;  // the exact halves are the worked cases above
        const HandicapRule& rule = current ? kCurrent : kLeague;
        ASSERT_EQ(NineCourseHandicap(rule, index, nine), static_cast<int>(std::lround(m.value)))
            << "index " << tenths / 10.0 << ", rule " << (current ? "current" : "league");
        for (const int allowance : {100, 95, 90, 85}) {
          // Current: the unrounded course handicap x the allowance; the
          // league's: the rounded one, a half up.
          const long double base = current ? m.value : std::lround(m.value);
          const long double playing = base * allowance / 100.0L;
          if (std::fabs(playing - std::floor(playing) - 0.5L) < 1e-9L) continue;
          const HandicapRule withAllowance =
              HandicapRuleOf(std::string("rule = \"") + (current ? "current" : "league") +
                             "\"\nallowance = " + std::to_string(allowance));
          ASSERT_EQ(NinePlayingHandicap(withAllowance, index, nine), static_cast<int>(std::lround(playing)))
              << "index " << tenths / 10.0 << ", allowance " << allowance;
        }
      }
    }
}

TEST(HoleMaximum, NetDoubleBogeyTheWorkedCases) {
  // Par 4, index 3, course handicap 24: two strokes, 4 + 2 + 2.
  EXPECT_EQ(NetDoubleBogey(4, 2), 8);
  const std::vector<int> pars = Holes(BlueHoles().par, RoundHoles::Eighteen);
  std::vector<int> si = Holes(BlueHoles().strokeIndex, RoundHoles::Eighteen);
  const std::vector<int> maxima = HoleMaxima(kCurrent, 24, pars, si);
  const auto index3 = static_cast<std::size_t>(std::find(si.begin(), si.end(), 3) - si.begin());
  EXPECT_EQ(pars[index3], 4);
  EXPECT_EQ(maxima[index3], 8);
  // No index yet: par + 5, whatever the rule.
  EXPECT_EQ(HoleMaxima(kCurrent, std::nullopt, pars, si)[index3], 9);
  EXPECT_EQ(HoleMaxima(kLeague, std::nullopt, pars, si)[index3], 9);
  // A plus course handicap of -2 gives one back on indexes 17 and 18.
  const std::vector<int> plus = HoleMaxima(kCurrent, -2, pars, si);
  for (std::size_t h = 0; h < si.size(); ++h) EXPECT_EQ(plus[h], pars[h] + 2 - (si[h] >= 17 ? 1 : 0)) << h + 1;
}

TEST(HoleMaximum, TheEquitableStrokeControlTable) {
  struct Case {
    int courseHandicap, holes, par, most;
  } const cases[] = {
      {-3, 18, 3, 5},  {0, 18, 4, 6},  {9, 18, 5, 7},  {9, 18, 3, 5},  {10, 18, 3, 7}, {10, 18, 6, 7},
      {19, 18, 4, 7},  {20, 18, 4, 8}, {29, 18, 5, 8}, {30, 18, 4, 9}, {39, 18, 3, 9}, {40, 18, 4, 10},
      {54, 18, 5, 10}, {4, 9, 4, 6},   {4, 9, 5, 7},   {5, 9, 3, 7},   {9, 9, 4, 7},   {10, 9, 4, 8},
      {14, 9, 4, 8},   {15, 9, 4, 9},  {19, 9, 5, 9},  {20, 9, 4, 10}, {27, 9, 3, 10}, {-1, 9, 4, 6},
  };
  for (const Case& c : cases)
    EXPECT_EQ(EquitableStrokeControl(c.par, c.courseHandicap, c.holes), c.most)
        << c.courseHandicap << " on " << c.holes << " holes, par " << c.par;
}

// The table as the card printed it: the most for a course handicap, by
// ranges; "DB" is double bogey.
int ModelEquitable(int par, int courseHandicap, int holes) {
  struct Range {
    int upTo, most;  // most 0: double bogey
  };
  const std::vector<Range> eighteen = {{9, 0}, {19, 7}, {29, 8}, {39, 9}, {1000, 10}};
  const std::vector<Range> nine = {{4, 0}, {9, 7}, {14, 8}, {19, 9}, {1000, 10}};
  for (const Range& r : holes == 9 ? nine : eighteen)
    if (courseHandicap <= r.upTo) return r.most == 0 ? par + 2 : r.most;
  return 10;
}

TEST(HoleMaximum, EveryCourseHandicapGivesWhatTheModelsGive) {
  for (const RoundHoles holes : {RoundHoles::Eighteen, RoundHoles::Front, RoundHoles::Back})
    for (const TeeHoles& tees : {BlueHoles(), RedHoles()}) {
      const std::vector<int> pars = Holes(tees.par, holes), si = Holes(tees.strokeIndex, holes);
      for (int ch = -10; ch <= 60; ++ch) {
        const std::vector<int> net = HoleMaxima(kCurrent, ch, pars, si);
        ASSERT_EQ(HoleMaxima(kAverage, ch, pars, si), net) << "the average rule holds a hole as the current one";
        const std::vector<int> esc = HoleMaxima(kLeague, ch, pars, si);
        const std::vector<int> strokes = ModelStrokes(ch, si);
        for (std::size_t h = 0; h < pars.size(); ++h) {
          ASSERT_EQ(net[h], pars[h] + 2 + strokes[h]) << "course handicap " << ch << ", hole " << h + 1;
          ASSERT_EQ(esc[h], ModelEquitable(pars[h], ch, static_cast<int>(pars.size())))
              << "course handicap " << ch << ", hole " << h + 1;
        }
      }
    }
}

TEST(HoleMaximum, AHolePickedUpCountsAsTheMaximumAndAScoreIsHeldToIt) {
  EXPECT_EQ(AdjustedHoleScore(std::nullopt, 8), 8);
  EXPECT_EQ(AdjustedHoleScore(11, 8), 8);
  EXPECT_EQ(AdjustedHoleScore(8, 8), 8);
  EXPECT_EQ(AdjustedHoleScore(3, 8), 3);
}

TEST(PairedNines, ScoresAndRatingsAddedSlopesAveragedHalfUp) {
  struct Case {
    NineScore first, second, paired;
  } const cases[] = {
      // Two nines of 44 (35.2 / 121) and 46 (35.8 / 125): 90 on 71.0 / 123.
      {{44, 352, 121}, {46, 358, 125}, {90, 710, 123}},
      {{41, 353, 121}, {45, 358, 124}, {86, 711, 123}},  // 122.5 goes up
      {{40, 360, 113}, {40, 360, 113}, {80, 720, 113}},
      {{52, 318, 98}, {49, 335, 107}, {101, 653, 103}},  // 102.5 goes up
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PairedNines(c.first, c.second), c.paired);
    EXPECT_EQ(PairedNines(c.second, c.first), c.paired) << "the order does not matter";
  }
}

}  // namespace
}  // namespace fairlog::test
