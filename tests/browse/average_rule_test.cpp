// Scorbox1 under the average rule: the worked example on the score display,
// the index and the home course handicap as the rule makes them, "NH" until
// there are `best` scores, and no Handicap.Log.
#include "browse_fixture.h"

#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

class AverageRuleScoresTest : public MainFixture {
 protected:
  void SetUp() override {
    // Every tee 72.0 / 113, par 72.
    WriteFile(p.PathOf(kHomeCourseFile),
              "\"Level Links\",\"72.0\",\"72.0\",\"72.0\",\"113\",\"113\",\"113\",\"72\",\"72\",\"72\"\r\n");
    WriteFile(p.PathOf(kAwayCourseFile),
              "\"Hill Top\",\"73.0\",\"71.0\",\"70.0\",\"130\",\"120\",\"113\",\"72\",\"72\",\"72\"\r\n");
    WriteFile(p.PathOf("League.toml"), "[handicap]\nrule = \"average\"\nbest = 3\nof = 5\npercent = 90\n");
    p.state.rule = ReadHandicapRule(folder);
  }
  // Scores on 72.0 / 113, the newest first, and the index they give.
  GolferRecord WithScores(const std::string& key, const std::vector<int>& newestFirst) {
    GolferRecord g = MakeGolfer(key, key, "F", 'W');
    for (std::size_t k = 0; k < newestFirst.size(); ++k)
      g.Entry(static_cast<int>(k) + 1) = ScoreEntry{0, static_cast<std::int16_t>(newestFirst[k]), 72.0f, 113.0f};
    g.SetScoreCount(static_cast<int>(newestFirst.size()));
    LeagueHistory none;
    p.state.rule.ComputeIndex(g, none, ScoreChange::Start, clock.Now());
    return g;
  }
  void OneScore(const std::string& date, const std::string& score) {
    term.Type("w\r").Press(keys::Enter).Type(date + "\r" + score + "\r\r\r");
  }
};

// 90, 85, 78, 95, 100 and then 80: the last five differentials 8.0, 18.0,
// 13.0, 6.0, 23.0, the best three averaging 9.0, 90 % of it 8.1; the course
// handicap 8 on 72.0 / 113, par 72; away 8.1 x 120 / 113 + 71.0 - 72 = 7.6: 8.
TEST_F(AverageRuleScoresTest, TheWorkedExampleOnTheScoreDisplay) {
  Open({WithScores("SMITH", {90, 85, 78, 95, 100})});
  Browse("sm", [&] {
    term.Snap().Type("a");
    OneScore("12106", "80");
    term.Snap().Type("s").Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 2u);
  // Before: 6.0, 13.0, 18.0: 12.333 x 90 % = 11.1.
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX: 11.1");
  EXPECT_EQ(At(term.snaps[0], 6, 52, 17), "HOME CSE HCAP: 11");
  EXPECT_EQ(At(term.snaps[1], 4, 30, 19), "   HCAP INDEX:  8.1");
  EXPECT_EQ(At(term.snaps[1], 6, 52, 17), "HOME CSE HCAP:  8");
  EXPECT_EQ(At(term.snaps[1], 7, 52, 17), "AWAY CSE HCAP:  8");
  EXPECT_EQ(At(term.snaps[1], 8, 3, 41), "Handicaps are based on  3  lowest scores.");
  EXPECT_EQ(At(term.snaps[1], 8, 53, 17), "TOTAL SCORES:  6 ");
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 8.1f);
  EXPECT_FALSE(FileExists(p.PathOf(kHandicapLogFile)));
}

TEST_F(AverageRuleScoresTest, NhUntilTheThirdScore) {
  Open({WithScores("ABLE", {88})});
  Browse("a", [&] {
    term.Type("a");
    OneScore("12106", "90");
    term.Snap().Type("s").Type("y");
    OneScore("12116", "79");
    term.Snap().Type("s").Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX:   NH");
  EXPECT_EQ(At(term.snaps[0], 6, 52, 17), "HOME CSE HCAP: NH");
  EXPECT_EQ(At(term.snaps[0], 8, 3, 41), "Handicaps are based on  0  lowest scores.");
  // 7.0, 18.0, 16.0: 13.667 x 90 % = 12.3.
  EXPECT_EQ(At(term.snaps[1], 4, 30, 19), "   HCAP INDEX: 12.3");
  EXPECT_EQ(At(term.snaps[1], 6, 52, 17), "HOME CSE HCAP: 12");
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 12.3f);
}

}  // namespace
}  // namespace fairlog::test
