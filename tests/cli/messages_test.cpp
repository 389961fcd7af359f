// What fairlog says: UTF-8, one line a problem, values shown safely and cut
// short; usage errors in one form; help as a command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include "cli/messages.h"
#include "cli_fixture.h"
#include "support/league_files.h"

namespace fairlog::test {
namespace {

TEST(ShownValue, ControlCharactersAndBadBytesAsHexLongValuesCut) {
  const std::string sixty(60, 'x');
  std::string accents;
  for (int i = 0; i < 61; ++i) accents += "\xC3\xA9";
  const struct {
    std::string in, shown;
  } cases[] = {
      {"Smith", "Smith"},
      {"M\xC3\xB6nchen", "M\xC3\xB6nchen"},
      {"a\x1B[31mb", "a\\x1B[31mb"},
      {"one\r\ntwo", "one\\x0D\\x0Atwo"},
      {"tab\there", "tab\\x09here"},
      {"\x7F", "\\x7F"},
      {"\xC2\x85", "\\x85"},
      {"bad\xFF", "bad\\xFF"},
      {sixty, sixty},
      {sixty + "y", sixty + "\xE2\x80\xA6"},
      {accents, accents.substr(0, 120) + "\xE2\x80\xA6"},
  };
  for (const auto& c : cases) EXPECT_EQ(cli::Shown(c.in), c.shown) << c.in;
  EXPECT_EQ(cli::ShownStored("BJ\x94RN     "), "BJ\xC3\xB6RN");
}

TEST(ImportMessages, EveryProblemIsOneShortLineInUtf8) {
  ToolLeague league;
  league.Golfers({MakeGolfer("BJ\x94RN", "Str\x94m")});
  const std::string huge(1 << 20, 'h');
  league.Write("in.csv",
               "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n"
               "bj\xC3\xB6rn,,A,,,,,W\r\n"
               "NEW,,B,,,,,\"\x1B[2J\"\r\n"
               "HUGE,,C,,,,," +
                   huge + "\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
  EXPECT_EQ(run.status, 1);
  const std::string in = league.Path("in.csv");
  EXPECT_NE(run.err.find(in + " line 2, key: BJ\xC3\xB6RN is already in the league\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(in + " line 3, tee: \"\\x1B[2J\" is not B, W, R or empty\n"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(in + " line 4, tee: \"" + std::string(60, 'h') + "\xE2\x80\xA6\" is not"), std::string::npos);
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  std::size_t lines = 0;
  for (char c : run.err) lines += c == '\n';
  EXPECT_EQ(lines, 4u) << run.err;
  EXPECT_LT(run.err.size(), 1000u);
}

TEST(ImportMessages, ADashIsStandardInput) {
  ToolLeague league;
  league.Write("in.csv", "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\nAMY,,Amy,,,,,W\r\n");
  const int saved = ::dup(STDIN_FILENO);
  const int file = ::open(league.Path("in.csv").c_str(), O_RDONLY);
  ASSERT_GE(file, 0);
  ::dup2(file, STDIN_FILENO);
  ::close(file);
  const ToolRun run = league.Run({"import", "golfers", "-", "--dry-run"});
  ::dup2(saved, STDIN_FILENO);
  ::close(saved);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 golfer added (0 with five scores from a handicap) (a dry run: nothing was written)\n");
}

TEST(UsageMessages, OneLineWithTheToolsNameAndWhereToLearnMore) {
  ToolLeague league;
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"check", "--frob"}, "fairlog: The following argument was not expected: --frob"},
      {{}, "fairlog: A subcommand is required"},
      {{"frobnicate"},
       "fairlog: \"frobnicate\" is not a command (export, import, check, backup, restore, round, course, config, "
       "help)"},
      {{"export", "golfers", "--format", "html"}, "fairlog: --format html is for handicaps, round and standings only"},
      {{"help", "nope"},
       "fairlog: \"nope\" is not a command (export, import, check, backup, restore, round, course, config, help)"},
      {{"export", "golfers", "--format"}, "fairlog: --format: 1 required TEXT:{csv,json,xlsx,html} missing"},
  };
  for (const auto& c : cases) {
    const ToolRun run = league.Run(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.err + "\nRun 'fairlog --help' for more.\n");
  }
}

TEST(UsageMessages, HelpIsACommandAndAnOptionGivenTwiceTakesTheLast) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 5.0f)});
  const ToolRun help = league.Run({"help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, league.Run({"--help"}).out);
  const ToolRun exportHelp = league.Run({"help", "export"});
  EXPECT_EQ(exportHelp.status, 0);
  EXPECT_EQ(exportHelp.out, league.Run({"export", "--help"}).out);
  EXPECT_EQ(league.Run({"export", "golfers", "--format", "json", "--format", "csv"}).out,
            league.Run({"export", "golfers"}).out);
}

}  // namespace
}  // namespace fairlog::test
