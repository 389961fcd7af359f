// The holes of a course in tmux at 80x25: the blue tees typed into Scorrnd1's
// grid, copied to the white tees with one key and saved; fairlog course
// export gives them back, and an import of a mended CSV shows on the grid.
// A round of eighteen holes by holes opened, drawn, its cards typed at a key
// a hole and posted: each record takes the card's adjusted gross. Two
// nine-hole rounds a week apart: the first nine waits for its pair on the
// sheet, in the export and the check, the second posts the pair as one
// eighteen-hole score.
#include <gtest/gtest.h>

#include <string>

#include "holes/holes_fixture.h"
#include "records/league_files.h"
#include "round/round_fixture.h"
#include "round_data/round_holes.h"
#include "round_data/round_posting.h"
#include "support/e2e_steps.h"
#include "support/fairlog_run.h"
#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The title of Scorrnd1's main menu. The tests wait for it after a start and after leaving a
// screen, so that the next keys do not arrive before the menu is there to take them.
const char* const kRoundMenu = "R O U N D  O F  T H E  W E E K";

TEST(HolesInTheTerminal, TypedCopiedSavedExportedAndImportedBack) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(2));
  WriteFile(t.PathOf("HoCseDat.Seq"), kQuarryOakLine);
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor("0 - H<o>les of the courses, cards of the groups.")) << t.ScreenText();
  t.Keys({"0"});
  ASSERT_TRUE(t.WaitFor("The holes of which course: <H>ome or <A>way")) << t.ScreenText();
  t.Keys({"h"});
  ASSERT_TRUE(t.WaitFor("Tees: BLUE")) << t.ScreenText();
  const TeeHoles blue = BlueHoles();
  std::string front, back;
  for (int h = 0; h < 9; ++h) front += std::to_string(blue.par[static_cast<std::size_t>(h)]);
  for (int h = 9; h < 18; ++h) back += std::to_string(blue.par[static_cast<std::size_t>(h)]);
  // Pars are one digit and go in as one run of nine keys, without Enter. The stroke indexes can
  // have two digits, so each of them is closed with Enter.
  t.Type(front);
  for (int h = 0; h < 9; ++h) {
    t.Type(std::to_string(blue.strokeIndex[static_cast<std::size_t>(h)]));
    t.Keys({"Enter"});
  }
  // Nine empty answers pass over the yards, which is why the totals and the export below show 0.
  for (int h = 0; h < 9; ++h) t.Keys({"Enter"});  // no yards
  // Rating and slope of the front nine only. The back nine's are left blank, and the export must
  // show that difference between B,front and B,back.
  t.Type("37.3");
  t.Keys({"Enter"});
  t.Type("131");
  t.Keys({"Enter"});
  t.Type(back);
  for (int h = 9; h < 18; ++h) {
    t.Type(std::to_string(blue.strokeIndex[static_cast<std::size_t>(h)]));
    t.Keys({"Enter"});
  }
  // These are the back nine's indexes, the last thing typed. Seeing them, and then the total,
  // means the grid has taken all the keys before the tees are changed.
  ASSERT_TRUE(t.WaitFor("Index      8   12   16    2   10    4   18    6   14")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("Total: par 72, 0 yards.  HoCseDat.Seq: par 72 for these tees.")) << t.ScreenText();
  t.Keys({"w"});
  ASSERT_TRUE(t.WaitFor("<C> copies the BLUE tees' holes here")) << t.ScreenText();
  t.Keys({"c"});
  ASSERT_TRUE(t.WaitFor("Par        4    4    3    5    4    4    3    5    4    36")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("HomeHoles.toml is saved: the holes of the tees B, W.")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("WHITE")) << "the white pars add up to 72, the course file has 71: " << t.ScreenText();
  t.Keys({"Enter"});
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();

  // The export runs while Scorrnd1 is still open on the league, and succeeds; the import further
  // down is refused in the same situation.
  const FairlogRun exported = RunFairlogCommand({"--league", t.Folder(), "course", "export", "home"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_NE(exported.out.find("B,4,5,1,0,,\r\n"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("W,front,36,,0,,\r\n"), std::string::npos) << "the ratings are not copied";
  EXPECT_NE(exported.out.find("B,front,36,,0,37.3,131\r\n"), std::string::npos) << exported.out;
  EXPECT_NE(exported.out.find("B,back,36,,0,,\r\n"), std::string::npos) << exported.out;

  // The white 18th mended to a par 4 in the CSV (and the back nine's par
  // with it) and imported while
  // Scorrnd1 holds the league: refused, then done once it has ended.
  std::string mended = exported.out;
  // The lengths 7 and 10 are those of the texts searched for, so exactly these fields are
  // replaced. A text that is not found makes replace throw, and the test fails here rather than
  // importing an unchanged file.
  mended.replace(mended.find("W,18,5,"), 7, "W,18,4,");
  mended.replace(mended.find("W,back,36,"), 10, "W,back,35,");
  WriteFile(t.PathOf("holes.csv"), mended);
  const FairlogRun refused =
      RunFairlogCommand({"--league", t.Folder(), "course", "import", "home", t.PathOf("holes.csv")});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Scorrnd1"), std::string::npos) << refused.err;
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  const FairlogRun imported =
      RunFairlogCommand({"--league", t.Folder(), "course", "import", "home", t.PathOf("holes.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // The import has nothing to say either: the white pars now add up to 71, as HoCseDat.Seq has
  // them.
  EXPECT_EQ(imported.err, "");
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  // The first visit opened the holes with 0; this one uses the letter o for the same menu line.
  // The total of 71 then shows that the grid reads the imported file.
  t.Keys({"o", "h", "w"});
  ASSERT_TRUE(t.WaitFor("Total: par 71, 0 yards.  HoCseDat.Seq: par 71 for these tees.")) << t.ScreenText();
  t.Keys({"Escape", "Escape"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(HolesInTheTerminal, ARoundByHolesTypedAtAKeyAHoleAndItsAdjustedGrossPosted) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = RoundLeague(8);
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kQuarryOakLine);
  // The holes are written straight to the folder, not typed into the grid, so that the round can
  // be opened hole by hole.
  WriteCourseHoles(t.Folder(), true, QuarryOakHoles(), "Quarry Oak");
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Date of the round")) << t.ScreenText();
  // The date is typed as month, day and last digit of the year: 12246 is the 12-24-2026 in the
  // title of the score cards below.
  for (const char* answer : {"12246", "h", "1", "0800"}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Holes: 1 all 18, 2 the front nine, 3 the back nine?")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("Score sheet: 1 totals, 2 hole by hole?")) << t.ScreenText();
  Answer(t, "2");
  ASSERT_TRUE(t.WaitFor("is open: choose its players with 2")) << t.ScreenText();
  t.Keys({"Enter", "2"});
  ASSERT_TRUE(t.WaitFor("Players marked: 0 of 8 golfers")) << t.ScreenText();
  // Space marks a golfer and moves on to the next, so eight of them mark all eight players.
  for (int i = 0; i < 8; ++i) t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Players marked: 8 of 8 golfers")) << t.ScreenText();
  t.Keys({"Escape", "3"});
  ASSERT_TRUE(t.WaitFor("Method: 1 ABCD")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("<K>eep this draw")) << t.ScreenText();
  t.Keys({"k"});
  ASSERT_TRUE(t.WaitFor("The draw is kept")) << t.ScreenText();
  t.Keys({"Enter", "5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  C A R D S  12-24-2026")) << t.ScreenText();

  // Realistic cards: bogey golf with a double, a 10 and an 11 here and there,
  // a hole picked up on the last card.
  const Round drawn = ReadRound(t.Folder(), "2026-12-24");
  std::size_t keys = 0, holes = 0;
  for (int i : drawn.InGroupOrder()) {
    const RoundPlayer& p = drawn.players[static_cast<std::size_t>(i)];
    const TeeHoles* tee = drawn.course.holes.Tee(p.tee);
    ASSERT_NE(tee, nullptr);
    std::string card;
    for (int h = 0; h < 18; ++h) {
      // A stroke over par, and two over on the holes 1, 6, 11 and 16. With pars up to 5 the
      // highest is 7, so each hole is one character and a position in the text is a hole.
      const int score = tee->par[static_cast<std::size_t>(h)] + 1 + (h % 5 == 0 ? 1 : 0);
      card += std::to_string(score);
    }
    card[7] = '0';              // a 10 on the eighth
    card.replace(12, 1, "+1");  // an 11 on the thirteenth
    // Index 3, the 4th hole, lies before the two-character +1, so the longer text does not shift
    // it.
    if (i == drawn.InGroupOrder().back()) card[3] = 'X';
    t.Type(card);
    keys += card.size();
    holes += 18;
  }
  // A card has 19 keys for 18 holes, as only the 11 needs two: about 1.06 keys a hole, within the
  // limit of 1.3.
  EXPECT_LE(static_cast<double>(keys) / static_cast<double>(holes), 1.3);
  t.Keys({"Up"});
  ASSERT_TRUE(t.WaitFor("to post; the adjusted goes into the record")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("8 scores posted (backup")) << t.ScreenText();
  t.Keys({"Enter", "Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());

  const Round posted = ReadRound(t.Folder(), "2026-12-24");
  const std::vector<GolferRecord> after = ReadLeagueRecords(t.Folder());
  for (const RoundPlayer& p : posted.players) {
    ASSERT_TRUE(p.posted) << p.key;
    ASSERT_TRUE(p.adjusted && p.gross);
    EXPECT_LT(*p.adjusted, *p.gross) << p.key << ": the 10 and the 11 are held to the maximum";
    // The adjusted gross kept in the round is worked out again from the hole scores, and the
    // newest entry of the golfer's record must hold that figure, not the gross.
    EXPECT_EQ(*p.adjusted, TotalsOf(posted, p, HandicapRule{}).adjusted);
    EXPECT_EQ(after[static_cast<std::size_t>(FindGolfer(after, p.key))].Entry(1).score, *p.adjusted) << p.key;
  }
}

// A card over the holes played adding up to total, as keys: par on every
// hole, then a stroke more a hole from the first on.
std::string CardKeys(const std::vector<int>& par, int total) {
  std::vector<int> card = par;
  int over = total;
  for (int p : par) over -= p;
  // Strokes go round the card from the first hole. Pars 4 4 3 5 4 4 3 5 4 and a total of 44 leave
  // 8 over: 5 5 4 6 5 5 4 6 4. A total at or under par gives the plain pars. Scores must stay
  // below 10, since each key is a hole.
  for (std::size_t h = 0; over > 0; h = (h + 1) % card.size(), --over) ++card[h];
  std::string keys;
  for (int score : card) keys += std::to_string(score);
  return keys;
}

TEST(HolesInTheTerminal, TwoNinesOfAGolferPostedAsOnePairWhenTheSecondIsPlayed) {
  TmuxSession t;
  const std::vector<GolferRecord> golfers = ReversedLeague(2);  // BAKER first in the file, then ADAMS
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  WriteFile(t.PathOf("HoCseDat.Seq"), kQuarryOakLine);
  CourseHoles holes = QuarryOakHoles();
  // All tees get the same figures, so the expected pair does not depend on the tees a golfer
  // plays: ratings in tenths, 35.2 and 35.8, and slopes 121 and 125.
  for (auto& tee : holes.tees) {
    tee->front = {352, 121};
    tee->back = {358, 125};
  }
  WriteCourseHoles(t.Folder(), true, holes, "Quarry Oak");
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("Date of the round")) << t.ScreenText();
  for (const char* answer : {"12176", "h", "1", "0800"}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Holes: 1 all 18, 2 the front nine, 3 the back nine?")) << t.ScreenText();
  // A nine opens at once, without the question about the score sheet that a round of 18 asks; its
  // cards are typed hole by hole.
  Answer(t, "2");
  ASSERT_TRUE(t.WaitFor("is open: choose its players with 2")) << t.ScreenText();
  t.Keys({"Enter", "2"});
  ASSERT_TRUE(t.WaitFor("Players marked: 0 of 2 golfers")) << t.ScreenText();
  t.Keys({"Space"});
  t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Players marked: 2 of 2 golfers")) << t.ScreenText();
  t.Keys({"Escape", "3"});
  ASSERT_TRUE(t.WaitFor("Method: 1 ABCD")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("<K>eep this draw")) << t.ScreenText();
  t.Keys({"k"});
  ASSERT_TRUE(t.WaitFor("The draw is kept")) << t.ScreenText();
  t.Keys({"Enter", "5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  C A R D S  12-17-2026")) << t.ScreenText();
  // Both play the front nine: 44 each.
  const Round drawn = ReadRound(t.Folder(), "2026-12-17");
  // HolesPlayed gives the pars of the nine in play only, so each player's card is nine keys.
  for (int i : drawn.InGroupOrder())
    t.Type(CardKeys(HolesPlayed(drawn, drawn.players[static_cast<std::size_t>(i)].tee)->par, 44));
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("2 nines wait for their pair")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Waiting for its pair: posted with his next nine")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  EXPECT_EQ(ReadLeagueRecords(t.Folder())[0].Entry(1), golfers[0].Entry(1)) << "nothing posted yet";
  const FairlogRun waiting = RunFairlogCommand({"--league", t.Folder(), "export", "round", "2026-12-17"});
  // No [skins] are set in this league, so the nine's state comes directly after the adjusted gross
  // of 44.
  EXPECT_NE(waiting.out.find(",44,waiting\r\n"), std::string::npos) << waiting.out;
  const FairlogRun check = RunFairlogCommand({"--league", t.Folder(), "check"});
  EXPECT_NE(check.out.find("Note: Rounds/2026-12-17.json, BAKER: his nine of 44 is waiting for its pair"),
            std::string::npos)
      << check.out;

  // A week later BAKER alone plays the back nine: 46. The round of the
  // waiting nines is done; the next one opens without leaving it open.
  t.Start("Scorrnd1");
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  // With a round in the folder, 1 shows the list of rounds first, and Enter goes on to the new
  // one.
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor("R O U N D S  O F  T H E  L E A G U E")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("posted"), std::string::npos) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Date of the round")) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("open and start a new one"), std::string::npos) << t.ScreenText();
  for (const char* answer : {"12246", "h", "1", "0800"}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Holes: 1 all 18, 2 the front nine, 3 the back nine?")) << t.ScreenText();
  Answer(t, "3");
  ASSERT_TRUE(t.WaitFor("is open: choose its players with 2")) << t.ScreenText();
  t.Keys({"Enter", "2"});
  ASSERT_TRUE(t.WaitFor("Players marked: 0 of 2 golfers")) << t.ScreenText();
  // The list is by key, ADAMS before BAKER, although the file has them the other way round. One
  // step down leaves ADAMS out and marks BAKER alone.
  t.Keys({"Down"});
  t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Players marked: 1 of 2 golfers")) << t.ScreenText();
  t.Keys({"Escape", "3"});
  ASSERT_TRUE(t.WaitFor("Method: 1 ABCD")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor("<K>eep this draw")) << t.ScreenText();
  t.Keys({"k"});
  ASSERT_TRUE(t.WaitFor("The draw is kept")) << t.ScreenText();
  t.Keys({"Enter", "5"});
  ASSERT_TRUE(t.WaitFor("S C O R E  C A R D S  12-24-2026")) << t.ScreenText();
  const Round second = ReadRound(t.Folder(), "2026-12-24");
  ASSERT_EQ(second.players.size(), 1u);
  ASSERT_EQ(second.players[0].key, "BAKER") << "the second in the list by key";
  t.Type(CardKeys(HolesPlayed(second, second.players[0].tee)->par, 46));
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("1 scores posted (backup")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Posted with his nine of 2026-12-17 as 18 holes")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kRoundMenu)) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit());
  const std::vector<GolferRecord> after = ReadLeagueRecords(t.Folder());
  const GolferRecord& baker = after[static_cast<std::size_t>(FindGolfer(after, "BAKER"))];
  // The pair makes one score under the second round's date: 44 and 46 are 90, the ratings 35.2 and
  // 35.8 add up to 71.0, and the slopes 121 and 125 average 123.
  EXPECT_EQ(baker.Entry(1), (ScoreEntry{12246, 90, 71.0f, 123.0f}));
  const GolferRecord& adams = after[static_cast<std::size_t>(FindGolfer(after, "ADAMS"))];
  // ADAMS has played no second nine, so his newest entry is still the one from before. He is
  // looked up by key in both lists.
  EXPECT_EQ(adams.Entry(1), golfers[static_cast<std::size_t>(FindGolfer(golfers, "ADAMS"))].Entry(1));
  // Posting the second nine also changes what the first round says: its export now names the date
  // of the round it was paired with.
  const FairlogRun paired = RunFairlogCommand({"--league", t.Folder(), "export", "round", "2026-12-17"});
  EXPECT_NE(paired.out.find(",44,paired with 2026-12-24\r\n"), std::string::npos) << paired.out;
}

}  // namespace
}  // namespace fairlog::test
