// Nine-hole scores into the records: two nines of a golfer, in the order
// played, posted as one eighteen-hole score when the second is played, the
// first kept with its round until then (and through a backup put back); or
// each nine at once with the league's expected nine added to it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cmath>
#include <numeric>

#include "holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round_data/nine_posting.h"
#include "round_data/round_holes.h"
#include "round_data/round_players.h"
#include "round_data/round_posting.h"
#include "safekeeping/backups.h"
#include "safekeeping/league_lock.h"
#include "safekeeping/league_restore.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

// A card over the holes played adding up to total: par on every hole, then
// a stroke more a hole from the first on (a double bogey at most for a
// total within 18 of par, under any maximum).
std::vector<int> CardOf(const std::vector<int>& par, int total) {
  std::vector<int> card = par;
  int over = total - std::accumulate(par.begin(), par.end(), 0);
  for (std::size_t h = 0; over > 0; h = (h + 1) % card.size(), --over) ++card[h];
  return card;
}

// A nine of the league on Quarry Oak, every tee's nines at 35.2 / 121 out
// and 35.8 / 125 in, on the day given (MMDDY of 2026).
Round NineOf(const std::vector<GolferRecord>& league, RoundHoles played, std::int16_t date) {
  Round r = RoundOf(league);
  r.date = date;
  r.course.holes = QuarryOakHoles();
  for (auto& tee : r.course.holes.tees) {
    tee->front = {352, 121};
    tee->back = {358, 125};
  }
  r.course.played = played;
  r.byHoles = true;
  for (std::size_t i = 0; i < league.size(); ++i) RefreshPlayer(r.players[i], league[i], r.course, HandicapRule{});
  return r;
}

// Plays the card of the player of key: his nine adding up to total.
void Play(Round& r, const std::string& key, int total) {
  for (RoundPlayer& p : r.players)
    if (p.key == key) {
      p.holeScores = CardOf(HolesPlayed(r, p.tee)->par, total);
      SettleCard(r, p, HandicapRule{});
      return;
    }
  FAIL() << key << " is not in the round";
}

const RoundPlayer& Player(const Round& r, const std::string& key) {
  const RoundPlayer* p = r.Find(key);
  EXPECT_NE(p, nullptr) << key;
  return *p;
}

const GolferRecord& Golfer(const std::vector<GolferRecord>& league, const std::string& key) {
  return league[static_cast<std::size_t>(FindGolfer(league, key))];
}

constexpr DateTime kFirstEvening{2026, 12, 17, 20, 0, 0}, kSecondEvening{2026, 12, 24, 20, 0, 0};

class NinePosting : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keys whose order is not the handicap order nor the file's.
    league = ReversedLeague(4);
    WriteLeague(folder.PathOf(kDataFileName), league);
  }
  void Settings(const std::string& text) { WriteFile(folder.PathOf(kSettingsFile), text); }
  std::vector<GolferRecord> Records() const { return ReadLeagueRecords(folder.Path()); }

  TempFolder folder;
  std::vector<GolferRecord> league;
};

TEST_F(NinePosting, TwoNinesMakeOneEighteenHoleScoreWhenTheSecondIsPlayed) {
  // The first evening, the front nine: BAKER 44 and CLARK 47.
  Round first = NineOf(league, RoundHoles::Front, 12176);
  Play(first, "BAKER", 44);
  Play(first, "CLARK", 47);
  WriteRound(folder.Path(), first);
  const PostingResult kept = PostRound(folder.Path(), first, kFirstEvening);
  EXPECT_EQ(kept.posted, 0);
  EXPECT_EQ(kept.waiting, 2);
  EXPECT_TRUE(kept.problems.empty()) << kept.problems.front();
  EXPECT_EQ(ReadFile(folder.PathOf(kDataFileName)), [&] {
    TempFolder other;
    WriteLeague(other.PathOf(kDataFileName), league);
    return ReadFile(other.PathOf(kDataFileName));
  }()) << "a nine waiting for its pair changes no record";
  first = ReadRound(folder.Path(), "2026-12-17");
  EXPECT_EQ(NineStateText(first, Player(first, "BAKER"), {}), kWaitingText);
  EXPECT_TRUE(WaitsForPair(first, Player(first, "CLARK")));

  // The second evening, the back nine: BAKER 46, and ADAMS his first nine.
  Round second = NineOf(league, RoundHoles::Back, 12246);
  Play(second, "BAKER", 46);
  Play(second, "ADAMS", 41);
  WriteRound(folder.Path(), second);
  const PostingResult paired = PostRound(folder.Path(), second, kSecondEvening);
  EXPECT_EQ(paired.posted, 1);
  EXPECT_EQ(paired.waiting, 1);
  const std::vector<GolferRecord> after = Records();
  const GolferRecord& baker = Golfer(after, "BAKER");
  EXPECT_EQ(baker.ScoreCount(), Golfer(league, "BAKER").ScoreCount() + 1);
  EXPECT_EQ(baker.Entry(1), (ScoreEntry{12246, 90, 71.0f, 123.0f})) << "44 + 46 on 35.2 + 35.8, (121 + 125) / 2";
  for (const char* key : {"ADAMS", "CLARK", "BROWN"})
    EXPECT_EQ(Golfer(after, key).Entry(1), Golfer(league, key).Entry(1)) << key;

  // Both rounds say where the pair went; the waiting nines stay waiting.
  first = ReadRound(folder.Path(), "2026-12-17");
  second = ReadRound(folder.Path(), "2026-12-24");
  EXPECT_TRUE(Player(first, "BAKER").posted);
  EXPECT_EQ(Player(first, "BAKER").pairedWith, "2026-12-24");
  EXPECT_EQ(Player(second, "BAKER").pairedWith, "2026-12-17");
  EXPECT_EQ(NineStateText(second, Player(second, "BAKER"), {}), "Posted with his nine of 2026-12-17 as 18 holes");
  EXPECT_EQ(NineStateText(first, Player(first, "CLARK"), {}), kWaitingText);
  EXPECT_EQ(NineStateText(second, Player(second, "ADAMS"), {}), kWaitingText);
  EXPECT_EQ(PostRound(folder.Path(), second, kSecondEvening).posted, 0) << "a pair posts once";

  // The third: CLARK's second nine pairs with his first, ADAMS's with his.
  Round third = NineOf(league, RoundHoles::Front, 12316);
  Play(third, "CLARK", 45);
  Play(third, "ADAMS", 43);
  Play(third, "BAKER", 40);
  WriteRound(folder.Path(), third);
  EXPECT_EQ(PostRound(folder.Path(), third, DateTime{2026, 12, 31, 20, 0, 0}).posted, 2);
  const std::vector<GolferRecord> last = Records();
  EXPECT_EQ(Golfer(last, "CLARK").Entry(1), (ScoreEntry{12316, 92, 70.4f, 121.0f})) << "two front nines";
  EXPECT_EQ(Golfer(last, "ADAMS").Entry(1), (ScoreEntry{12316, 84, 71.0f, 123.0f})) << "back, then front";
  EXPECT_EQ(Golfer(last, "BAKER").Entry(1), (ScoreEntry{12246, 90, 71.0f, 123.0f})) << "his third nine waits";
  EXPECT_TRUE(WaitsForPair(ReadRound(folder.Path(), "2026-12-31"), Player(third, "BAKER")));
}

TEST_F(NinePosting, AWaitingNineCorrectedOnItsCardPairsAsCorrected) {
  Round first = NineOf(league, RoundHoles::Front, 12176);
  Play(first, "BAKER", 48);
  WriteRound(folder.Path(), first);
  PostRound(folder.Path(), first, kFirstEvening);
  // The card is put right before the next nine: 44, not 48.
  first = ReadRound(folder.Path(), "2026-12-17");
  Play(first, "BAKER", 44);
  WriteRound(folder.Path(), first);
  Round second = NineOf(league, RoundHoles::Back, 12246);
  Play(second, "BAKER", 46);
  WriteRound(folder.Path(), second);
  ASSERT_EQ(PostRound(folder.Path(), second, kSecondEvening).posted, 1);
  EXPECT_EQ(Golfer(Records(), "BAKER").Entry(1).score, 90);
}

TEST_F(NinePosting, AGolferDeletedAndAddedAgainDoesNotPairWithTheNineOfTheOneGone) {
  // BAKER is deleted before his nine is posted: it is marked as his who left.
  std::vector<GolferRecord> without;
  for (const GolferRecord& g : league)
    if (TrimRight(g.keyName) != "BAKER") without.push_back(g);
  WriteLeague(folder.PathOf(kDataFileName), without);
  Round first = NineOf(league, RoundHoles::Front, 12176);
  Play(first, "BAKER", 44);
  WriteRound(folder.Path(), first);
  PostRound(folder.Path(), first, kFirstEvening);
  EXPECT_TRUE(ReadRound(folder.Path(), "2026-12-17").Find("BAKER")->left);
  // A new BAKER: his first nine waits; it is not made a pair with the other.
  WriteLeague(folder.PathOf(kDataFileName), league);
  Round second = NineOf(league, RoundHoles::Back, 12246);
  Play(second, "BAKER", 46);
  WriteRound(folder.Path(), second);
  const PostingResult result = PostRound(folder.Path(), second, kSecondEvening);
  EXPECT_EQ(result.posted, 0);
  EXPECT_EQ(result.waiting, 1);
  EXPECT_EQ(Golfer(Records(), "BAKER").Entry(1), Golfer(league, "BAKER").Entry(1));
}

TEST_F(NinePosting, AWaitingNineComesBackWithABackupPutBack) {
  Round first = NineOf(league, RoundHoles::Front, 12176);
  Play(first, "BAKER", 44);
  WriteRound(folder.Path(), first);
  PostRound(folder.Path(), first, kFirstEvening);
  // The backup the next posting makes first holds the waiting nine.
  Round second = NineOf(league, RoundHoles::Back, 12246);
  Play(second, "BAKER", 46);
  WriteRound(folder.Path(), second);
  const PostingResult paired = PostRound(folder.Path(), second, kSecondEvening);
  ASSERT_EQ(paired.posted, 1);
  ASSERT_FALSE(paired.backup.empty());
  LeagueLock writer;
  ASSERT_EQ(writer.Take(folder.Path(), "Scorrnd1", kSecondEvening).outcome, LeagueLock::Outcome::Taken);
  RestoreEntries(folder.Path(), paired.backup);
  EXPECT_EQ(Golfer(Records(), "BAKER").Entry(1), Golfer(league, "BAKER").Entry(1));
  const Round restored = ReadRound(folder.Path(), "2026-12-17");
  EXPECT_TRUE(WaitsForPair(restored, Player(restored, "BAKER"))) << "the first nine waits again, as it did";
  // Posted again, the pair is made again.
  Round again = NineOf(league, RoundHoles::Back, 12246);
  Play(again, "BAKER", 46);
  WriteRound(folder.Path(), again);
  EXPECT_EQ(PostRound(folder.Path(), again, kSecondEvening).posted, 1);
  EXPECT_EQ(Golfer(Records(), "BAKER").Entry(1), (ScoreEntry{12246, 90, 71.0f, 123.0f}));
}

struct KillAfter : PostingObserver {
  explicit KillAfter(PostingStep s) : at(s) {}
  PostingStep at;
  void After(PostingStep step) override {
    if (step == at) ::raise(SIGKILL);
  }
};

TEST_F(NinePosting, APairKilledAfterAnyStepIsSettledWithBothNines) {
  Round first = NineOf(league, RoundHoles::Front, 12176);
  Play(first, "BAKER", 44);
  WriteRound(folder.Path(), first);
  PostRound(folder.Path(), first, kFirstEvening);
  const std::string firstFile = ReadFile(folder.Path() + "/Rounds/2026-12-17.json");
  Round second = NineOf(league, RoundHoles::Back, 12246);
  Play(second, "BAKER", 46);
  for (PostingStep step :
       {PostingStep::Backup, PostingStep::RoundPosting, PostingStep::League, PostingStep::RoundPosted}) {
    WriteLeague(folder.PathOf(kDataFileName), league);
    WriteFile(folder.Path() + "/Rounds/2026-12-17.json", firstFile);
    WriteRound(folder.Path(), second);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      Round working = second;
      KillAfter kill(step);
      PostRound(folder.Path(), working, kSecondEvening, HandicapRule{}, &kill);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << static_cast<int>(step);
    Round found = ReadRound(folder.Path(), "2026-12-24");
    SettlePosting(folder.Path(), found);
    const bool committed = step == PostingStep::League || step == PostingStep::RoundPosted;
    EXPECT_EQ(Golfer(Records(), "BAKER").Entry(1).score, committed ? 90 : Golfer(league, "BAKER").Entry(1).score)
        << static_cast<int>(step);
    const Round one = ReadRound(folder.Path(), "2026-12-17"), two = ReadRound(folder.Path(), "2026-12-24");
    EXPECT_EQ(Player(one, "BAKER").posted, committed) << static_cast<int>(step);
    EXPECT_EQ(Player(two, "BAKER").posted, committed) << static_cast<int>(step);
    EXPECT_EQ(WaitsForPair(one, Player(one, "BAKER")), !committed) << static_cast<int>(step);
    EXPECT_EQ(WaitsForPair(two, Player(two, "BAKER")), !committed) << static_cast<int>(step);
  }
}

TEST_F(NinePosting, EachNinePostsAtOnceWithTheExpectedNine) {
  Settings("[nines]\nposting = \"expected\"\nexpected = [0.5, 36.2]\n");
  Round first = NineOf(league, RoundHoles::Front, 12176);
  Play(first, "BAKER", 44);
  Play(first, "BROWN", 40);
  WriteRound(folder.Path(), first);
  const PostingResult result = PostRound(folder.Path(), first, kFirstEvening);
  EXPECT_EQ(result.posted, 2);
  EXPECT_EQ(result.waiting, 0);
  const std::vector<GolferRecord> after = Records();
  const std::pair<const char*, int> played[] = {{"BAKER", 44}, {"BROWN", 40}};
  for (const auto& [key, nine] : played) {
    const RoundPlayer& p = Player(first, key);
    // Worked by hand from the index the round was played on.
    const int expected = static_cast<int>(std::floor(0.5 * p.index + 36.2 + 0.5));
    EXPECT_EQ(Golfer(after, key).Entry(1),
              (ScoreEntry{12176, static_cast<std::int16_t>(nine + expected), 70.4f, 121.0f}))
        << key;
  }
  EXPECT_EQ(
      NineStateText(ReadRound(folder.Path(), "2026-12-17"), Player(first, "BAKER"), ReadNinesSettings(folder.Path()))
          .rfind("Posted as 18 holes with the expected nine of ", 0),
      0u);
}

TEST(NinesSettings, PairsByDefaultAndExpectedOnlyWithItsNine) {
  struct Case {
    const char* text;
    NinesSettings::Posting posting;
    double a, b;
    const char* error;  // a part of the message, or nullptr
  } const cases[] = {
      {"", NinesSettings::Posting::Pairs, 0, 0, nullptr},
      {"[nines]\n", NinesSettings::Posting::Pairs, 0, 0, nullptr},
      {"[nines]\nposting = \"pairs\"\n", NinesSettings::Posting::Pairs, 0, 0, nullptr},
      {"[nines]\nposting = \"expected\"\nexpected = [0.52, 36]\n", NinesSettings::Posting::Expected, 0.52, 36, nullptr},
      {"[nines]\nposting = \"expected\"\n", NinesSettings::Posting::Pairs, 0, 0, "expected"},
      {"[nines]\nposting = \"half\"\n", NinesSettings::Posting::Pairs, 0, 0, "\"half\" is no way of posting nines"},
      {"[nines]\nposting = \"expected\"\nexpected = [0.5]\n", NinesSettings::Posting::Pairs, 0, 0, "[a, b]"},
      {"[nines]\nposting = \"expected\"\nexpected = \"0.5, 36\"\n", NinesSettings::Posting::Pairs, 0, 0,
       "list of numbers"},
      {"[nines]\npairs = true\n", NinesSettings::Posting::Pairs, 0, 0, "unknown key"},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    WriteFile(folder.PathOf(kSettingsFile), c.text);
    if (c.error != nullptr) {
      try {
        ReadNinesSettings(folder.Path());
        ADD_FAILURE() << c.text << " is read";
      } catch (const SettingsError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find(c.error), std::string::npos) << what;
        EXPECT_NE(what.find(kSettingsFile), std::string::npos) << "names the file: " << what;
      }
      continue;
    }
    const NinesSettings s = ReadNinesSettings(folder.Path());
    EXPECT_EQ(s.posting, c.posting) << c.text;
    EXPECT_DOUBLE_EQ(s.a, c.a) << c.text;
    EXPECT_DOUBLE_EQ(s.b, c.b) << c.text;
  }
}

TEST(ExpectedNine, AxIndexPlusBAHalfGoingUp) {
  struct Case {
    double a, b;
    float index;
    int nine;
  } const cases[] = {
      {0.5, 36.0, 8.7f, 40},   // 40.35
      {0.5, 36.0, 9.0f, 41},   // 40.5 goes up
      {0.1, 36.4, 1.0f, 37},   // 36.5
      {0.52, 35.0, 0.0f, 35},  // no index to add
      {0.5, 36.0, -2.0f, 35},  // a plus handicap
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpectedNine({NinesSettings::Posting::Expected, c.a, c.b}, c.index), c.nine)
        << c.a << " x " << c.index << " + " << c.b;
}

}  // namespace
}  // namespace fairlog::test
