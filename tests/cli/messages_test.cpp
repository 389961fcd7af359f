// What fairlog says: UTF-8, one line a problem, values shown safely and cut
// short; usage errors in one form; help as a command.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "cli/messages.h"
#include "cli_fixture.h"
#include "support/league_files.h"
#include "text/cp437.h"

namespace fairlog::test {
namespace {

// Checks the text the tool shows, from single values up to whole commands. The value and stream
// helpers of cli are called directly with byte strings; the other tests run a command through
// ToolLeague and compare its status, standard output and standard error. Each of those tests
// builds a league of its own, so the process's standard input, swapped in one of them, is the only
// thing they could disturb for one another. Letters outside ASCII are written as byte escapes; a
// hex escape takes in every hex digit after it, so mind which letter follows one.
TEST(ShownValue, ControlCharactersAndBadBytesAsHexLongValuesCut) {
  const std::string sixty(60, 'x');
  // 61 letters of two bytes each are 122 bytes. The expected text keeps 120 bytes, which is 60
  // letters, so the limit counts characters and a cut cannot fall inside one.
  std::string accents;
  for (int i = 0; i < 61; ++i) accents += "\xC3\xA9";
  // C2 85 is well-formed UTF-8 for the control character U+0085, so it is escaped by its code,
  // \x85, while a stray FF is escaped as the byte it is. Of an escape sequence only the ESC byte
  // changes; the printable rest stays.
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
  // A stored value is in code page 437, where byte 94 is ö, and is padded with spaces; the padding
  // is dropped and the letter comes out as C3 B6.
  EXPECT_EQ(cli::ShownStored("BJ\x94RN     "), "BJ\xC3\xB6RN");
}

TEST(ImportMessages, EveryProblemIsOneShortLineInUtf8) {
  ToolLeague league;
  // The key is stored with byte 94, while the import file below gives it in lower case and UTF-8.
  // The row counts as a duplicate only if both are brought to one form before they are compared.
  league.Golfers({MakeGolfer("BJ\x94RN", "Str\x94m")});
  // One MiB in a single field: it must reach the message as 60 characters and an ellipsis, or the
  // size check at the end fails.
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
  // The escaped form starts with a backslash, so this finds only a raw ESC byte that slipped
  // through.
  EXPECT_EQ(run.err.find('\x1B'), std::string::npos);
  std::size_t lines = 0;
  for (char c : run.err) lines += c == '\n';
  // Three lines for the three bad rows and one more. A line break let through from a value would
  // raise the count.
  EXPECT_EQ(lines, 4u) << run.err;
  EXPECT_LT(run.err.size(), 1000u);
}

TEST(ImportMessages, ADashIsStandardInput) {
  ToolLeague league;
  league.Write("in.csv", "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\nAMY,,Amy,,,,,W\r\n");
  // Descriptor 0 belongs to the whole test process. This copy is what puts it back after the run;
  // without it later code would go on reading from in.csv.
  const int saved = ::dup(STDIN_FILENO);
  const int file = ::open(league.Path("in.csv").c_str(), O_RDONLY);
  // Leaves the test while standard input is still untouched, since a failed open has nothing to
  // put in its place.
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
    // Only the first line of the message; the loop adds the second, which is the same for every
    // case.
    std::string err;
  } cases[] = {
      {{"check", "--frob"}, "fairlog: The following argument was not expected: --frob"},
      {{}, "fairlog: A subcommand is required"},
      {{"frobnicate"},
       "fairlog: \"frobnicate\" is not a command (export, import, check, backup, restore, round, history, course, "
       "config, demo, help)"},
      {{"export", "golfers", "--format", "html"},
       "fairlog: --format html is for handicaps, scoring-record, round and standings only"},
      {{"help", "nope"},
       "fairlog: \"nope\" is not a command (export, import, check, backup, restore, round, history, course, config, "
       "demo, help)"},
      {{"export", "golfers", "--format"}, "fairlog: --format: 1 required TEXT:{csv,json,xlsx,html} missing"},
      {{"export", "golfers", "--output", ""},
       "fairlog: --output needs a file name (- or no --output: standard output)"},
      {{"export", "nonsense"},
       "fairlog: what: nonsense not in {golfers,scores,handicaps,scoring-record,history,round,standings}"},
      {{"export", "golfers", "--format", "spreadsheet"}, "fairlog: --format: spreadsheet not in {csv,json,xlsx,html}"},
      {{"import", "nonsense", "x.csv"}, "fairlog: what: nonsense not in {golfers,scores,history}"},
      {{"round", "again", "2026-12-24"}, "fairlog: action: again not in {repost}"},
      // A value longer than a value is shown is cut; the message's own words never.
      {{"export", std::string(70, 'x')},
       "fairlog: what: " + std::string(60, 'x') +
           "\xE2\x80\xA6 not in {golfers,scores,handicaps,scoring-record,history,round,standings}"},
      {{"export", "bad\xFF\x1B[2J"},
       "fairlog: what: bad\\xFF\\x1B[2J not in {golfers,scores,handicaps,scoring-record,history,round,standings}"},
  };
  for (const auto& c : cases) {
    const ToolRun run = league.Run(c.args);
    EXPECT_EQ(run.status, 2);
    // The whole of standard error is compared, so an extra line or a missing line end fails too.
    EXPECT_EQ(run.err, c.err + "\nRun 'fairlog --help' for more.\n");
  }
}

TEST(UsageMessages, AnEmptyOutputWritesNothingAnywhere) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 5.0f)});
  const ToolRun run = league.Run({"export", "golfers", "--output", ""});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // - is standard output, as no --output is.
  EXPECT_EQ(league.Run({"export", "golfers", "--output", "-"}).out, league.Run({"export", "golfers"}).out);
}

TEST(ShownLines, EveryLineGoesOnAsUtf8WithoutControlCharactersTheLineEndsKept) {
  const struct {
    // Each element is a separate write to the same stream, so a case can split a character between
    // two of them.
    std::vector<std::string> writes;
    std::string out;
  } cases[] = {
      {{"plain\n"}, "plain\n"},
      {{"Bj\xC3\xB6rn \xE2\x80\xA6\n"}, "Bj\xC3\xB6rn \xE2\x80\xA6\n"},
      {{"last read: '\"A\x91'\n"}, "last read: '\"A\\x91'\n"},
      {{"a\x1B[2Jb\tc\rd\n"}, "a\\x1B[2Jb\\x09c\\x0Dd\n"},
      {{"one\ntwo\n\nthree"}, "one\ntwo\n\nthree"},
      // A character split between two writes is whole again.
      {{"M\xC3", "\xBCller\n"}, "M\xC3\xBCller\n"},
      {{"cut \xC3"}, "cut \\xC3"},
      {{"no line end"}, "no line end"},
      {{"", "x", "", "\n"}, "x\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream to;
    {
      // The inner block destroys the stream before the result is read. Text without a line end, or
      // a lone C3 that might still have been completed, can be settled only once no more writes
      // can come.
      cli::ShownLines lines(to);
      for (const auto& w : c.writes) lines << w;
    }
    // front() needs at least one write in each case, even if it is an empty string.
    EXPECT_EQ(to.str(), c.out) << c.writes.front();
  }
}

TEST(ToolMessages, EveryMessageIsUtf8TextWhateverTheFilesHold) {
  ToolLeague league;
  // With '*' where other golfers have their tee, the record counts as marked for deletion, which
  // check reports below.
  league.Golfers({MakeGolfer("BJ\x94RN", "Str\x94m", "", '*')});
  std::filesystem::create_directory(league.Path("Rounds"));
  // A round file with a byte that is no UTF-8 in it, and a settings file too.
  league.Write("Rounds/2026-12-19.json", "{\"date\":1196,\"players\":[{\"key\":\"A\x91\x1B[2J\"}]}");
  league.Write("League.toml", "[handicap]\nrule = \"league\x91\"\n");
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  const ToolRun config = league.Run({"config"});
  const ToolRun exported = league.Run({"export", "golfers"});
  for (const ToolRun* run : {&check, &config, &exported}) {
    for (const std::string* text : {&run->out, &run->err}) {
      std::size_t i = 0;
      // The body is empty because NextUtf8 itself moves i on. It stops at the first bytes it does
      // not accept, so i reaches the size only if the whole text is UTF-8.
      while (i < text->size() && NextUtf8(*text, i)) {
      }
      EXPECT_EQ(i, text->size()) << *text;
      EXPECT_EQ(text->find('\x1B'), std::string::npos) << *text;
    }
  }
  // The round file is named with where it stops being JSON, in words; none
  // of its bytes is echoed.
  EXPECT_NE(check.out.find("Rounds/2026-12-19.json cannot be read (not a round file: it is not JSON at line 1, column"),
            std::string::npos)
      << check.out;
  // The stored key in its letters, not as escapes.
  EXPECT_NE(check.out.find("record 1 (BJ\xC3\xB6RN) is marked for deletion"), std::string::npos) << check.out;
  EXPECT_NE(exported.err.find("League.toml line 2: "), std::string::npos) << exported.err;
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
  // CSV is what an export gives without --format, so equal output shows that the later csv won
  // over json.
  EXPECT_EQ(league.Run({"export", "golfers", "--format", "json", "--format", "csv"}).out,
            league.Run({"export", "golfers"}).out);
}

}  // namespace
}  // namespace fairlog::test
