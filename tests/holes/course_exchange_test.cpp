// fairlog course export and import: the holes as CSV and back, every row
// checked with its line named and nothing written on a problem, the pars
// against the course file named, and fairlog check of the holes files.
#include <gtest/gtest.h>

#include "cli/cli_fixture.h"
#include "cli/course_exchange.h"
#include "handicap/course_holes.h"
#include "holes_fixture.h"
#include "records/league_files.h"

namespace fairlog::test {
namespace {

// The export's CSV of the blue tees with one row's text replaced.
std::string BlueCsv() {
  return cli::TableCsv(cli::CourseHolesTable(CourseHoles{{BlueHoles(), std::nullopt, std::nullopt}}));
}
// Only the first occurrence is replaced, so the text must be long enough to pick out one row. A
// text that is not found fails the test but still returns the CSV unchanged, since ASSERT cannot
// be used in a function that returns a value.
std::string Replaced(std::string csv, const std::string& row, const std::string& by) {
  const auto at = csv.find(row);
  EXPECT_NE(at, std::string::npos) << row;
  return at == std::string::npos ? csv : csv.replace(at, row.size(), by);
}

// The holes go from the home course through the CSV into the away course, so nothing already in
// the target file can make the comparison pass.
TEST(CourseExchange, TheExportHasAHoleARowThenTheNinesAndImportsBackTheSame) {
  ToolLeague league;
  WriteCourseHoles(league.folder.Path(), true, QuarryOakHoles(), "Quarry Oak");
  const ToolRun exported = league.Run({"course", "export", "home"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out.rfind("tee,hole,par,stroke_index,yards,rating,slope\r\nB,1,4,7,402,,\r\n", 0), 0u);
  // The rows of the nines carry sums: 36 and 3435 are the pars and yards of holes 1 to 9, 36 and
  // 3479 those of 10 to 18. A nine has no stroke index, so that column is blank, and the white
  // tees follow directly.
  EXPECT_NE(exported.out.find("B,18,5,14,530,,\r\nB,front,36,,3435,37.3,131\r\nB,back,36,,3479,36.2,127\r\nW,1,"),
            std::string::npos)
      << exported.out;
  league.Write("holes.csv", exported.out);
  const ToolRun imported = league.Run({"course", "import", "away", league.Path("holes.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_NE(imported.out.find("AwayHoles.toml holds the holes of the away course: tees B, W, R (54 holes); the "
                              "league before it is in the backup 2026-12-24_104207"),
            std::string::npos)
      << imported.out;
  EXPECT_EQ(ReadCourseHoles(league.folder.Path(), false), QuarryOakHoles());
  EXPECT_EQ(imported.err, "") << "Pine Hills' pars are 72, 71 and 70, as the holes'";
  // Exporting again from the away course must give the same text to the byte, so the import lost
  // nothing and the format does not depend on which course is asked for.
  EXPECT_EQ(league.Run({"course", "export", "away"}).out, exported.out);
}

// The white holes add up to 36 + 35 = 71 while the course file says 72. This is a warning: the
// status stays 0 and the holes are stored as given.
TEST(CourseExchange, TheParsOfATeeNotAddingUpToTheCourseFileAreNamedAndStillWritten) {
  ToolLeague league;  // Quarry Oak of the fixture: pars 72, 72, 70
  league.Write("holes.csv", cli::TableCsv(cli::CourseHolesTable(QuarryOakHoles())));
  const ToolRun run = league.Run({"course", "import", "home", league.Path("holes.csv")});
  EXPECT_EQ(run.status, 0) << run.err;
  // Comparing the whole error output also shows that blue and red, whose sums agree with the
  // course file, are not mentioned.
  EXPECT_EQ(run.err, "fairlog: The pars of the WHITE tees add up to 71; HoCseDat.Seq has 72\n");
  EXPECT_EQ(ReadCourseHoles(league.folder.Path(), true), QuarryOakHoles());
  // The difference stays on disk after the import, so check finds it again, this time with the
  // holes file named in front.
  const ToolRun check = league.Run({"check"});
  EXPECT_NE(check.out.find("HomeHoles.toml: The pars of the WHITE tees add up to 71; HoCseDat.Seq has 72"),
            std::string::npos)
      << check.out;
}

TEST(CourseExchange, EveryRowIsCheckedWithItsLineAndNothingIsWrittenOnAProblem) {
  struct Case {
    std::string csv;
    const char* problem;
  } const cases[] = {
      {Replaced(BlueCsv(), "B,5,4,9,", "B,5,7,9,"), "holes.csv line 6: par 7: A hole's par is a whole number"},
      {Replaced(BlueCsv(), "B,5,4,9,", "B,5,,9,"), "holes.csv line 6: the par of hole 5 is missing"},
      {Replaced(BlueCsv(), "B,5,4,9,", "B,5,four,9,"), "holes.csv line 6: par \"four\" is not a number"},
      {Replaced(BlueCsv(), "B,5,4,9,", "B,5,4,19,"), "line 6: stroke_index 19: A stroke index is a whole number"},
      {Replaced(BlueCsv(), "B,5,4,9,", "B,5,4,7,"),
       "holes.csv, tee B: The stroke indexes are 1 to 18, each once: 7 is given to holes 1 and 5; missing 9"},
      {Replaced(BlueCsv(), "B,5,4,9,", "B,4,4,9,"), "holes.csv line 6: hole 4 is given twice (first on line 5)"},
      {Replaced(BlueCsv(), "B,5,4,9,415,,", ""), "holes.csv, tee B: hole 5 is missing: each tee has all 18"},
      {Replaced(BlueCsv(), "B,5,4,9,", "X,5,4,9,"), "holes.csv line 6: tee \"X\" is none of B, W and R"},
      {Replaced(BlueCsv(), "B,5,4,9,", "B,19,4,9,"),
       "holes.csv line 6: hole \"19\" is none of 1 to 18, front and back"},
      {Replaced(BlueCsv(), "B,5,4,9,415,,", "B,5,4,9,415,36.0,"), "line 6: a hole has no rating or slope of its own"},
      {Replaced(BlueCsv(), "B,front,36,,3435,37.3,131", "B,front,35,,3435,37.3,131"),
       "holes.csv line 20: the front nine's par 35 is not its holes' 36"},
      {Replaced(BlueCsv(), "B,front,36,,3435,37.3,131", "B,front,36,,3435,73.3,131"),
       "line 20: rating 73.3: A nine's course rating is from 10.0 to 45.0"},
      {Replaced(BlueCsv(), "B,front,36,,3435,37.3,131", "B,front,36,,3435,37.3,113.5"),
       "line 20: slope 113.5: A nine's slope is 0 (none)"},
      {Replaced(BlueCsv(), "tee,hole", "tees,hole"),
       "holes.csv line 1: the first row names the columns: tee,hole,par,stroke_index,yards,rating,slope"},
      {"tee,hole,par,stroke_index,yards,rating,slope\r\n", "holes.csv: holds no holes"},
      {Replaced(BlueCsv(), "B,5,4,9,", "\"B,5,4,9,"), "holes.csv line"},
  };
  // Each case gets a league of its own, so a file left by one case cannot be taken for the work of
  // the next.
  for (const Case& c : cases) {
    ToolLeague league;
    league.Write("holes.csv", c.csv);
    const ToolRun run = league.Run({"course", "import", "home", league.Path("holes.csv")});
    EXPECT_EQ(run.status, 1) << c.problem;
    EXPECT_NE(run.err.find(c.problem), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("found; nothing was written"), std::string::npos) << run.err;
    // Neither the holes file nor the backup folder may exist, so the rows are judged before the
    // backup that precedes a write.
    EXPECT_FALSE(FileExists(league.Path(kHomeHolesFile)));
    EXPECT_FALSE(FileExists(league.Path("Backups")));
  }
}

TEST(CourseExchange, NinesAndYardsMayBeLeftOutAndCaseDoesNotMatter) {
  // The front row keeps only its rating and slope, in other letter case, and the back row is
  // dropped. Its par and yards may be blank because the holes already give them.
  std::string csv =
      Replaced(BlueCsv(), "B,front,36,,3435,37.3,131\r\nB,back,36,,3479,36.2,127\r\n", "b,FRONT,,,,37.3,131\r\n");
  csv = Replaced(csv, "B,5,4,9,415,,", "B,5,4,9,,,");
  ToolLeague league;
  // The header is replaced by one in mixed case; the rest is taken from the first line end on, so
  // the line break between them is kept.
  league.Write("holes.csv", "TEE,Hole,PAR,stroke_index,yards,rating,slope" + csv.substr(csv.find("\r\n")));
  // The dry run comes before the real import, so the missing file shows that it wrote nothing.
  const ToolRun dry = league.Run({"course", "import", "home", league.Path("holes.csv"), "--dry-run"});
  EXPECT_EQ(dry.status, 0) << dry.err;
  EXPECT_EQ(dry.out, "the holes of the home course: tee B (18 holes) (a dry run: nothing was written)\n");
  EXPECT_FALSE(FileExists(league.Path(kHomeHolesFile)));
  ASSERT_EQ(league.Run({"course", "import", "home", league.Path("holes.csv")}).status, 0);
  const CourseHoles holes = ReadCourseHoles(league.folder.Path(), true);
  ASSERT_NE(holes.Tee('B'), nullptr);
  // Arrays count from 0, so yards[4] is hole 5, and a blank in the CSV is stored as 0.
  EXPECT_EQ(holes.Tee('B')->yards[4], 0);
  // Ratings are held in tenths, so 37.3 is 373.
  EXPECT_EQ(holes.Tee('B')->front, (NineRating{373, 131}));
  EXPECT_FALSE(holes.Tee('B')->back.Given());
  EXPECT_EQ(holes.Tee('W'), nullptr) << "the import replaces the course's holes whole";
}

TEST(CourseExchange, AnExportNeverReplacesAHolesFileAndCheckNamesABadOne) {
  ToolLeague league;
  WriteCourseHoles(league.folder.Path(), true, QuarryOakHoles(), "Quarry Oak");
  const std::string before = league.Read(kHomeHolesFile);
  // The output path is the holes file itself, already there; the export must fail and leave its
  // bytes as they were.
  const ToolRun run = league.Run({"course", "export", "home", "--output", league.Path(kHomeHolesFile)});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(league.Read(kHomeHolesFile), before);
  // A par list of one hole makes the whole file unreadable: check names the line and key, and the
  // export below fails with status 1 as well.
  league.Write(kAwayHolesFile, "[W]\npar = [4]\n");
  const ToolRun check = league.Run({"check"});
  EXPECT_EQ(check.status, 1);
  EXPECT_NE(check.out.find("AwayHoles.toml line 2, W.par: must list the 18 holes, hole 1 first; it lists 1"),
            std::string::npos)
      << check.out;
  EXPECT_EQ(league.Run({"course", "export", "away"}).status, 1);
}

}  // namespace
}  // namespace fairlog::test
