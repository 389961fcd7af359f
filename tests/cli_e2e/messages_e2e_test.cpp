// What the built fairlog says, as a shell and a terminal get it: UTF-8 that
// iconv takes whole, whatever bytes a damaged file held; a usage line whose
// words are whole; an empty --output a usage error that writes nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/fairlog_run.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Whether iconv reads the text as UTF-8 to its end.
bool IconvTakesAsUtf8(const std::string& text) {
  TempFolder io;
  WriteFile(io.PathOf("text"), text);
  const std::string command = "iconv -f UTF-8 -t UTF-8 " + io.PathOf("text") + " >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

TEST(FairlogSays, CheckOfADamagedRoundFileIsUtf8WithTheBadBytesAsEscapes) {
  TempFolder league;
  WriteLeague(league.PathOf("LeagData.Ran"), {MakeGolfer("\x8F"
                                                         "STR\x99M",
                                                         "\x8Fstr\x94m", "", 'W')});
  std::filesystem::create_directory(league.PathOf("Rounds"));
  WriteFile(league.PathOf("Rounds/2026-12-19.json"), "{\"date\":1196,\"players\":[{\"key\":\"A\x91\x94\"}]}");
  ASSERT_FALSE(IconvTakesAsUtf8(ReadFile(league.PathOf("Rounds/2026-12-19.json"))));
  const FairlogRun run = RunFairlogCommand({"--league", league.Path(), "check"});
  EXPECT_EQ(run.status, 1);
  EXPECT_TRUE(IconvTakesAsUtf8(run.out)) << run.out;
  // Named with where it stops being JSON, in words; none of its bytes echoed.
  EXPECT_NE(run.out.find("Rounds/2026-12-19.json cannot be read (not a round file: it is not JSON at line 1, column"),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(IconvTakesAsUtf8(run.err)) << run.err;
}

TEST(FairlogSays, AnEmptyOutputIsAUsageErrorAndTheUsageLineCutsNoWord) {
  TempFolder league;
  WriteLeague(league.PathOf("LeagData.Ran"), {MakeGolfer("AMY", "Amy", "", 'W')});
  const FairlogRun empty = RunFairlogCommand({"--league", league.Path(), "export", "golfers", "--output", ""});
  EXPECT_EQ(empty.status, 2);
  EXPECT_EQ(empty.out, "");
  EXPECT_EQ(empty.err,
            "fairlog: --output needs a file name (- or no --output: standard output)\n"
            "Run 'fairlog --help' for more.\n");
  const FairlogRun wrong = RunFairlogCommand({"--league", league.Path(), "export", "standing"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_EQ(wrong.err,
            "fairlog: what: standing not in {golfers,scores,handicaps,scoring-record,history,round,standings}\n"
            "Run 'fairlog --help' for more.\n");
}

}  // namespace
}  // namespace fairlog::test
