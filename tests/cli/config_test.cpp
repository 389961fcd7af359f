// fairlog config: the settings in force, one key set with its file's
// comments and order kept, the switch of rule recomputing every golfer, the
// history written, and check and the exports under the current rule.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "handicap/handicap_log.h"
#include "handicap/score_entry.h"
#include "records/golfer_file.h"
#include "system/files.h"
#include "text/numform.h"

namespace fairlog::test {
namespace {

// Each score is played at 70.0 / 113, so it counts as score - 70: 20.0 for a 90 and 10.0 for an
// 80. Date 0 means undated, and the entries bring their own rating and slope instead of the zeros
// passed last.
GolferRecord WithScores(const std::string& key, int count, int score) {
  GolferRecord g = MakeGolfer(key, "Last", "First", 'W');
  g.SetScoreCount(0);
  for (int i = 0; i < count; ++i) AddScore(g, ScoreEntry{0, static_cast<std::int16_t>(score), 70.0f, 113.0f}, 0, 0);
  return g;
}

// First without League.toml, then with a file that gives two of the three settings: allowance,
// which it leaves out, still shows its default of 100.
TEST(Config, ShowsTheSettingsInForce) {
  ToolLeague l;
  ToolRun run = l.Run({"config"});
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.out.find("is not there: every setting has its default"), std::string::npos);
  EXPECT_NE(run.out.find("handicap.rule = \"league\"\nhandicap.allowance = 100\nhandicap.show = \"course\"\n"),
            std::string::npos);
  l.Write("League.toml", "[handicap]\nrule = \"current\"\nshow = \"playing\"\n");
  run = l.Run({"config"});
  EXPECT_NE(run.out.find("handicap.rule = \"current\"\nhandicap.allowance = 100\nhandicap.show = \"playing\"\n"),
            std::string::npos);
}

TEST(Config, SetRewritesOnlyItsKey) {
  ToolLeague l;
  l.Write("League.toml", "# our league\n[handicap]\nrule = \"league\"   # the default\n\n[results]\npoints = 3\n");
  // The key is not in the file yet, so it is added at the end of its own table, before the blank
  // line that leads to [results].
  ToolRun run = l.Run({"config", "set", "handicap.allowance", "95"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(l.Read("League.toml"),
            "# our league\n[handicap]\nrule = \"league\"   # the default\nallowance = 95\n\n[results]\npoints = 3\n");
  // Here the key exists: its value is replaced in place and the comment behind it stays.
  run = l.Run({"config", "set", "handicap.rule", "current"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(l.Read("League.toml"),
            "# our league\n[handicap]\nrule = \"current\"   # the default\nallowance = 95\n\n[results]\npoints = 3\n");
  EXPECT_NE(run.out.find("the league before it is in the backup"), std::string::npos);
}

// An unknown setting is a wrong command line, status 2; a known setting with a value it can't take
// is status 1. results.points is refused here although League.toml may hold that table, as the
// test above shows.
TEST(Config, BadNamesAndValuesChangeNothing) {
  ToolLeague l;
  l.Write("League.toml", "[handicap]\nrule = \"league\"\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  } const cases[] = {
      {{"config", "set", "handicap.rules", "current"}, 2, "handicap.rules is no setting"},
      {{"config", "set", "results.points", "3"}, 2, "results.points is no setting"},
      {{"config", "set", "handicap.rule", "usga"}, 1, "\"usga\" is no rule"},
      {{"config", "set", "handicap.allowance", "0"}, 1, "is a percentage from 1 to 100"},
      {{"config", "set", "handicap.allowance", "ninety"}, 1, "is not a whole number"},
      {{"config", "set", "handicap.show", "both"}, 1, "\"both\" cannot be shown"},
  };
  for (const Case& c : cases) {
    const ToolRun run = l.Run(c.args);
    EXPECT_EQ(run.status, c.status) << c.says;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
  EXPECT_EQ(l.Read("League.toml"), "[handicap]\nrule = \"league\"\n");
  // No backup folder either: the refusal comes before anything is put away.
  EXPECT_FALSE(FileExists(l.Path("Backups")));
}

TEST(Config, TheSwitchOfRuleRecomputesEveryGolfer) {
  ToolLeague l;
  // Three cases of the current rule: few scores, too few for an index, and a full record of 20.
  // All scores of a golfer are equal, so the expected index does not depend on which of them
  // count.
  l.Golfers({WithScores("ABLE", 5, 90), WithScores("BAKER", 2, 90), WithScores("CHASE", 20, 80)});
  ASSERT_EQ(l.Run({"config", "set", "handicap.rule", "current", "--yes"}).status, 0);
  std::vector<GolferRecord> golfers;
  GolferFile file;
  file.Open(l.Path("LeagData.Ran"), FileAccess::ReadOnly);
  for (int n = 1; n <= file.RecordCount(); ++n) golfers.push_back(file.Read(n));
  ASSERT_EQ(golfers.size(), 3u);
  // 90 - 70 = 20.0; the league's rule takes 96 % of it, 19.2.
  EXPECT_FLOAT_EQ(golfers[0].handicapIndex, 20.0f);  // 19.2 under the league's rule
  EXPECT_FLOAT_EQ(golfers[1].handicapIndex, 0.0f);   // no index: NH
  EXPECT_FLOAT_EQ(golfers[2].handicapIndex, 10.0f);
  // One start line for each golfer, in the order of the records, so Lines()[1] is BAKER's.
  const HandicapLog log = HandicapLog::Read(l.folder.Path());
  ASSERT_EQ(log.Lines().size(), 3u);
  // Each golfer's history starts here, from his record's scores, dated
  // today where they have no date.
  EXPECT_EQ(FormatHistoryLine(log.Lines()[1]),
            "L\t2026-12-24\tBAKER\t1\tstart\t2\t1@2026-12-24@0/90/70/113 2@2026-12-24@0/90/70/113\t-\tNH\t"
            "2:20.0/0.0 1:20.0/0.0\t\n");
  EXPECT_EQ(l.Run({"check"}).status, 0);
  const ToolRun csv = l.Run({"export", "golfers"});
  EXPECT_NE(csv.out.find(",home_playing_handicap,away_playing_handicap\r\n"), std::string::npos);
  // The five empty fields after the count of 2 are the index and the four handicaps. His record
  // stores 0.0, which must not appear in an export as an index of zero; in JSON it is null.
  EXPECT_NE(csv.out.find("BAKER,,Last,First,,,,W,2,,,,,\r\n"), std::string::npos);
  const ToolRun list = l.Run({"export", "handicaps"});
  EXPECT_NE(list.out.find("3,,BAKER,"), std::string::npos);  // last, in no group
  const ToolRun json = l.Run({"export", "handicaps", "--format", "json"});
  EXPECT_NE(json.out.find("\"index\": null"), std::string::npos);
  const ToolRun page = l.Run({"export", "handicaps", "--format", "html"});
  const auto noIndex = page.out.find("<h2>No index yet</h2>");
  ASSERT_NE(noIndex, std::string::npos) << page.out;
  // The search starts at the heading, so a row for him elsewhere on the page would not do.
  EXPECT_NE(page.out.find("<td>Last, First</td><td class=\"num\">NH</td>", noIndex), std::string::npos) << page.out;
  // A missing Group D heading fails as well, since npos is larger than any position.
  EXPECT_LT(page.out.find("<h2>Group D</h2>"), noIndex);
  // Set again as it is: the history stays as it was.
  const std::string history = l.Read("Handicap.Log");
  // Nothing changes, so nothing is recomputed and no second set of start lines is added.
  const ToolRun again = l.Run({"config", "set", "handicap.rule", "current"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out.find("recomputed"), std::string::npos) << again.out;
  EXPECT_EQ(l.Read("Handicap.Log"), history);
  // And back: the league's rule as it always was.
  ASSERT_EQ(l.Run({"config", "set", "handicap.rule", "league", "--yes"}).status, 0);
  // Opened anew to read the records as the switch back left them.
  file.Open(l.Path("LeagData.Ran"), FileAccess::ReadOnly);
  EXPECT_EQ(Template("##.#", file.Read(1).handicapIndex), "19.2");
  // The three lines written under the current rule stay in the log; the switch back adds none.
  EXPECT_EQ(HandicapLog::Read(l.folder.Path()).Lines().size(), 3u);  // no lines under the league's rule
}

TEST(Config, CheckReportsTheHistoryAndTheSettings) {
  ToolLeague l;
  l.Golfers({WithScores("ABLE", 5, 90)});
  ASSERT_EQ(l.Run({"config", "set", "handicap.rule", "current", "--yes"}).status, 0);
  AppendWhole(l.Path("Handicap.Log"), "2026-12-24\tABLE\tgarbage\n");
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n[colours]\nred = 1\n");
  GolferFile file;
  file.Open(l.Path("LeagData.Ran"), FileAccess::ReadWrite);
  GolferRecord g = file.Read(1);
  // The index of the league's rule, put where the history gives 20.0. Under the current rule check
  // compares with the history, so the report names Handicap.Log. All three faults have to show up
  // in one run.
  g.handicapIndex = 19.2f;
  file.Write(1, g);
  file.Close();
  const ToolRun run = l.Run({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Handicap.Log line 2: cannot be read"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("League.toml line 3: [colours] is no table"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the stored index 19.2 is not the one his history in Handicap.Log gives (20.0)"),
            std::string::npos)
      << run.out;
  l.Write("League.toml", "[handicap]\nrule = \"curent\"\n");
  EXPECT_NE(l.Run({"check"}).out.find("League.toml line 2, handicap.rule: \"curent\" is no rule"), std::string::npos);
}

TEST(Config, BackupsAndRestoreKeepTheRuleAndTheHistoryWithTheGolfers) {
  ToolLeague l;
  l.Golfers({WithScores("ABLE", 5, 90)});
  // The command prints the backup's name and a newline; the substr calls below cut off that last
  // character.
  const std::string plain = l.Run({"backup"}).out;  // before the switch: no League.toml
  // The clock moves on before each further step, as backups are named by date and time and the
  // switch of rule makes one of its own.
  l.clock.now.minute = 50;
  ASSERT_EQ(l.Run({"config", "set", "handicap.rule", "current", "--yes"}).status, 0);
  l.clock.now.minute = 55;
  const std::string name = l.Run({"backup"}).out;
  const std::string toml = l.Read("League.toml"), history = l.Read("Handicap.Log"), data = l.Read("LeagData.Ran");
  EXPECT_EQ(l.Read("Backups/" + name.substr(0, name.size() - 1) + "/League.toml"), toml);
  EXPECT_EQ(l.Read("Backups/" + name.substr(0, name.size() - 1) + "/Handicap.Log"), history);
  l.clock.now.hour = 11;
  // Going back to a league without League.toml has to remove that file and the history, not just
  // bring back the golfers: their old indexes would otherwise be checked under the current rule.
  // The check below confirms that the three fit together.
  ToolRun run = l.Run({"restore", plain.substr(0, plain.size() - 1)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("League.toml (removed: the backup has none)"), std::string::npos) << run.out;
  EXPECT_FALSE(FileExists(l.Path("League.toml")));
  EXPECT_FALSE(FileExists(l.Path("Handicap.Log")));
  EXPECT_EQ(l.Run({"check"}).status, 0);
  l.clock.now.hour = 12;
  // The other way round: the rule, the history and the records come back byte for byte.
  run = l.Run({"restore", name.substr(0, name.size() - 1)});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(l.Read("League.toml"), toml);
  EXPECT_EQ(l.Read("Handicap.Log"), history);
  EXPECT_EQ(l.Read("LeagData.Ran"), data);
}

TEST(Config, ImportUnderTheCurrentRuleWritesTheHistory) {
  ToolLeague l;
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n");
  l.Write("g.csv",
          "key,last_name,first_name,street,city_state_zip,phone,tee,entry_date,handicap\n"
          "ABLE,Able,A,,,,W,,10\nBAKER,Baker,B,,,,W,,\n");
  ASSERT_EQ(l.Run({"import", "golfers", l.Path("g.csv")}).status, 0);
  l.Write("s.csv", "key,date,score\nBAKER,12106,90\nBAKER,12116,92\nBAKER,12126,85\n");
  ASSERT_EQ(l.Run({"import", "scores", l.Path("s.csv")}).status, 0);
  const HandicapLog log = HandicapLog::Read(l.folder.Path());
  // A start for each new golfer, BAKER's without scores, then a line for
  // each of his scores.
  ASSERT_EQ(log.Lines().size(), 5u);
  // 10 x 113 / 113 + 72.0 = 82 on the white tees: 10.0 back.
  EXPECT_EQ(log.Lines()[0].after, 100);
  EXPECT_EQ(log.Lines()[1].kind, LineKind::Start);
  EXPECT_TRUE(log.Lines()[1].facts.empty());
  // At 72.0 / 113 his scores give 18.0, 20.0 and 13.0; with three scores the lowest counts, less
  // 2.0: 11.0, kept as 110.
  EXPECT_EQ(log.Lines()[4].after, 110);  // 13.0 - 2.0
  // A line for an added score carries that score alone, unlike a start line, which lists all he
  // has.
  ASSERT_EQ(log.Lines()[4].facts.size(), 1u);
  EXPECT_EQ(log.Lines()[4].facts[0].entry.date, 12126);
  // 12126 reads as month 12, day 12 and year digit 6, which becomes 2026.
  EXPECT_EQ(log.Lines()[4].facts[0].played, "2026-12-12");
  EXPECT_EQ(l.Run({"check"}).status, 0);
  // Nine-hole rounds are not handled by the current rule.
  l.Write("n.csv", "key,date,score,course_rating,slope_rating\nBAKER,12136,40,35.2,113\n");
  const ToolRun nine = l.Run({"import", "scores", l.Path("n.csv")});
  EXPECT_EQ(nine.status, 1);
  EXPECT_NE(nine.err.find("line 2, course_rating: \"35.2\" is refused: Under the current handicap rule"),
            std::string::npos)
      << nine.err;
}

}  // namespace
}  // namespace fairlog::test
