// fairlog and the round of the week: the exports of a round and of the
// standings, the repost, the check of round files, and the rounds in every
// backup and restore.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "handicap/handicap_rule.h"
#include "records/score_date.h"
#include "round/round_fixture.h"
#include "round_data/round_posting.h"
#include "round_data/round_results.h"

namespace fairlog::test {
namespace {

// These tests set up a league folder, run fairlog commands in it, and compare the exit status,
// output, error text and files left behind with expected text or with what the library calls give
// for the same folder. The fixture writes six golfers before a test starts; Played then draws them
// into groups and saves a round, so it has to run before the command that reads that round. The
// golfer list is shared with the test body, and a change to it reaches the disk only through
// another call of league.Golfers. The last test keeps two leagues of its own and compares posting
// a round with importing its scores.
struct RoundExchange : ::testing::Test {
  ToolLeague league;
  std::vector<GolferRecord> golfers = RoundLeague(6);
  void SetUp() override { league.Golfers(golfers); }
  // A round with every player's gross, drawn and written; the scores marked
  // posted unless asked not to be.
  Round Played(std::int16_t date, std::vector<int> gross, bool posted = true) {
    Round r = RoundOf(golfers);
    r.date = date;
    // A stored date is month, day and the last digit of the year, so 12246 is 24 December of a
    // year ending in 6. The league's clock settles which decade that is, here 2026.
    r.year = StoredDateDay(date, league.clock.Now()).year;
    PlaceGroups(r, DrawGroups(r));
    // The list may be shorter than the field: {80, 81} scores the first two players and {} scores
    // nobody. A 0 inside the list skips one player, whose gross then stays unset rather than
    // becoming zero.
    for (std::size_t i = 0; i < r.players.size() && i < gross.size(); ++i)
      if (gross[i] > 0) {
        r.players[i].gross = gross[i];
        r.players[i].posted = posted;
      }
    // Saving the same date again replaces the earlier file, which the restore test relies on to
    // change a round after its backup.
    WriteRound(league.folder.Path(), r);
    return r;
  }
};

TEST_F(RoundExchange, TheRoundsJsonIsTheRoundFileAndReadsBackTheSame) {
  const Round r = Played(12246, {80, 81, 82, 83, 0, 85});
  const ToolRun run = league.Run({"export", "round", "2026-12-24", "--format", "json"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, league.Read("Rounds/2026-12-24.json"));
  // Both sides are compared as JSON text. The fifth player has no gross, so a missing score has to
  // survive the reading as well as the five that are there.
  EXPECT_EQ(RoundJson(ParseRound(run.out, "export")), RoundJson(r));
}

TEST_F(RoundExchange, TheRoundsCsvHasFullNamesHandicapsAndResults) {
  const Round r = Played(12246, {80, 81, 82, 83, 0, 85});
  const ToolRun run = league.Run({"export", "round", "2026-12-24"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string header =
      "group,time,tee,key,last_name,first_name,tees,index,course_handicap,playing_handicap,flight,gross,posted,net,"
      "place,points\r\n";
  ASSERT_TRUE(run.out.starts_with(header)) << run.out;
  // Groups hold indexes into r.players, so the first line of the CSV is the first player of the
  // first drawn group, who need not be players[0].
  const RoundPlayer& first = r.players[static_cast<std::size_t>(r.groups[0].players[0])];
  const auto results = RoundResults(r, kDefaultPoints);
  EXPECT_NE(run.out.find("1,0800,1," + first.key + "," + first.lastName + ",ANN,"), std::string::npos) << run.out;
  // Six lines of players, the one without a score without a result.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7);
  // The unscored player's line ends with posted as "no", then net, place and points empty.
  EXPECT_NE(run.out.find(",no,,,\r\n"), std::string::npos) << run.out;
  const ToolRun html = league.Run({"export", "round", "2026-12-24", "--format", "html"});
  EXPECT_NE(html.out.find("<h1>Round of 2026-12-24</h1>"), std::string::npos);
  EXPECT_NE(html.out.find("<h2>Flight A</h2>"), std::string::npos);
  EXPECT_NE(html.out.find("width=device-width"), std::string::npos);
}

TEST_F(RoundExchange, StandingsOverTwoRoundsAddThePoints) {
  Played(12176, {70, 71, 72, 73, 74, 75});
  Played(12246, {75, 74, 73, 72, 71, 70});
  // 1017 is month 1, day 01, year digit 7: 1 January 2027. It has to stay out of the 2026
  // standings, yet it makes 2027 the season chosen below when none is asked for.
  Played(1017, {70, 70, 70, 70, 70, 70});  // another season
  const ToolRun run = league.Run({"export", "standings", "--season", "2026"});
  ASSERT_EQ(run.status, 0) << run.err;
  int season = 2026;
  const auto lines = Standings(SeasonRounds(league.folder.Path(), season), kDefaultPoints);
  std::string expected = "flight,place,key,last_name,first_name,rounds,points\r\n";
  for (const StandingLine& l : lines)
    expected += std::string(1, l.flight) + "," + std::to_string(l.place) + "," + l.key + "," + l.lastName + ",ANN," +
                std::to_string(l.rounds) + "," + std::to_string(l.points) + "\r\n";
  EXPECT_EQ(run.out, expected);
  // A count of 3 here would mean that the January round had leaked into the 2026 season.
  for (const StandingLine& l : lines) EXPECT_EQ(l.rounds, 2);
  const ToolRun latest = league.Run({"export", "standings", "--format", "html"});
  EXPECT_NE(latest.out.find("<h1>Standings 2027</h1>"), std::string::npos) << "the latest round's season";
}

TEST_F(RoundExchange, RepostReadsTheCorrectedScoreBackAsAWriter) {
  Round r = Played(12246, {80, 81, 82, 83, 84, 85}, false);
  // Played left the scores unposted so that this call has something to post. It puts them into the
  // golfers' records, and the correction below needs them there first.
  PostRound(league.folder.Path(), r, league.clock.Now());
  auto records = ReadLeagueRecords(league.folder.Path());
  // Entries count from 1, and the score just posted is the one in entry 1. Changing another entry
  // would leave the round and the records in agreement, with nothing for repost to report.
  records[0].Entry(1).score = 99;
  WriteLeagueRecords(league.folder.Path(), records);
  const ToolRun run = league.Run({"round", "repost", "2026-12-24"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string key = TrimRight(records[0].keyName);
  // r was not touched by the correction, so it still supplies the old gross for the message.
  EXPECT_EQ(run.out, "round 2026-12-24: 1 player changed from the records\n  " + key + ": gross " +
                         std::to_string(*r.Find(key)->gross) + ", now 99\n");
  // The round is read from disk again because the tool changed the file and not the r held here.
  EXPECT_EQ(ReadRound(league.folder.Path(), "2026-12-24").Find(records[0].keyName)->gross, 99);
}

TEST_F(RoundExchange, CheckNamesAnUnreadableRoundAndAGolferWhoIsNowhere) {
  Played(12246, {});
  // A round that nobody has scored yet is no fault, and this also shows that the complaints below
  // come from the changes made next.
  EXPECT_EQ(league.Run({"check"}).out.find("Rounds/"), std::string::npos);
  // The first two golfers leave the league while the saved round still names them. Only RND001 is
  // then written to DELETED.seq, so RND002 is the one found nowhere.
  golfers.erase(golfers.begin());
  golfers.erase(golfers.begin());
  league.Golfers(golfers);
  league.Write("DELETED.seq", "\"RND001         \",\"\",\"\",\"\",\" 5 \"\r\n");
  league.Write("Rounds/2026-12-20.json", "{\"date\": 1");
  const ToolRun run = league.Run({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Rounds/2026-12-20.json cannot be read"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Rounds/2026-12-24.json names RND002, who is neither in the league nor in DELETED.seq"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("names RND001"), std::string::npos) << "a deleted golfer stays in his old rounds";
}

TEST_F(RoundExchange, CheckNamesABadPointsTableAndTheExportsRefuseIt) {
  Played(12246, {80, 81});
  league.Write("League.toml", "[results]\npoints = [10, \"eight\"]\n");
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("League.toml line 2, results.points: must be a list of whole numbers"), std::string::npos)
      << check.out;
  // The fault is one value inside the table, so check must not also report the table itself as
  // unknown or malformed.
  EXPECT_EQ(check.out.find("[results] is no table"), std::string::npos) << check.out;
  const ToolRun run = league.Run({"export", "standings"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("results.points"), std::string::npos) << run.err;
}

TEST_F(RoundExchange, CheckKnowsTheRoundTableAndNamesABadFlightSetting) {
  league.Write("League.toml", "[round]\nflights = 3\nflight_size = 4\n");
  EXPECT_EQ(league.Run({"check"}).out.find("League.toml"), std::string::npos) << "[round] is a table of the suite";
  league.Write("League.toml", "[round]\nflights = 12\n");
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("League.toml line 2, round.flights: is the most flights a round makes, from 1 to 8"),
            std::string::npos)
      << check.out;
}

// A round file cut short (a full disk, a copy stopped part way): the
// standings are of the other rounds, the damaged file named with the backup
// that holds it whole; check names it too, and the export of that round
// refuses with the same words.
TEST_F(RoundExchange, ACutRoundFileIsLeftOutOfTheStandingsAndNamedWithItsBackup) {
  Played(12176, {70, 71, 72, 73, 74, 75});
  Played(12246, {75, 74, 73, 72, 71, 70});
  const ToolRun backup = league.Run({"backup"});
  ASSERT_EQ(backup.status, 0) << backup.err;
  // The backup command prints the new backup's name and a line end; dropping the last character
  // leaves the bare name for building paths.
  const std::string name = backup.out.substr(0, backup.out.size() - 1);
  const std::string whole = league.Read("Rounds/2026-12-17.json");
  league.Write("Rounds/2026-12-17.json", whole.substr(0, whole.size() / 2));
  const ToolRun run = league.Run({"export", "standings"});
  // A damaged round does not fail the standings: they go to the output with status 0 and the
  // warning goes to the error text. Exporting the damaged round itself, further down, has nothing
  // else to give and ends with 1.
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("fairlog: Rounds/2026-12-17.json cannot be read (not a round file: it ends part way, at line"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("; the backup " + name + " holds it whole: Backups/" + name + "/Rounds/2026-12-17.json"),
            std::string::npos)
      << run.err;
  // The JSON library's own exception text must not reach the user.
  EXPECT_EQ(run.err.find("json.exception"), std::string::npos) << run.err;
  // The standings of the round of the 24th alone: one round each.
  int season = 2026;
  std::vector<std::string> damaged;
  const auto lines = Standings(SeasonRounds(league.folder.Path(), season, &damaged), kDefaultPoints);
  ASSERT_EQ(lines.size(), 6u);
  for (const StandingLine& l : lines) EXPECT_EQ(l.rounds, 1);
  // One header line and six golfers make seven line ends.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 7) << run.out;
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("Rounds/2026-12-17.json cannot be read"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("holds it whole"), std::string::npos) << check.out;
  const ToolRun one = league.Run({"export", "round", "2026-12-17"});
  EXPECT_EQ(one.status, 1);
  EXPECT_NE(one.err.find("Rounds/2026-12-17.json cannot be read"), std::string::npos) << one.err;
  // Without a backup of it, that is said.
  league.Write("Rounds/2026-12-10.json", "{\"date\": 12106, \"year\": 20");
  EXPECT_NE(league.Run({"export", "standings"})
                .err.find("Rounds/2026-12-10.json cannot be read (not a round file: it "
                          "ends part way, at line 1, column 27 (cut short?)); no backup "
                          "holds it whole"),
            std::string::npos);
}

// A round a stopped save left "posting", and a seed that is no 64-bit number,
// are named by check.
TEST_F(RoundExchange, CheckNamesARoundLeftPostingAndASeedOutsideSixtyFourBits) {
  Round r = Played(12246, {80, 81});
  r.state = RoundState::Posting;
  WriteRound(league.folder.Path(), r);
  std::string text = RoundJson(r);
  const std::string seed = "\"seed\": " + std::to_string(r.seed);
  // Without this check a changed spelling of the seed would make find return npos, and replace
  // would throw instead of giving a readable failure.
  ASSERT_NE(text.find(seed), std::string::npos);
  // The digits alone would fit an unsigned 64-bit number; the minus sign puts the value below 0,
  // and it is also too low for a signed one.
  text.replace(text.find(seed), seed.size(), "\"seed\": -18272298411928875683");
  league.Write("Rounds/2026-12-17.json", text);
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("Rounds/2026-12-24.json was left \"posting\" by a save that was stopped; Scorrnd1 settles "
                           "it from the records at its next start"),
            std::string::npos)
      << check.out;
  EXPECT_NE(
      check.out.find("Rounds/2026-12-17.json cannot be read (not a round file: the draw: \"seed\" must be a whole "
                     "number from 0 to 18446744073709551615)"),
      std::string::npos)
      << check.out;
}

TEST_F(RoundExchange, EveryBackupHoldsTheRoundsAndARestorePutsThemBack) {
  Played(12246, {80});
  const ToolRun backup = league.Run({"backup"});
  ASSERT_EQ(backup.status, 0) << backup.err;
  const std::string name = backup.out.substr(0, backup.out.size() - 1);
  EXPECT_EQ(league.Read("Backups/" + name + "/Rounds/2026-12-24.json"), league.Read("Rounds/2026-12-24.json"));
  const std::string before = league.Read("Rounds/2026-12-24.json");
  Played(12246, {99});
  // The round of the 25th is not in the backup. After the restore it must be gone, so restoring
  // replaces the rounds and does not merge them.
  Played(12256, {});
  league.clock.now.hour = 11;  // the restore backs the league up first, under a name of its own
  const ToolRun restore = league.Run({"restore", name});
  ASSERT_EQ(restore.status, 0) << restore.err;
  EXPECT_NE(restore.out.find(", Rounds, "), std::string::npos) << restore.out;
  EXPECT_EQ(league.Read("Rounds/2026-12-24.json"), before);
  EXPECT_FALSE(FileExists(league.Path("Rounds/2026-12-25.json")));
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// Under the current rule a posted round gives each golfer the record and the
// history line that `fairlog import scores` gives him for the same scores on
// the same day (import adds scores as the score browser does).
TEST(RoundUnderTheCurrentRule, PostsAsImportAddsTheSameScores) {
  ToolLeague posted, imported;
  const std::vector<GolferRecord> golfers = RoundLeague(8);
  const char* const settings = "[handicap]\nallowance = 95\n";
  for (ToolLeague* l : {&posted, &imported}) {
    l->Write("HoCseDat.Seq",
             "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
    l->Golfers(golfers);
    // Write replaces the whole file, so the allowance goes in before config set adds the rule to
    // the same settings.
    l->Write("League.toml", settings);
    // The switch starts every golfer's history.
    ASSERT_EQ(l->Run({"config", "set", "handicap.rule", "current", "--yes"}).status, 0);
  }
  const HandicapRule rule = ReadHandicapRule(posted.folder.Path());
  ASSERT_EQ(rule.Name(), "current");
  // The round keeps the date RoundOf gives it. That has to be the 12246 written into the CSV, or
  // the two leagues' records would differ.
  Round r = RoundOf(golfers);
  PlaceGroups(r, DrawGroups(r));
  std::string csv = "key,date,score\r\n";
  // The scores are listed in group order and not by player index, since the logs are compared byte
  // for byte and the order of their lines counts.
  for (const RoundGroup& g : r.groups)
    for (int i : g.players) {
      RoundPlayer& p = r.players[static_cast<std::size_t>(i)];
      // With eight golfers the scores run from 84 to 91, all different, so a score given to the
      // wrong golfer would show.
      p.gross = 84 + i;
      csv += p.key + ",12246," + std::to_string(*p.gross) + "\r\n";
    }
  WriteRound(posted.folder.Path(), r);
  const PostingResult result = PostRound(posted.folder.Path(), r, posted.clock.Now(), rule);
  ASSERT_EQ(result.posted, 8);
  imported.Write("scores.csv", csv);
  const ToolRun run = imported.Run({"import", "scores", imported.Path("scores.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(posted.Read("LeagData.Ran"), imported.Read("LeagData.Ran"));
  EXPECT_EQ(posted.Read("Handicap.Log"), imported.Read("Handicap.Log"));
  // Two empty logs would also be equal, so this makes sure that history was really written.
  EXPECT_FALSE(posted.Read("Handicap.Log").empty());
}

}  // namespace
}  // namespace fairlog::test
