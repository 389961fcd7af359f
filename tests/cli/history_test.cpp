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

}  // namespace
}  // namespace fairlog::test
