// The holes of a course: the file read back as written, every value checked
// as it is read with the file, the line and the key named, the stroke
// indexes a permutation, the pars set against the course file, and the file
// carried by backups and put back by a restore.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "handicap/course_holes.h"
#include "handicap/league_settings.h"
#include "holes_fixture.h"
#include "records/league_files.h"
#include "safekeeping/backups.h"
#include "safekeeping/league_restore.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Gives the message of the SettingsError, or an empty text when the parse succeeds. Another kind
// of exception is not caught and fails the test that called.
std::string ErrorOf(const std::string& text) {
  try {
    ParseCourseHoles(text, "HomeHoles.toml");
  } catch (const SettingsError& e) {
    return e.what();
  }
  return "";
}

// A tee table of good values with one line replaced.
std::string TeeText(const std::string& key, const std::string& value) {
  const CourseHoles one{{BlueHoles(), std::nullopt, std::nullopt}};
  std::string text = FormatCourseHoles(one, "Quarry Oak");
  // Searching from the line break to the equals sign matches a whole key at the start of a line,
  // not a part of a longer one.
  const auto at = text.find("\n" + key + " = ");
  // A key the file does not have is added at the end, where it still belongs to [B], the only
  // table. The unknown key handicap gets into the text this way.
  if (at == std::string::npos) return text + key + " = " + value + "\n";
  const auto end = text.find('\n', at + 1);
  // at is the line break before the key, so the replacement starts one further on and stops before
  // the next break, which keeps the number of lines unchanged.
  return text.replace(at + 1, end - at - 1, key + " = " + value);
}

TEST(CourseHolesFile, ReadsBackAsWrittenWithACommentNamingTheCourse) {
  TempFolder dir;
  CourseHoles holes = QuarryOakHoles();
  holes.tees[2]->back = {};  // a nine without its rating and slope stays without
  // The name is split into two literals because a hex escape takes in every hex digit that
  // follows, and the a of "ak" would become part of it.
  WriteCourseHoles(dir.Path(), true, holes,
                   "Quarry \x99"
                   "ak");  // CP437 Ö
  EXPECT_EQ(ReadCourseHoles(dir.Path(), true), holes);
  const std::string text = ReadFile(dir.PathOf(kHomeHolesFile));
  // The name goes in as a CP437 byte but must appear in the file as the readable letter.
  EXPECT_EQ(text.rfind("# The holes of Quarry Öak, for each of its tees (B, W, R):\n", 0), 0u) << text;
  EXPECT_NE(text.find("[W]\npar = [4, 4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 4]\n"), std::string::npos);
  // Ratings are written with their decimal point, although NineRating holds them in tenths.
  EXPECT_NE(text.find("front_rating = 36.5\nfront_slope = 121\n"), std::string::npos) << text;
  EXPECT_FALSE(FileExists(dir.PathOf(kAwayHolesFile)));
  EXPECT_TRUE(ReadCourseHoles(dir.Path(), false).Empty()) << "a missing file holds no tees";
}

TEST(CourseHolesFile, ATeeLeftOutIsNoneAndYardsAndNinesMayBeLeftOut) {
  const CourseHoles holes = ParseCourseHoles(
      "[R]\npar = [4, 4, 3, 4, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 4]\n"
      "stroke_index = [5, 9, 17, 3, 11, 1, 15, 7, 13, 6, 10, 18, 2, 12, 4, 16, 8, 14]\n"
      "front_rating = 35\n",
      "AwayHoles.toml");
  EXPECT_EQ(holes.Tee('B'), nullptr);
  EXPECT_EQ(holes.Tee('W'), nullptr);
  // The lookup takes a tee letter in either case. The file does not: a table [b] is refused in the
  // test of bad values below.
  ASSERT_NE(holes.Tee('r'), nullptr);
  // The pars add up to 35 + 35 = 70. Yards left out read as 0 for each hole, so their sum is 0
  // too.
  EXPECT_EQ(holes.Tee('R')->ParOf(1, 18), 70);
  EXPECT_EQ(holes.Tee('R')->YardsOf(1, 18), 0);
  // The rating of 35 is held as 350 tenths, and the slope that was not given is 0. One of the two
  // is enough here, while the back nine with neither counts as not given.
  EXPECT_EQ(holes.Tee('R')->front, (NineRating{350, 0}));
  EXPECT_FALSE(holes.Tee('R')->back.Given());
}

TEST(CourseHolesFile, EveryBadValueNamesTheFileTheLineAndTheKey) {
  // Each text has one fault, and message is the part of the error that must appear. A fault in a
  // list names the hole: the fifth par of 7 is hole 5. A repeated stroke index names both holes
  // and what is missing: 7 in place of 15 at hole 3 clashes with hole 1 and leaves 15 unused. A
  // missing par has no line of its own, so the line of the table is given.
  struct Case {
    std::string text;
    const char* message;
  } const cases[] = {
      {TeeText("par", "[4, 4, 3, 5, 7, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 5]"),
       "HomeHoles.toml line 6, B.par: hole 5: A hole's par is a whole number from 3 to 6"},
      {TeeText("par", "[4, 4, 3, 5, 2, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 5]"), "B.par: hole 5: A hole's par"},
      {TeeText("par", "[4, 4, 3, 5, 4, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4]"),
       "B.par: must list the 18 holes, hole 1 first; it lists 17"},
      {TeeText("par", "[4, 4, 3, 5, 4.5, 4, 3, 5, 4, 4, 4, 3, 5, 4, 4, 3, 4, 5]"), "B.par: must be a list of whole"},
      {TeeText("stroke_index", "[7, 11, 15, 1, 9, 3, 17, 5, 13, 8, 12, 16, 2, 10, 4, 18, 6, 19]"),
       "line 7, B.stroke_index: hole 18: A stroke index is a whole number from 1 to 18"},
      {TeeText("stroke_index", "[7, 11, 7, 1, 9, 3, 17, 5, 13, 8, 12, 16, 2, 10, 4, 18, 6, 14]"),
       "B.stroke_index: The stroke indexes are 1 to 18, each once: 7 is given to holes 1 and 3; missing 15"},
      {TeeText("yards", "[402, 388, 1760, 541, 415, 437, 158, 522, 396, 410, 372, 191, 560, 405, 444, 149, 418, 530]"),
       "line 8, B.yards: hole 3: Yards is a whole number from 0 to 999"},
      {TeeText("front_rating", "50.2"), "line 9, B.front_rating: A nine's course rating is from 10.0 to 45.0"},
      {TeeText("front_rating", "36.25"), "B.front_rating: A nine's course rating is from 10.0 to 45.0 to a tenth"},
      {TeeText("back_rating", "9.9"), "B.back_rating: A nine's course rating"},
      {TeeText("back_slope", "160"), "B.back_slope: A nine's slope is 0 (none) or a whole number from 55 to 155"},
      {TeeText("front_slope", "121.5"), "B.front_slope: A nine's slope"},
      {TeeText("front_slope", "\"121\""), "B.front_slope: must be a number"},
      {TeeText("handicap", "3"), "B.handicap: unknown key; the keys of [B] are par, stroke_index, yards"},
      {"[B]\nyards = [1, 2]\n", "line 1, B.par: is missing"},
      {"[b]\n", "HomeHoles.toml line 1, b: is no tee; the tees are [B], [W] and [R]"},
      {"B = 3\n", "line 1, B: \"B\" must be a table"},
      {"[B]\npar = [4, 4\n", "HomeHoles.toml line"},
  };
  // A text that parses without error gives an empty message, in which nothing is found, so a fault
  // that goes unnoticed fails here too.
  for (const Case& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos) << ErrorOf(c.text);
  EXPECT_EQ(ErrorOf(TeeText("front_rating", "0")), "") << "0 is a nine without a rating";
}

TEST(CourseHolesChecks, EachValueAsTypedIsJudgedByTheSameRule) {
  // Each row puts one value to all five checks, and true means it is taken. 0 is good for yards,
  // rating and slope, where it stands for none, but not for a par or an index. 35.3 is good only
  // as a rating, the one value that may have a tenth; 4.5 is good for none, being a fraction and
  // below the lowest rating of 10.0.
  struct Case {
    double value;
    bool par, index, yards, rating, slope;
  } const cases[] = {
      // value  par    index  yards  rating slope
      {0, false, false, true, true, true},       {2, false, true, true, false, false},
      {3, true, true, true, false, false},       {6, true, true, true, false, false},
      {7, false, true, true, false, false},      {18, false, true, true, true, false},
      {19, false, false, true, true, false},     {35.3, false, false, false, true, false},
      {45, false, false, true, true, false},     {45.1, false, false, false, false, false},
      {55, false, false, true, false, true},     {155, false, false, true, false, true},
      {156, false, false, true, false, false},   {999, false, false, true, false, false},
      {1000, false, false, false, false, false}, {-1, false, false, false, false, false},
      {4.5, false, false, false, false, false},  {10, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(!ParRefusal(c.value), c.par) << c.value;
    EXPECT_EQ(!StrokeIndexRefusal(c.value), c.index) << c.value;
    EXPECT_EQ(!YardsRefusal(c.value), c.yards) << c.value;
    EXPECT_EQ(!NineRatingRefusal(c.value), c.rating) << c.value;
    EXPECT_EQ(!NineSlopeRefusal(c.value), c.slope) << c.value;
  }
}

TEST(CourseHolesChecks, StrokeIndexesMustBeEachOfOneToEighteenOnce) {
  HoleValues good = BlueHoles().strokeIndex;
  EXPECT_FALSE(StrokeIndexesRefusal(good));
  HoleValues three = good;
  // Hole 1 already has 7, so the index is now given three times and the message must list all
  // three holes.
  three[1] = 7;
  three[2] = 7;  // holes 1, 2 and 3 all index 7; 11 and 15 missing
  EXPECT_EQ(StrokeIndexesRefusal(three).value_or(""),
            "The stroke indexes are 1 to 18, each once: 7 is given to holes 1, 2 and 3; missing 11, 15");
  // With every index 0 none of 1 to 18 is given, so the missing ones start at 1.
  HoleValues zero{};
  EXPECT_NE(StrokeIndexesRefusal(zero).value_or("").find("missing 1, 2, 3"), std::string::npos);

  TeeHoles tee = BlueHoles();
  // The tee gets three faults: a par of 8 at hole 9, a back slope of 40 and an index given twice.
  // Only the first two may be reported, since each index by itself is still within 1 to 18.
  tee.par[8] = 8;
  tee.back.slope = 40;
  tee.strokeIndex[0] = tee.strokeIndex[1];
  const auto problems = TeeProblems(tee);
  ASSERT_EQ(problems.size(), 2u) << "the indexes as a whole are judged once every value is good";
  EXPECT_EQ(problems[0].field, HoleField::Par);
  EXPECT_EQ(problems[0].hole, 9);
  EXPECT_EQ(problems[1].field, HoleField::BackSlope);
  // The tee is made anew with the repeated index as its only fault, and now it is reported, under
  // the StrokeIndex field.
  tee = BlueHoles();
  tee.strokeIndex[0] = tee.strokeIndex[1];
  ASSERT_EQ(TeeProblems(tee).size(), 1u);
  EXPECT_EQ(TeeProblems(tee)[0].field, HoleField::StrokeIndex);
  EXPECT_TRUE(TeeProblems(BlueHoles()).empty());
}

TEST(CourseHolesChecks, ParsNotAddingUpToTheCourseFilesParAreNamedNotRefused) {
  CourseHoles holes = QuarryOakHoles();
  EXPECT_TRUE(ParDifferences(holes, QuarryOakStats(), kHomeCourseFile).empty());
  // One more stroke on the first white hole makes 71 into 72, while the course file still says 71.
  holes.tees[1]->par[0] = 5;  // white now 72
  CourseStats stats = QuarryOakStats();
  // The fields are the name, three ratings, three slopes and three pars, each in the order B, W,
  // R, so index 9 is the red par.
  stats.fields[9] = "";  // the course file has no red par
  // The messages follow the order of the tees, and blue, whose pars agree, is left out.
  EXPECT_EQ(ParDifferences(holes, stats, kHomeCourseFile),
            (std::vector<std::string>{"The pars of the WHITE tees add up to 72; HoCseDat.Seq has 71",
                                      "The pars of the RED tees add up to 70; HoCseDat.Seq has no par for them"}));
}

TEST(CourseHolesFile, BackupsCarryItAndARestorePutsItBack) {
  TempFolder dir;
  // The league needs its data file as well, so that the backup is made of a whole league and not
  // of the holes alone.
  WriteLeague(dir.PathOf(kDataFileName), NumberedLeague(2));
  WriteCourseHoles(dir.Path(), true, QuarryOakHoles(), "Quarry Oak");
  WriteCourseHoles(dir.Path(), false, CourseHoles{{std::nullopt, WhiteHoles(), std::nullopt}}, "Far Hills");
  const std::string before = ReadFile(dir.PathOf(kHomeHolesFile));
  // The time is passed in and fixed, and the returned name is the folder of the backup under
  // kBackupFolder.
  const std::string backup = MakeBackup(dir.Path(), DateTime{2026, 12, 24, 10, 0, 0, 0});
  EXPECT_EQ(ReadFile(dir.PathOf(std::string(kBackupFolder) + "/" + backup + "/" + kHomeHolesFile)), before);
  EXPECT_TRUE(FileExists(dir.PathOf(std::string(kBackupFolder) + "/" + backup + "/" + kAwayHolesFile)));
  // The two files are lost in different ways: the home holes are overwritten with none and the
  // away file is deleted. The restore has to replace one and create the other.
  WriteCourseHoles(dir.Path(), true, CourseHoles{}, "Quarry Oak");
  std::filesystem::remove(dir.PathOf(kAwayHolesFile));
  const auto entries = RestoreEntries(dir.Path(), backup);
  // The restore must also list the holes file among the entries it put back, not only copy it.
  EXPECT_NE(std::find(entries.begin(), entries.end(), kHomeHolesFile), entries.end());
  EXPECT_EQ(ReadFile(dir.PathOf(kHomeHolesFile)), before);
  // The away course had white tees alone, so finding them shows that the deleted file is back and
  // can be read.
  EXPECT_EQ(ReadCourseHoles(dir.Path(), false).Tee('W') != nullptr, true);
}

}  // namespace
}  // namespace fairlog::test
