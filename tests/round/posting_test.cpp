// Posting a round as one step: the scores go in by the one code that adds a
// score, and a save stopped after any of its steps leaves the league and the
// round both as before or both as after once it is settled.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "handicap/score_entry.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"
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
  const auto changes = RepostRound(folder.Path(), back);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(RepostText(changes[0]), key + ": gross " + std::to_string(*round.players[3].gross) + ", now 99");
  EXPECT_EQ(ReadRound(folder.Path(), "2026-12-24").Find(key)->gross, 99);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// A golfer deleted in Scorbox1 after the draw, his score typed: not posted,
// marked as gone, never ranked or given points; the others are ranked as if
// he had not played, and the problem names him.
TEST_F(Posting, AGolferDeletedAfterTheDrawIsNotPostedRankedOrGivenPoints) {
  const std::string gone = round.players[0].key;  // the lowest index: first in flight A
  std::vector<GolferRecord> kept;
  for (const GolferRecord& g : league)
    if (TrimRight(g.keyName) != gone) kept.push_back(g);
  WriteLeague(folder.PathOf(kDataFileName), kept);
  round.players[0].gross = 60;  // the best net of all, were it counted
  const PostingResult result = PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  EXPECT_EQ(result.posted, 11);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0], gone + " is no longer in the league: his score is not posted, ranked or given points");
  const Round back = ReadRound(folder.Path(), "2026-12-24");
  const RoundPlayer* p = back.Find(gone);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->left);
  EXPECT_FALSE(p->posted);
  EXPECT_EQ(back.state, RoundState::Posted);
  std::vector<int> pointsOfA;
  for (const ResultLine& l : RoundResults(back, kDefaultPoints)) {
    if (l.player == 0) {
      EXPECT_EQ(l.place, 0);
      EXPECT_EQ(l.points, 0);
    } else if (l.flight == 'A') {
      pointsOfA.push_back(l.points);
    }
  }
  EXPECT_EQ(pointsOfA.front(), 10) << "first place is another's";
  int season = 2026;
  for (const StandingLine& s : Standings(SeasonRounds(folder.Path(), season), kDefaultPoints)) EXPECT_NE(s.key, gone);
  // Added again under the same key before the next post: he is back.
  WriteLeague(folder.PathOf(kDataFileName), league);
  Round again = back;
  PostRound(folder.Path(), again, DateTime{2026, 12, 24, 21, 0, 0});
  EXPECT_FALSE(ReadRound(folder.Path(), "2026-12-24").Find(gone)->left);
  EXPECT_TRUE(ReadRound(folder.Path(), "2026-12-24").Find(gone)->posted);
}

// What a golfer played stays his: deleted after the posting, or his round's
// score pushed out of his twenty by newer ones, a repost leaves his gross.
TEST_F(Posting, RepostKeepsWhatWasPlayed) {
  PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  std::vector<GolferRecord> records = ReadLeagueRecords(folder.Path());
  const std::string deleted = TrimRight(records[0].keyName), busy = TrimRight(records[1].keyName);
  for (int k = 0; k < 20; ++k) AddScore(records[1], ScoreEntry{1017, 90, 0, 0}, 72.5f, 116.0f);
  records.erase(records.begin());
  WriteLeagueRecords(folder.Path(), records);
  Round back = ReadRound(folder.Path(), "2026-12-24");
  const std::optional<int> deletedGross = back.Find(deleted)->gross, busyGross = back.Find(busy)->gross;
  EXPECT_TRUE(RepostRound(folder.Path(), back).empty());
  const Round after = ReadRound(folder.Path(), "2026-12-24");
  EXPECT_EQ(after.Find(deleted)->gross, deletedGross);
  EXPECT_TRUE(after.Find(deleted)->posted);
  EXPECT_EQ(after.Find(busy)->gross, busyGross);
  int season = 2026;
  int found = 0;
  for (const StandingLine& s : Standings(SeasonRounds(folder.Path(), season), kDefaultPoints))
    if (s.key == deleted) found = s.rounds;
  EXPECT_EQ(found, 1) << "his played week counts";
}

// A correction of a golfer's slots in place: the round whose score the slot
// held follows it; a round of his with another score, and the rounds of
// others, stay as they are.
TEST_F(Posting, ACorrectionOfAPostedScoreIsFollowedByItsRound) {
  PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  // A second round a week later for the same golfers, posted too.
  Round next = round;
  next.date = 12316;
  for (RoundPlayer& p : next.players) {
    p.posted = false;
    p.gross = 90;
  }
  WriteRound(folder.Path(), next);
  PostRound(folder.Path(), next, DateTime{2026, 12, 31, 20, 0, 0});
  const std::vector<GolferRecord> records = ReadLeagueRecords(folder.Path());
  const GolferRecord& before = records[2];
  const std::string key = TrimRight(before.keyName);
  ASSERT_EQ(before.Entry(2).date, 12246) << "slot 2 holds the first round's score";
  struct Case {
    const char* what;
    int slot;
    std::int16_t date, score;
    std::vector<std::pair<std::string, std::optional<int>>> rounds;  // name, the gross after
  };
  const int first = *round.Find(key)->gross;
  const std::vector<Case> cases = {
      {"the first round's score", 2, 12246, 77, {{"2026-12-24", 77}}},
      {"the second round's score", 1, 12316, 95, {{"2026-12-31", 95}}},
      {"the first round's date moved", 2, 12256, static_cast<std::int16_t>(first), {{"2026-12-24", std::nullopt}}},
      {"nothing of a round", 3, 12086, 99, {}},
  };
  for (const Case& c : cases) {
    GolferRecord after = before;
    after.Entry(c.slot).date = c.date;
    after.Entry(c.slot).score = c.score;
    const auto followed = RoundsFollowing(folder.Path(), before, after);
    std::vector<std::pair<std::string, std::optional<int>>> got;
    for (const FollowedRound& f : followed) {
      got.push_back({RoundName(f.round), f.round.Find(key)->gross});
      EXPECT_NE(f.said.find("In the round of " + RoundTitle(f.round) + " " + key), std::string::npos) << f.said;
      for (const RoundPlayer& p : f.round.players) {
        if (p.key == key) continue;
        EXPECT_EQ(p.gross, ReadRound(folder.Path(), RoundName(f.round)).Find(p.key)->gross);
      }
    }
    EXPECT_EQ(got, c.rounds) << c.what;
  }
}

// The record and the round written as one step: killed as the record is
// written, the next start finishes both; a record write that never began
// leaves both as they were.
TEST_F(Posting, TheRecordAndItsRoundAreOneStepThroughTheJournal) {
  PostRound(folder.Path(), round, DateTime{2026, 12, 24, 20, 0, 0});
  const std::vector<GolferRecord> records = ReadLeagueRecords(folder.Path());
  GolferRecord after = records[4];
  after.Entry(1).score = static_cast<std::int16_t>(after.Entry(1).score + 5);
  const auto followed = RoundsFollowing(folder.Path(), records[4], after);
  ASSERT_EQ(followed.size(), 1u);
  const std::vector<FileAlong> along = FilesAlong(followed);
  const std::string roundBefore = ReadFile(folder.PathOf("Rounds/2026-12-24.json"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    GolferFile file;
    file.Open(folder.PathOf(kDataFileName), FileAccess::ReadWrite);
    file.SetWriteCall([](int, const void*, std::size_t, off_t) -> ssize_t {
      ::raise(SIGKILL);
      return -1;
    });
    file.Write(5, after, ChangesOf(along));
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadFile(folder.PathOf("Rounds/2026-12-24.json")), roundBefore) << "not in place before the record";
  EXPECT_TRUE(FileExists(folder.PathOf(kJournalFile)));  // the step, round and all
  const std::string said = ReplayJournal(folder.Path());
  EXPECT_NE(said.find("record 5 of LeagData.Ran with 2026-12-24.json"), std::string::npos) << said;
  EXPECT_EQ(ReadLeagueRecords(folder.Path())[4], after);
  EXPECT_EQ(ReadFile(folder.PathOf("Rounds/2026-12-24.json")), along[0].bytes);
  EXPECT_TRUE(StagedFiles(folder.Path()).empty());
  // A round staged by an earlier version, then stopped before the journal's
  // entry: both stay as before.
  WriteFile(folder.PathOf("Rounds/2026-12-24.json.jnl"), "{}");
  const std::string dropped = ReplayJournal(folder.Path());
  EXPECT_NE(dropped.find("stopped before it began"), std::string::npos) << dropped;
  EXPECT_EQ(ReadFile(folder.PathOf("Rounds/2026-12-24.json")), along[0].bytes);
  EXPECT_TRUE(StagedFiles(folder.Path()).empty());
}

}  // namespace
}  // namespace fairlog::test
