// The score rules that Scorbox1's screens and the import share.
#include <gtest/gtest.h>

#include "data/score_entry.h"

namespace fairlog {
namespace {

// The fields go by position. The ninth is the par that HomePar reads for tee W; the others stay
// fixed.
CourseStats Home(const std::string& whitePar) {
  CourseStats c;
  c.fields = {"Quarry Oak", "73.5", "72.0", "71.2", "124", "113", "113", "72", whitePar, "70"};
  return c;
}

TEST(ScoreEntry, HomeParIsRoundedHalvesToEvenAndZeroForOtherTees) {
  EXPECT_EQ(HomePar(Home("71.5"), 'W'), 72.0);
  // 72.5 goes down to the even 72, where rounding halves up would give 73. The lower case w shows
  // that the tee letter is matched in either case.
  EXPECT_EQ(HomePar(Home("72.5"), 'w'), 72.0);
  EXPECT_EQ(HomePar(Home("72"), 'B'), 72.0);
  EXPECT_EQ(HomePar(Home("72"), ' '), 0.0);
  EXPECT_EQ(HomePar(Home("72"), '*'), 0.0);
}

TEST(ScoreEntry, TheScoreOfAnExistingHandicapAndTheOnesNoRecordHolds) {
  // 10 / 0.96 = 10.42 on top of 72 gives 82.42, which rounds to 82.
  EXPECT_EQ(ScoreForHandicap(10.0, 72.0), 82);  // 82.42
  EXPECT_EQ(ScoreForHandicap(0.0, 72.0), 72);
  EXPECT_EQ(ScoreForHandicap(-5.0, 0.0), -5);
  // A score too large for a record comes back as an empty result, not as a wrapped number.
  EXPECT_FALSE(ScoreForHandicap(40000.0, 72.0).has_value());
}

TEST(ScoreEntry, AnExistingHandicapGivesFiveEqualScoresAndItsIndex) {
  GolferRecord g;
  g.Entry(9) = ScoreEntry{1, 2, 3.0f, 4.0f};  // whatever was there goes
  GiveExistingHandicap(g, 'W', 82, 72.0f, 113.0f);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.Entry(k), (ScoreEntry{0, 82, 72.0f, 113.0f}));
  for (int k = 6; k <= 20; ++k) EXPECT_EQ(g.Entry(k), ScoreEntry{});
  EXPECT_EQ(g.teeType, 'W');
  EXPECT_EQ(g.totalScores, " 5 ");
  // The way back from 82: (82 - 72) x 0.96 = 9.6, with 113 as the neutral slope.
  EXPECT_FLOAT_EQ(g.handicapIndex, 9.6f);
}

TEST(ScoreEntry, AnAddedScoreIsSlot1WithTheHomeDefaultsAndTheOldestFallsOut) {
  GolferRecord g;
  g.teeType = 'R';
  g.SetScoreCount(0);
  // The loop counter serves as the date, so each slot tells which score it holds. Afterwards slot
  // 1 has date 20 and slot 20 has date 1, the next to fall out.
  for (int i = 1; i <= 20; ++i) AddScore(g, ScoreEntry{static_cast<std::int16_t>(i), 90, 70.0f, 120.0f}, 0, 0);
  EXPECT_EQ(g.totalScores, " 20");
  AddScore(g, ScoreEntry{21, 80, 0.0f, 0.0f}, 71.2f, 113.0f);
  EXPECT_EQ(g.totalScores, " 20");
  EXPECT_EQ(g.Entry(1), (ScoreEntry{21, 80, 71.2f, 113.0f}));
  EXPECT_EQ(g.Entry(2).date, 20);
  EXPECT_EQ(g.Entry(20).date, 2);  // the first one is gone
  EXPECT_EQ(g.teeType, 'R');
  // Rating and slope are defaulted separately: the 72.5 stays and only the zero slope becomes 113.
  AddScore(g, ScoreEntry{22, 80, 72.5f, 0.0f}, 71.2f, 113.0f);
  EXPECT_EQ(g.Entry(1), (ScoreEntry{22, 80, 72.5f, 113.0f}));  // a typed rating is kept
}

}  // namespace
}  // namespace fairlog
