// In the real terminal and shell, the index history under the current rule
// as the cases have it: a golfer deleted in Scorbox1 and a new one of
// his key imported with the same scores as a golfer NEW end at the same
// index; a score corrected in Scorbox1 revises the history as if the right
// score had been posted, and says the index before and after.
#include <gtest/gtest.h>

#include <string>

#include "support/e2e_steps.h"
#include "support/fairlog_run.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

const char* const kMainMenu = "Or press <Esc> to quit";

// The golfers' export line of the key.
std::string GolferLine(const std::string& csv, const std::string& key) {
  // The line break before the key and the comma after it make this match a whole first field, so
  // TTT is not found inside a longer key. The header line supplies the break for the first golfer.
  const auto at = csv.find("\r\n" + key + ",");
  // An empty line holds none of the expected fields, so a golfer missing from the export fails the
  // caller's EXPECT_NE and cannot pass unnoticed.
  if (at == std::string::npos) return "";
  return csv.substr(at + 2, csv.find("\r\n", at + 2) - at - 2);
}

// Runs the command line tool on the session's own folder, so that it and Scorbox1 work on the same
// league files; args is a copy, and --league goes in ahead of the command.
FairlogRun Tool(const TmuxSession& t, std::vector<std::string> args) {
  args.insert(args.begin(), {"--league", t.Folder()});
  return RunFairlogCommand(args);
}

// The deleted golfer is given a far lower index than the new ones can reach. If his history still
// counted for the key, the cap on a rise above the low index would hold the new TTT down, while
// NEW would be free of it.
TEST(HistoryEndToEnd, ANewGolferOfADeletedOnesKeyEndsAtTheIndexOfAGolferWithTheSameScores) {
  TmuxSession t;
  // Tee W is reckoned at the second rating and slope, 70.0 and 113, so a differential here is
  // simply the score less 70.
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"72.0\",\"70.0\",\"69.0\",\"124\",\"113\",\"110\",\"72\",\"72\",\"72\"\r\n");
  WriteFile(t.PathOf("AwCseDat.Seq"), ReadFile(t.PathOf("HoCseDat.Seq")));
  WriteFile(t.PathOf("League.toml"), "[handicap]\nrule = \"current\"\n");
  TempFolder files;
  const std::string header = "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n";
  WriteFile(files.PathOf("ttt.csv"), header + "TTT,,Tee,Tom,,,,W\r\n");
  WriteFile(files.PathOf("old.csv"),
            "key,date,score\r\nTTT,2026-03-01,70\r\nTTT,2026-03-02,70\r\nTTT,2026-03-03,70\r\n");
  ASSERT_EQ(Tool(t, {"import", "golfers", files.PathOf("ttt.csv")}).status, 0);
  const FairlogRun old = Tool(t, {"import", "scores", files.PathOf("old.csv")});
  ASSERT_EQ(old.status, 0) << old.err;
  // Three rounds of 70 are differentials of 0.0; with three scores the rule takes the lowest and
  // subtracts 2.0, which gives -2.0.
  EXPECT_NE(GolferLine(Tool(t, {"export", "golfers"}).out, "TTT").find(",W,3,-2.0,"), std::string::npos);

  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "ttt");
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"d"});
  ASSERT_TRUE(t.WaitFor("Are you sure you want to delete the record of")) << t.ScreenText();
  Answer(t, "y");
  ASSERT_TRUE(t.WaitFor("Press any key to continue...")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"8"});
  // Scorbox1 has to be gone before the tool imports into the same folder.
  ASSERT_TRUE(t.WaitForExit());

  // Imported without scores, then the same scores for both.
  WriteFile(files.PathOf("two.csv"), header + "TTT,,Tee,Tim,,,,W\r\nNEW,,New,Ned,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  for (const char* key : {"TTT", "NEW"}) {
    // Differentials of 15.0, then 40.0. After 33 scores the last 20 hold seven of 15.0 and
    // thirteen of 40.0, so the best eight must include one 40.0.
    for (int k = 0; k < 20; ++k) scores += std::string(key) + ",2026-04-01,85\r\n";
    for (int k = 0; k < 13; ++k) scores += std::string(key) + ",2026-05-01,110\r\n";
  }
  WriteFile(files.PathOf("scores.csv"), scores);
  ASSERT_EQ(Tool(t, {"import", "golfers", files.PathOf("two.csv")}).status, 0);
  const FairlogRun imported = Tool(t, {"import", "scores", files.PathOf("scores.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  const std::string golfers = Tool(t, {"export", "golfers"}).out;
  // The best eight average (7 x 15.0 + 40.0) / 8 = 18.1. The low index is 13.0, from the third
  // score (15.0 - 2.0); the rise beyond 13.0 + 3.0 is halved, giving 17.1. A low index of -2.0
  // left from the deleted golfer would have capped it at 3.0.
  EXPECT_NE(GolferLine(golfers, "TTT").find(",W,20,17.1,"), std::string::npos) << golfers;
  EXPECT_NE(GolferLine(golfers, "NEW").find(",W,20,17.1,"), std::string::npos) << golfers;
  const FairlogRun check = Tool(t, {"check"});
  EXPECT_EQ(check.status, 0) << check.out;
  EXPECT_NE(check.out.find("No problems found"), std::string::npos) << check.out;
}

TEST(HistoryEndToEnd, ACorrectionInScorbox1RevisesTheHistoryAsIfTheRightScoreHadBeenPosted) {
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"73.5\",\"71.2\",\"70.0\",\"124\",\"113\",\"113\",\"72\",\"72\",\"72\"\r\n");
  WriteFile(t.PathOf("AwCseDat.Seq"), ReadFile(t.PathOf("HoCseDat.Seq")));
  WriteFile(t.PathOf("League.toml"), "[handicap]\nrule = \"current\"\n");
  TempFolder files;
  WriteFile(files.PathOf("g.csv"),
            "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\nSMITH,,Smith,Sam,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  // On the white tee at 71.2 / 113 the 85s are 13.8, the 86s 14.8, the 87s 15.8 and the 73 is 1.8.
  // The 73 comes tenth, against an index of 13.8, and being 12.0 below it earns a reduction of
  // 2.0.
  const int season[] = {85, 86, 87, 85, 86, 87, 85, 86, 87, 73, 86};
  // Here k counts from 0, so the day is k + 1 and needs its leading zero only up to k = 8.
  for (int k = 0; k < 11; ++k)
    scores += "SMITH,2026-06-" + std::string(k < 9 ? "0" : "") + std::to_string(k + 1) + "," +
              std::to_string(season[k]) + "\r\n";
  WriteFile(files.PathOf("s.csv"), scores);
  ASSERT_EQ(Tool(t, {"import", "golfers", files.PathOf("g.csv")}).status, 0);
  ASSERT_EQ(Tool(t, {"import", "scores", files.PathOf("s.csv")}).status, 0);
  // Eleven scores count the lowest three: (1.8 + 13.8 + 13.8) / 3 = 9.8, less the reduction of
  // 2.0, is 7.8.
  EXPECT_NE(GolferLine(Tool(t, {"export", "golfers"}).out, "SMITH").find(",W,11,7.8,"), std::string::npos);

  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "smith");
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"c"});
  ASSERT_TRUE(t.WaitFor("Enter number of Score date to be corrected:")) << t.ScreenText();
  // Scores are numbered from the newest, so 2 is the 73 of June 10; it becomes 86, and the empty
  // answers leave the rest as it stands.
  for (const char* answer : {"", "2", "86", "", ""}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown and display new Handicap")) << t.ScreenText();
  t.Keys({"s"});
  // With 86 in place of 73 the lowest three are all 13.8 and no reduction arises. Only the lines
  // of the tenth and eleventh scores depended on the 73, hence two revised.
  ASSERT_TRUE(t.WaitFor("Index before the correction 7.8, after it 13.8; 2 lines of the history revised"))
      << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("13.8")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());

  const FairlogRun check = Tool(t, {"check"});
  EXPECT_EQ(check.status, 0) << check.out;
  // The 73's line and the one after it are kept, marked superseded; no line
  // in force carries a reduction.
  const std::string log = ReadFile(t.PathOf("Handicap.Log"));
  std::size_t superseded = 0;
  for (std::size_t at = 0; at < log.size(); at = log.find('\n', at) + 1) {
    const std::string line = log.substr(at, log.find('\n', at) - at);
    if (line.starts_with("S\t")) {
      ++superseded;
    } else {
      // Superseded lines are left out of this check because they still carry the reduction the 73
      // brought.
      EXPECT_EQ(line.find("/2.0"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(superseded, 2u) << log;
}

// Key H of the score browser in the real terminal: the handicap record of a
// golfer held by the hard cap, his exceptional score's reduction on every
// line, and back to the score record with Esc.
TEST(HistoryEndToEnd, KeyHShowsTheHandicapRecordOfAGolferWithACapAndAReduction) {
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n");
  WriteFile(t.PathOf("AwCseDat.Seq"), ReadFile(t.PathOf("HoCseDat.Seq")));
  WriteFile(t.PathOf("League.toml"), "[handicap]\nrule = \"current\"\n");
  TempFolder files;
  WriteFile(files.PathOf("g.csv"),
            "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\nSMITH,,Smith,Sam,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  // At 72.0 / 113 each 80 is a differential of 8.0. The third score sets the index at 8.0 - 2.0 =
  // 6.0, and that day lies within the year before the last round, so it remains the low index.
  for (int k = 1; k <= 20; ++k)
    scores += "SMITH,2025-09-" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ",80\r\n";
  // Nineteen differentials of 18.0 drive the index up until the hard cap holds it at 6.0 + 5.0 =
  // 11.0.
  for (int k = 1; k <= 19; ++k)
    scores += "SMITH,2026-06-" + std::string(k < 10 ? "0" : "") + std::to_string(k) + ",90\r\n";
  // The 76 is a differential of 4.0, 7.0 below the index of 11.0, which is just enough for a
  // reduction of 1.0. It also pushes the last 80 out of the latest twenty.
  scores += "SMITH,2026-06-25,76\r\n";
  WriteFile(files.PathOf("s.csv"), scores);
  ASSERT_EQ(Tool(t, {"import", "golfers", files.PathOf("g.csv")}).status, 0);
  ASSERT_EQ(Tool(t, {"import", "scores", files.PathOf("s.csv")}).status, 0);

  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "smith");
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  t.Keys({"h"});
  ASSERT_TRUE(t.WaitFor("H A N D I C A P   R E C O R D")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("SMITH  Smith, Sam   HCAP INDEX: 11.0")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("*  1 2026-06-25 Quarry Oak             72   113    76    4.0  -1.0")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Exceptional scores took up to 1.0 off 20 differentials")) << t.ScreenText();
  // The best eight average (4.0 + 7 x 18.0) / 8 = 16.25, less 1.0 is 15.25, shown as 15.3. The
  // soft cap alone would leave about 12.1, still above the limit of 11.0, so both caps apply.
  EXPECT_TRUE(t.WaitFor("Low index 6.0 (the year to 2026-06-25): soft and hard cap, 15.3 held at 11.0"))
      << t.ScreenText();
  t.Keys({"PageDown"});
  ASSERT_TRUE(t.WaitFor("Page 2 of 2")) << t.ScreenText();
  // Leaving from the second page shows that Esc returns to the score record directly, without
  // passing through page 1.
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("HCAP INDEX: 11.0")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());
}

}  // namespace
}  // namespace fairlog::test
