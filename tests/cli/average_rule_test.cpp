// fairlog under the average rule: the worked example in the exports, the
// settings shown and set (a change of best, of or percent recomputes every
// golfer, an allowance does not), the check of the stored indexes, and no
// Handicap.Log.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "records/golfer_file.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

// Every tee 72.0 / 113, par 72, on both courses.
const char* const kLevel =
    "\"Level Links\",\"72.0\",\"72.0\",\"72.0\",\"113\",\"113\",\"113\",\"72\",\"72\",\"72\"\r\n";
const char* const kAverage = "[handicap]\nrule = \"average\"\nbest = 3\nof = 5\npercent = 90\n";

// SMITH's scores of the worked example, oldest first, added one by one as
// the score browser adds them; BAKER with two, no index yet.
void PlayTheExample(ToolLeague& l) {
  l.Write("HoCseDat.Seq", kLevel);
  l.Write("AwCseDat.Seq", kLevel);
  l.Write("g.csv",
          "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n"
          "SMITH,,Smith,John,,,,W\r\nBAKER,,Baker,Bo,,,,W\r\n");
  ASSERT_EQ(l.Run({"import", "golfers", l.Path("g.csv")}).status, 0);
  l.Write("s.csv",
          "key,date,score\r\nSMITH,12056,100\r\nSMITH,12066,95\r\nSMITH,12076,78\r\nBAKER,12076,90\r\n"
          "SMITH,12086,85\r\nSMITH,12096,90\r\nBAKER,12096,88\r\nSMITH,12106,80\r\n");
  const ToolRun scores = l.Run({"import", "scores", l.Path("s.csv")});
  ASSERT_EQ(scores.status, 0) << scores.err;
}

float IndexOf(const ToolLeague& l, int n) {
  GolferFile file;
  file.Open(l.Path("LeagData.Ran"), FileAccess::ReadOnly);
  return file.Read(n).handicapIndex;
}

TEST(AverageRule, TheWorkedExampleInTheExports) {
  ToolLeague l;
  l.Write("League.toml", kAverage);
  PlayTheExample(l);
  EXPECT_FLOAT_EQ(IndexOf(l, 1), 8.1f);
  EXPECT_FALSE(FileExists(l.Path("Handicap.Log")));
  // The handicap list: the index as the lists print it, the course and the
  // playing handicaps; BAKER after the others, in no group.
  const ToolRun list = l.Run({"export", "handicaps"});
  ASSERT_EQ(list.status, 0) << list.err;
  EXPECT_EQ(list.out,
            "position,group,key,last_name,first_name,index,home_course_handicap,away_course_handicap,"
            "home_playing_handicap,away_playing_handicap\r\n"
            "1,A,SMITH,Smith,John,8.10,8,8,8,8\r\n"
            "2,,BAKER,Baker,Bo,,,,,\r\n");
  const ToolRun json = l.Run({"export", "handicaps", "--format", "json"});
  EXPECT_NE(json.out.find("\"index\": 8.1,\n    \"home_course_handicap\": 8,"), std::string::npos) << json.out;
  const ToolRun golfers = l.Run({"export", "golfers"});
  EXPECT_NE(golfers.out.find("SMITH,,Smith,John,,,,W,6,8.1,8,8,8,8\r\n"), std::string::npos) << golfers.out;
  EXPECT_NE(golfers.out.find("BAKER,,Baker,Bo,,,,W,2,,,,,\r\n"), std::string::npos) << golfers.out;
  EXPECT_EQ(l.Run({"check"}).status, 0);
}

TEST(AverageRule, SettingsShownAndSet) {
  ToolLeague l;
  PlayTheExample(l);  // under the league's rule
  EXPECT_EQ(l.Run({"config"}).out.find("handicap.best"), std::string::npos);
  struct Step {
    std::vector<std::string> set;
    const char* says;  // nothing: no golfer recomputed
    float smith;
  } const steps[] = {
      {{"handicap.rule", "average"}, "2 golfers' indexes recomputed under the average rule", 9.0f},  // at 100 %
      {{"handicap.percent", "90"}, "2 golfers' indexes recomputed under the average rule", 8.1f},
      {{"handicap.allowance", "95"}, nullptr, 8.1f},
      {{"handicap.percent", "90"}, nullptr, 8.1f},
      // The last three only: 8.0, 18.0, 13.0: 13.0 x 90 %.
      {{"handicap.of", "3"}, "2 golfers' indexes recomputed under the average rule", 11.7f},
      {{"handicap.of", "5"}, "2 golfers' indexes recomputed under the average rule", 8.1f},
      // 8.0, 18.0, 13.0, 6.0 of the five: 11.25 x 90 % = 10.125.
      {{"handicap.best", "4"}, "2 golfers' indexes recomputed under the average rule", 10.1f},
  };
  for (const Step& s : steps) {
    std::vector<std::string> args = {"config", "set"};
    args.insert(args.end(), s.set.begin(), s.set.end());
    args.push_back("--yes");
    const ToolRun run = l.Run(args);
    ASSERT_EQ(run.status, 0) << run.err;
    if (s.says)
      EXPECT_NE(run.out.find(s.says), std::string::npos) << run.out;
    else
      EXPECT_EQ(run.out.find("recomputed"), std::string::npos) << run.out;
    EXPECT_FLOAT_EQ(IndexOf(l, 1), s.smith) << s.set[0] << " " << s.set[1];
  }
  const ToolRun shown = l.Run({"config"});
  EXPECT_NE(shown.out.find("handicap.rule = \"average\"\nhandicap.allowance = 95\nhandicap.show = \"course\"\n"
                           "handicap.best = 4\nhandicap.of = 5\nhandicap.percent = 90\n"),
            std::string::npos)
      << shown.out;
  const ToolRun bad = l.Run({"config", "set", "handicap.of", "3"});  // fewer than best
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("handicap.of: is a number of scores from best (4) to 20"), std::string::npos) << bad.err;
  EXPECT_EQ(l.Run({"config", "set", "handicap.rule", "average"}).out.find("recomputed"), std::string::npos);
  EXPECT_FALSE(FileExists(l.Path("Handicap.Log")));
  EXPECT_EQ(l.Run({"check"}).status, 0);
}

TEST(AverageRule, CheckNamesAStoredIndexTheScoresDoNotGive) {
  ToolLeague l;
  l.Write("League.toml", kAverage);
  PlayTheExample(l);
  GolferFile file;
  file.Open(l.Path("LeagData.Ran"), FileAccess::ReadWrite);
  GolferRecord g = file.Read(1);
  g.handicapIndex = 9.0f;
  file.Write(1, g);
  file.Close();
  const ToolRun run = l.Run({"check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("record 1 (SMITH): the stored index 9.0 is not the one its scores give (8.1)"),
            std::string::npos)
      << run.out;
}

}  // namespace
}  // namespace fairlog::test
