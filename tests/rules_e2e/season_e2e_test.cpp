// In the real terminal, a season under the current rules of handicapping:
// a new golfer with two scores (no index yet: "NH"), then a score after
// another through the score browser, one of them exceptional, past the
// twentieth. After each saved score the index stored and shown is checked
// against a model of the rule written here from the rule's own text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "records/golfer_record.h"
#include "support/e2e_steps.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The white tees: course rating 71.3, slope 130, par 72.
const char* const kHome = "\"Quarry Oak\",\"72.0\",\"71.3\",\"70.0\",\"113\",\"130\",\"113\",\"72\",\"72\",\"72\"\r\n";
constexpr double kRating = 71.3, kSlope = 130.0, kPar = 72.0;

// The rule, in tenths of a stroke: differential = (113 / slope) x (score -
// course rating), rounded to the nearest tenth, a half up; the lowest n of
// the most recent twenty (1 of 3, 4, 5; 2 of 6 to 8; 3 of 9 to 11; 4 of 12
// to 14; 5 of 15, 16; 6 of 17, 18; 7 of 19; 8 of 20) averaged, less 2.0 for
// 3 scores and 1.0 for 4 and 6, rounded to a tenth, at most 54.0; a score
// 7.0 to under 10.0 below the index in force takes 1.0 off the latest twenty
// (itself included), 10.0 or more takes 2.0. Every score here is entered on
// one day, so there is no low index of the days before and no cap.
struct Model {
  struct Round {
    double exact;  // the differential before rounding
    int tenths;
    int reduction = 0;
  };
  std::vector<Round> rounds;  // the newest first
  std::optional<int> index;

  void Post(int score, bool first) {
    const double exact = 113.0 / kSlope * (score - kRating);
    rounds.insert(rounds.begin(), {exact, static_cast<int>(std::floor(exact * 10.0 + 0.5 + 1e-9))});
    if (rounds.size() > 20) rounds.pop_back();
    if (!first && index) {
      const double below = *index / 10.0 - exact;
      const int off = below >= 10.0 - 1e-9 ? 20 : below >= 7.0 - 1e-9 ? 10 : 0;
      for (Round& r : rounds) r.reduction += off;
    }
    index = Index();
  }
  std::optional<int> Index() const {
    const int n = static_cast<int>(rounds.size());
    if (n < 3) return std::nullopt;
    const int used[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 7, 8};
    const int adjust = n == 3 ? -20 : n == 4 || n == 6 ? -10 : 0;
    std::vector<int> d;
    for (const Round& r : rounds) d.push_back(r.tenths - r.reduction);
    std::sort(d.begin(), d.end());
    double sum = 0;
    for (int k = 0; k < used[n]; ++k) sum += d[static_cast<std::size_t>(k)];
    return std::min(540, static_cast<int>(std::floor(sum / used[n] + 0.5 + 1e-9)) + adjust);
  }
  // index x slope / 113 + (course rating - par), to the nearest whole, a half up.
  int CourseHandicap() const {
    return static_cast<int>(std::floor(*index / 10.0 * kSlope / 113.0 + (kRating - kPar) + 0.5 + 1e-9));
  }
  std::string IndexShown() const {
    if (!index) return "  NH";
    char text[8];
    std::snprintf(text, sizeof text, "%4.1f", *index / 10.0);
    return text;
  }
};

GolferRecord Stored(const TmuxSession& t) {
  const std::string bytes = ReadFile(t.PathOf("LeagData.Ran"));
  EXPECT_EQ(bytes.size(), GolferRecord::kSize);
  return GolferRecord::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()));
}

void ExpectShownAndStored(const TmuxSession& t, const Model& m, int round) {
  SCOPED_TRACE("round " + std::to_string(round));
  ASSERT_TRUE(t.WaitFor("   HCAP INDEX: " + m.IndexShown())) << t.ScreenText();
  const std::string course = m.index ? (m.CourseHandicap() < 10 ? " " : "") + std::to_string(m.CourseHandicap()) : "NH";
  EXPECT_TRUE(t.WaitFor("HOME CSE HCAP: " + course)) << t.ScreenText();
  const GolferRecord g = Stored(t);
  EXPECT_FLOAT_EQ(g.handicapIndex, m.index ? static_cast<float>(*m.index / 10.0) : 0.0f);
}

TEST(RulesEndToEnd, ASeasonUnderTheCurrentRule) {
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  WriteFile(t.PathOf("AwCseDat.Seq"), kHome);
  WriteFile(t.PathOf("League.toml"), "# the Friday league\n[handicap]\nrule = \"current\"\n");
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  Model m;
  TypePersonal(t, "smith", "Smith", "John");
  Answer(t, "");
  ASSERT_TRUE(t.WaitFor("Tees used for following scores were: ?")) << t.ScreenText();
  Answer(t, "w");
  ASSERT_TRUE(t.WaitFor("How many Scores to Enter?:")) << t.ScreenText();
  Answer(t, "2");
  ASSERT_TRUE(t.WaitFor("Da 2 :")) << t.ScreenText();
  for (const char* a : {"5016", "95", "", ""}) Answer(t, a);
  ASSERT_TRUE(t.WaitFor("Da 1 :")) << t.ScreenText();
  for (const char* a : {"5086", "98", "", ""}) Answer(t, a);
  m.Post(95, true);
  m.Post(98, true);
  ASSERT_TRUE(t.WaitFor("Is this correct and ready to put in file?  (Y/N)")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("   HCAP INDEX:   NH")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("HOME CSE HCAP: NH")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Handicaps are based on  0  lowest scores.")) << t.ScreenText();
  t.Keys({"y"});
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();

  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  Answer(t, "sm");
  ASSERT_TRUE(t.WaitFor("LAST NAME: SMITH")) << t.ScreenText();
  ExpectShownAndStored(t, m, 2);
  // 78 is the exceptional one: 7.7 below the 15.3 of then (then 1.0 off each).
  const int season[] = {92, 90, 96, 88, 93, 91, 94, 89, 78, 92, 95, 90, 91, 93, 96, 90, 92, 94, 97};
  t.Keys({"a"});
  int round = 2;
  for (const int score : season) {
    AnswerTeesAndPause(t, "w");
    for (const std::string& a : {std::string("6016"), std::to_string(score), std::string(), std::string()})
      Answer(t, a);
    ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown.")) << t.ScreenText();
    t.Keys({"s"});
    ASSERT_TRUE(t.WaitFor("Enter another Score ? (Y/N)")) << t.ScreenText();
    m.Post(score, false);
    ExpectShownAndStored(t, m, ++round);
    t.Keys({round == 21 ? "n" : "y"});
  }
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("Handicaps are based on  8  lowest scores.")) << t.ScreenText();
  // The reduction stayed with the rounds it was given to, the exceptional one
  // and those before it, when the oldest round fell out; the ten after it
  // carry none.
  ASSERT_EQ(m.rounds.size(), 20u);
  EXPECT_EQ(m.rounds[9].reduction, 0);
  EXPECT_EQ(m.rounds[10].reduction, 10);
  EXPECT_EQ(m.rounds.back().reduction, 10);
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());

  // Every saved change left its line: the start of his history with his
  // first two scores, then one for each score, dated by play.
  const std::string log = ReadFile(t.PathOf("Handicap.Log"));
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 20);
  const std::string last = log.substr(log.rfind('\n', log.size() - 2) + 1);
  EXPECT_NE(last.find("\tSMITH\t1\tscore\t21\t21@"), std::string::npos) << last;
  EXPECT_NE(last.find("@6016/97/71.3/130\t"), std::string::npos) << last;
  EXPECT_EQ(last.substr(last.size() - 12), "2:23.2/1.0\t\n") << last;  // 98 on 71.3 / 130: 23.208
  t.StartShell();
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  t.Type("clear; fairlog check; echo status=$?");
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor("status=0")) << t.ScreenText();
}

TEST(RulesEndToEnd, ABadSettingStopsTheProgramNamingFileLineAndKey) {
  TmuxSession t;
  WriteFile(t.PathOf("League.toml"), "[handicap]\nrule = \"current\"\nallowence = 95\n");
  t.StartShell();
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  t.Type("clear; Scorbox1; echo status=$?");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("status=1")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("League.toml line 3, handicap.allowence: unknown key")) << t.ScreenText();
  EXPECT_FALSE(FileExists(t.PathOf("LeagData.Ran")));
}

}  // namespace
}  // namespace fairlog::test
