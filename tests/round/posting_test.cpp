// Posting a round as one step: the scores go in by the one code that adds a
// score, and a save stopped after any of its steps leaves the league and the
// round both as before or both as after once it is settled.
#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "records/league_files.h"
#include "round_data/round_posting.h"
#include "handicap/score_entry.h"
#include "round_fixture.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

struct Posting : ::testing::Test {
  TempFolder folder;
  std::vector<GolferRecord> league = RoundLeague(12);
  Round round = RoundOf(league);
  void SetUp() override {
    WriteLeague(folder.PathOf(kDataFileName), league);
    PlaceGroups(round, DrawGroups(round));
    for (std::size_t i = 0; i < round.players.size(); ++i) round.players[i].gross = 80 + static_cast<int>(i);
    WriteRound(folder.Path(), round);
  }
  // The league as the score browser leaves it after the same scores.
  std::string ByHand() const {
    std::vector<GolferRecord> expected = league;
    for (const RoundPlayer& p : round.players) {
      GolferRecord& g = expected[static_cast<std::size_t>(FindGolfer(expected, p.key))];
      float rating = 0, slope = 0;
      SelectTeeValues(QuarryOak(), g.teeType, rating, slope);
      AddScore(g, ScoreEntry{12246, static_cast<std::int16_t>(*p.gross), 0.0f, 0.0f}, rating, slope);
    }
    return EncodeLeague(expected);
  }
};

TEST_F(Posting, AddsEveryScoreAsTheScoreBrowserDoesAndOnlyOnce) {
  const std::string expected = ByHand();
  const PostingResult result = PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  EXPECT_EQ(result.posted, 12);
  EXPECT_TRUE(result.problems.empty());
  EXPECT_EQ(ReadFile(folder.PathOf(kDataFileName)), expected);
  EXPECT_TRUE(FileExists(folder.PathOf("Backups/" + result.backup + "/" + kDataFileName)));
  const Round back = ReadRound(folder.Path(), "2026-12-24");
  EXPECT_EQ(back.state, RoundState::Posted);
  EXPECT_TRUE(back.WhollyPosted());
  Round again = back;
  EXPECT_EQ(PostRound(folder.Path(), again, DateTime{2026, 12, 24, 20, 5, 0}).posted, 0);
  EXPECT_EQ(ReadFile(folder.PathOf(kDataFileName)), expected) << "a posted player is not posted twice";
}

TEST_F(Posting, APlayerNoLongerInTheLeagueIsSaidAndTheOthersPosted) {
  league.erase(league.begin());
  WriteLeague(folder.PathOf(kDataFileName), league);
  const PostingResult result = PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  EXPECT_EQ(result.posted, 11);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_NE(result.problems[0].find("RND001 is no longer in the league"), std::string::npos);
}

// The process that saves is killed outright after the step: no unwinding,
// no destructors, what is on disk is what the next start finds.
struct KillAfter : PostingObserver {
  PostingStep at;
  explicit KillAfter(PostingStep step) : at(step) {}
  void After(PostingStep step) override {
    if (step == at) ::raise(SIGKILL);
  }
};

TEST_F(Posting, ASaveKilledAfterAnyStepIsSettledToBeforeOrAfter) {
  const std::string before = ReadFile(folder.PathOf(kDataFileName)), after = ByHand();
  for (PostingStep step :
       {PostingStep::Backup, PostingStep::RoundPosting, PostingStep::League, PostingStep::RoundPosted}) {
    WriteLeague(folder.PathOf(kDataFileName), league);
    WriteRound(folder.Path(), round);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Round working = round;
      KillAfter kill(step);
      PostRound(folder.Path(), working, DateTime{2026, 12, 24, 20, 0, 0}, HandicapRule{}, &kill);
      ::_exit(0);  // not reached: the step kills it
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << static_cast<int>(step);
    // The next start reads the round and settles it.
    Round found = ReadRound(folder.Path(), "2026-12-24");
    SettlePosting(folder.Path(), found);
    found = ReadRound(folder.Path(), "2026-12-24");
    const std::string records = ReadFile(folder.PathOf(kDataFileName));
    const bool committed = step == PostingStep::League || step == PostingStep::RoundPosted;
    EXPECT_EQ(records, committed ? after : before) << static_cast<int>(step);
    EXPECT_NE(found.state, RoundState::Posting);
    for (const RoundPlayer& p : found.players) {
      EXPECT_EQ(p.posted, committed) << static_cast<int>(step);
      EXPECT_TRUE(p.gross.has_value()) << "the scores typed stay, to be saved again";
    }
    EXPECT_FALSE(FileExists(folder.PathOf("LeagData.Ran.new"))) << "no half-written file in the way";
  }
}

TEST_F(Posting, RepostReadsTheRecordsScoresOfTheDateBack) {
  PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  std::vector<GolferRecord> records = ReadLeagueRecords(folder.Path());
  const std::string key = round.players[3].key;
  records[static_cast<std::size_t>(FindGolfer(records, key))].Entry(1).score = 99;  // corrected in Scorbox1
  WriteLeagueRecords(folder.Path(), records);
  Round back = ReadRound(folder.Path(), "2026-12-24");
  EXPECT_EQ(RepostRound(folder.Path(), back), 1);
  EXPECT_EQ(ReadRound(folder.Path(), "2026-12-24").Find(key)->gross, 99);
}

}  // namespace
}  // namespace fairlog::test
