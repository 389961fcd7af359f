// The demonstration league that the built fairlog makes, opened in tmux at
// 80x25 by every program of the suite: each shows its golfers or its round,
// and the golfers and the round are the ones the demonstration holds.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/e2e_steps.h"
#include "support/fairlog_run.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

TEST(DemoLeague, OpensInEveryProgramOfTheSuite) {
  TempFolder top;
  const std::string folder = top.PathOf("demo");
  const FairlogRun made = RunFairlogCommand({"demo", folder});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_EQ(RunFairlogCommand({"--league", folder, "check"}).status, 0);
  // The open round's day, from what fairlog said, as the round's screens
  // write it.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(made.out, m, std::regex(" and (\\d{4})-(\\d{2})-(\\d{2}) drawn and scored")))
      << made.out;
  const std::string day = m[2].str() + "-" + m[3].str() + "-" + m[1].str();

  struct Case {
    const char* program;
    std::string opens;
    std::vector<std::string> keys;  // then typed, each answer ended by Enter
    std::string shows;
  } const cases[] = {
      {"Scorbox1", "There are currently 24 records in the file", {"3", "SMITHE"}, "LAST NAME: SMITHERS"},
      {"Scorprn1", "There are currently 24 records in the file.", {"2", "JENN"}, "JENNINGS"},
      {"Scorsrt1", "There are currently 24 records in the file", {}, ""},
      {"Scordoc1", "F A I R L O G  H E L P", {}, ""},
      {"Scorrnd1", "Round of " + day + " at Heron Creek: 18 players, drawn", {"6"}, "RESULTS AT HERON CREEK, " + day},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TmuxSession t(folder);
    t.Start(c.program);
    ASSERT_TRUE(t.WaitFor(c.opens)) << t.ScreenText();
    if (c.keys.empty()) continue;
    t.Keys({c.keys[0]});
    for (std::size_t i = 1; i < c.keys.size(); ++i) {
      ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
      Answer(t, c.keys[i]);
    }
    ASSERT_TRUE(t.WaitFor(c.shows)) << t.ScreenText();
  }
}

}  // namespace
}  // namespace fairlog::test
