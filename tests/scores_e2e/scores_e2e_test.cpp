// In the real terminal: values that cannot be a round are refused with the
// rule and leave the golfer's record as it was; the dates of the rule, an
// empty tees answer and an existing handicap; fairlog import and check on
// values outside the rule.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "handicap/handicap.h"
#include "records/golfer_record.h"
#include "records/score_slots.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Blue 72.0/113 par 72, white 72.5/116 par 71, red 71.2/113 par 70.
const char* const kHome = "\"Quarry Oak\",\"72.0\",\"72.5\",\"71.2\",\"113\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";
const char* const kAway = "\"Pine Hills\",\"70.5\",\"69.5\",\"68.2\",\"120\",\"130\",\"110\",\"72\",\"71\",\"70\"\r\n";

GolferRecord FromFile(const std::string& bytes, int n) {
  return GolferRecord::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()) + GolferRecord::kSize * (n - 1));
}

// A golfer on the white tees with five rounds of 80 and the index they give.
GolferRecord WhiteGolfer(const std::string& key, const std::string& last) {
  GolferRecord g = MakeGolfer(key, last, "Kit", 'W', 0.0f,
                              {{1012, 80, 72.5f, 116.0f},
                               {1022, 80, 72.5f, 116.0f},
                               {1032, 80, 72.5f, 116.0f},
                               {1042, 80, 72.5f, 116.0f},
                               {1052, 80, 72.5f, 116.0f}});
  ScoreSlots slots;
  slots.LoadFrom(g);
  ComputeHandicap(g, slots);
  return g;
}

// Waits until row `row` of the screen (from 1) contains text.
bool WaitForRow(const TmuxSession& t, int row, const std::string& text) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  do {
    if (t.Screen().at(static_cast<std::size_t>(row - 1)).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < end);
  return false;
}

// Types an answer at the prompt on `row`, sees it echoed, presses Enter and
// waits for the refusal: the answer gone from the prompt, "Redo from start"
// and the rule on row 24.
void Refused(TmuxSession& t, int row, const std::string& prompt, const std::string& answer, const std::string& rule) {
  if (!answer.empty()) {
    t.Type(answer);
    ASSERT_TRUE(WaitForRow(t, row, prompt + answer)) << t.ScreenText();
  }
  t.Keys({"Enter"});
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const auto screen = t.Screen();
    const bool cleared =
        answer.empty() || screen[static_cast<std::size_t>(row - 1)].find(prompt + answer) == std::string::npos;
    if (cleared && screen[23].rfind("Redo from start " + rule, 0) == 0) return;
    ASSERT_LT(std::chrono::steady_clock::now(), end) << answer << "\n" << t.ScreenText();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

// The number after "HOME CSE HCAP:" or "AWAY CSE HCAP:" on the screen.
std::string CourseHandicapShown(const TmuxSession& t, const std::string& label) {
  const std::string screen = t.ScreenText();
  const auto at = screen.find(label);
  return at == std::string::npos ? "" : screen.substr(at + label.size(), 4);
}

// At the add screen's tees question: one score with the tees answer given,
// saved, then "Enter another Score ? (Y/N)" answered with `another`.
void AddSavedScore(TmuxSession& t, const std::string& tees, const std::string& date, const std::string& score,
                   const std::string& another) {
  AnswerTeesAndPause(t, tees);
  for (const std::string& answer : {date, score, std::string(), std::string()}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown.")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("Enter another Score ? (Y/N)")) << t.ScreenText();
  t.Keys({another});
}

TEST(ScoresEndToEnd, ValuesOutsideTheRuleAreRefusedAndTheRecordStaysAsItWas) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), {WhiteGolfer("SMITH", "Smith")});
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  WriteFile(t.PathOf("AwCseDat.Seq"), kAway);
  const std::string before = ReadFile(t.PathOf("LeagData.Ran"));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  Answer(t, "sm");
  ASSERT_TRUE(t.WaitFor("LAST NAME: SMITH")) << t.ScreenText();

  StartAddScore(t, "w");
  const std::string date = "A date is MMDDY, e.g. 12016 for 1 December 2026";
  const std::string score = "A score is a whole number from 18 to 200";
  Refused(t, 21, "Date:", "13456", date);
  Refused(t, 21, "Date:", "02306", date);  // 30 February
  Answer(t, "12106");
  ASSERT_TRUE(t.WaitFor("New Score:")) << t.ScreenText();
  EXPECT_EQ(t.Screen()[23].find("Redo from start"), std::string::npos) << t.ScreenText();
  Refused(t, 21, "New Score:", "", score);  // one Enter too many
  Refused(t, 21, "New Score:", "0", score);
  Refused(t, 21, "New Score:", "201", score);
  Answer(t, "85");
  ASSERT_TRUE(t.WaitFor("New Course Rating:")) << t.ScreenText();
  Answer(t, "");
  ASSERT_TRUE(t.WaitFor("New Slope Value:")) << t.ScreenText();
  Refused(t, 22, "New Slope Value:", "20", "A slope is from 55 to 155, such as 113, or 0 for none");
  Answer(t, "");
  ASSERT_TRUE(t.WaitFor("Press <Esc> to quit without saving changes.")) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before);

  // Five digits, four with the month's zero left out, and 29 February; each
  // with an empty tees answer, which keeps his white tees.
  const std::string home = CourseHandicapShown(t, "HOME CSE HCAP:");
  const std::string away = CourseHandicapShown(t, "AWAY CSE HCAP:");
  ASSERT_NE(home, "");
  t.Keys({"a"});
  AddSavedScore(t, "", "12106", "90", "y");
  AddSavedScore(t, "", "1012", "91", "y");
  AddSavedScore(t, "", "02296", "92", "n");
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("TEE TYPE: WHITE")) << t.ScreenText();
  EXPECT_EQ(CourseHandicapShown(t, "HOME CSE HCAP:"), home) << t.ScreenText();
  EXPECT_EQ(CourseHandicapShown(t, "AWAY CSE HCAP:"), away) << t.ScreenText();
  const GolferRecord g = FromFile(ReadFile(t.PathOf("LeagData.Ran")), 1);
  EXPECT_EQ(g.teeType, 'W');
  EXPECT_EQ(g.totalScores, " 8 ");
  EXPECT_EQ(g.Entry(1), (ScoreEntry{2296, 92, 72.5f, 116.0f}));
  EXPECT_EQ(g.Entry(2), (ScoreEntry{1012, 91, 72.5f, 116.0f}));
  EXPECT_EQ(g.Entry(3), (ScoreEntry{12106, 90, 72.5f, 116.0f}));
  t.Keys({"Enter"});  // back to the search, and to the main menu
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

// White tees rated 72.8 with slope 108 and par 71: the five scores were once
// 84, from the par, and the index 11.2. The blue tees give the example of
// handicap 10 on rating 72.0 and slope 113.
TEST(ScoresEndToEnd, AnExistingHandicapComesBackAsTheIndex) {
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"72.0\",\"72.8\",\"70.2\",\"113\",\"108\",\"110\",\"72\",\"71\",\"70\"\r\n");
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  TypePersonal(t, "smith", "Smith", "John");
  GiveExistingHandicap(t, "w", "12.4");
  EXPECT_TRUE(t.WaitFor("USGA HCAP NDX: 12.3")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  TypePersonal(t, "jones", "Jones", "Ann");
  GiveExistingHandicap(t, "b", "10");
  EXPECT_TRUE(t.WaitFor("USGA HCAP NDX:  9.6")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  const std::string bytes = ReadFile(t.PathOf("LeagData.Ran"));
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(FromFile(bytes, 1).Entry(k), (ScoreEntry{0, 85, 72.8f, 108.0f})) << k;
    EXPECT_EQ(FromFile(bytes, 2).Entry(k), (ScoreEntry{0, 82, 72.0f, 113.0f})) << k;
  }
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

// Runs a command at the shell in the pane and waits for its exit status.
void AtShell(TmuxSession& t, const std::string& command, const std::string& status) {
  t.Type("clear; " + command + "; echo status=$?");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("status=" + status)) << t.ScreenText();
}

TEST(ScoresEndToEnd, ImportAndCheckNameValuesOutsideTheRule) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), {WhiteGolfer("SMITH", "Smith")});
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  WriteFile(t.PathOf("AwCseDat.Seq"), kAway);
  WriteFile(t.PathOf("in.csv"), "key,date,score\r\nSMITH,1012,0\r\nSMITH,13456,85\r\n");
  const std::string before = ReadFile(t.PathOf("LeagData.Ran"));
  t.StartShell();
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  AtShell(t, "fairlog import scores in.csv", "1");
  const std::string all = t.AllText();
  EXPECT_NE(all.find("in.csv line 2, score: \"0\" is refused: A score is a whole number from 18 to 200"),
            std::string::npos)
      << all;
  EXPECT_NE(all.find("in.csv line 3, date: \"13456\" is refused: A date is MMDDY, e.g. 12016 for 1 December 2026"),
            std::string::npos)
      << all;
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before);
  AtShell(t, "fairlog check", "0");

  GolferRecord damaged = WhiteGolfer("SMITH", "Smith");
  damaged.Entry(2).score = 0;
  ScoreSlots slots;
  slots.LoadFrom(damaged);
  ComputeHandicap(damaged, slots);
  WriteLeague(t.PathOf("LeagData.Ran"), {damaged});
  const std::string stored = ReadFile(t.PathOf("LeagData.Ran"));
  AtShell(t, "fairlog check", "1");
  EXPECT_NE(
      t.AllText().find(
          "record 1 (SMITH): the score 0 of slot 2 is outside the rule: A score is a whole number from 18 to 200"),
      std::string::npos)
      << t.AllText();
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), stored);
  t.Type("exit");
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitForExit());
}

}  // namespace
}  // namespace fairlog::test
