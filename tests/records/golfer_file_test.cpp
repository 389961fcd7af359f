// The 369-byte golfer record and the data file.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstring>
#include <filesystem>

#include "records/golfer_file.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog {
namespace {

// Pins down how a golfer is laid out in bytes, and how GolferFile counts, reads, writes and
// refuses records. The record tests need no disk: they encode, look at raw offsets and decode
// again. The file tests work in a temporary folder made anew for each test, with record numbers
// that start at 1 and a count that follows from the file's length. Refusals come as FileError.
class GolferFileTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir_.PathOf(name); }
  test::TempFolder dir_;
};

TEST(GolferRecord, EncodesAtTheStoredOffsets) {
  GolferRecord r = test::MakeGolfer("SMITH", "Smith", "Christopher", 'W', 9.6f,
                                    {{12311, 82, 72.5f, 113.0f}, {1012, 90, 70.0f, 0.0f}});
  r.entryDate = FitField("12/20/91", 8);
  r.phone = FitField("555-1234", 13);
  const auto b = r.Encode();
  ASSERT_EQ(b.size(), 369u);
  auto text = [&](std::size_t at, std::size_t n) { return std::string(reinterpret_cast<const char*>(&b[at]), n); };
  EXPECT_EQ(text(0, 15), "SMITH          ");
  EXPECT_EQ(text(15, 8), "12/20/91");
  EXPECT_EQ(text(23, 15), "Smith          ");
  EXPECT_EQ(text(38, 10), "Christophe");  // cut to the field's width
  EXPECT_EQ(text(108, 13), "555-1234     ");
  EXPECT_EQ(text(121, 3), " 2 ");
  // Copied out because a float cannot be read in place from a byte array, whose alignment is not
  // assured.
  float index;
  std::memcpy(&index, &b[124], 4);
  EXPECT_EQ(index, 9.6f);
  EXPECT_EQ(b[128], 'W');
  // 12311 is 0x3017, so 0x17 is stored at 129 and 0x30 at 130.
  EXPECT_EQ(b[129] | (b[130] << 8), 12311);  // entry 1, little-endian
  EXPECT_EQ(b[131] | (b[132] << 8), 82);
  EXPECT_EQ(b[141] | (b[142] << 8), 1012);                               // entry 2 at 129 + 12
  // Each entry takes 12 bytes, so the two in use end at 153, and all 20 end at 129 + 240 = 369,
  // the record's end.
  for (std::size_t i = 129 + 24; i < 369; ++i) EXPECT_EQ(b[i], 0) << i;  // entries 3 to 20 zero
  EXPECT_EQ(GolferRecord::Decode(b.data()), r);
}

TEST(GolferRecord, ClearedStateAndScoreCountText) {
  GolferRecord r;
  EXPECT_EQ(r.totalScores, "   ");
  EXPECT_EQ(r.ScoreCount(), 0);
  EXPECT_EQ(r.teeType, ' ');
  struct Case {
    int n;
    const char* text;
  };
  // A single digit stands in the middle with a blank after it, two digits fill the last two
  // places.
  for (auto c : {Case{5, " 5 "}, Case{15, " 15"}, Case{20, " 20"}, Case{0, " 0 "}, Case{7, " 7 "}}) {
    r.SetScoreCount(c.n);
    EXPECT_EQ(r.totalScores, c.text);
    EXPECT_EQ(r.ScoreCount(), c.n);
  }
  // A count written by hand is read with the blanks inside it ignored.
  for (auto c : {Case{12, "1 2"}, Case{3, "  3"}, Case{20, "2 0"}, Case{0, "   "}, Case{4, " 4x"}}) {
    // "1 2" is 12 and not 1, since blanks are skipped; " 4x" stops at the letter and gives 4; all
    // blanks give 0.
    r.totalScores = c.text;
    EXPECT_EQ(r.ScoreCount(), c.n) << '"' << c.text << '"';
  }
  GolferRecord negative;
  // Two bytes of 0xFF on disk, which must come back as -1 and not as 65535.
  negative.Entry(1).date = -1;
  auto b = negative.Encode();
  EXPECT_EQ(GolferRecord::Decode(b.data()).Entry(1).date, -1);
}

TEST_F(GolferFileTest, MissingFileIsCreatedEmpty) {
  GolferFile f;
  f.Open(Path("LeagData.Ran"));
  EXPECT_EQ(f.RecordCount(), 0);
  EXPECT_TRUE(FileExists(Path("LeagData.Ran")));
}

TEST_F(GolferFileTest, RecordCountIgnoresAPartialLastRecordAndNeverTruncates) {
  // 738 is two whole records, 740 has two bytes over, and 368 is one byte short of a first record.
  for (auto [bytes, count] : {std::pair{738, 2}, std::pair{740, 2}, std::pair{368, 0}}) {
    test::WriteFile(Path("LeagData.Ran"), std::string(static_cast<std::size_t>(bytes), ' '));
    GolferFile f;
    f.Open(Path("LeagData.Ran"));
    EXPECT_EQ(f.RecordCount(), count) << bytes;
    f.Close();
    // Opening and closing leave the odd bytes at the end in place.
    EXPECT_EQ(std::filesystem::file_size(Path("LeagData.Ran")), static_cast<std::uintmax_t>(bytes));
  }
}

TEST_F(GolferFileTest, WritesInPlaceAndAppends) {
  GolferFile f;
  f.Open(Path("LeagData.Ran"));
  f.Write(1, test::MakeGolfer("AL"));
  // One past the last record appends; a number already in use replaces that record, as the SAL
  // write does.
  f.Write(2, test::MakeGolfer("HAL"));
  EXPECT_EQ(f.RecordCount(), 2);
  f.Write(1, test::MakeGolfer("SAL"));
  EXPECT_EQ(f.RecordCount(), 2);
  EXPECT_EQ(f.Read(1).keyName, FitField("SAL", 15));
  EXPECT_EQ(f.Read(2).keyName, FitField("HAL", 15));
  EXPECT_EQ(std::filesystem::file_size(Path("LeagData.Ran")), 738u);
  // With two records, writing the fourth would leave a gap where the third belongs.
  EXPECT_THROW(f.Write(4, test::MakeGolfer("X")), FileError);
  EXPECT_THROW(f.Read(3), FileError);
}

TEST_F(GolferFileTest, MoreThanFiveHundredGolfersAreRefusedUntouched) {
  // One record above the limit, so this is the smallest file that is refused.
  const std::string bytes(369u * 501u, 'A');
  test::WriteFile(Path("LeagData.Ran"), bytes);
  GolferFile f;
  try {
    f.Open(Path("LeagData.Ran"));
    FAIL() << "opened";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("LeagData.Ran"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("500"), std::string::npos);
  }
  EXPECT_EQ(test::ReadFile(Path("LeagData.Ran")), bytes);
}

TEST_F(GolferFileTest, TheFiveHundredFirstGolferCannotBeWritten) {
  test::WriteLeague(Path("LeagData.Ran"), test::NumberedLeague(500));
  GolferFile f;
  f.Open(Path("LeagData.Ran"));
  EXPECT_EQ(f.RecordCount(), 500);
  // 501 is the next free number and would append but for the limit; the refusal leaves the count
  // at 500.
  EXPECT_THROW(f.Write(501, test::MakeGolfer("ONEMORE")), FileError);
  EXPECT_EQ(f.RecordCount(), 500);
}

}  // namespace
}  // namespace fairlog
