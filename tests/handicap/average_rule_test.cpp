// The average rule: percent % of the average of the best `best`
// differentials among the last `of` scores, to a tenth, half up; the
// differentials and course handicaps as under the current rule; "NH" until
// there are `best` scores; no caps, reductions or history. Checked on the
// worked examples and against a model written here from the rule's text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "handicap/average_rule.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap_rule.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "text/numform.h"

namespace fairlog::test {
namespace {

const HandicapRule kBest3Of5At90 = HandicapRuleOf("rule = \"average\"\nbest = 3\nof = 5\npercent = 90");
const TeeValues kLevel{72.0f, 113.0f, 72.0f, true};  // 72.0 / 113, par 72

// A golfer whose scores (newest first) were all played on 72.0 / 113.
GolferRecord Played(const std::vector<int>& newestFirst) {
  GolferRecord g = MakeGolfer("SMITH", "Smith", "John", 'W');
  for (std::size_t k = 0; k < newestFirst.size(); ++k)
    g.Entry(static_cast<int>(k) + 1) = ScoreEntry{0, static_cast<std::int16_t>(newestFirst[k]), 72.0f, 113.0f};
  g.SetScoreCount(static_cast<int>(newestFirst.size()));
  return g;
}

GolferRecord Computed(const HandicapRule& rule, GolferRecord g) {
  LeagueHistory none;
  rule.ComputeIndex(g, none, ScoreChange::NewScore, DateTime{2026, 5, 1, 12, 0, 0, 0});
  EXPECT_FALSE(none.Pending());  // no history
  EXPECT_FALSE(none.Kept());
  return g;
}

TEST(AverageRule, TheWorkedExamples) {
  struct Case {
    std::vector<int> scores;
    const char* index;
    double courseHandicap;
  } const cases[] = {
      // The last five: 8.0, 18.0, 13.0, 6.0, 23.0; the best three average
      // 9.0; 90 % is 8.1 (the 100 of the sixth is past the last five).
      {{80, 90, 85, 78, 95, 100}, " 8.1", 8},
      // 7.0, 8.0, 14.0: 9.667 x 90 % = 8.70.
      {{79, 80, 86, 95, 99}, " 8.7", 9},
  };
  for (const Case& c : cases) {
    const GolferRecord g = Computed(kBest3Of5At90, Played(c.scores));
    EXPECT_EQ(Template("##.#", g.handicapIndex), c.index);
    EXPECT_EQ(kBest3Of5At90.CourseHandicap(g.handicapIndex, kLevel), c.courseHandicap);
    EXPECT_TRUE(kBest3Of5At90.HasIndex(g));
    EXPECT_EQ(kBest3Of5At90.ScoresUsed(g), 3);
    EXPECT_EQ(g.ScoreCount(), static_cast<int>(c.scores.size()));
  }
}

TEST(AverageRule, NoIndexUntilThereAreBestScoresThenTheBestOfThoseThereAre) {
  struct Case {
    std::vector<int> scores;
    bool hasIndex;
    float index;
  } const cases[] = {
      {{}, false, 0.0f},
      {{80}, false, 0.0f},
      {{80, 90}, false, 0.0f},
      {{80, 90, 85}, true, 11.7f},     // 13.0 x 90 %
      {{80, 90, 85, 78}, true, 8.1f},  // 6.0, 8.0, 13.0
  };
  for (const Case& c : cases) {
    const GolferRecord g = Computed(kBest3Of5At90, Played(c.scores));
    EXPECT_EQ(kBest3Of5At90.HasIndex(g), c.hasIndex) << c.scores.size();
    EXPECT_FLOAT_EQ(g.handicapIndex, c.index) << c.scores.size();
    EXPECT_EQ(kBest3Of5At90.ScoresUsed(g), c.hasIndex ? 3 : 0);
    // "NH" in the index's place, as the screens show it.
    EXPECT_EQ(IndexText(kBest3Of5At90, g, "##.#"), c.hasIndex ? Template("##.#", c.index) : "  NH");
  }
}

// The rule's own words, worked in exact fractions: the differential
// (113 / slope) x (score - rating) to a tenth, half up; the best of the
// latest averaged, times the percentage, to a tenth, half up.
std::optional<int> ModelIndex(const std::vector<int>& tenths, int best, int of, int percent) {
  std::vector<int> latest(tenths.begin(), tenths.begin() + std::min<std::ptrdiff_t>(of, std::ssize(tenths)));
  if (std::ssize(latest) < best) return std::nullopt;
  std::sort(latest.begin(), latest.end());
  long sum = 0;
  for (int k = 0; k < best; ++k) sum += latest[static_cast<std::size_t>(k)];
  // The average times the percentage, in tenths, in one division: a half is
  // then exactly a half.
  const double value = static_cast<double>(sum) * percent / (100.0 * best);
  return static_cast<int>(std::floor(value + 0.5));
}

TEST(AverageRule, AgreesWithAModelOfItsTextOverManyLeagues) {
  std::mt19937 rng(27);
  for (int trial = 0; trial < 4000; ++trial) {
    const int best = 1 + static_cast<int>(rng() % 10);
    const int of = best + static_cast<int>(rng() % (21 - best));
    const int percent = 1 + static_cast<int>(rng() % 100);
    std::vector<int> d;
    for (int n = static_cast<int>(rng() % 21); n > 0; --n) d.push_back(static_cast<int>(rng() % 700) - 100);
    EXPECT_EQ(AverageIndex(d, best, of, percent), ModelIndex(d, best, of, percent))
        << best << " of " << of << " at " << percent << " %, " << d.size() << " differentials";
  }
  // Halves go up, a negative one towards zero: 2.5 and -2.5 tenths.
  EXPECT_EQ(AverageIndex(std::vector<int>{5}, 1, 1, 50), 3);
  EXPECT_EQ(AverageIndex(std::vector<int>{-5}, 1, 1, 50), -2);
}

TEST(AverageRule, DifferentialsAndCourseHandicapsAsUnderTheCurrentRule) {
  // 85 on 70.4 / 128: 113 / 128 x 14.6 = 12.89 (12.9); alone at 100 %.
  const HandicapRule one = HandicapRuleOf("rule = \"average\"\nbest = 1\nof = 1\npercent = 100");
  GolferRecord g = MakeGolfer("ONE", "One", "", 'W', 0.0f, {{0, 85, 70.4f, 128.0f}});
  g = Computed(one, g);
  EXPECT_FLOAT_EQ(g.handicapIndex, 12.9f);
  // No 54.0 at most, no caps.
  g = Computed(one, MakeGolfer("TWO", "", "", 'W', 0.0f, {{0, 150, 70.0f, 113.0f}}));
  EXPECT_FLOAT_EQ(g.handicapIndex, 80.0f);
  // index x slope / 113 + (rating - par), halves up; the playing handicap
  // the allowance of it.
  const HandicapRule current = HandicapRuleOf("rule = \"current\"\nallowance = 95");
  const HandicapRule average = HandicapRuleOf("rule = \"average\"\nallowance = 95");
  const TeeValues tees{71.3f, 130.0f, 72.0f, true};
  for (float index : {20.0f, 13.5f, 8.1f, -1.5f}) {
    EXPECT_EQ(average.CourseHandicap(index, tees), current.CourseHandicap(index, tees)) << index;
    EXPECT_EQ(average.PlayingHandicap(index, tees), current.PlayingHandicap(index, tees)) << index;
  }
  // Nine-hole ratings are the league's to judge.
  EXPECT_FALSE(CourseRatingRefusal(35.2, average).has_value());
}

TEST(AverageRule, AnExistingHandicapGivesItBackWithEnoughScoresForAnIndex) {
  struct Case {
    const char* settings;
    double handicap;
    int scores;
  } const cases[] = {
      {"best = 3\nof = 5\npercent = 90", 8.1, 5},
      {"best = 3\nof = 5\npercent = 90", 12.4, 5},
      {"best = 8\nof = 20\npercent = 96", 12.4, 8},
      {"best = 10\nof = 20\npercent = 100", 0.0, 10},
  };
  for (const Case& c : cases) {
    const HandicapRule rule = HandicapRuleOf(std::string("rule = \"average\"\n") + c.settings);
    EXPECT_EQ(rule.ExistingHandicapScores(), c.scores) << c.settings;
    const double score = rule.ScoreForHandicap(c.handicap, 113.0f, 72.0f);
    GolferRecord g = MakeGolfer("NEW", "", "", ' ');
    GiveExistingHandicap(rule, g, 'W', static_cast<std::int16_t>(score), 72.0f, 113.0f);
    EXPECT_EQ(g.ScoreCount(), c.scores) << c.settings;
    EXPECT_TRUE(rule.HasIndex(g)) << c.settings;
    // Within the rounding of one stroke: a tenth of the percentage of one.
    EXPECT_NEAR(g.handicapIndex, c.handicap, 0.5) << c.settings;
  }
  // 8.1 at 90 %: a differential of 9.0, a score of 81 on 72.0 / 113.
  EXPECT_EQ(kBest3Of5At90.ScoreForHandicap(8.1, 113.0f, 72.0f), 81);
}

TEST(AverageRule, TheKeysOfTheTableAndTheirBadValues) {
  EXPECT_EQ(HandicapRuleOf("rule = \"average\"").SettingValue("best"), "3");
  EXPECT_EQ(HandicapRuleOf("rule = \"average\"").SettingValue("of"), "5");
  EXPECT_EQ(HandicapRuleOf("rule = \"average\"").SettingValue("percent"), "100");
  EXPECT_EQ(HandicapRuleOf("rule = \"average\"\nbest = 8").SettingValue("of"), "8");
  EXPECT_EQ(ListedKeys(kBest3Of5At90),
            (std::vector<std::string_view>{"rule", "allowance", "show", "best", "of", "percent"}));
  EXPECT_EQ(ListedKeys(HandicapRuleOf("rule = \"current\"\nbest = 4")),
            (std::vector<std::string_view>{"rule", "allowance", "show"}));
  const struct {
    const char* lines;
    const char* error;
  } bad[] = {
      {"rule = \"averge\"",
       "League.toml line 2, handicap.rule: \"averge\" is no rule; it is \"league\", \"current\" or \"average\""},
      {"rule = \"average\"\nbest = 0", "League.toml line 3, handicap.best: is a number of scores from 1 to 20"},
      {"rule = \"average\"\nbest = 21", "League.toml line 3, handicap.best: is a number of scores from 1 to 20"},
      {"rule = \"average\"\nbest = 4\nof = 3",
       "League.toml line 4, handicap.of: is a number of scores from best (4) to 20"},
      {"rule = \"average\"\nof = 21", "League.toml line 3, handicap.of: is a number of scores from best (3) to 20"},
      {"rule = \"average\"\npercent = 0", "League.toml line 3, handicap.percent: is a percentage from 1 to 100"},
      {"rule = \"average\"\npercent = 101", "League.toml line 3, handicap.percent: is a percentage from 1 to 100"},
      // Read, and so judged, under every rule.
      {"rule = \"current\"\npercent = 101", "League.toml line 3, handicap.percent: is a percentage from 1 to 100"},
  };
  for (const auto& c : bad) {
    std::string error;
    try {
      HandicapRuleOf(c.lines);
    } catch (const SettingsError& e) {
      error = e.what();
    }
    EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.lines;
  }
}

TEST(AverageRule, ASwitchRecomputesWhereTheIndexesWouldDiffer) {
  const struct {
    const char* before;
    const char* after;
    bool keeps;
  } cases[] = {
      {"", "allowance = 90", true},
      {"", "rule = \"current\"", false},
      {"rule = \"current\"", "rule = \"current\"\nshow = \"playing\"", true},
      {"rule = \"current\"", "rule = \"current\"\nbest = 5", true},
      {"rule = \"current\"", "rule = \"average\"", false},
      {"rule = \"average\"", "rule = \"average\"\nallowance = 95", true},
      {"rule = \"average\"", "rule = \"average\"\nbest = 4", false},
      {"rule = \"average\"", "rule = \"average\"\nof = 6", false},
      {"rule = \"average\"", "rule = \"average\"\npercent = 96", false},
      {"rule = \"average\"", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(HandicapRuleOf(c.after).KeepsIndexesOf(HandicapRuleOf(c.before)), c.keeps)
        << c.before << " -> " << c.after;
}

TEST(AverageRule, NoHistoryIsReadOrWritten) {
  TempFolder dir;
  WriteFile(dir.PathOf("Handicap.Log"), "2026-05-01\tSMITH\t0\tNH\t1.0\t1.0/0.0\n");
  EXPECT_FALSE(kBest3Of5At90.ReadHistory(dir.Path()).Kept());
  EXPECT_TRUE(kBest3Of5At90.ReadHistory(dir.Path()).Log().Lines().empty());
  EXPECT_EQ(HandicapRuleOf("rule = \"current\"").ReadHistory(dir.Path()).Log().Lines().size(), 1u);
  const ExpectedIndex e = kBest3Of5At90.Expected(Played({80, 90, 85, 78, 95, 100}), LeagueHistory{}, DateTime{});
  EXPECT_FLOAT_EQ(e.index, 8.1f);
  EXPECT_FALSE(e.fromHistory);
}

}  // namespace
}  // namespace fairlog::test
