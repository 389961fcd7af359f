// A round played hole by hole: a key a hole, the card's gross and adjusted
// gross under each rule, a nine's handicaps from the nine's own values, the
// adjusted gross posted and a card with blank holes kept, and the round file
// keeping every hole.
#include <gtest/gtest.h>

#include "handicap/handicap.h"
#include "holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round_data/round_holes.h"
#include "round_data/round_players.h"
#include "round_data/round_posting.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

const HandicapRule kCurrent = HandicapRuleOf("rule = \"current\"");

// A round of the league by holes on Quarry Oak with its holes, flights set.
Round ByHoles(const std::vector<GolferRecord>& league, RoundHoles played = RoundHoles::Eighteen,
              const HandicapRule& rule = {}) {
  Round r = RoundOf(league);
  r.course.holes = QuarryOakHoles();
  r.course.played = played;
  r.byHoles = true;
  for (std::size_t i = 0; i < league.size(); ++i) RefreshPlayer(r.players[i], league[i], r.course, rule);
  return r;
}

TEST(HoleKeys, AKeyAHoleAndAPlusForTheTeens) {
  struct Case {
    const char* keys;
    std::optional<int> score;
  } const cases[] = {
      {"1", 1},   {"4", 4},         {"9", 9},         {"0", 10},           {"+0", 10},           {"+1", 11},
      {"+9", 19}, {"X", kPickedUp}, {"x", kPickedUp}, {"a", std::nullopt}, {"+X", std::nullopt}, {"-", std::nullopt},
  };
  for (const Case& c : cases) {
    HoleKey k = ReadHoleKey(c.keys[0], false);
    if (c.keys[1] != '\0') {
      EXPECT_TRUE(k.pending) << c.keys;
      k = ReadHoleKey(c.keys[1], true);
    }
    EXPECT_EQ(k.score, c.score) << c.keys;
  }
  EXPECT_EQ(HoleScoreText(kPickedUp), "X");
  EXPECT_EQ(HoleScoreText(kNoHoleScore), "");
  EXPECT_EQ(HoleScoreText(12), "12");
  for (int s : {-2, 21, 99}) EXPECT_TRUE(HoleScoreRefusal(s)) << s;
  for (int s : {-1, 0, 1, 20}) EXPECT_FALSE(HoleScoreRefusal(s)) << s;
}

TEST(CardTotals, AHolePickedUpCountsItsMaximumAndEachHoleIsHeldToIt) {
  // An index of 21.9 on the blue tees (73.5 / 124 / 72): course handicap 26
  // under the current rule (21.9 x 124 / 113 + 1.5), 24 under the league's.
  const std::vector<GolferRecord> golfers = {MakeGolfer("HIGH", "HIGH", "H", 'B', 21.9f,
                                                        {{12106, 100, 72.5f, 116.0f},
                                                         {12096, 100, 72.5f, 116.0f},
                                                         {12086, 100, 72.5f, 116.0f},
                                                         {12076, 100, 72.5f, 116.0f},
                                                         {12066, 100, 72.5f, 116.0f}})};
  for (const HandicapRule& rule : {HandicapRule{}, kCurrent}) {
    Round r = ByHoles(golfers, RoundHoles::Eighteen, rule);
    RoundPlayer& p = r.players[0];
    const int ch = static_cast<int>(p.courseHandicap);
    // Par 4 index 7 (hole 1) a 9; hole 4 (par 5, index 1) picked up; the rest bogeys.
    p.holeScores.assign(18, 0);
    for (int h = 0; h < 18; ++h)
      p.holeScores[static_cast<std::size_t>(h)] = BlueHoles().par[static_cast<std::size_t>(h)] + 1;
    p.holeScores[0] = 9;
    p.holeScores[3] = kPickedUp;
    const std::vector<int> most = PlayerHoleMaxima(r, p, rule);
    const CardTotals t = TotalsOf(r, p, rule);
    EXPECT_TRUE(t.Complete());
    const int bogeys = 72 + 18 - (4 + 1) - (5 + 1);  // the other sixteen holes
    EXPECT_EQ(t.gross, bogeys + 9 + most[3]) << ch;
    EXPECT_EQ(t.adjusted, bogeys + std::min(9, most[0]) + most[3]) << ch;
    if (rule == kCurrent) {
      // Net double bogey by the course handicap: 26 gives two strokes on
      // indexes 1 to 8, so hole 1 (index 7) at most 4 + 2 + 2, hole 4 (index 1) 5 + 2 + 2.
      EXPECT_EQ(ch, 26);
      EXPECT_EQ(most[0], 8);
      EXPECT_EQ(most[3], 9);
    } else {
      // The table: 20-29 at most 8 on every hole.
      EXPECT_EQ(ch, 24);
      EXPECT_EQ(most, std::vector<int>(18, 8)) << ch;
    }
    SettleCard(r, p, rule);
    EXPECT_EQ(p.gross, t.gross);
    EXPECT_EQ(p.adjusted, t.adjusted);
    EXPECT_FALSE(NotPostedBecause(r, p));
    p.holeScores[16] = kNoHoleScore;
    p.holeScores[17] = kNoHoleScore;
    SettleCard(r, p, rule);
    EXPECT_FALSE(p.gross) << "a card with blank holes has no total for the results or the record";
    EXPECT_EQ(NotPostedBecause(r, p).value_or(""),
              "Holes 17 and 18 are blank: the card is kept for the games, not posted");
  }
}

TEST(CardTotals, BeforeAnIndexEachHoleIsHeldToParAndFive) {
  std::vector<GolferRecord> league = {MakeGolfer("NEW", "NEW", "N", 'R', 0.0f, {{12106, 100, 71.2f, 113.0f}})};
  Round r = ByHoles(league, RoundHoles::Eighteen, kCurrent);
  RoundPlayer& p = r.players[0];
  EXPECT_FALSE(p.hasIndex);
  std::vector<int> expected;
  for (int par : RedHoles().par) expected.push_back(par + 5);
  EXPECT_EQ(PlayerHoleMaxima(r, p, kCurrent), expected);
}

TEST(NineRound, HandicapsFromTheNinesOwnValues) {
  // An index of 8.7 under the current rule on a front nine of 35.3 / 121 / par 36.
  std::vector<GolferRecord> league = {
      MakeGolfer("NINE", "NINE", "N", 'W', 8.7f,
                 {{12106, 80, 72.5f, 116.0f}, {12096, 80, 72.5f, 116.0f}, {12086, 80, 72.5f, 116.0f}})};
  Round r = RoundOf(league);
  r.course.holes = QuarryOakHoles();
  r.course.holes.tees[1]->front = {353, 121};
  r.course.played = RoundHoles::Front;
  r.byHoles = true;
  HandicapRule rule = kCurrent;
  RefreshPlayer(r.players[0], league[0], r.course, rule);
  EXPECT_EQ(r.players[0].courseHandicap, 4);
  EXPECT_EQ(r.players[0].playingHandicap, 4);
  rule = HandicapRuleOf("rule = \"current\"\nallowance = 90");  // 4.01 x 90 % = 3.6
  RefreshPlayer(r.players[0], league[0], r.course, rule);
  EXPECT_EQ(r.players[0].playingHandicap, 4);
  rule = HandicapRuleOf("rule = \"current\"\nallowance = 80");  // 3.2
  RefreshPlayer(r.players[0], league[0], r.course, rule);
  EXPECT_EQ(r.players[0].playingHandicap, 3);
  // The back nine of the white tees: 4.4 x 111 / 113 + (36.0 - 35).
  r.course.played = RoundHoles::Back;
  rule = kCurrent;
  RefreshPlayer(r.players[0], league[0], r.course, rule);
  EXPECT_EQ(r.players[0].courseHandicap, 5);
  const auto holes = HolesPlayed(r, 'W');
  ASSERT_TRUE(holes);
  EXPECT_EQ(holes->first, 10);
  EXPECT_EQ(holes->par.size(), 9u);
  EXPECT_EQ(holes->strokeIndex.front(), 8);
  // A tee without a rating for the nine plays off nothing, and says so nowhere
  // else but its handicaps of 0.
  r.course.holes.tees[1]->back = {};
  EXPECT_FALSE(SetNineHandicaps(r.players[0], r.course, rule));
  EXPECT_EQ(r.players[0].courseHandicap, 0);
  r.players[0].holeScores.assign(9, 4);
  SettleCard(r, r.players[0], rule);
  EXPECT_EQ(r.players[0].gross, 36);
  EXPECT_FALSE(NotPostedBecause(r, r.players[0]));
  const PostingPlan plan = PlanPosting(r, league, rule);
  EXPECT_TRUE(plan.players.empty());
  ASSERT_FALSE(plan.problems.empty());
  EXPECT_EQ(plan.problems.front(), r.players[0].key + " has no tees with values for the nine; his score is not posted");
}

TEST(RoundByHolesPosting, TheAdjustedGrossGoesIntoTheRecordAndABlankCardIsKept) {
  TempFolder folder;
  const std::vector<GolferRecord> league = RoundLeague(4);
  WriteLeague(folder.PathOf(kDataFileName), league);
  Round r = ByHoles(league);
  for (std::size_t i = 0; i < r.players.size(); ++i) {
    RoundPlayer& p = r.players[i];
    const auto holes = HolesPlayed(r, p.tee);
    ASSERT_TRUE(holes);
    p.holeScores = holes->par;
    p.holeScores[1] = 11;  // one disaster hole each
    SettleCard(r, p, HandicapRule{});
  }
  r.players[3].holeScores[17] = kNoHoleScore;
  SettleCard(r, r.players[3], HandicapRule{});
  WriteRound(folder.Path(), r);
  const PostingResult result = PostRound(folder.Path(), r, DateTime{2026, 12, 24, 20, 0, 0});
  EXPECT_EQ(result.posted, 3);
  EXPECT_TRUE(result.problems.empty()) << "the sheet says why a card is kept; posting does not repeat it";
  const std::vector<GolferRecord> after = ReadLeagueRecords(folder.Path());
  for (std::size_t i = 0; i < 3; ++i) {
    const RoundPlayer& p = r.players[i];
    ASSERT_TRUE(p.adjusted);
    EXPECT_LT(*p.adjusted, *p.gross) << "the 11 is held to the maximum";
    EXPECT_EQ(after[static_cast<std::size_t>(FindGolfer(after, p.key))].Entry(1).score, *p.adjusted);
    EXPECT_TRUE(p.posted);
  }
  EXPECT_FALSE(r.players[3].posted);
  EXPECT_EQ(after[static_cast<std::size_t>(FindGolfer(after, r.players[3].key))].Entry(1).score,
            league[static_cast<std::size_t>(FindGolfer(league, r.players[3].key))].Entry(1).score);
  EXPECT_EQ(ReadRound(folder.Path(), RoundName(r)).players[3].holeScores, r.players[3].holeScores);

  // A posted score corrected in the records: a repost takes it as the card's
  // adjusted gross; the holes and the gross stay as played.
  std::vector<GolferRecord> corrected = after;
  GolferRecord& first = corrected[static_cast<std::size_t>(FindGolfer(corrected, r.players[0].key))];
  first.Entry(1).score = static_cast<std::int16_t>(first.Entry(1).score + 2);
  WriteLeague(folder.PathOf(kDataFileName), corrected);
  Round reposted = ReadRound(folder.Path(), RoundName(r));
  EXPECT_EQ(RepostRound(folder.Path(), reposted).size(), 1u);
  EXPECT_EQ(reposted.players[0].adjusted, *r.players[0].adjusted + 2);
  EXPECT_EQ(reposted.players[0].gross, r.players[0].gross);
  EXPECT_EQ(reposted.players[0].holeScores, r.players[0].holeScores);
  EXPECT_FALSE(reposted.players[3].posted);
}

TEST(RoundByHolesFile, EveryHoleAndTheCoursesHolesReadBackAndAnOldFileIsEighteenByTotals) {
  Round r = ByHoles(RoundLeague(3), RoundHoles::Back);
  r.players[0].holeScores = {4, 5, kPickedUp, 6, kNoHoleScore, 3, 4, 5, 12};
  r.players[0].adjusted = 44;
  r.course.holes.tees[2].reset();
  const std::string text = RoundJson(r);
  const Round back = ParseRound(text, "r.json");
  EXPECT_EQ(back.course.played, RoundHoles::Back);
  EXPECT_TRUE(back.byHoles);
  EXPECT_EQ(back.course.holes, r.course.holes);
  EXPECT_EQ(back.players[0].holeScores, r.players[0].holeScores);
  EXPECT_EQ(back.players[0].adjusted, 44);
  EXPECT_TRUE(back.players[1].holeScores.empty());
  EXPECT_NE(text.find("\"hole_scores\": [\n        4,\n        5,\n        \"X\",\n        6,\n        null,"),
            std::string::npos)
      << text;
  Round totals = RoundOf(RoundLeague(3));
  const std::string old = RoundJson(totals);
  EXPECT_EQ(old.find("holes"), std::string::npos) << "a round of totals is written as it always was";
  const Round read = ParseRound(old, "old.json");
  EXPECT_EQ(read.course.played, RoundHoles::Eighteen);
  EXPECT_FALSE(read.byHoles);
}

}  // namespace
}  // namespace fairlog::test
