// The current rules of handicapping: differentials, the index table, the
// caps, the exceptional score reduction, course and playing handicaps.
#include <gtest/gtest.h>

#include <vector>

#include "handicap/current_rule.h"
#include "handicap/golfer_values.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"

namespace fairlog::test {
namespace {

// Pairs each value with a reduction of 0, so the index tests below exercise the table, the
// rounding and the caps without any exceptional score reduction mixed in.
std::vector<ReducedDifferential> Plain(const std::vector<Tenths>& values) {
  std::vector<ReducedDifferential> d;
  for (const Tenths v : values) d.push_back({v, 0});
  return d;
}

TEST(CurrentRule, DifferentialRoundsFromTheStoredTenthAndWholeSlope) {
  struct Case {
    const char* what;
    ScoreEntry score;
    Tenths differential;
  } const cases[] = {
      {"ninety on 70.0 / 113", {0, 90, 70.0f, 113.0f}, 200},
      {"slope 0 is taken as 113", {0, 90, 70.0f, 0.0f}, 200},
      {"72.8 stored as 72.80000305 counts as 72.8", {0, 85, 72.8f, 108.0f}, 128},  // 12.76
      {"a rating between tenths counts as its nearest tenth", {0, 87, 73.56f, 113.0f}, 134},
      {"below the rating", {0, 70, 72.0f, 113.0f}, -20},
      {"a stored slope of 130.0001 is 130", {0, 95, 71.3f, 130.0001f}, 206},  // 20.62
  };
  // DifferentialOf leaves the value unrounded and Rounded brings it to whole tenths, so both are
  // checked in one go. For 85 on 72.8 / 108 that is 12.2 x 113 / 108 = 12.765, which becomes 128.
  for (const Case& c : cases) EXPECT_EQ(Rounded(DifferentialOf(c.score)), c.differential) << c.what;
}

// Rounded takes a fraction counted in tenths, numerator first: {1345, 10} is 134.5 tenths, or
// 13.45. A half goes towards plus infinity on either side of zero.
TEST(CurrentRule, HalvesGoUpOnBothSides) {
  // 113 x 2.7 / 226 = 1.35 and -1.35: exact halves in hundredths are not
  // made by a slope; the rounding itself is checked on exact fractions.
  EXPECT_EQ(Rounded({1345, 10}), 135);  // 13.45 -> 13.5
  // -14.5 tenths goes up to -14; rounding halves away from zero would give -15 here.
  EXPECT_EQ(Rounded({-145, 10}), -14);  // -1.45 -> -1.4
  // Just past the half, so it goes down to -15; cutting the fraction off towards zero would give
  // -14.
  EXPECT_EQ(Rounded({-146, 10}), -15);  // -1.46 -> -1.5
  EXPECT_EQ(Rounded({1344, 10}), 134);
}

// The rows take both ends of each band of score counts, so a boundary moved by one score shows up.
// Fewer than three scores use no differentials. The adjustment is in tenths and negative: with
// three scores, -20 takes 2.0 off.
TEST(CurrentRule, TheTableOfScoresAndAdjustments) {
  struct Case {
    int scores, used;
    Tenths adjustment;
  } const cases[] = {{0, 0, 0},  {2, 0, 0},  {3, 1, -20}, {4, 1, -10}, {5, 1, 0},  {6, 2, -10},
                     {7, 2, 0},  {8, 2, 0},  {9, 3, 0},   {11, 3, 0},  {12, 4, 0}, {14, 4, 0},
                     {15, 5, 0}, {16, 5, 0}, {17, 6, 0},  {18, 6, 0},  {19, 7, 0}, {20, 8, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CurrentDifferentialsUsed(c.scores), c.used) << c.scores;
    EXPECT_EQ(CurrentAdjustment(c.scores), c.adjustment) << c.scores;
  }
}

// All figures are in tenths. The lowest differentials for the number of scores are averaged, the
// adjustment is added and the result is rounded with halves up. Six scores: (36.1 + 40.7) / 2 =
// 38.4, less 1.0 is 37.4. The negative row averages -11.5 tenths, which goes up to -11.
TEST(CurrentRule, IndexFromTheLowestDifferentials) {
  struct Case {
    const char* what;
    std::vector<Tenths> differentials;
    std::optional<Tenths> index;
  } const cases[] = {
      {"two scores give no index", {200, 210}, std::nullopt},
      {"five of 20.0 give 20.0", {200, 200, 200, 200, 200}, 200},
      {"three: the lowest less 2.0 (the Rules' 15.3, 15.2, 16.6)", {153, 152, 166}, 132},
      {"four: the lowest less 1.0", {153, 152, 166, 170}, 142},
      {"six: the lowest two less 1.0 (the Rules' 37.4)", {407, 424, 361, 459, 436, 450}, 374},
      {"seven: the lowest two averaged, a half up", {101, 100, 300, 300, 300, 300, 300}, 101},
      {"a negative average rounds its half up", {-11, -12, 300, 300, 300, 300, 300}, -11},
      {"twenty: the lowest eight of twenty",
       {10, 20, 30, 40, 50, 60, 70, 80, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900, 900},
       45},
      {"never more than 54.0", {600, 610, 620, 630, 640}, 540},
  };
  // The nullopt passed here means there is no low index to cap against, so the twenty-score row
  // shows the plain average of the lowest eight: 360 / 8 = 45.
  for (const Case& c : cases) EXPECT_EQ(CurrentIndex(Plain(c.differentials), std::nullopt), c.index) << c.what;
}

TEST(CurrentRule, ReductionsComeOffBeforeTheAverage) {
  // Five scores use one differential with no adjustment, so the result is simply 20.0 less its 1.0
  // reduction. All five carry the same reduction, so it makes no difference which is picked.
  std::vector<ReducedDifferential> d = {{200, 10}, {200, 10}, {200, 10}, {200, 10}, {200, 10}};
  EXPECT_EQ(CurrentIndex(d, std::nullopt), 190);
}

// Up to 3.0 above the low index nothing changes; beyond that only half the excess counts, and the
// total rise stops at 5.0. For 11.6 over 6.5 the rise is 5.1: 6.5 + 3.0 + 1.05 = 10.55, a half
// that goes up to 10.6. For 18.2 over 10.2 the halving gives 15.7, so the limit of 15.2 applies.
TEST(CurrentRule, SoftAndHardCaps) {
  struct Case {
    const char* what;
    Tenths computed, low, index;
  } const cases[] = {
      {"3.0 above is not capped", 130, 100, 130},
      {"14.0 over 10.0 gives 13.5", 140, 100, 135},
      {"16.0 over 10.0 gives 14.5", 160, 100, 145},
      {"19.0 over 10.0 stops at 15.0", 190, 100, 150},
      {"the Rules' soft cap: 11.6 over 6.5 is 10.6", 116, 65, 106},
      {"13.4 over 10.0 is 13.2", 134, 100, 132},
      {"the Rules' hard cap: 18.2 over 10.2 is 15.2", 182, 102, 152},
      {"going down is never capped", 80, 100, 80},
  };
  for (const Case& c : cases) EXPECT_EQ(Capped(c.computed, c.low), c.index) << c.what;
}

TEST(CurrentRule, CapsOnlyWithTwentyScores) {
  std::vector<Tenths> nineteen(19, 190), twenty(20, 190);
  // The same 19.0 against a low index of 10.0 stays as it is with nineteen scores and is held to
  // 15.0 with twenty, so the low index is ignored until the record is full.
  EXPECT_EQ(CurrentIndex(Plain(nineteen), 100), 190);
  EXPECT_EQ(CurrentIndex(Plain(twenty), 100), 150);
}

// The reduction depends on how far the differential lies below the index in force: nothing under
// 7.0, 1.0 from 7.0, and 2.0 from 10.0, each limit belonging to the higher step. Without an index
// there is nothing to compare with, and the reduction is 0.
TEST(CurrentRule, ExceptionalScoreReduction) {
  struct Case {
    const char* what;
    std::optional<Tenths> inForce;
    ScoreEntry score;
    Tenths reduction;
  } const cases[] = {
      {"no index in force", std::nullopt, {0, 70, 70.0f, 113.0f}, 0},
      {"6.9 below", 200, {0, 83, 69.9f, 113.0f}, 0},
      {"exactly 7.0 below", 200, {0, 83, 70.0f, 113.0f}, 10},
      {"8.0 below", 200, {0, 82, 70.0f, 113.0f}, 10},
      // 9.6 x 113 / 108 = 10.044, rounded 10.0: the exact value is 9.956 below.
      {"under 10.0 below before the rounding", 200, {0, 80, 70.4f, 108.0f}, 10},
      {"10.0 below", 200, {0, 80, 70.0f, 113.0f}, 20},
  };
  // The differential goes in unrounded, because rounding it first could push a score over a limit
  // and double its reduction.
  for (const Case& c : cases)
    EXPECT_EQ(ExceptionalReduction(c.inForce, DifferentialOf(c.score)), c.reduction) << c.what;
}

TEST(CurrentRule, CourseAndPlayingHandicaps) {
  const TeeFigures tees{71.3f, 130.0f, 72.0f};
  EXPECT_EQ(CurrentCourseHandicap(20.0f, tees), 22);  // 23.009 - 0.7 = 22.3
  EXPECT_NEAR(CourseHandicapUnrounded(20.0f, tees), 22.309, 0.001);
  EXPECT_EQ(PlayingHandicap(20.0f, tees, 100), 22);
  // The allowance is applied to the unrounded course handicap, 22.309 x 95 % = 21.19, and rounding
  // comes last.
  EXPECT_EQ(PlayingHandicap(20.0f, tees, 95), 21);  // 21.19
  // A half goes up: 13.5 on slope 113, rating = par.
  EXPECT_EQ(CurrentCourseHandicap(13.5f, {72.0f, 113.0f, 72.0f}), 14);
  // Tells halves up from halves to even, which would give 12; the 13.5 above gives 14 either way.
  EXPECT_EQ(CurrentCourseHandicap(12.5f, {72.0f, 113.0f, 72.0f}), 13);
  // For a golfer better than scratch a half still goes up, so -1.5 becomes -1 and not -2.
  EXPECT_EQ(CurrentCourseHandicap(-1.5f, {72.0f, 113.0f, 72.0f}), -1);
  // 10 x 95 % = 9.5 goes up to 10.
  EXPECT_EQ(PlayingHandicap(10.0f, {72.0f, 113.0f, 72.0f}, 95), 10);
}

TEST(CurrentRule, TheRuleChoosesTheCourseHandicapAndWhatIsShown) {
  const TeeValues tees{71.3f, 130.0f, 72.0f, true};
  HandicapRule league, current = HandicapRuleOf("rule = \"current\"");
  // The league's rule leaves out the rating less par term, which is why it gives one stroke more
  // than the current rule on the same tees.
  EXPECT_EQ(league.CourseHandicap(20.0f, tees), 23);  // 23.009, as CourseHandicap always did
  EXPECT_EQ(current.CourseHandicap(20.0f, tees), 22);
  league = HandicapRuleOf("allowance = 95\nshow = \"playing\"");
  current = HandicapRuleOf("rule = \"current\"\nallowance = 95\nshow = \"playing\"");
  EXPECT_EQ(league.PlayingHandicap(20.0f, tees), 22);  // 21.86
  EXPECT_EQ(current.PlayingHandicap(20.0f, tees), 21);
  // Under the league's rule the allowance is taken of the whole course
  // handicap, and a half goes up: 30 x 95 % = 28.5.
  EXPECT_EQ(league.PlayingHandicap(30.0f, {72.0f, 113.0f, 72.0f, true}), 29);
  EXPECT_EQ(league.PlayingHandicap(-3.0f, {72.0f, 113.0f, 72.0f, true}), -3);  // -2.85
  CourseStats home;
  // After the name come three ratings, three slopes and three pars, one for each tee. Tee type 'W'
  // takes the middle of each three, 71.3 / 130 / 72; the other slopes are 113, so a wrong tee
  // would change the results.
  home.fields = {"Home", "72.0", "71.3", "70.0", "113", "130", "113", "72", "72", "72"};
  // The lambda is called on the spot so that the record can be const once filled in. The index is
  // set directly and not computed from scores.
  const GolferRecord g = [] {
    GolferRecord r;
    r.teeType = 'W';
    r.handicapIndex = 20.0f;
    r.SetScoreCount(20);
    return r;
  }();
  // The league's rule shows its course handicap whatever the settings say.
  EXPECT_EQ(ShownCourseHandicap(league, home, g), 23);
  EXPECT_EQ(ShownCourseHandicap(current, home, g), 21);
  // The one course stands in for both home and away.
  const GolferValues v = ComputeGolferValues(g, {home, home}, current);
  EXPECT_EQ(v.homeCourse, 22);
  EXPECT_EQ(v.homePlaying, 21);
  // This field holds the figure to be shown, so with show = "playing" it follows homePlaying (21)
  // and not homeCourse (22).
  EXPECT_EQ(v.homeCourseHandicap, 21);
}

// Works the differential backwards: handicap x slope / 113 + rating, rounded to a whole score.
// Since a score has no fraction, the handicap that comes back can differ slightly from the one
// given.
TEST(CurrentRule, ScoreForAnExistingHandicapGivesItBack) {
  const HandicapRule current = HandicapRuleOf("rule = \"current\"");
  // 12.4 on 72.8 / 108: 12.4 x 108 / 113 + 72.8 = 84.65, 85 (12.6 back).
  EXPECT_EQ(current.ScoreForHandicap(12.4, 108.0f, 72.8f), 85);
  // 10 on 72.0 / 113: 82 under both rules (the league's gives 82.4).
  EXPECT_EQ(current.ScoreForHandicap(10.0, 113.0f, 72.0f), 82);
  // A slope of 0 counts as 113 here as well, as it does for differentials, so the answer matches
  // the line above.
  EXPECT_EQ(current.ScoreForHandicap(10.0, 0.0f, 72.0f), 82);
  EXPECT_EQ(current.ScoreForHandicap(15.0, 130.0f, 71.3f), 89);  // 17.26 + 71.3; the league's: 89.3 + ... = 89
  EXPECT_EQ(HandicapRule{}.ScoreForHandicap(12.4, 108.0f, 72.8f), 85);
  EXPECT_EQ(current.ScoreForHandicap(20.0, 113.0f, 70.0f), 90);
}

TEST(CurrentRule, NineHoleRatingsAreRefusedUnderTheCurrentRule) {
  const HandicapRule current = HandicapRuleOf("rule = \"current\"");
  const auto refusal = CourseRatingRefusal(35.2, current);
  // ASSERT and not EXPECT, because the next check dereferences the optional and must not run when
  // it is empty.
  ASSERT_TRUE(refusal.has_value());
  EXPECT_EQ(*refusal,
            "Under the current handicap rule a course rating is from 50.0 to 90.0: nine-hole rounds are not handled");
  EXPECT_FALSE(CourseRatingRefusal(35.2, HandicapRule{}).has_value());
  // The lower limit itself is accepted.
  EXPECT_FALSE(CourseRatingRefusal(50.0, current).has_value());
  EXPECT_TRUE(CourseRatingRefusal(95.0, current).has_value());
  // Exactly one refusal: the rating is turned down, while the score of 40 and the slope of 113 add
  // none of their own.
  EXPECT_EQ(EntryRefusals({12106, 40, 35.2f, 113.0f}, current).size(), 1u);
}

TEST(CurrentRule, NoIndexShowsNhRightAligned) {
  // NH is padded on the left to the width of the form, so columns stay aligned; the number passed
  // along is not shown.
  EXPECT_EQ(HandicapText(false, "##.#", 0), "  NH");
  EXPECT_EQ(HandicapText(false, "###.##", 0), "    NH");
  EXPECT_EQ(HandicapText(false, "##", 0), "NH");
  EXPECT_EQ(HandicapText(false, "", 0), " NH");
  EXPECT_EQ(HandicapText(true, "##.#", 19.2), "19.2");
  EXPECT_EQ(HandicapText(true, "", 14), " 14 ");
}

// What the index and the course handicap places are called, and how the
// index shows, by the rule: the design's texts under the league's rule; the
// Rules' own under the current rule, in the same columns.
TEST(CurrentRule, LabelsAndThePlusSignByTheRule) {
  const HandicapRule league, current = HandicapRuleOf("rule = \"current\""),
                             playing = HandicapRuleOf("rule = \"current\"\nshow = \"playing\""),
                             average = HandicapRuleOf("rule = \"average\"");
  struct Case {
    // A reference, so the rules must outlive the table; they are locals declared before it.
    const HandicapRule& rule;
    const char *index, *shortIndex, *home, *card;
  } const cases[] = {
      {league, "USGA HCAP NDX", "USGA INDEX", "HOME CSE HCAP", "HOME HANDICAP"},
      {current, "   HCAP INDEX", "HCAP INDEX", "HOME CSE HCAP", "HOME HANDICAP"},
      {playing, "   HCAP INDEX", "HCAP INDEX", "HOME PLAY HCP", "PLAY HANDICAP"},
      {average, "   HCAP INDEX", "HCAP INDEX", "HOME CSE HCAP", "HOME HANDICAP"},
  };
  for (const Case& c : cases) {
    // The index labels change with the rule, while the home and card labels change only when the
    // playing handicap is shown.
    const HandicapLabels l = LabelsOf(c.rule);
    EXPECT_EQ(l.index, c.index);
    EXPECT_EQ(l.shortIndex, c.shortIndex);
    EXPECT_EQ(l.home, c.home);
    EXPECT_EQ(l.card, c.card);
    // The columns of the design's labels are kept.
    EXPECT_EQ(l.index.size(), 13u);
    EXPECT_EQ(l.home.size(), 13u);
    EXPECT_EQ(l.card.size(), 13u);
  }
  // Outside the league's rule an index below zero is shown with a plus sign, in the same width.
  // The sign follows the rounded figure: -0.04 becomes 0.0 and gets none under either rule.
  struct Figure {
    double index;
    const char* form;
    const char *byLeague, *byCurrent;
  } const figures[] = {
      {-6.6, "##.#", "-6.6", "+6.6"},  {-6.6, "###.##", " -6.60", " +6.60"}, {12.3, "##.#", "12.3", "12.3"},
      {-0.04, "##.#", " 0.0", " 0.0"}, {0.0, "##.#", " 0.0", " 0.0"},
  };
  for (const Figure& f : figures) {
    EXPECT_EQ(IndexFigure(league, true, f.form, f.index), f.byLeague) << f.index;
    EXPECT_EQ(IndexFigure(current, true, f.form, f.index), f.byCurrent) << f.index;
  }
  // Without an index the value is ignored, so no sign appears beside NH.
  EXPECT_EQ(IndexFigure(current, false, "##.#", -6.6), "  NH");
}

// An existing handicap above the rule's highest index is refused, not
// taken as 54.0.
TEST(CurrentRule, AnExistingHandicapAbove54IsRefused) {
  const HandicapRule current = HandicapRuleOf("rule = \"current\"");
  // The highest index is itself allowed; only a handicap above it is refused.
  EXPECT_EQ(current.ExistingHandicapRefusal(54.0), std::nullopt);
  EXPECT_EQ(current.ExistingHandicapRefusal(60.0), "Under the current rule an index is at most 54.0");
  EXPECT_EQ(HandicapRule{}.ExistingHandicapRefusal(60.0), std::nullopt);
  // The average rule has no highest index of its own.
  EXPECT_EQ(HandicapRuleOf("rule = \"average\"").ExistingHandicapRefusal(60.0), std::nullopt);
}

}  // namespace
}  // namespace fairlog::test
