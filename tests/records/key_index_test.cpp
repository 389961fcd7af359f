// The key-name index: build, sort and lookups.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "league_screens/build_messages.h"
#include "records/key_index.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/temp_folder.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

// The tests share one pattern: Build writes a data file into a temporary folder and indexes it,
// and then the lookups run against index_ and file_. A lookup leaves the record it found in
// buffer_, so the order of calls within a test matters.
class IndexTest : public ::testing::Test {
 protected:
  void Build(const std::vector<std::string>& keys,
             const std::string& noRecords = "There are no records in the data file") {
    // The records are written in the order of the keys given, so a key's place in that list,
    // counted from 1, is its record number.
    std::vector<GolferRecord> golfers;
    for (const auto& k : keys) golfers.push_back(test::MakeGolfer(k, "LAST " + k));
    test::WriteLeague(Path(), golfers);
    BuildMessages messages(con_, noRecords);
    BuildIndex(file_, Path(), index_, buffer_, messages);
  }
  std::string Path() const { return folder_ + "/LeagData.Ran"; }
  // Positions count from 1 in key order, not in file order. The blanks that fill the stored name
  // are cut so that it compares with a plain literal.
  std::string Key(int pos) const { return TrimRight(index_.Entry(pos).keyName); }

  // Members are initialised in the order they are declared: folder_ reads dir_ and con_ takes
  // term_, so neither pair can change places.
  test::TempFolder dir_;
  std::string folder_ = dir_.Path();
  MemoryTerminal term_;
  Console con_{term_};
  GolferFile file_;
  KeyIndex index_;
  GolferRecord buffer_;
};

// The order is by byte value: digits come before capitals and capitals before small letters, so
// "adams" is last. The blank is lower than any letter, which puts "SMITH" and "SMITH A" before
// "SMITHERS".
TEST_F(IndexTest, BuildSortsByAllFifteenBytesAndReports) {
  Build({"SMITHERS", "SMITH", "1ST", "adams", "ZED", "SMITH A"});
  ASSERT_EQ(index_.Count(), 6);
  std::vector<std::string> order;
  for (int i = 1; i <= 6; ++i) order.push_back(Key(i));
  EXPECT_EQ(order, (std::vector<std::string>{"1ST", "SMITH", "SMITH A", "SMITHERS", "ZED", "adams"}));
  EXPECT_EQ(index_.Entry(1).recordNumber, 3);
  // What the operator saw while the index was built: the working line and
  // the block cursor just after it.
  const ScreenBuffer& working = term_.shown;
  // 17 blanks and 45 characters fill columns 1 to 62, which is why the cursor is expected in
  // column 63.
  EXPECT_EQ(test::Row(working, 18), std::string(17, ' ') + "Sorting by Key Name and building the Index...");
  EXPECT_EQ(working.cursorRow, 18);
  EXPECT_EQ(working.cursorCol, 63);
  EXPECT_TRUE(working.cursorVisible);
  EXPECT_EQ(working.cursorStart, 0);
  EXPECT_EQ(working.cursorEnd, 13);
  EXPECT_EQ(test::Row(con_, 18), "                    6 records have been sorted and Indexed");
  // The build reads through the caller's buffer and overwrites it. What stays is record 6 of the
  // file, not "adams", the last in key order.
  EXPECT_EQ(buffer_.keyName, FitField("SMITH A", 15));  // the last record read
  EXPECT_TRUE(con_.Screen().cursorVisible);
  EXPECT_EQ(con_.Screen().cursorStart, 11);
}

TEST_F(IndexTest, EmptyFileSaysSoInEitherProgramsWords) {
  Build({});
  EXPECT_EQ(test::Row(con_, 18), "                     There are no records in the data file");
  Build({}, "There are no records in the LeagData.Ran file");
  EXPECT_EQ(test::Row(con_, 18), "                 There are no records in the LeagData.Ran file");
  EXPECT_FALSE(index_.FindKey("AL", file_, buffer_));
  EXPECT_EQ(index_.FindKeyPrefix("A", PrefixRule::Trimmed), 0);
}

TEST_F(IndexTest, ExactLookup) {
  Build({"SAL", "HAL", "AL"});
  EXPECT_TRUE(index_.FindKey("AL", file_, buffer_));
  EXPECT_EQ(buffer_.keyName, FitField("AL", 15));
  EXPECT_TRUE(index_.FindKey("HAL", file_, buffer_));
  EXPECT_EQ(index_.CurrentRecordNumber(), 2);
  GolferRecord before = buffer_;
  // "HA" begins "HAL" but is no whole key, so the exact lookup fails, and a failed lookup must
  // leave the caller's record alone.
  EXPECT_FALSE(index_.FindKey("HA", file_, buffer_));
  EXPECT_EQ(buffer_, before);
}

TEST_F(IndexTest, PrefixLookupFindsTheFirstMatchInKeyOrder) {
  Build({"SMYTHE", "SAM", "SMITH", "SMALL", "TOM", "ABE", "SMOOT"});
  // In key order the file is ABE, SAM, SMALL, SMITH, SMOOT, SMYTHE, TOM. "SM" matches positions 3
  // to 6 and must give 3, not whichever match a search meets first.
  const struct {
    const char* prefix;
    const char* first;
  } cases[] = {{"SM", "SMALL"}, {"S", "SAM"}, {"SMA", "SMALL"}, {"SMO", "SMOOT"}, {"A", "ABE"}, {"TOM", "TOM"}};
  for (const auto& c : cases) {
    const int position = index_.FindKeyPrefix(c.prefix, PrefixRule::Trimmed);
    ASSERT_GT(position, 0) << c.prefix;
    EXPECT_EQ(Key(position), c.first) << c.prefix;
  }
  // "SN" would fall between SMYTHE and TOM and matches neither. An empty prefix counts as no
  // match, not as a match of the first key.
  EXPECT_EQ(index_.FindKeyPrefix("SN", PrefixRule::Trimmed), 0);
  EXPECT_EQ(index_.FindKeyPrefix("", PrefixRule::Trimmed), 0);
}

TEST_F(IndexTest, TrailingBlanksOfThePrefixMatchOnlyTheStoredWidth) {
  Build({"SMITH", "SMITHERS"});
  // Trimmed compares with the key without its padding, so the six characters of "SMITH " are
  // longer than "SMITH". FullWidth compares with all 15 bytes, where a blank follows the H.
  EXPECT_EQ(index_.FindKeyPrefix("SMITH ", PrefixRule::Trimmed), 0);
  const int position = index_.FindKeyPrefix("SMITH ", PrefixRule::FullWidth);
  ASSERT_GT(position, 0);
  EXPECT_EQ(Key(position), "SMITH");
}

TEST_F(IndexTest, AddIndexEntryKeepsKeyOrder) {
  Build({"BOB", "DAN"});
  con_.Write(23, 1, "Enter <Y> if Yes");
  IndexSortCursor cursor(con_);
  AddIndexEntry(index_, 3, "CAL", cursor);
  const ScreenBuffer& working = term_.shown;  // as shown while it sorted
  EXPECT_EQ(test::Row(working, 23), "");
  EXPECT_EQ(working.cursorRow, 23);
  EXPECT_EQ(working.cursorCol, 63);
  EXPECT_EQ(working.cursorStart, 0);
  EXPECT_EQ(Key(2), "CAL");
  EXPECT_EQ(index_.Entry(2).recordNumber, 3);
  // The cursor shape is back while the IndexSortCursor is still in scope, so the restoring does
  // not wait for its destructor.
  EXPECT_EQ(con_.Screen().cursorStart, 11);
}

TEST_F(IndexTest, NoCurrentGolferHasNoRecordNumber) {
  Build({"BOB", "DAN"});
  EXPECT_EQ(index_.CurrentRecordNumber(), 0);  // nobody looked up yet
  index_.Load(2, file_, buffer_);
  EXPECT_EQ(index_.CurrentRecordNumber(), 2);
  index_.Clear();
  EXPECT_EQ(index_.CurrentRecordNumber(), 0);
  GolferFile file;
  file.Open(Path());
  EXPECT_THROW(file.Write(index_.CurrentRecordNumber(), buffer_), FileError);  // record 0 is never written
}

TEST_F(IndexTest, EqualKeysKeepBothGolfersReachableByPosition) {
  // Sorted, ALPHA is at position 1 and the twins at 2 and 3. Which twin comes first is left open;
  // the two positions must lead to different records.
  Build({"TWIN", "TWIN", "ALPHA"});
  index_.Load(2, file_, buffer_);
  const int first = index_.CurrentRecordNumber();
  index_.Load(3, file_, buffer_);
  EXPECT_NE(index_.CurrentRecordNumber(), first);
}

}  // namespace
}  // namespace fairlog
