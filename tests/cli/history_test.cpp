// A history that is checked: a writer refuses to build on a damaged or
// missing Handicap.Log, naming the file, the line and `fairlog history
// repair`, and changes nothing; the repair keeps every whole line, drops the
// damaged ones and starts again what the records miss, saying for whom;
// check names a stored index that is not the one the history gives and a
// history older than the golfer's last score.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "handicap/golfer_history.h"
#include "handicap/handicap_log.h"
#include "records/golfer_file.h"
#include "system/files.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

// Three golfers under the current rule, their histories from an import of
// their scores: SMITH and JONES with an index, BAKER with two scores.
void SeasonLeague(ToolLeague& l) {
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n");
  l.Write("g.csv",
          "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n"
          "SMITH,,Smith,S,,,,W\r\nJONES,,Jones,J,,,,W\r\nBAKER,,Baker,B,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  for (int k = 0; k < 6; ++k)
    scores += "SMITH,2026-11-0" + std::to_string(k + 1) + "," + std::to_string(84 + k) + "\r\n";
  for (int k = 0; k < 5; ++k) scores += "JONES,2026-11-1" + std::to_string(k) + "," + std::to_string(90 - k) + "\r\n";
  scores += "BAKER,2026-11-20,95\r\nBAKER,2026-11-21,97\r\n";
  l.Write("s.csv", scores);
  ASSERT_EQ(l.Run({"import", "golfers", l.Path("g.csv")}).status, 0);
  const ToolRun run = l.Run({"import", "scores", l.Path("s.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  ASSERT_EQ(l.Run({"check"}).status, 0) << l.Run({"check"}).out;
}

std::string LeagueFiles(const ToolLeague& l) {
  std::string all;
  for (const char* name : {"LeagData.Ran", "Handicap.Log", "League.toml"})
    all += std::string(name) + "=" + (FileExists(l.Path(name)) ? l.Read(name) : "(none)") + "\n";
  return all;
}

// The log with the line of the given number (from 1) replaced by text.
std::string WithLine(const std::string& log, std::size_t number, const std::string& text) {
  std::size_t at = 0;
  for (std::size_t n = 1; n < number; ++n) at = log.find('\n', at) + 1;
  return log.substr(0, at) + text + log.substr(log.find('\n', at) + 1);
}

TEST(History, ADamagedHistoryStopsEveryWriterUntilItIsRepaired) {
  struct Case {
    const char* what;
    std::string (*damage)(const std::string& log);
    const char* said;
  } const cases[] = {
      {"its last line cut short", [](const std::string& log) { return log.substr(0, log.size() - 9); },
       "Handicap.Log line 16: cut short (no line end)"},
      {"a line of garbage", [](const std::string& log) { return WithLine(log, 3, "garbage\tgarbage\n"); },
       "Handicap.Log line 3: cannot be read"},
      {"NUL bytes", [](const std::string& log) { return WithLine(log, 5, std::string(40, '\0') + "\n"); },
       "Handicap.Log line 5: holds NUL bytes"},
      {"deleted", [](const std::string&) { return std::string(); },
       "Handicap.Log is not there, but the records hold indexes"},
  };
  for (const Case& c : cases) {
    ToolLeague l;
    SeasonLeague(l);
    const std::string log = l.Read("Handicap.Log");
    if (std::string(c.what) == "deleted")
      RemoveFile(l.Path("Handicap.Log"));
    else
      l.Write("Handicap.Log", c.damage(log));
    const std::string before = LeagueFiles(l);
    l.Write("more.csv", "key,date,score\r\nSMITH,2026-12-01,80\r\n");
    // Each writer refuses, naming the file and the line, and the repair.
    for (const std::vector<std::string>& writer : {std::vector<std::string>{"import", "scores", l.Path("more.csv")},
                                                   std::vector<std::string>{"import", "golfers", l.Path("g.csv")}}) {
      const ToolRun refused = l.Run(writer);
      EXPECT_EQ(refused.status, 1) << c.what;
      EXPECT_NE(refused.err.find(c.said), std::string::npos) << c.what << ": " << refused.err;
      EXPECT_NE(refused.err.find("fairlog history repair"), std::string::npos) << c.what << ": " << refused.err;
      EXPECT_EQ(LeagueFiles(l), before) << c.what;
    }
    const ToolRun check = l.Run({"check"});
    EXPECT_EQ(check.status, 1) << c.what;
    EXPECT_NE(check.out.find("fairlog history repair"), std::string::npos) << c.what << ": " << check.out;

    const ToolRun repaired = l.Run({"history", "repair"});
    ASSERT_EQ(repaired.status, 0) << c.what << ": " << repaired.err;
    EXPECT_NE(repaired.out.find("the league before it is in the backup"), std::string::npos) << repaired.out;
    const ToolRun after = l.Run({"check"});
    EXPECT_EQ(after.status, 0) << c.what << ": " << after.out;
    // The whole lines are kept as they were.
    const std::string mended = l.Read("Handicap.Log");
    const HandicapLog kept = HandicapLog::Parse(log, "Handicap.Log");
    for (std::size_t n = 1; n <= kept.Lines().size(); ++n) {
      const std::string line = FormatHistoryLine(kept.Lines()[n - 1]);
      if (c.damage(log).find(line) != std::string::npos) {
        EXPECT_NE(mended.find(line), std::string::npos) << c.what << ": line " << n;
      }
    }
    const ToolRun more = l.Run({"import", "scores", l.Path("more.csv")});
    EXPECT_EQ(more.status, 0) << c.what << ": " << more.err;
    EXPECT_EQ(l.Run({"check"}).status, 0) << c.what;
    EXPECT_EQ(l.Run({"history", "repair"}).out,
              "Handicap.Log is whole and agrees with the records: nothing was changed\n");
  }
}

TEST(History, TheRepairSaysForWhichGolfersItStartedTheHistoryAgain) {
  ToolLeague l;
  SeasonLeague(l);
  // JONES's last line cut short: his last score has no revision.
  const std::string log = l.Read("Handicap.Log");
  const auto jones = log.rfind("\tJONES\t");
  const auto start = log.rfind('\n', jones) + 1;
  l.Write("Handicap.Log", log.substr(0, start) + log.substr(log.find('\n', jones) + 1) +
                              log.substr(start, log.find('\n', jones) - start - 5));
  const ToolRun check = l.Run({"check"});
  EXPECT_NE(check.out.find("(JONES): his last score (slot 1: date 11146, score 86"), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("his history's last revision is older than his last score"), std::string::npos) << check.out;
  const ToolRun repaired = l.Run({"history", "repair"});
  ASSERT_EQ(repaired.status, 0) << repaired.err;
  EXPECT_NE(repaired.out.find("line 16 dropped (they could not be read)"), std::string::npos) << repaired.out;
  EXPECT_NE(repaired.out.find("the history started again from the record for JONES"), std::string::npos)
      << repaired.out;
  EXPECT_EQ(repaired.out.find("SMITH"), std::string::npos) << repaired.out;
  EXPECT_EQ(l.Run({"check"}).status, 0);
}

TEST(History, CheckNamesAStoredIndexThatIsNotTheHistorysToATenth) {
  ToolLeague l;
  SeasonLeague(l);
  GolferFile file;
  file.Open(l.Path("LeagData.Ran"), FileAccess::ReadWrite);
  GolferRecord g = file.Read(1);
  ASSERT_EQ(TrimRight(g.keyName), "SMITH");
  g.handicapIndex = 9.408003f;
  file.Write(1, g);
  file.Close();
  const ToolRun check = l.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("record 1 (SMITH): the stored index 9.4 is not the one his history in Handicap.Log gives"),
            std::string::npos)
      << check.out;
  const ToolRun repaired = l.Run({"history", "repair"});
  EXPECT_NE(repaired.out.find("the stored index set to the one the history gives for SMITH"), std::string::npos)
      << repaired.out;
  EXPECT_EQ(l.Run({"check"}).status, 0);
}

// The index of the golfer of the key, from the golfers' export.
std::string IndexOf(ToolLeague& l, const std::string& key) {
  const std::string csv = l.Run({"export", "golfers"}).out;
  const auto at = csv.find("\r\n" + key + ",");
  if (at == std::string::npos) return "";
  std::string line = csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
  for (int field = 0; field < 9; ++field) line = line.substr(line.find(',') + 1);
  return line.substr(0, line.find(','));
}

// The take-over: a league's first import holds two years of a
// golfer's scores; dated by play, his first rounds of January 2025 are no
// low index for the rounds of 2026, and a worse score the next day does not
// bring his index down.
TEST(History, ATakeOverOfTwoYearsIsDatedByPlay) {
  ToolLeague l;
  l.Write("HoCseDat.Seq", "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n");
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n");
  l.Write("g.csv", "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\nTAKE,,Take,T,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  for (int k = 0; k < 3; ++k) scores += "TAKE,2025-01-1" + std::to_string(k) + ",75\r\n";
  for (int k = 0; k < 22; ++k) {
    char day[16];
    std::snprintf(day, sizeof day, "2025-%02d-%02d", 2 + k / 6, 1 + k % 6 * 4);
    scores += std::string("TAKE,") + day + "," + std::to_string(90 + k % 5) + "\r\n";
  }
  for (int k = 0; k < 5; ++k)
    scores += "TAKE,2026-" + std::string(k < 3 ? "0" : "") + std::to_string(7 + k) + "-15,92\r\n";
  l.Write("s.csv", scores);
  ASSERT_EQ(l.Run({"import", "golfers", l.Path("g.csv")}).status, 0);
  const ToolRun imported = l.Run({"import", "scores", l.Path("s.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::string taken = IndexOf(l, "TAKE");
  EXPECT_EQ(taken, "18.9");
  l.clock.now.day = 25;
  l.Write("next.csv", "key,date,score\r\nTAKE,2026-12-25,110\r\n");
  ASSERT_EQ(l.Run({"import", "scores", l.Path("next.csv")}).status, 0);
  EXPECT_GE(std::stod(IndexOf(l, "TAKE")), std::stod(taken));
  EXPECT_EQ(l.Run({"check"}).status, 0);
}

// A score cannot be posted before it is played: a day after today, given
// as YYYY-MM-DD or by a stored date the rule puts after today, is refused.
TEST(History, AScoreDatedAfterTodayIsRefused) {
  ToolLeague l;
  SeasonLeague(l);
  const std::string before = LeagueFiles(l);
  l.Write("late.csv", "key,date,score\r\nSMITH,2026-12-25,80\r\nSMITH,12266,80\r\nSMITH,12246,80\r\n");
  const ToolRun run = l.Run({"import", "scores", l.Path("late.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 2, date: \"2026-12-25\" is after today (2026-12-24)"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("line 3, date: \"12266\" is after today"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("line 4"), std::string::npos) << run.err;  // today is no later
  EXPECT_EQ(LeagueFiles(l), before);
}

// An existing handicap above 54.0 is refused under the current rule, not
// taken as 54.0; under the league's rule it is taken as it always was.
TEST(History, AnExistingHandicapAbove54IsRefusedUnderTheCurrentRule) {
  ToolLeague l;
  l.Write("g.csv",
          "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\nHIGH,,High,H,,,,W,60\r\n");
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n");
  const ToolRun refused = l.Run({"import", "golfers", l.Path("g.csv"), "--dry-run"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("line 2, handicap: \"60\" is refused: Under the current rule an index is at most 54.0"),
            std::string::npos)
      << refused.err;
  l.Write("League.toml", "[handicap]\nrule = \"league\"\n");
  EXPECT_EQ(l.Run({"import", "golfers", l.Path("g.csv"), "--dry-run"}).status, 0);
}

// A league under the current rule with a golfer held by the hard cap and
// one whose exceptional score took 1.0 off his differentials.
void CappedAndReduced(ToolLeague& l) {
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n");
  l.Write("g.csv",
          "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n"
          "SMITH,,Smith,S,,,,W\r\nJONES,,Jones,J,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  for (int k = 0; k < 20; ++k)
    scores += "SMITH,2025-09-" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + ",80\r\n";
  for (int k = 0; k < 20; ++k)
    scores += "SMITH,2026-06-" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + ",90\r\n";
  for (int k = 0; k < 8; ++k) scores += "JONES,2026-07-0" + std::to_string(k + 1) + ",90\r\n";
  scores += "JONES,2026-07-20,82\r\n";
  l.Write("s.csv", scores);
  ASSERT_EQ(l.Run({"import", "golfers", l.Path("g.csv")}).status, 0);
  const ToolRun run = l.Run({"import", "scores", l.Path("s.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
}

// A switch of rule says what it changes before it is made: how many indexes
// change, and which caps and reductions no longer apply; --yes makes it.
TEST(History, ASwitchOfRuleSaysWhatItChangesBeforeItIsMade) {
  ToolLeague l;
  CappedAndReduced(l);
  ASSERT_EQ(IndexOf(l, "SMITH"), "11.0");  // the hard cap: 6.0 of September + 5.0
  const std::string before = LeagueFiles(l), backups = l.Run({"restore"}).out;
  const ToolRun asked = l.Run({"config", "set", "handicap.rule", "league"});
  EXPECT_EQ(asked.status, 1);
  EXPECT_NE(asked.out.find("Under the league's rule 2 of 2 golfers' indexes change; what no longer applies:\n"),
            std::string::npos)
      << asked.out;
  EXPECT_NE(
      asked.out.find("  SMITH: the hard cap no longer applies (11.0 held to the low index 6.0, 18.0 without it)\n"),
      std::string::npos)
      << asked.out;
  EXPECT_NE(
      asked.out.find("  JONES: the reductions of exceptional scores no longer apply (up to 1.0 on 9 differentials)\n"),
      std::string::npos)
      << asked.out;
  EXPECT_NE(asked.err.find("is made by the same command with --yes; nothing was changed"), std::string::npos)
      << asked.err;
  EXPECT_EQ(LeagueFiles(l), before);
  EXPECT_EQ(l.Run({"restore"}).out, backups);  // not even a backup
  // An allowance changes no index and asks nothing.
  EXPECT_EQ(l.Run({"config", "set", "handicap.allowance", "95"}).status, 0);
  const ToolRun made = l.Run({"config", "set", "handicap.rule", "league", "--yes"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("2 golfers' indexes recomputed under the league's rule"), std::string::npos) << made.out;
  EXPECT_NE(made.out.find("SMITH: the hard cap no longer applies"), std::string::npos) << made.out;
  EXPECT_EQ(l.Run({"check"}).status, 0);
}

// The handicap record exported: each golfer's latest scores with what was
// taken off them and those that count, his low index and the caps applied,
// and the scores a correction replaced; as CSV, JSON and an HTML page that
// draws his index over the season with the low index marked.
TEST(History, TheExportOfTheHandicapRecordShowsTheCapAndTheReduction) {
  ToolLeague l;
  CappedAndReduced(l);
  l.Write("more.csv", "key,date,score\r\nSMITH,2026-06-25,76\r\n");  // 4.0, 7.0 below 11.0
  ASSERT_EQ(l.Run({"import", "scores", l.Path("more.csv")}).status, 0);
  const ToolRun csv = l.Run({"export", "scoring-record"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  EXPECT_EQ(csv.out.substr(0, csv.out.find("\r\n")),
            "key,last_name,first_name,index,low_index,soft_cap,hard_cap,row,slot,number,played,date_stored,course,"
            "course_rating,slope_rating,score,differential,adjustment,counts");
  EXPECT_NE(csv.out.find(
                "\r\nSMITH,Smith,S,11.0,6.0,yes,yes,score,1,41,2026-06-25,6256,Quarry Oak,72,113,76,4.0,1.0,yes\r\n"),
            std::string::npos)
      << csv.out;
  EXPECT_NE(
      csv.out.find("\r\nJONES,Jones,J,14.3,,no,no,score,1,9,2026-07-20,7206,Quarry Oak,72,113,82,10.0,1.0,yes\r\n"),
      std::string::npos)
      << csv.out;
  const ToolRun json = l.Run({"export", "scoring-record", "--format", "json"});
  EXPECT_NE(json.out.find("\"low_index\": 6.0,\n    \"soft_cap\": \"yes\",\n    \"hard_cap\": \"yes\""),
            std::string::npos)
      << json.out.substr(0, 600);
  const ToolRun page = l.Run({"export", "scoring-record", "--format", "html"});
  EXPECT_NE(page.out.find("<polyline"), std::string::npos);
  EXPECT_NE(page.out.find(">Low index 6.0</text>"), std::string::npos) << page.out.substr(0, 3000);
}

}  // namespace
}  // namespace fairlog::test
