// The course statistics files: the reader's forms, the writer's line, the
// replacement that never leaves half a file, and the tee selection.
#include <gtest/gtest.h>

#include <filesystem>

#include "records/course_stats.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

// The order of the fields matters: the name, the ratings for blue, white and red, the slopes in
// the same order, then three more that the tee selection tests do not look at.
CourseStats Stats(std::array<std::string, 10> fields) {
  CourseStats s;
  s.fields = std::move(fields);
  return s;
}

// All ten values differ, so two fields swapped by the reader, the writer or the tee selection
// cannot pass unnoticed. The line below holds the same values as the writer must put them; change
// both together.
const CourseStats kQuarryOak = Stats({"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"});
const std::string kQuarryOakLine =
    "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n";

struct ReadCase {
  const char* what;
  std::string bytes;
  CourseStats expected;
};

// A case shows in the test's name by its own name, not by its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.what; }

class CourseReader : public ::testing::TestWithParam<ReadCase> {};

TEST_P(CourseReader, ReadsTheTenFields) {
  EXPECT_EQ(ParseCourseStats(GetParam().bytes), GetParam().expected) << GetParam().what;
}

// Commas and line ends both separate fields, but a comma followed by a line end counts once, while
// two commas in a row leave an empty field between them. The tests are named by index, case0
// onwards, because googletest allows only letters, digits and underscores there and the
// descriptions have blanks and commas.
INSTANTIATE_TEST_SUITE_P(
    Forms, CourseReader,
    ::testing::Values(
        ReadCase{"as written", kQuarryOakLine, kQuarryOak},
        ReadCase{"unquoted, hand-edited", "Quarry Oak,73.5,72.5,71.2,124,116,113,72,71,70\r\n", kQuarryOak},
        ReadCase{"unquoted with blanks around the fields", "  Quarry Oak  , 73.5,72.5 ,71.2,124,116,113,72,71,70   \n",
                 kQuarryOak},
        ReadCase{"one field a line, LF ends", "\"Quarry Oak\"\n73.5\n72.5\n71.2\n124\n116\n113\n72\n71\n70\n",
                 kQuarryOak},
        ReadCase{"lone CR line ends, commas at line ends",
                 "\"Quarry Oak\",\r\"73.5\",\"72.5\",\"71.2\",\r124,116,113,\r72,71,70\r", kQuarryOak},
        ReadCase{"no line end at all", kQuarryOakLine.substr(0, kQuarryOakLine.size() - 2), kQuarryOak},
        ReadCase{"a comma inside quotes belongs to the name",
                 "\"Oak, Quarry\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n",
                 Stats({"Oak, Quarry", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"})},
        ReadCase{"blanks inside quotes are kept, text after the quote dropped",
                 "  \" Quarry \"junk,\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n",
                 Stats({" Quarry ", "", "", "", "", "", "", "", "", ""})},
        ReadCase{"empty fields as two quotes and as nothing",
                 "\"Quarry Oak\",\"\",,\"71.2\",\"124\",\"\",\"113\",,\"71\",\"\"\r\n",
                 Stats({"Quarry Oak", "", "", "71.2", "124", "", "113", "", "71", ""})},
        ReadCase{"byte 26 ends the file", kQuarryOakLine + "\x1A\"Other\",\"1\"\r\n", kQuarryOak},
        ReadCase{"byte 26 inside the line cuts it short", "\"Quarry Oak\",\"73.5\"\x1A,\"72.5\"",
                 Stats({"Quarry Oak", "73.5", "", "", "", "", "", "", "", ""})},
        ReadCase{"short file: the missing fields are empty", "\"Quarry Oak\",\"73.5\"\r\n",
                 Stats({"Quarry Oak", "73.5", "", "", "", "", "", "", "", ""})},
        ReadCase{"an unclosed quote runs to the line end", "\"Quarry, Oak\r\n73.5",
                 Stats({"Quarry, Oak", "73.5", "", "", "", "", "", "", "", ""})},
        ReadCase{"empty file", "", CourseStats{}},
        ReadCase{"a second group is not read by the ordinary readers",
                 kQuarryOakLine + "\"Other\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"\r\n", kQuarryOak}),
    [](const auto& tp) { return "case" + std::to_string(tp.index); });

// Groups are counted in fields, not lines: the first two inputs give 20 fields, where the second
// ten win, and 12, where the two left over are ignored.
TEST(CourseReaderLastGroup, TakesTheLastCompleteGroupOfTen) {
  const std::string other = "\"Other\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\",\"7\",\"8\",\"9\"\r\n";
  EXPECT_EQ(ParseCourseStats(kQuarryOakLine + other, CourseGroup::Last),
            Stats({"Other", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
  // A trailing part group does not replace the last complete one.
  EXPECT_EQ(ParseCourseStats(kQuarryOakLine + "\"Half\",\"1\"\r\n", CourseGroup::Last), kQuarryOak);
  // Blank lines and trailing blanks add no fields, so they do not start a new group.
  EXPECT_EQ(ParseCourseStats(kQuarryOakLine + "\r\n\r\n  ", CourseGroup::Last), kQuarryOak);
  // With no complete group to fall back on, the part group is returned, filled up with empty
  // fields.
  EXPECT_EQ(ParseCourseStats("\"Half\",\"1\"", CourseGroup::Last),
            Stats({"Half", "1", "", "", "", "", "", "", "", ""}));
}

TEST(CourseWriter, WritesTheOneQuotedLineWithCrLf) {
  EXPECT_EQ(FormatCourseLine(kQuarryOak), kQuarryOakLine);
  // Empty fields are still written as ten pairs of quotes, so that each value keeps its position.
  EXPECT_EQ(FormatCourseLine(CourseStats{}), "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n");
}

TEST(CourseWriter, WhatIsWrittenReadsBack) {
  TempFolder dir;
  const std::string path = dir.PathOf(kHomeCourseFile);
  // Commas in the name and gaps between the values: a reader that split inside quotes or skipped
  // empty fields would shift everything after them.
  const CourseStats commas = Stats({"Oak, Quarry, East", "", "72.5", "", "124", "", "", "72", "", "70"});
  WriteCourseFile(path, commas);
  EXPECT_EQ(ReadCourseFile(path), commas);
  WriteCourseFile(path, kQuarryOak);
  EXPECT_EQ(ReadFile(path), kQuarryOakLine);
}

TEST(CourseWriter, TheNewFileKeepsTheOldOnesPermissions) {
  TempFolder dir;
  const std::string path = dir.PathOf(kHomeCourseFile);
  WriteFile(path, "old");
  // Owner read and write only is narrower than the 0644 a new file gets under the common umask
  // 022, so a replacement that kept its own fresh mode would show up here.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  WriteCourseFile(path, kQuarryOak);
  EXPECT_EQ(std::filesystem::status(path).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(CourseWriter, ReplacesTheFileWholeAndLeavesNothingAside) {
  TempFolder dir;
  const std::string path = dir.PathOf(kAwayCourseFile);
  // Writing over the old bytes without cutting the file short would leave x's behind the new line.
  WriteFile(path, std::string(5000, 'x'));  // longer than the new line
  WriteCourseFile(path, kQuarryOak);
  EXPECT_EQ(ReadFile(path), kQuarryOakLine);
  std::vector<std::string> names;
  // The path turns into a std::string without a call because paths are made of char on POSIX
  // systems. The list must hold the course file alone, so a leftover temporary file under whatever
  // name fails the test.
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{kAwayCourseFile});
}

TEST(CourseWriter, AFailedReplacementLeavesWhatWasThereAndNoTemporaryFile) {
  TempFolder dir;
  // A folder in the file's place cannot be renamed over, whoever runs this.
  const std::string path = dir.PathOf(kHomeCourseFile);
  std::filesystem::create_directory(path);
  // The file inside keeps the folder from being empty, and reading it back later shows that the
  // failed write did not clear the folder away.
  WriteFile(path + "/keep", "old");
  try {
    WriteCourseFile(path, kQuarryOak);
    // ADD_FAILURE, unlike FAIL, does not leave the test, so the checks after the catch still run.
    ADD_FAILURE() << "the write should have failed";
  } catch (const FileError& e) {
    // Only the file's name is looked for, which leaves the rest of the wording free to change.
    EXPECT_NE(std::string(e.what()).find(kHomeCourseFile), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFile(path + "/keep"), "old");
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
  EXPECT_EQ(names, std::vector<std::string>{kHomeCourseFile});
}

TEST(CourseWriter, AnUnwritableFolderIsReportedWithTheFileName) {
  TempFolder dir;
  try {
    // The folder gone is never created. A missing folder stops root as well, which permission bits
    // would not.
    WriteCourseFile(dir.PathOf("gone/") + kAwayCourseFile, kQuarryOak);
    ADD_FAILURE() << "the write should have failed";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find(kAwayCourseFile), std::string::npos) << e.what();
  }
}

TEST(CourseFile, AMissingFileReadsAsTenEmptyFields) {
  TempFolder dir;
  // A missing file is no error: nothing is thrown, and the result equals a default CourseStats.
  EXPECT_EQ(ReadCourseFile(dir.PathOf(kHomeCourseFile)), CourseStats{});
  std::string name = "old";
  float rating = 1.0f, slope = 2.0f;
  // The old name and values are overwritten, not kept: W is a valid tee, and its empty fields
  // count as zero.
  ReadHomeCourse(dir.PathOf(kHomeCourseFile), 'W', name, rating, slope);
  EXPECT_EQ(name, "");
  EXPECT_EQ(rating, 0.0f);
  EXPECT_EQ(slope, 0.0f);
}

TEST(TeeSelection, PicksTheTeesFieldsInEitherCase) {
  struct Case {
    char tee;
    float rating, slope;
    const char* name;
  };
  // With the name as field 0, blue takes fields 1 and 4, white 2 and 5, red 3 and 6. White is
  // tried in both cases.
  for (const Case c : {Case{'B', 73.5f, 124.0f, "BLUE"}, Case{'w', 72.5f, 116.0f, "WHITE"},
                       Case{'W', 72.5f, 116.0f, "WHITE"}, Case{'r', 71.2f, 113.0f, "RED"}}) {
    EXPECT_EQ(TeeName(c.tee), c.name);
    // No case expects -1, so a value left unset is caught.
    float rating = -1.0f, slope = -1.0f;
    EXPECT_TRUE(SelectTeeValues(kQuarryOak, c.tee, rating, slope)) << c.tee;
    EXPECT_EQ(rating, c.rating) << c.tee;
    EXPECT_EQ(slope, c.slope) << c.tee;
  }
}

// An unknown code returns false and leaves both values alone, so a caller must set them beforehand
// or check the result.
TEST(TeeSelection, AnyOtherCodeLeavesTheValues) {
  for (char tee : {' ', 'X', '*', '\0'}) {
    float rating = 70.0f, slope = 120.0f;
    EXPECT_FALSE(SelectTeeValues(kQuarryOak, tee, rating, slope));
    EXPECT_EQ(TeeName(tee), "");
    EXPECT_EQ(rating, 70.0f);
    EXPECT_EQ(slope, 120.0f);
  }
}

TEST(TeeSelection, TextThatIsNoNumberCountsZero) {
  // A number at the start of the text is enough: the blank before 71.5 is skipped and xyz ignored,
  // 1.3e2 gives 130, and a minus sign is kept. Empty text and abc give 0.
  const CourseStats odd = Stats({"Odd", " 71.5xyz", "", "abc", "1.3e2", "", "-5", "", "", ""});
  float rating = 9.0f, slope = 9.0f;
  SelectTeeValues(odd, 'B', rating, slope);
  EXPECT_EQ(rating, 71.5f);
  EXPECT_EQ(slope, 130.0f);
  // The variables still hold 71.5 and 130 from the blue tee, so the zeros show that text without a
  // number is written as 0 and not passed over like an unknown tee.
  SelectTeeValues(odd, 'W', rating, slope);
  EXPECT_EQ(rating, 0.0f);
  EXPECT_EQ(slope, 0.0f);
  SelectTeeValues(odd, 'R', rating, slope);
  EXPECT_EQ(rating, 0.0f);
  EXPECT_EQ(slope, -5.0f);
}

TEST(HomeCourse, SetsNameAndTheTeesValues) {
  TempFolder dir;
  const std::string path = dir.PathOf(kHomeCourseFile);
  WriteCourseFile(path, kQuarryOak);
  std::string name;
  float rating = 0.0f, slope = 0.0f;
  // One call gives both results: all ten fields as the return value, and the name and the chosen
  // tee's numbers through the references.
  EXPECT_EQ(ReadHomeCourse(path, 'R', name, rating, slope), kQuarryOak);
  EXPECT_EQ(name, "Quarry Oak");
  // 71.2 has no exact binary form, so the text must end up as the very float the literal gives.
  EXPECT_EQ(rating, 71.2f);
  EXPECT_EQ(slope, 113.0f);
  // Z is no tee, so the red values of the call before remain, although the file was read again.
  ReadHomeCourse(path, 'Z', name, rating, slope);
  EXPECT_EQ(rating, 71.2f);
  EXPECT_EQ(slope, 113.0f);
}

}  // namespace
}  // namespace fairlog::test
