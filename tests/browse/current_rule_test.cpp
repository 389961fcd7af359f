// Scorbox1 under the current rule: the score display with "NH" and the
// current table, and Handicap.Log written with each saved change, never for
// one left unsaved.
#include "browse_fixture.h"

#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_log.h"
#include "handicap/score_entry.h"
#include "records/record_journal.h"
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
  // Scores of 1 June 1993, a month before the clock's day.
  static GolferRecord WithScores(const std::string& key, int n, int score = 90) {
    GolferRecord g = MakeGolfer(key, key, "F", 'W');
    for (int k = 1; k <= n; ++k) g.Entry(k) = ScoreEntry{6013, static_cast<std::int16_t>(score), 70.0f, 113.0f};
    g.SetScoreCount(n);
    return g;
  }
  // The golfers with their histories started (as the switch to the rule
  // starts them), opened as at start-up.
  void OpenWithHistory(std::vector<GolferRecord> golfers) {
    LeagueHistory history = LeagueHistory::Read(folder);
    for (GolferRecord& g : golfers) p.state.rule.ComputeIndex(g, history, ScoreChange::Start, clock.Now());
    CommitStep(folder, history.Changes());
    Open(golfers);
    p.state.history = p.state.rule.ReadHistory(folder);
  }
  void OneScore(const std::string& date, const std::string& score) {
    term.Type("w\r").Press(keys::Enter).Type(date + "\r" + score + "\r\r\r");
  }
  std::vector<HistoryLine> Log() const { return HandicapLog::Read(folder).Lines(); }
};

TEST_F(CurrentRuleScoresTest, TwoScoresShowNhAndTheThirdGivesAnIndex) {
  Open({WithScores("ABLE", 1)});
  p.state.history = p.state.rule.ReadHistory(folder);
  Browse("a", [&] {
    term.Snap().Type("a");
    OneScore("6103", "88");
    term.Snap().Type("s").Type("y");
    OneScore("6113", "95");
    term.Snap().Type("s").Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 3u);
  for (std::size_t i : {0u, 1u}) {
    EXPECT_EQ(At(term.snaps[i], 4, 30, 19), "   HCAP INDEX:   NH") << i;
    EXPECT_EQ(At(term.snaps[i], 6, 52, 17), "HOME CSE HCAP: NH") << i;
    EXPECT_EQ(At(term.snaps[i], 7, 52, 17), "AWAY CSE HCAP: NH") << i;
  }
  // 18.0 less 2.0; the home course handicap 16 on slope 113, rating = par - 2.
  EXPECT_EQ(At(term.snaps[2], 4, 30, 19), "   HCAP INDEX: 16.0");
  EXPECT_EQ(At(term.snaps[2], 6, 52, 17), "HOME CSE HCAP: 14");
  EXPECT_EQ(At(term.snaps[2], 8, 3, 41), "Handicaps are based on  1  lowest scores.");
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 16.0f);
  // His history starts with his first save (the score he had and the new
  // one), and the next score gets a line of its own, dated by play.
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(FormatHistoryLine(log[1]),
            "L\t1993-07-04\tABLE\t1\tscore\t3\t3@1993-06-11@6113/95/70/113\tNH\t16.0\t"
            "3:25.0/0.0 2:18.0/0.0 1:20.0/0.0\t\n");
}

TEST_F(CurrentRuleScoresTest, ADateAfterTodayIsAskedAgain) {
  OpenWithHistory({WithScores("ABLE", 5)});
  Browse("a", [&] {
    term.Type("a");
    term.Type("w\r").Press(keys::Enter).Type("7053\r").Snap().Type("6103\r88\r\r\r").Type("s").Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Dump(term.snaps[0]).find("The date is 1993-07-05, after today"), std::string::npos) << Dump(term.snaps[0]);
  EXPECT_EQ(Stored(1).Entry(1).date, 6103);
}

TEST_F(CurrentRuleScoresTest, AChangeLeftUnsavedWritesNoLine) {
  OpenWithHistory({WithScores("ABLE", 5)});
  const std::string before = Bytes(kHandicapLogFile);
  Browse("a", [&] {
    term.Type("a");
    OneScore("6103", "80");
    term.Press(keys::Esc);
  });
  EXPECT_EQ(Bytes(kHandicapLogFile), before);
}

// Without a history of his own, a golfer with an index is not built on: the
// index would lose its caps and reductions.
TEST_F(CurrentRuleScoresTest, AGolferWithAnIndexButNoHistoryIsNotSaved) {
  Open({WithScores("ABLE", 5)});
  p.state.history = p.state.rule.ReadHistory(folder);
  const std::string before = Bytes(kDataFileName);
  Browse("a", [&] {
    term.Type("a");
    OneScore("6103", "80");
    term.Snap().Press(keys::Enter).Type("s").Snap().Press(keys::Enter).Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 2u);
  for (const auto& snap : term.snaps)
    EXPECT_NE(Dump(snap).find("ABLE has an index but no history in Handicap.Log"), std::string::npos) << Dump(snap);
  EXPECT_EQ(Bytes(kDataFileName), before);
  EXPECT_FALSE(FileExists(p.PathOf(kHandicapLogFile)));
}

// A history cut short is not built on: the save is refused, naming the file,
// the line and the repair, and nothing changes.
TEST_F(CurrentRuleScoresTest, ADamagedHistoryIsNotBuiltOn) {
  OpenWithHistory({WithScores("ABLE", 5)});
  const std::string log = Bytes(kHandicapLogFile);
  WriteFile(p.PathOf(kHandicapLogFile), log.substr(0, log.size() - 3));
  p.state.history = p.state.rule.ReadHistory(folder);
  const std::string before = Bytes(kDataFileName) + Bytes(kHandicapLogFile);
  Browse("a", [&] {
    term.Type("a");
    OneScore("6103", "80");
    term.Snap().Press(keys::Enter).Type("s").Snap().Press(keys::Enter).Type("n");
  });
  ASSERT_EQ(term.snaps.size(), 2u);
  for (const auto& snap : term.snaps) {
    EXPECT_NE(Dump(snap).find("Handicap.Log line 1: cut short"), std::string::npos) << Dump(snap);
    EXPECT_NE(Dump(snap).find("fairlog history repair"), std::string::npos) << Dump(snap);
  }
  EXPECT_EQ(Bytes(kDataFileName) + Bytes(kHandicapLogFile), before);
}

// Key H of the score browser: the handicap record, with the reduction an
// exceptional score brought and the hard cap that holds the index.
TEST_F(CurrentRuleScoresTest, KeyHShowsTheHandicapRecordWithTheCapAndTheReduction) {
  GolferRecord g = MakeGolfer("ABLE", "Able", "Al", 'W');
  LeagueHistory history = LeagueHistory::Read(folder);
  const auto post = [&](int score, int month, int day, int year) {
    AddScore(g,
             ScoreEntry{static_cast<std::int16_t>(month * 1000 + day * 10 + year % 10),
                        static_cast<std::int16_t>(score), 70.0f, 113.0f},
             70.0f, 113.0f);
    p.state.rule.ComputeIndex(g, history, ScoreChange::NewScore, DateTime{year, month, day, 12, 0, 0, 0});
  };
  for (int k = 1; k <= 20; ++k) post(78, 9, k, 1992);
  for (int k = 1; k <= 19; ++k) post(88, 6, k, 1993);
  post(74, 6, 25, 1993);
  CommitStep(folder, history.Changes());
  Open({g});
  p.state.history = p.state.rule.ReadHistory(folder);
  Browse("a", [&] { term.Type("h").Snap().Press(keys::PgDn).Snap().Press(keys::Esc); });
  ASSERT_EQ(term.snaps.size(), 2u);
  const std::string first = Dump(term.snaps[0]), second = Dump(term.snaps[1]);
  EXPECT_NE(first.find("H A N D I C A P   R E C O R D"), std::string::npos) << first;
  EXPECT_NE(first.find("ABLE  Able, Al   HCAP INDEX: 11.0"), std::string::npos) << first;
  EXPECT_NE(first.find("*  1 1993-06-25 Quarry Oak             70   113    74    4.0  -1.0"), std::string::npos)
      << first;
  EXPECT_NE(first.find("Low index 6.0 (the year to 1993-06-25): soft and hard cap, 15.3 held at 11.0"),
            std::string::npos)
      << first;
  EXPECT_NE(first.find("Page 1 of 2"), std::string::npos) << first;
  EXPECT_NE(second.find("   20 1993-06-01"), std::string::npos) << second;
}

TEST_F(CurrentRuleScoresTest, OneSaveAfterTwoScoresWritesBothLines) {
  OpenWithHistory({WithScores("ABLE", 8)});
  Browse("a", [&] {
    term.Type("a");
    OneScore("6103", "82");  // 12.0, 8.0 below the index in force
    term.Press(keys::Enter).Type("y");
    OneScore("6113", "90");
    term.Type("s").Press(keys::Esc);
  });
  const auto log = Log();
  ASSERT_EQ(log.size(), 3u);  // the start, then the two scores
  EXPECT_EQ(log[1].facts.at(0).entry.date, 6103);
  EXPECT_EQ(log[1].twenty.front().reduction, 10);
  EXPECT_EQ(log[2].facts.at(0).entry.date, 6113);
  EXPECT_EQ(log[2].twenty.size(), 10u);
}

// A correction revises the history from the corrected score's line on, and
// says the index before and after.
TEST_F(CurrentRuleScoresTest, ACorrectionRevisesTheHistoryAndSaysTheIndexBeforeAndAfter) {
  OpenWithHistory({WithScores("ABLE", 5)});
  Browse("a", [&] { term.Type("c").Type("\r2\r80\r\r\r").Type("s").Snap().Press(keys::Enter); });
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 10.0f);
  ASSERT_FALSE(term.snaps.empty());
  EXPECT_NE(Dump(term.snaps[0]).find("Index before the correction 20.0, after it 10.0; 1 line of the history"),
            std::string::npos)
      << Dump(term.snaps[0]);
  const auto log = Log();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_TRUE(log[0].superseded);
  EXPECT_EQ(log[1].after, 100);
  EXPECT_EQ(log[1].twenty[1], (HistoryItem{4, 100, 0}));
}

}  // namespace
}  // namespace fairlog::test
