// The handicap record by each rule: under the current rule the latest twenty
// by play with their reductions, the lowest that count marked, the low index
// and the caps applied, and the scores a correction replaced; under the
// league's rule the ten best and the 0.96; under the average rule the best of
// the latest.
#include <gtest/gtest.h>

#include "handicap/golfer_values.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/score_entry.h"
#include "handicap/scoring_record.h"
#include "league_screens/handicap_record.h"
#include "records/record_journal.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

DateTime Day(int y, int m, int d) { return DateTime{y, m, d, 12, 0, 0, 0}; }

struct Season {
  explicit Season(const HandicapRule& r) : rule(r), history(r.ReadHistory(dir.Path())) {}
  void Post(int score, const DateTime& played) {
    const std::int16_t date = static_cast<std::int16_t>(played.month * 1000 + played.day * 10 + played.year % 10);
    AddScore(golfer, ScoreEntry{date, static_cast<std::int16_t>(score), 72.0f, 113.0f}, 72.0f, 113.0f);
    rule.ComputeIndex(golfer, history, ScoreChange::NewScore, played);
    CommitStep(dir.Path(), history.Changes());
    history.Made();
  }
  ScoringRecord Record(const DateTime& now) const {
    CourseFiles courses;
    courses.home.fields = {"Quarry Oak", "73.5", "72.0", "71.2", "124", "113", "113", "72", "72", "70"};
    return rule.Record(golfer, history, courses, now);
  }
  TempFolder dir;
  HandicapRule rule;
  LeagueHistory history;
  GolferRecord golfer = MakeGolfer("SMITH", "Smith", "Sam", 'W');
};

TEST(ScoringRecord, UnderTheCurrentRuleItShowsTheCapAndTheReduction) {
  Season s(HandicapRuleOf("rule = \"current\""));
  for (int k = 1; k <= 20; ++k) s.Post(80, Day(2025, 9, k));
  for (int k = 1; k <= 19; ++k) s.Post(90, Day(2026, 6, k));
  s.Post(76, Day(2026, 6, 25));  // 4.0, 7.0 below the 11.0 in force: 1.0 off the twenty
  const ScoringRecord r = s.Record(Day(2026, 7, 1));
  ASSERT_EQ(r.rows.size(), 20u);
  EXPECT_EQ(r.index, "11.0");
  EXPECT_EQ(r.used, 8);
  EXPECT_EQ(r.low, 60);
  EXPECT_TRUE(r.softCap);
  EXPECT_TRUE(r.hardCap);
  EXPECT_EQ(r.reduced, 20);
  const ScoringRow& newest = r.rows.front();
  EXPECT_EQ(newest.played, "2026-06-25");
  EXPECT_EQ(newest.slot, 1);
  EXPECT_EQ(newest.course, "Quarry Oak");
  EXPECT_EQ(newest.differential, "4.0");
  EXPECT_EQ(newest.adjustment, 10);
  EXPECT_TRUE(newest.counts);
  int counting = 0;
  for (const ScoringRow& row : r.rows) counting += row.counts ? 1 : 0;
  EXPECT_EQ(counting, 8);
  EXPECT_FALSE(r.rows.back().counts);  // the eighth 90 from the newest counts, the oldest not
  const RecordLines lines = LinesOf(r);
  EXPECT_EQ(lines.scores.front(), "*  1 2026-06-25 Quarry Oak             72   113    76    4.0  -1.0");
  ASSERT_EQ(lines.made.size(), 4u);
  EXPECT_EQ(lines.made[0], "* marks the 8 that count.");
  EXPECT_EQ(lines.made[1], "The lowest 8 of 20 differentials, less their reductions, averaged: 15.3");
  EXPECT_EQ(lines.made[2], "Exceptional scores took up to 1.0 off 20 differentials");
  EXPECT_EQ(lines.made[3], "Low index 6.0 (the year to 2026-06-25): soft and hard cap, 15.3 held at 11.0");
}

TEST(ScoringRecord, TheScoresACorrectionReplacedAreShown) {
  Season s(HandicapRuleOf("rule = \"current\""));
  for (int k = 1; k <= 6; ++k) s.Post(85 + k, Day(2026, 5, k));
  s.golfer.Entry(2).score = 99;
  s.rule.ComputeIndex(s.golfer, s.history, ScoreChange::Correction, Day(2026, 5, 10));
  CommitStep(s.dir.Path(), s.history.Changes());
  s.history.Made();
  const ScoringRecord r = s.Record(Day(2026, 5, 10));
  ASSERT_EQ(r.replaced.size(), 2u);  // the corrected score's line and the one after it
  EXPECT_EQ(r.replaced[0].seq, 6);
  EXPECT_EQ(r.replaced[1].seq, 5);
  EXPECT_EQ(r.replaced[1].entry.score, 90);
  EXPECT_EQ(r.rows[1].entry.score, 99);
}

TEST(ScoringRecord, UnderTheLeaguesRuleTheTenBestAndTheFactor) {
  Season s(HandicapRule{});
  for (int k = 1; k <= 20; ++k) s.Post(80 + k % 7, Day(2026, 5, k));
  const ScoringRecord r = s.Record(Day(2026, 6, 1));
  ASSERT_EQ(r.rows.size(), 20u);
  EXPECT_EQ(r.used, 10);
  int counting = 0;
  for (const ScoringRow& row : r.rows) counting += row.counts ? 1 : 0;
  EXPECT_EQ(counting, 10);
  ASSERT_EQ(r.made.size(), 2u);
  EXPECT_EQ(r.made[0].rfind("The lowest 10 of 20 differentials averaged: ", 0), 0u) << r.made[0];
  EXPECT_EQ(r.made[1], "Times 0.96: " + Trim(Template("###.#", s.golfer.handicapIndex)));
  EXPECT_FALSE(r.low.has_value());
  EXPECT_TRUE(r.replaced.empty());
}

TEST(ScoringRecord, UnderTheAverageRuleTheBestOfTheLatest) {
  Season s(HandicapRuleOf("rule = \"average\"\nbest = 3\nof = 5\npercent = 90"));
  for (int score : {100, 95, 78, 85, 90, 80}) s.Post(score, Day(2026, 5, 1));
  const ScoringRecord r = s.Record(Day(2026, 6, 1));
  // Newest first: 80, 90, 85, 78, 95 are the latest five; 80, 85, 78 count:
  // (8.0 + 13.0 + 6.0) / 3 x 90 % = 8.1.
  ASSERT_EQ(r.rows.size(), 6u);
  EXPECT_TRUE(r.rows[0].counts);
  EXPECT_FALSE(r.rows[1].counts);
  EXPECT_TRUE(r.rows[2].counts);
  EXPECT_TRUE(r.rows[3].counts);
  EXPECT_FALSE(r.rows[5].counts);  // the oldest is not among the latest five
  EXPECT_EQ(r.made.front(), "The best 3 of the latest 5 averaged, 90 %: 8.1");
}

}  // namespace
}  // namespace fairlog::test
