// export: the three tables as CSV and JSON, with the numbers of the
// programs' screens and lists.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "cli_fixture.h"
#include "safekeeping/league_lock.h"

namespace fairlog::test {
namespace {

TEST(ExportGolfers, RecordOrderTextWithoutTrailingBlanksAndTheNumbersAsTheScreensShowThem) {
  ToolLeague league;
  // The NaN index leaves three cells empty, the index and both course handicaps. The quote in the
  // name is doubled and the comma puts its field in quotes; the blank before the street stays,
  // though trailing blanks go.
  GolferRecord odd = MakeGolfer("ODD", "Quote\"s", "Comma,", ' ', std::numeric_limits<float>::quiet_NaN());
  odd.street = FitField(" lead blank", GolferRecord::kStreetWidth);
  odd.cityStateZip = FitField("M\x94nchen", GolferRecord::kCityStateZipWidth);  // CP437 o-umlaut
  GolferRecord wide = MakeGolfer("WIDE", "Wide", "", 'B', 123.46f);
  wide.totalScores = "   ";
  league.Golfers({MakeGolfer("ZED", "Zed", "Zo", 'W', 19.2f), odd, wide, MakeGolfer("MARK", "Mark", "", '*', -0.04f),
                  MakeGolfer("NEG", "Neg", "", 'R', -3.26f)});
  // WIDE shows that course handicaps come from the index as stored, not as printed: 123.46 * 124 /
  // 113 is 135.48, so 135, where the printed 123.5 would give 136. MARK's -0.04 rounds to 0.0
  // without a minus sign.
  const ToolRun run = league.Run({"export", "golfers"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Home slopes B 124, W 113, R 113; away B 120, W 130, R 110. No tee
  // selects no slope, and the course handicap is 0, as on the screens.
  EXPECT_EQ(run.out,
            "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,score_count,index,"
            "home_course_handicap,away_course_handicap\r\n"
            "ZED,,Zed,Zo,,,,W,0,19.2,19,22\r\n"
            "ODD,,\"Quote\"\"s\",\"Comma,\", lead blank,M\xC3\xB6nchen,,,0,,,\r\n"
            "WIDE,,Wide,,,,,B,0,123.5,135,131\r\n"
            "MARK,,Mark,,,,,*,0,0.0,0,0\r\n"
            "NEG,,Neg,,,,,R,0,-3.3,-3,-3\r\n");
}

TEST(ExportScores, EverySlotThatIsNotAllZerosWithRatingsInTheirShortestText) {
  ToolLeague league;
  // The two scores given fill slots 1 and 2 and make the count 2. Slot 2 has no date but is still
  // a row, as one value that is not zero is enough.
  GolferRecord g = MakeGolfer("KIM", "Kim", "", 'W', 0.0f, {{1012, 85, 71.2f, 113.0f}, {0, 90, 72.5f, 0.0f}});
  g.Entry(7) = ScoreEntry{12311, 0, 0.0f, 0.0f};  // filled by a correction beyond the count
  // -0.0f == 0.0f is true, so a test of values would drop this slot; only the sign bit keeps it,
  // and its text is -0.
  g.Entry(9) = ScoreEntry{0, 0, -0.0f, 0.0f};     // not all zero bits: kept
  league.Golfers({g, MakeGolfer("ABE")});
  const ToolRun run = league.Run({"export", "scores"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "key,slot,date,score,course_rating,slope_rating\r\n"
            "KIM,1,1012,85,71.2,113\r\n"
            "KIM,2,0,90,72.5,0\r\n"
            "KIM,7,12311,0,0,0\r\n"
            "KIM,9,0,0,-0,0\r\n");
}

TEST(ExportHandicaps, TheAscendingListsOrderWithItsGroups) {
  ToolLeague league;
  // Equal indexes stand in record order; five golfers make groups of 2, 1, 1, 1.
  league.Golfers({MakeGolfer("E", "Eve", "", 'W', 12.0f), MakeGolfer("A", "Ann", "", 'W', 3.5f),
                  MakeGolfer("C", "Cy", "", 'W', 12.0f), MakeGolfer("B", "Bo", "", 'B', -1.25f),
                  MakeGolfer("D", "Di", "", 'W', 30.0f)});
  // The index has two decimals here, where export golfers gives one. Ann's 3.50 at the home slope
  // of 113 becomes 4, and Di's away figure, 30 * 130 / 113 or 34.51, becomes 35.
  const ToolRun run = league.Run({"export", "handicaps"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "position,group,key,last_name,first_name,index,home_course_handicap,away_course_handicap\r\n"
            "1,A,B,Bo,,-1.25,-1,-1\r\n"
            "2,A,A,Ann,,3.50,4,4\r\n"
            "3,B,E,Eve,,12.00,12,14\r\n"
            "4,C,C,Cy,,12.00,12,14\r\n"
            "5,D,D,Di,,30.00,30,35\r\n");
}

TEST(ExportJson, TheSameFieldsWithNumbersAsNumbersFromTheirShortestText) {
  ToolLeague league;
  league.Golfers(
      {MakeGolfer("KIM", "Kim", "", 'W', std::numeric_limits<float>::quiet_NaN(), {{1012, 85, 5.3f, 113.0f}})});
  const ToolRun scores = league.Run({"export", "scores", "--format", "json"});
  ASSERT_EQ(scores.status, 0) << scores.err;
  // Searched in the raw text, because 5.3f widened to a double would print as 5.300000190734863
  // and still parse as a number.
  EXPECT_NE(scores.out.find("\"course_rating\": 5.3,"), std::string::npos) << scores.out;
  const auto rows = nlohmann::json::parse(scores.out);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], nlohmann::json::parse(R"({"key":"KIM","slot":1,"date":1012,"score":85,"course_rating":5.3,
                                               "slope_rating":113})"));
  const auto golfers = nlohmann::json::parse(league.Run({"export", "golfers", "--format", "json"}).out);
  // JSON has no NaN, so null takes the place of the empty CSV cell.
  EXPECT_TRUE(golfers[0]["index"].is_null());
  EXPECT_TRUE(golfers[0]["home_course_handicap"].is_null());
  EXPECT_EQ(golfers[0]["score_count"], 1);
  EXPECT_EQ(golfers[0]["tee"], "W");
  EXPECT_EQ(nlohmann::json::parse(league.Run({"export", "handicaps", "--format", "json"}).out)[0]["group"], "A");
}

TEST(ExportOutput, AFileIsWrittenWholeBesideNoOtherFile) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABE", "Abe", "", 'W', 1.0f)});
  TempFolder out;
  const std::string path = out.PathOf("golfers.csv");
  WriteFile(path, "old");
  const ToolRun run = league.Run({"export", "golfers", "--output", path});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(path), league.Run({"export", "golfers"}).out);
  // A second entry here would be a leftover of the writing, such as a temporary file.
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(out.Path())) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(league.Run({"export", "golfers", "--output", "/no/such/folder/x.csv"}).status, 1);
}

TEST(ExportReaders, AFolderWithoutADataFileHasNoGolfersAndGetsNoneMade) {
  ToolLeague league;
  const ToolRun run = league.Run({"export", "golfers"});
  EXPECT_EQ(run.status, 0) << run.err;
  // Without a line end, find gives npos, and npos + 2 wraps to 1, so empty output fails as well.
  EXPECT_EQ(run.out.find("\r\n") + 2, run.out.size());  // the header alone
  // Reading may not leave an empty data file or a lock file in the folder.
  EXPECT_FALSE(FileExists(league.Path("LeagData.Ran")));
  EXPECT_FALSE(FileExists(league.Path("LeagData.Lck")));
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// As the print programs do: a stopped deletion is finished when no writer
// runs, and left to the writer that does.
TEST(ExportReaders, AStoppedDeletionIsRecoveredOnlyWhenNoWriterRuns) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABE"), MakeGolfer("BEN")});
  // GolfDele.DAT holds only the front of the data file, as a deletion broken off midway leaves it;
  // LeagData.Ran is still whole, which is why BEN is found below.
  league.Write("GolfDele.DAT", league.Read("LeagData.Ran").substr(0, 369));
  {
    // The inner block bounds the lock's life: once writer goes out of scope, the same export finds
    // no writer and may recover.
    LeagueLock writer;
    ASSERT_EQ(writer.Take(league.folder.Path(), "Scorbox1", league.clock.Now()).outcome, LeagueLock::Outcome::Taken);
    const ToolRun run = league.Run({"export", "golfers"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(FileExists(league.Path("GolfDele.DAT")));
    EXPECT_NE(run.out.find("BEN"), std::string::npos);
  }
  const ToolRun run = league.Run({"export", "golfers"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The recovery is told on the error output, so the CSV stays free of it, and the status is still
  // 0.
  EXPECT_EQ(run.err, "fairlog: A stopped deletion was undone: the old LeagData.Ran was kept\n");
  EXPECT_FALSE(FileExists(league.Path("GolfDele.DAT")));
}

}  // namespace
}  // namespace fairlog::test
