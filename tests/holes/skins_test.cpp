// Skins: a group of four over the front nine worked by hand, gross and net,
// with carry-over and without; [skins] of League.toml read and refused with
// the file, the line and the key; and the skins over many random cards
// against a small model of the game's words.
#include <gtest/gtest.h>

#include <random>

#include "handicap/league_settings.h"
#include "holes_fixture.h"
#include "round/round_fixture.h"
#include "round_data/round_holes.h"
#include "round_data/round_skins.h"

namespace fairlog::test {
namespace {

// Four players from the white tees on the front nine (pars 4 4 3 5 4 4 3 5 4,
// indexes 7 11 15 1 9 3 17 5 13, ranked 4 6 8 1 5 2 9 3 7), playing off 0, 2, 5
// and 9: B gets a stroke on holes 4 and 6, C on holes 4, 6, 8, 1 and 5, D on
// every hole.
Round GroupOfFour() {
  std::vector<GolferRecord> league;
  for (const char* key : {"ADAMS", "BAKER", "CLARK", "DAVIS"}) league.push_back(MakeGolfer(key, key, "A", 'W'));
  Round r = RoundOf(league);
  r.course.holes = QuarryOakHoles();
  r.course.played = RoundHoles::Front;
  r.byHoles = true;
  const int handicaps[] = {0, 2, 5, 9};
  const std::vector<std::vector<int>> cards = {
      //   1  2  3  4  5  6  7  8  9
      {4, 5, 3, 6, 4, 5, 4, 5, 5},             // ADAMS
      {4, 4, 3, 5, 5, 5, kNoHoleScore, 6, 4},  // BAKER: the 7th left blank
      {5, 5, kPickedUp, 6, 5, 5, 4, 6, 4},     // CLARK: the 3rd picked up
      {5, 6, 4, 6, 5, 5, 3, 7, 4},             // DAVIS
  };
  for (std::size_t k = 0; k < 4; ++k) {
    r.players[k].hasIndex = true;
    r.players[k].playingHandicap = handicaps[k];
    r.players[k].holeScores = cards[k];
  }
  return r;
}

TEST(Skins, AGroupOfFourWorkedByHand) {
  const Round r = GroupOfFour();
  // Gross: 1 A and B tie; 2 B alone (and the 1st's skin); 3 A and B tie; 4 B
  // alone (and the 3rd's); 5 A; 6 all four tie; 7 D alone (and the 6th's);
  // 8 A; 9 B, C and D tie, its skin carried past the last hole.
  SkinsResult gross = Skins(r, SkinsKind::Gross, true);
  EXPECT_EQ(gross.won, (std::vector<int>{2, 4, 0, 2}));
  EXPECT_EQ(gross.unwon, 1);
  std::vector<int> winners, worth;
  for (const HoleSkin& h : gross.holes) {
    winners.push_back(h.winner);
    worth.push_back(h.skins);
  }
  EXPECT_EQ(winners, (std::vector<int>{-1, 1, -1, 1, 0, -1, 3, 0, -1}));
  EXPECT_EQ(worth, (std::vector<int>{0, 2, 0, 2, 1, 0, 2, 1, 0}));
  EXPECT_EQ(gross.holes[6].best, 3);
  EXPECT_EQ(gross.holes[0].hole, 1);
  // Without carry-over every tied hole's skin is simply not won.
  EXPECT_EQ(Skins(r, SkinsKind::Gross, false).won, (std::vector<int>{2, 2, 0, 1}));
  EXPECT_EQ(Skins(r, SkinsKind::Gross, false).unwon, 0);
  // Net: 1 all four 4; 2 B 4 alone (2 skins); 3 A, B, D 3 (C picked up, out);
  // 4 B 4 alone (2); 5 A, C, D 4; 6 B, C, D 4; 7 D 2 alone (3: the 5th's and
  // the 6th's); 8 A and C 5; 9 D 3 alone (2).
  SkinsResult net = Skins(r, SkinsKind::Net, true);
  EXPECT_EQ(net.won, (std::vector<int>{0, 4, 0, 5}));
  EXPECT_EQ(net.unwon, 0);
  EXPECT_EQ(net.holes[6].best, 2);
  EXPECT_EQ(Skins(r, SkinsKind::Net, false).won, (std::vector<int>{0, 2, 0, 2}));
}

TEST(Skins, TheSettingsOfTheLeague) {
  const auto read = [](const std::string& text) {
    return ReadSkinsSettings(LeagueSettings::Parse(text, "League.toml").Table(kSkinsTable));
  };
  EXPECT_FALSE(read("").Any()) << "no [skins], no skins";
  EXPECT_EQ(read("[skins]\n"), (SkinsSettings{true, false, false, std::nullopt}));
  EXPECT_EQ(read("[skins]\nkind = \"both\"\ncarry = true\nvalue = 2.5\n"), (SkinsSettings{true, true, true, 2.5}));
  EXPECT_EQ(read("skins = { kind = \"net\" }\n"), (SkinsSettings{false, true, false, std::nullopt}));
  struct Case {
    const char* text;
    const char* message;
  } const cases[] = {
      {"[skins]\nkind = \"money\"\n", "League.toml line 2, skins.kind: \"money\" is no kind of skins"},
      {"[skins]\ncarry = 1\n", "League.toml line 2, skins.carry: must be true or false"},
      {"[skins]\nvalue = -1\n", "League.toml line 2, skins.value: is what a skin is worth, from 0 up"},
      {"[skins]\nvalue = \"5\"\n", "skins.value: must be a number"},
      {"[skins]\npot = 5\n", "League.toml line 2, skins.pot: unknown key; the keys of [skins] are kind, carry, value"},
  };
  for (const Case& c : cases) {
    std::string told;
    try {
      read(c.text);
    } catch (const SettingsError& e) {
      told = e.what();
    }
    EXPECT_NE(told.find(c.message), std::string::npos) << c.text << ": " << told;
  }
  const SkinsSettings money = read("[skins]\nvalue = 2.5\n");
  EXPECT_EQ(MoneyText(*SkinsMoney(money, 4)), "10.00");
  EXPECT_FALSE(SkinsMoney(read("[skins]\n"), 4));
  EXPECT_EQ(MoneyText(0.125), "0.13");
  EXPECT_EQ(MoneyText(1234.5), "1234.50");
}

// The game in its own words, hole after hole: the scores that count on the
// hole (none picked up or blank), the lowest of them; one player alone with
// it wins what the hole is worth, else the hole's worth goes on (with
// carry-over) or is lost.
SkinsResult ModelSkins(const std::vector<std::vector<int>>& scores, const std::vector<std::vector<int>>& strokes,
                       bool net, bool carry) {
  SkinsResult r;
  r.won.assign(scores.size(), 0);
  int worth = 1;
  for (std::size_t h = 0; h < scores[0].size(); ++h) {
    std::vector<std::pair<int, std::size_t>> counted;
    for (std::size_t k = 0; k < scores.size(); ++k)
      if (scores[k][h] > 0) counted.push_back({scores[k][h] - (net ? strokes[k][h] : 0), k});
    std::sort(counted.begin(), counted.end());
    if (!counted.empty() && (counted.size() == 1 || counted[0].first < counted[1].first)) {
      r.won[counted[0].second] += worth;
      worth = 1;
    } else {
      worth = carry ? worth + 1 : 1;
    }
  }
  r.unwon = worth - 1;
  return r;
}

TEST(Skins, ManyRandomCardsAgreeWithTheModel) {
  std::mt19937 random(5);
  for (int trial = 0; trial < 300; ++trial) {
    const int players = 2 + trial % 7;
    std::vector<GolferRecord> league;
    for (int k = 0; k < players; ++k) league.push_back(MakeGolfer("P" + std::to_string(k), "P", "A", "BWR"[k % 3]));
    Round r = RoundOf(league);
    r.course.holes = QuarryOakHoles();
    r.course.played = static_cast<RoundHoles>(trial % 3);
    r.byHoles = true;
    std::vector<std::vector<int>> scores, strokes;
    for (RoundPlayer& p : r.players) {
      p.hasIndex = true;
      p.playingHandicap = static_cast<int>(random() % 40) - 4;
      const auto holes = HolesPlayed(r, p.tee);
      for (int par : holes->par) {
        const int roll = static_cast<int>(random() % 12);
        p.holeScores.push_back(roll == 0 ? kPickedUp : roll == 1 ? kNoHoleScore : par - 1 + roll % 4);
      }
      scores.push_back(p.holeScores);
      strokes.push_back(StrokesPerHole(p.playingHandicap, holes->strokeIndex));
    }
    for (const bool net : {false, true})
      for (const bool carry : {false, true}) {
        const SkinsResult got = Skins(r, net ? SkinsKind::Net : SkinsKind::Gross, carry);
        const SkinsResult model = ModelSkins(scores, strokes, net, carry);
        ASSERT_EQ(got.won, model.won) << "trial " << trial << (net ? " net" : " gross") << (carry ? " carry" : "");
        ASSERT_EQ(got.unwon, model.unwon) << "trial " << trial;
      }
  }
}

}  // namespace
}  // namespace fairlog::test
