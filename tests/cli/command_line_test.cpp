// The command line: what each form does with its exit status.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>

#include "cli_fixture.h"

namespace fairlog::test {
namespace {

// One command line with the exit status and the words it must produce.
struct StatusCase {
  std::vector<std::string> args;
  int status;
  std::string shown;  // a part of what it says, on either stream
};

// Status 2 stands for a command line that is wrong in itself, such as an unknown word or a missing
// date; 1 for a well-formed command that fails on what it finds, such as a round or backup that is
// not there.
TEST(CommandLine, ExitStatusOfEachForm) {
  ToolLeague league;
  // Index 5.0 on the white tees gives the last row its figures: 5.0 x 113 / 113 = 5 at home and
  // 5.0 x 130 / 113 = 5.75, so 6, away.
  league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 5.0f)});
  const std::vector<StatusCase> cases = {
      {{"--help"}, 0, "Subcommands:"},
      {{"--version"}, 0, "fairlog (Fairlog) 1.0.0"},
      {{"-h"}, 0, "-V,--version"},
      {{"-V"}, 0, "fairlog (Fairlog) 1.0.0"},
      {{"export", "--help"}, 0, "golfers, scores, handicaps, scoring-record, history, round or standings"},
      {{"import", "--help"}, 0, "--dry-run"},
      {{"restore", "--help"}, 0, "a backup's name"},
      {{}, 2, "A subcommand is required"},
      {{"frobnicate"}, 2, "frobnicate"},
      {{"export"}, 2, "what is required"},
      {{"export", "tees"}, 2, "tees not in {golfers,scores,handicaps,scoring-record,history,round,standings}"},
      {{"export", "golfers", "--format", "xml"},
       2,
       "fairlog: --format: xml not in {csv,json,xlsx,html}\nRun 'fairlog --help' for more.\n"},
      {{"export", "golfers", "--format", "html"},
       2,
       "--format html is for handicaps, scoring-record, round and standings only"},
      {{"export", "scores", "--format", "html"},
       2,
       "--format html is for handicaps, scoring-record, round and standings only"},
      {{"export", "round"}, 2, "export round needs the round's date"},
      {{"export", "golfers", "2026-12-24"}, 2, "only export round takes a date"},
      {{"export", "round", "2026-12-24"}, 1, "there is no round 2026-12-24"},
      {{"round", "repost"}, 2, "date is required"},
      {{"round", "post", "2026-12-24"}, 2, "post not in {repost}"},
      {{"import", "golfers"}, 2, "file is required"},
      {{"import", "handicaps", "x.csv"}, 2, "handicaps not in {golfers,scores,history}"},
      {{"restore", "../other/Backups/2026-12-24_104207"}, 2, "not a path"},
      {{"restore", "2026-12-24_104207/.."}, 2, "not a path"},
      {{"restore", "2026-01-01_000000"}, 1, "There is no backup 2026-01-01_000000"},
      {{"import", "golfers", "/no/such/file.csv"}, 1, "/no/such/file.csv: No such file or directory"},
      {{"export", "golfers"}, 0, "ABLE,,Able,Al,,,,W,0,5.0,5,6"},
  };
  // The cases share one league and run in order; the last one still expects ABLE as he was
  // written.
  for (const StatusCase& c : cases) {
    const ToolRun run = league.Run(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(run.status, c.status) << line << "\n" << run.out << run.err;
    EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos) << line << "\n" << run.out << run.err;
  }
}

TEST(CommandLine, TheLeagueIsGivenBeforeOrAfterTheCommandOrByTheEnvironmentOrIsTheCurrentFolder) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 5.0f)});
  FakeClock clock;
  const std::string expected = RunTool({"--league", league.folder.Path(), "export", "golfers"}, clock).out;
  // Without this, two runs that both print nothing would count as equal below.
  ASSERT_NE(expected.find("ABLE"), std::string::npos);
  EXPECT_EQ(RunTool({"export", "golfers", "--league", league.folder.Path()}, clock).out, expected);

  ::setenv("FAIRLOG_LEAGUE", league.folder.Path().c_str(), 1);
  // The variable is removed right after this run. Left set, it would name the league for the run
  // in the current folder too, and that run would prove nothing.
  EXPECT_EQ(RunTool({"export", "golfers"}, clock).out, expected);
  ::unsetenv("FAIRLOG_LEAGUE");

  char here[4096];
  // The current folder belongs to the whole process, so it is noted here and set back before the
  // output is compared; later tests then start where they expect.
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);
  ASSERT_EQ(::chdir(league.folder.Path().c_str()), 0);
  const ToolRun inFolder = RunTool({"export", "golfers"}, clock);
  ASSERT_EQ(::chdir(here), 0);
  EXPECT_EQ(inFolder.out, expected);
}

// The error goes to the error stream and the output stays empty, so a caller who stores the output
// gets no heading of an export without golfers.
TEST(CommandLine, AFolderThatIsNotThereIsSaidAsSuchNotReadAsAnEmptyLeague) {
  FakeClock clock;
  const ToolRun run = RunTool({"--league", "/no/such/league", "export", "golfers"}, clock);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("/no/such/league: No such file or directory"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace fairlog::test
