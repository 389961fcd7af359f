// An exported league imported into an empty folder is the same data file,
// byte for byte, whatever order its golfers were entered in.
#include <gtest/gtest.h>

#include <random>

#include "cli_fixture.h"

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
// order, some with a handicap, and then rounds added.
void MakeRandomLeague(ToolLeague& league, unsigned seed) {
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
              std::to_string(10 + rng() % 18) + std::to_string(rng() % 10) + "," + std::to_string(70 + rng() % 40) +
              "," + (rng() % 2 ? "71.4,128" : ",") + "\r\n";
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

}  // namespace
}  // namespace fairlog::test
