// The score rules that Scorbox1's screens and the import share.
#include <gtest/gtest.h>

#include "handicap/score_entry.h"
#include "text/numform.h"

namespace fairlog {
namespace {

// The index that five scores of an existing handicap give back.
float IndexOfExisting(double handicap, float slope, float rating) {
  // ScoreForHandicap gives a whole number as a double, and the cast narrows it to 16 bits, so the
  // handicaps passed here must give a score that fits.
  GolferRecord g;
  GiveExistingHandicap(HandicapRule{}, g, 'W', static_cast<std::int16_t>(ScoreForHandicap(handicap, slope, rating)),
                       rating, slope);
  return g.handicapIndex;
}

// On tees rated 72.8, slope 108, par 71, the scores once made from the par
// gave back 10.8 for 12.4, 3.1 for 5.2 and 12.7 for 15.0.
TEST(ScoreEntry, AnExistingHandicapComesBackWithinTheRoundingOfOneStroke) {
  // The score is handicap / 0.96 x slope / 113 + rating, rounded: 12.4 gives 85.15, so 85. Going
  // back, (85 - 72.8) x 113 / 108 x 0.96 = 12.25, shown as 12.3.
  EXPECT_EQ(ScoreForHandicap(12.4, 108.0f, 72.8f), 85.0);  // 85.15
  EXPECT_EQ(Template("##.#", IndexOfExisting(12.4, 108.0f, 72.8f)), "12.3");
  // Rounding moves the score by at most half a stroke, and half a stroke is worth 0.5 x 0.96 x 113
  // / slope of index, about 0.50 here. The 1e-4 leaves room for float arithmetic.
  const double stroke = 0.48 * 113.0 / 108.0;
  for (double h : {12.4, 10.8, 5.2, 3.1, 15.0, 12.7, 0.0, 36.0, -2.0})
    EXPECT_NEAR(IndexOfExisting(h, 108.0f, 72.8f), h, stroke + 1e-4) << h;
  // The lower the slope, the more one stroke weighs: the bound is 0.99 at slope 55 and 0.35 at
  // 155.
  for (float slope : {55.0f, 113.0f, 155.0f})
    EXPECT_NEAR(IndexOfExisting(15.0, slope, 70.1f), 15.0, 0.48 * 113.0 / slope + 1e-4) << slope;
}

TEST(ScoreEntry, TheExampleOfTenStaysAndNoSlopeCountsAs113) {
  EXPECT_EQ(ScoreForHandicap(10.0, 113.0f, 72.0f), 82.0);  // 82.42
  EXPECT_FLOAT_EQ(IndexOfExisting(10.0, 113.0f, 72.0f), 9.6f);
  EXPECT_EQ(ScoreForHandicap(10.0, 0.0f, 72.0f), 82.0);
  // A handicap of 0 adds nothing to the rating, so the slope has no effect.
  EXPECT_EQ(ScoreForHandicap(0.0, 130.0f, 72.0f), 72.0);
}

TEST(ScoreEntry, AHandicapWhoseScoresTheRuleRefusesIsSaidWithTheScore) {
  EXPECT_FALSE(HandicapScoreRefusal(ScoreForHandicap(54.0, 113.0f, 72.0f)).has_value());  // 128
  EXPECT_EQ(HandicapScoreRefusal(ScoreForHandicap(200.0, 113.0f, 72.0f)),
            "That handicap gives scores of 280; a score is from 18 to 200");
  EXPECT_EQ(HandicapScoreRefusal(ScoreForHandicap(-60.0, 113.0f, 35.0f)),
            "That handicap gives scores of -28; a score is from 18 to 200");
  // A score this large is worded as a bound instead of being printed in digits.
  EXPECT_EQ(HandicapScoreRefusal(ScoreForHandicap(1e30, 113.0f, 72.0f)),
            "That handicap gives scores of above 200; a score is from 18 to 200");
}

TEST(ScoreEntry, AnExistingHandicapGivesFiveEqualScoresAndItsIndex) {
  GolferRecord g;
  g.Entry(9) = ScoreEntry{1, 2, 3.0f, 4.0f};  // whatever was there goes
  GiveExistingHandicap(HandicapRule{}, g, 'W', 82, 72.0f, 113.0f);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(g.Entry(k), (ScoreEntry{0, 82, 72.0f, 113.0f}));
  for (int k = 6; k <= 20; ++k) EXPECT_EQ(g.Entry(k), ScoreEntry{});
  EXPECT_EQ(g.teeType, 'W');
  EXPECT_EQ(g.totalScores, " 5 ");
  EXPECT_FLOAT_EQ(g.handicapIndex, 9.6f);
}

TEST(ScoreEntry, AnAddedScoreIsSlot1WithTheHomeDefaultsAndTheOldestFallsOut) {
  GolferRecord g;
  g.teeType = 'R';
  g.SetScoreCount(0);
  // Every score brings its own rating and slope, so the zero defaults are not used. Slot 1 ends
  // with date 20 and slot 20 with date 1.
  for (int i = 1; i <= 20; ++i) AddScore(g, ScoreEntry{static_cast<std::int16_t>(i), 90, 70.0f, 120.0f}, 0, 0);
  EXPECT_EQ(g.totalScores, " 20");
  AddScore(g, ScoreEntry{21, 80, 0.0f, 0.0f}, 71.2f, 113.0f);
  EXPECT_EQ(g.totalScores, " 20");
  EXPECT_EQ(g.Entry(1), (ScoreEntry{21, 80, 71.2f, 113.0f}));
  EXPECT_EQ(g.Entry(2).date, 20);
  EXPECT_EQ(g.Entry(20).date, 2);  // the first one is gone
  EXPECT_EQ(g.teeType, 'R');
  // Rating and slope are filled in separately: only the one that is 0 takes the home default.
  AddScore(g, ScoreEntry{22, 80, 72.5f, 0.0f}, 71.2f, 113.0f);
  EXPECT_EQ(g.Entry(1), (ScoreEntry{22, 80, 72.5f, 113.0f}));  // a typed rating is kept
}

}  // namespace
}  // namespace fairlog
