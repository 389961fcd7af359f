// In the real terminal: find a golfer by the first letters of his key, add a
// score and save it, correct a slope, delete him, and read the files back.
#include <gtest/gtest.h>

#include <cstring>

#include "records/golfer_record.h"
#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Records are counted from 1 and lie end to end, 369 bytes each: record 2 starts at byte 369 * (2
// - 1) = 369. The caller must have n whole records in bytes, as the length is not looked at here.
GolferRecord FromFile(const std::string& bytes, int n) {
  return GolferRecord::Decode(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 369 * (n - 1));
}

TEST(BrowseEndToEnd, AddCorrectAndDeleteLandInTheFiles) {
  TmuxSession t;
  GolferRecord smith = MakeGolfer("SMITH", "Smith", "Kit", 'W', 0.0f, {{1012, 80, 72.0f, 113.0f}});
  smith.street = FitField("1 Oak Lane", 30);
  // SMITH is the second of three, so FromFile(bytes, 2) finds him until he is deleted. ZED stands
  // before ABE on purpose: the order after the deletion can then be told from the order written
  // here.
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("ZED", "Zed"), smith, MakeGolfer("ABE", "Abe")});
  WriteFile(t.PathOf("HoCseDat.Seq"),
            "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 3 records in the file")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Type("sm");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("LAST NAME: SMITH")) << t.ScreenText();

  t.Keys({"a"});
  ASSERT_TRUE(t.WaitFor("Tees used for following scores were (B or W or R): ?")) << t.ScreenText();
  t.Type("w");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Enter a Carriage Return to continue."));
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Date:"));
  // Date and score are typed; the two empty answers accept the rating and slope of the white tees,
  // the second figure of each three in the course file: 72.5 and 116.
  for (const char* answer : {"12261", "85", "", ""}) {
    t.Type(answer);
    t.Keys({"Enter"});
  }
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown.")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("Enter another Score ? (Y/N)"));
  t.Keys({"n"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  // The file is read only after the browser shows its commands again, when the save is behind it.
  std::string bytes = ReadFile(t.PathOf("LeagData.Ran"));
  GolferRecord saved = FromFile(bytes, 2);
  EXPECT_EQ(saved.totalScores, " 2 ");
  // The new score takes slot 1 and the one he had moves to slot 2, with its own rating and slope
  // kept.
  EXPECT_EQ(saved.Entry(1), (ScoreEntry{12261, 85, 72.5f, 116.0f}));
  EXPECT_EQ(saved.Entry(2), (ScoreEntry{1012, 80, 72.0f, 113.0f}));
  EXPECT_EQ(saved.teeType, 'W');

  t.Keys({"c"});
  ASSERT_TRUE(t.WaitFor("Enter number of Score date to be corrected:")) << t.ScreenText();
  // Empty answers pass over the earlier corrections; then 1 picks the newest score and 120 becomes
  // its slope.
  for (const char* answer : {"", "", "", "1", "120"}) {
    t.Type(answer);
    t.Keys({"Enter"});
  }
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown and display new Handicap")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  EXPECT_EQ(FromFile(ReadFile(t.PathOf("LeagData.Ran")), 2).Entry(1).slope, 120.0f);

  t.Keys({"d"});
  ASSERT_TRUE(t.WaitFor("Are you sure you want to delete the record of Kit       Smith?")) << t.ScreenText();
  t.Type("y");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Press any key to continue...")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("LeagData.Ran now contains 2 records")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Key Name:"));
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  bytes = ReadFile(t.PathOf("LeagData.Ran"));
  // Two records of 369 bytes, 738 in all, now in key order: ABE before ZED.
  ASSERT_EQ(bytes.size(), 2u * 369u);
  EXPECT_EQ(FromFile(bytes, 1).keyName, FitField("ABE", 15));
  EXPECT_EQ(FromFile(bytes, 2).keyName, FitField("ZED", 15));
  // The fields keep their padding inside the quotes, and the count is 2 because the score added
  // above was saved first.
  EXPECT_EQ(ReadFile(t.PathOf("DELETED.seq")), "\"SMITH          \",\"1 Oak Lane                    \",\"" +
                                                   std::string(30, ' ') + "\",\"" + std::string(13, ' ') +
                                                   "\",\" 2 \"\r\n");
  // A completed deletion leaves neither its work file nor LeagData.Bak.
  EXPECT_FALSE(FileExists(t.PathOf("GolfDele.DAT")));
  EXPECT_FALSE(FileExists(t.PathOf("LeagData.Bak")));
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

}  // namespace
}  // namespace fairlog::test
