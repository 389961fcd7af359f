// The spreadsheet route as an office takes it, with the built fairlog and a
// real LibreOffice Calc (soffice --headless): the scores' xlsx saved as CSV
// imports back byte for byte, and so does the xlsx itself; a CSV export that
// Calc opened and saved, 007 now 7, is refused naming the row. Where
// LibreOffice is not installed (it is too large to install for every run),
// the unit tests read the same files from tests/cli/saved_by_libreoffice/;
// here it is checked that those are what Calc writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/fairlog_run.h"
#include "support/spreadsheet_league.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The courses of the unit tests' leagues, whose files LibreOffice saved.
const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n";
const char* const kAway = "\"Pine Hills\",\"70.5\",\"69.5\",\"68.2\",\"120\",\"130\",\"110\",\"72\",\"71\",\"70\"\r\n";

class LibreOffice : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v soffice >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "LibreOffice (soffice) is not installed; tests/cli reads the files it saved";
  }

  // soffice --convert-to, with a profile of its own so that no user's is touched.
  std::string Convert(const std::string& file, const std::string& to) {
    const std::string out = work.PathOf("converted");
    const std::string command = "soffice -env:UserInstallation=file://" + work.PathOf("profile") +
                                " --headless --convert-to " + to + " --outdir " + ShellQuoted(out) + " " +
                                ShellQuoted(file) + " >" + work.PathOf("soffice.log") + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(work.PathOf("soffice.log"));
    std::string name = file.substr(file.rfind('/') + 1);
    return out + "/" + name.substr(0, name.rfind('.')) + "." + to;
  }

  static void CourseFiles(const TempFolder& league) {
    WriteFile(league.PathOf("HoCseDat.Seq"), kHome);
    WriteFile(league.PathOf("AwCseDat.Seq"), kAway);
  }

  FairlogRun Fairlog(const TempFolder& league, std::vector<std::string> args) {
    args.insert(args.begin(), {"--league", league.Path()});
    return RunFairlogCommand(args);
  }

  // The league of the tests, imported from its CSV files.
  void Build(const TempFolder& league) {
    CourseFiles(league);
    WriteFile(work.PathOf("g.csv"), kGolfersCsv);
    WriteFile(work.PathOf("s.csv"), kScoresCsv);
    ASSERT_EQ(Fairlog(league, {"import", "golfers", work.PathOf("g.csv")}).status, 0);
    ASSERT_EQ(Fairlog(league, {"import", "scores", work.PathOf("s.csv")}).status, 0);
  }

  TempFolder work;
};

// Every line without its third field (the day, whose year follows the
// day of the export) and with LF line ends.
std::string WithoutTheDay(const std::string& csv) {
  std::string out;
  std::size_t start = 0;
  while (start < csv.size()) {
    std::size_t end = csv.find('\n', start);
    if (end == std::string::npos) end = csv.size();
    std::string line = csv.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto second = line.find(',', line.find(',') + 1);
    const auto third = line.find(',', second + 1);
    out += line.substr(0, second) + line.substr(third) + "\n";
    start = end + 1;
  }
  return out;
}

TEST_F(LibreOffice, TheScoresXlsxSavedAsCsvImportsBackAndSoDoesTheXlsx) {
  TempFolder original;
  Build(original);
  const std::string scoresXlsx = work.PathOf("scores.xlsx");
  ASSERT_EQ(Fairlog(original, {"export", "scores", "--format", "xlsx", "--output", scoresXlsx}).status, 0);
  ASSERT_EQ(Fairlog(original, {"export", "golfers", "--output", work.PathOf("golfers.csv")}).status, 0);
  ASSERT_EQ(
      Fairlog(original, {"export", "golfers", "--format", "xlsx", "--output", work.PathOf("golfers.xlsx")}).status, 0);
  const std::string savedCsv = Convert(scoresXlsx, "csv");
  const std::string saved = ReadFile(savedCsv);
  EXPECT_EQ(WithoutTheDay(saved),
            WithoutTheDay(ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/tests/cli/saved_by_libreoffice/scores.csv")));

  struct Route {
    const char* name;
    std::string golfers, scores;
  };
  for (const Route& route : {Route{"the CSV LibreOffice saved", work.PathOf("golfers.csv"), savedCsv},
                             Route{"the xlsx files", work.PathOf("golfers.xlsx"), scoresXlsx}}) {
    SCOPED_TRACE(route.name);
    TempFolder empty;
    CourseFiles(empty);
    const FairlogRun golfers = Fairlog(empty, {"import", "golfers", route.golfers});
    ASSERT_EQ(golfers.status, 0) << golfers.err;
    const FairlogRun scores = Fairlog(empty, {"import", "scores", route.scores});
    ASSERT_EQ(scores.status, 0) << scores.err;
    EXPECT_EQ(ReadFile(empty.PathOf("LeagData.Ran")), ReadFile(original.PathOf("LeagData.Ran")));
  }
}

TEST_F(LibreOffice, ACsvExportOpenedAndSavedBy007BecomingSevenIsRefusedNamingTheRow) {
  TempFolder league;
  Build(league);
  const std::string before = ReadFile(league.PathOf("LeagData.Ran"));
  ASSERT_EQ(Fairlog(league, {"export", "scores", "--output", work.PathOf("scores.csv")}).status, 0);
  ASSERT_EQ(Fairlog(league, {"export", "golfers", "--output", work.PathOf("opened.csv")}).status, 0);
  // Opened in Calc and saved as CSV again, as an office edits a CSV.
  const std::string saved = Convert(Convert(work.PathOf("opened.csv"), "xlsx"), "csv");
  EXPECT_EQ(ReadFile(saved),
            ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/tests/cli/saved_by_libreoffice/golfers_opened_and_saved.csv"));
  const std::string scoresSaved = Convert(Convert(work.PathOf("scores.csv"), "xlsx"), "csv");
  const FairlogRun run = Fairlog(league, {"import", "scores", scoresSaved});
  EXPECT_EQ(run.status, 1);
  // 007's seven scores are lines 2 to 8.
  for (int line = 2; line <= 8; ++line)
    EXPECT_NE(run.err.find(scoresSaved + " line " + std::to_string(line) +
                           ", key: 7 is the league's 007 without its leading zeros, as a spreadsheet writes a key it "
                           "took for a number into a CSV; import the spreadsheet's .xlsx file itself"),
              std::string::npos)
        << line << "\n"
        << run.err;
  EXPECT_EQ(ReadFile(league.PathOf("LeagData.Ran")), before);
}

}  // namespace
}  // namespace fairlog::test
