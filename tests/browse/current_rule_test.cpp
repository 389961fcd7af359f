// Scorbox1 under the current rule: the score display with "NH" and the
// current table, and Handicap.Log written with each saved change, never for
// one left unsaved.
#include "browse_fixture.h"

#include "handicap/handicap_log.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

class CurrentRuleScoresTest : public MainFixture {
 protected:
  void SetUp() override {
    WriteFile(p.PathOf(kHomeCourseFile),
              "\"Quarry Oak\",\"73.5\",\"70.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n");
    p.state.rule = HandicapRuleOf("rule = \"current\"");
  }
  static GolferRecord WithScores(const std::string& key, int n, int score = 90) {
    GolferRecord g = MakeGolfer(key, key, "F", 'W');
    for (int k = 1; k <= n; ++k) g.Entry(k) = ScoreEntry{0, static_cast<std::int16_t>(score), 70.0f, 113.0f};
    g.SetScoreCount(n);
    return g;
  }
  void OneScore(const std::string& date, const std::string& score) {
    term.Type("w\r").Press(keys::Enter).Type(date + "\r" + score + "\r\r\r");
  }
  std::vector<HistoryLine> Log() const { return HandicapLog::Read(folder).Lines(); }
};

TEST_F(CurrentRuleScoresTest, TwoScoresShowNhAndTheThirdGivesAnIndex) {
  Open({WithScores("ABLE", 1)});
  Browse("a", [&] {
    term.Snap().Type("a");
    OneScore("12106", "88");
    term.Snap().Type("s").Type("y");
    OneScore("12116", "95");
    term.Snap().Type("s").Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 3u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(At(term.snaps[i], 4, 30, 19), "USGA HCAP NDX:   NH") << i;
    EXPECT_EQ(At(term.snaps[i], 6, 52, 17), "HOME CSE HCAP: NH") << i;
    EXPECT_EQ(At(term.snaps[i], 7, 52, 17), "AWAY CSE HCAP: NH") << i;
  }
  // 18.0 less 2.0; the home course handicap 16 on slope 113, rating = par - 2.
  EXPECT_EQ(At(term.snaps[2], 4, 30, 19), "USGA HCAP NDX: 16.0");
  EXPECT_EQ(At(term.snaps[2], 6, 52, 17), "HOME CSE HCAP: 14");
  EXPECT_EQ(At(term.snaps[2], 8, 3, 41), "Handicaps are based on  1  lowest scores.");
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 16.0f);
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(FormatHistoryLine(log[1]), "1993-07-04\tABLE\t12116\tNH\t16.0\t25.0/0.0 18.0/0.0 20.0/0.0\n");
}

TEST_F(CurrentRuleScoresTest, AChangeLeftUnsavedWritesNoLine) {
  Open({WithScores("ABLE", 5)});
  Browse("a", [&] {
    term.Type("a");
    OneScore("12106", "80");
    term.Press(keys::Esc);
  });
  EXPECT_TRUE(Log().empty());
  EXPECT_FALSE(FileExists(p.PathOf(kHandicapLogFile)));
}

TEST_F(CurrentRuleScoresTest, OneSaveAfterTwoScoresWritesBothLines) {
  Open({WithScores("ABLE", 8)});
  Browse("a", [&] {
    term.Type("a");
    OneScore("12106", "82");  // 12.0, 8.0 below the index in force once there is a line
    term.Press(keys::Enter).Type("y");
    OneScore("12116", "90");
    term.Type("s").Press(keys::Esc);
  });
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].date, 12106);
  EXPECT_EQ(log[1].date, 12116);
  EXPECT_EQ(log[1].twenty.size(), 10u);
}

TEST_F(CurrentRuleScoresTest, ACorrectionAppendsTheRecomputedIndex) {
  Open({WithScores("ABLE", 5)});
  Browse("a", [&] { term.Type("c").Type("\r2\r80\r\r\r").Type("s"); });
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 10.0f);
  const auto log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].after, 100);
  EXPECT_EQ(log[0].twenty[1], (ReducedDifferential{100, 0}));
}

}  // namespace
}  // namespace fairlog::test
