// A golfer's index under the current rule from his scores and his history
// in Handicap.Log: the lines written, the reductions that stay with their
// scores, the low index of the last 365 days, and the check's recomputation.
#include <gtest/gtest.h>

#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/score_entry.h"
#include "support/league_files.h"
#include "system/files.h"
#include "text/numform.h"
#include "support/temp_folder.h"

namespace fairlog::test {
namespace {

const HandicapRule kCurrent = HandicapRuleOf("rule = \"current\"");

// A score added as the score browser adds it, its line appended.
void Post(GolferRecord& g, HandicapLog& log, const std::string& folder, int score, const std::string& day,
          float rating = 70.0f) {
  ScoreSlots slots;
  slots.LoadFrom(g);
  ShiftScoresDown(slots);
  slots.score[1] = static_cast<std::int16_t>(score);
  slots.courseRating[1] = rating;
  slots.slope[1] = 113.0f;
  g.SetScoreCount(std::min(g.ScoreCount() + 1, 20));
  const auto line = kCurrent.ComputeIndex(g, slots, log, ScoreChange::NewScore, day);
  slots.StoreTo(g);
  ASSERT_TRUE(line.has_value());
  log.Append(folder, *line);
}

TEST(HandicapHistory, FiveScoresOfNinetyGiveTwentyUnderTheCurrentRule) {
  TempFolder dir;
  HandicapLog log;
  GolferRecord g = MakeGolfer("SMITH");
  for (int k = 0; k < 5; ++k) Post(g, log, dir.Path(), 90, "2026-05-01");
  EXPECT_FLOAT_EQ(g.handicapIndex, 20.0f);
  GolferRecord byLeague = g;
  ScoreSlots slots;
  slots.LoadFrom(byLeague);
  HandicapRule{}.ComputeIndex(byLeague, slots, log, ScoreChange::NewScore, "2026-05-01");
  EXPECT_EQ(Template("##.#", byLeague.handicapIndex), "19.2");
}

TEST(HandicapHistory, TwoScoresHaveNoIndexAndTheThirdGivesTheLowestLessTwo) {
  TempFolder dir;
  HandicapLog log;
  GolferRecord g = MakeGolfer("SMITH");
  Post(g, log, dir.Path(), 90, "2026-05-01");
  Post(g, log, dir.Path(), 88, "2026-05-02");
  EXPECT_FALSE(kCurrent.HasIndex(g));
  EXPECT_FALSE(log.Last("SMITH")->after.has_value());
  Post(g, log, dir.Path(), 95, "2026-05-03");
  EXPECT_TRUE(kCurrent.HasIndex(g));
  EXPECT_FLOAT_EQ(g.handicapIndex, 16.0f);  // 18.0 - 2.0
  EXPECT_EQ(kCurrent.ScoresUsed(g), 1);
}

TEST(HandicapHistory, AnExceptionalScoreStaysReducedAfterLaterScores) {
  TempFolder dir;
  HandicapLog log;
  GolferRecord g = MakeGolfer("SMITH");
  for (int k = 0; k < 8; ++k) Post(g, log, dir.Path(), 90, "2026-05-01");  // 8 scores: index 20.0
  ASSERT_FLOAT_EQ(g.handicapIndex, 20.0f);
  Post(g, log, dir.Path(), 82, "2026-05-02");  // 12.0: 8.0 below the index in force
  const HistoryLine* line = log.Last("SMITH");
  ASSERT_EQ(line->twenty.size(), 9u);
  for (const ReducedDifferential& d : line->twenty) EXPECT_EQ(d.reduction, 10);
  // nine scores: the lowest three, 11.0, 19.0, 19.0: 16.3
  EXPECT_FLOAT_EQ(g.handicapIndex, IndexValue(163));
  for (int k = 0; k < 3; ++k) Post(g, log, dir.Path(), 90, "2026-05-03");
  line = log.Last("SMITH");
  ASSERT_EQ(line->twenty.size(), 12u);
  EXPECT_EQ(line->twenty[3], (ReducedDifferential{120, 10}));  // the exceptional score, moved down
  EXPECT_EQ(line->twenty[0], (ReducedDifferential{200, 0}));   // the later ones carry none
  // twelve: lowest four of 11.0, 19.0 x8, 20.0 x3: (11 + 57) / 4 = 17.0
  EXPECT_FLOAT_EQ(g.handicapIndex, 17.0f);
}

TEST(HandicapHistory, TwoExceptionalScoresAddUp) {
  TempFolder dir;
  HandicapLog log;
  GolferRecord g = MakeGolfer("SMITH");
  for (int k = 0; k < 10; ++k) Post(g, log, dir.Path(), 90, "2026-05-01");
  Post(g, log, dir.Path(), 80, "2026-05-02");  // 10.0 below 20.0: 2.0 off each
  const Tenths inForce = *log.Last("SMITH")->after;
  Post(g, log, dir.Path(), 70 + (inForce - 80) / 10, "2026-05-03");  // 8.x below: 1.0 more
  const HistoryLine* line = log.Last("SMITH");
  EXPECT_EQ(line->twenty[1].reduction, 30);
  EXPECT_EQ(line->twenty[0].reduction, 10);
  EXPECT_EQ(line->twenty[11].reduction, 30);
}

TEST(HandicapHistory, CapsFromTheLowIndexOfTheYearBefore) {
  TempFolder dir;
  HandicapLog log;
  GolferRecord g = MakeGolfer("SMITH");
  for (int k = 0; k < 20; ++k) Post(g, log, dir.Path(), 80, "2025-09-01");  // index 10.0
  ASSERT_FLOAT_EQ(g.handicapIndex, 10.0f);
  // Twenty rounds of 90 later: computed 20.0, held by the hard cap at 5.0
  // above the lowest index of the year before, the 8.0 of three scores.
  for (int k = 0; k < 20; ++k) Post(g, log, dir.Path(), 90, "2026-06-01");
  EXPECT_FLOAT_EQ(g.handicapIndex, 13.0f);
  EXPECT_EQ(ExpectedCurrentIndex(g, log), 130);
  // More than 365 days after those: the lowest is the 10.0 of 2026-06-01.
  Post(g, log, dir.Path(), 90, "2026-09-02");
  EXPECT_FLOAT_EQ(g.handicapIndex, 15.0f);
}

TEST(HandicapHistory, LowIndexWindow) {
  HandicapLog log;
  log.Keep({"2025-06-01", "A", 0, std::nullopt, 80, {}});
  log.Keep({"2025-06-02", "A", 0, 80, 100, {}});
  log.Keep({"2025-06-02", "B", 0, std::nullopt, 50, {}});
  log.Keep({"2026-06-01", "A", 0, 100, 120, {}});
  EXPECT_EQ(log.LowIndex("A", "2026-06-01"), 80);  // 365 days before
  EXPECT_EQ(log.LowIndex("A", "2026-06-02"), 100);
  EXPECT_EQ(log.LowIndex("A", "2025-06-01"), std::nullopt);  // not on the day itself
  EXPECT_EQ(log.LowIndex("C", "2026-06-01"), std::nullopt);
  // A history started again (a new golfer of a deleted one's key, the
  // switch of rule) has no low index from before.
  HistoryLine again{"2026-05-01", "A", 0, std::nullopt, 150, {}};
  again.start = true;
  log.Keep(again);
  EXPECT_EQ(log.LowIndex("A", "2026-06-02"), 150);
  EXPECT_EQ(FormatHistoryLine(again), "2026-05-01\tA\t0\t-\t15.0\t\n");
  EXPECT_TRUE(ParseHistoryLine("2026-05-01\tA\t0\t-\t15.0\t")->start);
}

TEST(HandicapHistory, LinesReadBackAndBadOnesAreProblems) {
  TempFolder dir;
  HandicapLog log;
  const HistoryLine line{"2026-12-24", "VAN DYKE", 12106, std::nullopt, -14, {{-14, 0}, {135, 10}, {200, 20}}};
  log.Append(dir.Path(), line);
  EXPECT_EQ(FormatHistoryLine(line), "2026-12-24\tVAN DYKE\t12106\tNH\t-1.4\t-1.4/0.0 13.5/1.0 20.0/2.0\n");
  AppendWhole(dir.PathOf("Handicap.Log"), "2026-12-24\tSMITH\t1\tNH\n2026-02-30\tX\t0\tNH\tNH\t\ncut");
  const HandicapLog back = HandicapLog::Read(dir.Path());
  ASSERT_EQ(back.Lines().size(), 1u);
  EXPECT_EQ(back.Lines()[0], line);
  ASSERT_EQ(back.Problems().size(), 3u);
  EXPECT_NE(back.Problems()[0].find("Handicap.Log line 2: cannot be read"), std::string::npos);
  EXPECT_NE(back.Problems()[2].find("line 4"), std::string::npos);
}

TEST(HandicapHistory, CorrectionKeepsTheReductionsWhereTheyWere) {
  TempFolder dir;
  HandicapLog log;
  GolferRecord g = MakeGolfer("SMITH");
  for (int k = 0; k < 8; ++k) Post(g, log, dir.Path(), 90, "2026-05-01");
  Post(g, log, dir.Path(), 82, "2026-05-02");
  g.Entry(1).score = 84;  // the exceptional score corrected: 14.0, still reduced by 1.0
  const auto line = kCurrent.ComputeIndex(g, log, ScoreChange::Correction, "2026-05-03");
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->twenty[0], (ReducedDifferential{140, 10}));
  EXPECT_FLOAT_EQ(g.handicapIndex, IndexValue(170));  // (13 + 19 + 19) / 3
}

}  // namespace
}  // namespace fairlog::test
