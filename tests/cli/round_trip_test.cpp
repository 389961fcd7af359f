// An exported league imported into an empty folder is the same data file,
// byte for byte, whatever order its golfers were entered in.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "cli_fixture.h"
#include "handicap/golfer_history.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_rule.h"
#include "records/golfer_file.h"
#include "text/cp437.h"

namespace fairlog::test {
namespace {

// Letters a name may hold, CP437's accented ones among them.
const std::vector<std::string> kLetters = {"a",        "b",        "k",        "o",        "z", "\xC3\xB6",
                                           "\xC3\xA9", "\xC3\xB1", "\xC3\x85", "\xC3\xA1", "-", " "};
// Values a spreadsheet would take for a number, a date or a formula.
const std::vector<std::string> kTricky = {"007", "1E2", "MAR-1", "=A1", "+44 20", "-5", "@home", "'quoted", "-1.2"};

std::string RandomText(std::mt19937& rng, int most) {
  if (rng() % 6 == 0) return kTricky[rng() % kTricky.size()];
  std::string out;
  const int n = static_cast<int>(rng() % static_cast<unsigned>(most + 1));
  for (int i = 0; i < n; ++i) out += kLetters[rng() % kLetters.size()];
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string Field(const std::string& text) { return "\"" + text + "\""; }

// A league as Scorbox1 would have it after golfers typed in random key
// order, some with a handicap, and then rounds added (with pastOnly, all of
// them played in 2025, which a rule that dates by play takes).
void MakeRandomLeague(ToolLeague& league, unsigned seed, bool pastOnly = false) {
  std::mt19937 rng(seed);
  std::string golfers = "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n";
  std::vector<std::string> keys;
  const int n = 5 + static_cast<int>(rng() % 30);
  for (int i = 0; i < n; ++i) {
    std::string key = RandomText(rng, 8) + std::to_string(i);
    while (key.starts_with(" ")) key.erase(0, 1);
    if (key.starts_with("'")) key.erase(0, 1);
    keys.push_back(key);
    const char tee = "BWR"[rng() % 3];
    golfers += Field(key) + ",12-24-26," + Field(RandomText(rng, 12)) + "," + Field(RandomText(rng, 10)) + "," +
               Field(RandomText(rng, 16)) + "," + Field(RandomText(rng, 16)) + "," + Field(RandomText(rng, 8)) + "," +
               tee + "," + (rng() % 2 ? std::to_string(static_cast<double>(rng() % 300) / 10.0) : "") + "\r\n";
  }
  league.Write("golfers.csv", golfers);
  const ToolRun entered = league.Run({"import", "golfers", league.Path("golfers.csv")});
  ASSERT_EQ(entered.status, 0) << entered.err;
  std::string scores = "key,date,score,course_rating,slope_rating\r\n";
  for (int r = static_cast<int>(rng() % 40); r > 0; --r) {
    scores += Field(keys[rng() % keys.size()]) + "," + std::to_string(1 + rng() % 12) +
              std::to_string(10 + rng() % 18) + (pastOnly ? "5" : std::to_string(rng() % 10)) + "," +
              std::to_string(70 + rng() % 40) + "," + (rng() % 2 ? "71.4,128" : ",") + "\r\n";
  }
  league.Write("scores.csv", scores);
  const ToolRun added = league.Run({"import", "scores", league.Path("scores.csv")});
  ASSERT_EQ(added.status, 0) << added.err;
}

TEST(RoundTrip, TwentyRandomLeaguesComeBackByteForByte) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ToolLeague from;
    MakeRandomLeague(from, seed);
    ASSERT_EQ(from.Run({"check"}).status, 0) << from.Run({"check"}).out;
    ToolLeague to;
    for (const char* what : {"golfers", "scores"}) {
      const ToolRun out = from.Run({"export", what});
      ASSERT_EQ(out.status, 0) << out.err;
      to.Write(std::string(what) + ".csv", out.out);
      const ToolRun in = to.Run({"import", what, to.Path(std::string(what) + ".csv")});
      ASSERT_EQ(in.status, 0) << in.err;
    }
    EXPECT_EQ(to.Read("LeagData.Ran"), from.Read("LeagData.Ran"));
    EXPECT_EQ(to.Run({"export", "handicaps"}).out, from.Run({"export", "handicaps"}).out);
  }
}

// What the league's writers do beyond an import, through the same calls as
// Scorbox1's screens: scores corrected (the history revised from each, its
// replaced lines marked) and golfers deleted (their history ended), each a
// step of its own; then a deleted key added again with scores of his own, so
// that the key has two histories.
void CorrectDeleteAndAddAgain(ToolLeague& league, std::mt19937& rng) {
  const std::string folder = league.folder.Path();
  const HandicapRule rule = ReadHandicapRule(folder);
  LeagueHistory history = rule.ReadHistory(folder);
  std::vector<GolferRecord> golfers = ReadLeagueRecords(folder);
  for (int n = static_cast<int>(rng() % 6); n > 0; --n) {
    GolferRecord& g = golfers[rng() % golfers.size()];
    std::vector<int> slots;
    for (int k = 1; k <= GolferRecord::kScoreEntries; ++k)
      if (g.Entry(k).score != 0) slots.push_back(k);
    if (slots.empty()) continue;
    g.Entry(slots[rng() % slots.size()]).score = static_cast<std::int16_t>(70 + rng() % 40);
    rule.ComputeIndex(g, history, ScoreChange::Correction, league.clock.Now());
    WriteLeagueRecords(folder, golfers, history.Changes());
    history.Made();
    league.clock.now.day = std::min(league.clock.now.day + 1, 28);
  }
  std::vector<std::string> deleted;
  for (int n = 1 + static_cast<int>(rng() % 3); n > 0 && golfers.size() > 2; --n) {
    const auto at = golfers.begin() + static_cast<long>(rng() % golfers.size());
    deleted.push_back(HistoryKey(*at));
    history.End(deleted.back(), league.clock.Now());
    golfers.erase(at);
    WriteLeagueRecords(folder, golfers, history.Changes());
    history.Made();
  }
  std::string again = "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n";
  std::string scores = "key,date,score,course_rating,slope_rating\r\n";
  for (const std::string& key : deleted) {
    again += Field(Cp437ToUtf8(key)) + ",12-20-26,Again,,,,,W\r\n";
    for (int r = static_cast<int>(rng() % 8); r > 0; --r)
      scores += Field(Cp437ToUtf8(key)) + "," + std::to_string(1 + rng() % 12) + std::to_string(10 + rng() % 18) +
                "5," + std::to_string(70 + rng() % 40) + ",71.4,128\r\n";
  }
  league.Write("again.csv", again);
  const ToolRun added = league.Run({"import", "golfers", league.Path("again.csv")});
  ASSERT_EQ(added.status, 0) << added.err;
  league.Write("again-scores.csv", scores);
  const ToolRun posted = league.Run({"import", "scores", league.Path("again-scores.csv")});
  ASSERT_EQ(posted.status, 0) << posted.err;
}

// A file's bytes, or a mark that it is not there.
std::string BytesOf(const ToolLeague& league, const std::string& name) {
  return std::filesystem::exists(league.Path(name)) ? league.Read(name) : "(no file)";
}

class WholeLeague : public testing::TestWithParam<const char*> {};

TEST_P(WholeLeague, GolfersScoresAndHistoryComeBackByteForByte) {
  const std::string toml = std::string("[handicap]\nrule = \"") + GetParam() + "\"\n";
  // Whether a key had two histories, a line was superseded, and the import
  // of golfers and scores alone made another history than the league's.
  bool sawTwoHistories = false, sawSuperseded = false, historyOfItsOwn = false;
  for (unsigned seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed * 7919);
    ToolLeague from;
    from.Write("League.toml", toml);
    MakeRandomLeague(from, seed, true);
    CorrectDeleteAndAddAgain(from, rng);
    const ToolRun check = from.Run({"check"});
    ASSERT_EQ(check.status, 0) << check.out;
    const std::string log = BytesOf(from, "Handicap.Log");
    sawTwoHistories = sawTwoHistories || log.find("\t2\tstart\t") != std::string::npos;
    sawSuperseded = sawSuperseded || log.starts_with("S\t") || log.find("\nS\t") != std::string::npos;

    ToolLeague to;
    to.Write("League.toml", toml);
    for (const char* what : {"golfers", "scores", "history"}) {
      const ToolRun out = from.Run({"export", what});
      ASSERT_EQ(out.status, 0) << out.err;
      to.Write(std::string(what) + ".csv", out.out);
      const ToolRun in = to.Run({"import", what, to.Path(std::string(what) + ".csv")});
      ASSERT_EQ(in.status, 0) << what << ": " << in.err;
      if (std::string(what) == "scores") historyOfItsOwn = historyOfItsOwn || BytesOf(to, "Handicap.Log") != log;
    }
    EXPECT_EQ(to.Read("LeagData.Ran"), from.Read("LeagData.Ran"));
    EXPECT_EQ(BytesOf(to, "Handicap.Log"), log);
    for (const char* what : {"golfers", "scores", "handicaps", "scoring-record", "history"})
      EXPECT_EQ(to.Run({"export", what}).out, from.Run({"export", what}).out) << what;
    EXPECT_EQ(to.Run({"check"}).status, 0) << to.Run({"check"}).out;
  }
  // The leagues held what the carry is for.
  if (std::string(GetParam()) == "current") {
    EXPECT_TRUE(sawTwoHistories);
    EXPECT_TRUE(sawSuperseded);
    EXPECT_TRUE(historyOfItsOwn);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryRule, WholeLeague, testing::Values("current", "league", "average"));

}  // namespace
}  // namespace fairlog::test
