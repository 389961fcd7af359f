// The record journal: a write torn by a power loss is made whole again from
// it, a partial entry is dropped, and nothing else is ever written from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "records/golfer_file.h"
#include "safekeeping/purge_recovery.h"
#include "records/record_journal.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

class JournalTest : public ::testing::Test {
 protected:
  void SetUp() override { WriteLeague(Data(), NumberedLeague(3)); }
  std::string Data() const { return dir.PathOf(kDataFileName); }
  std::string Journal() const { return dir.PathOf(kJournalFile); }
  static std::string Encoded(const GolferRecord& g) {
    const auto b = g.Encode();
    return std::string(reinterpret_cast<const char*>(b.data()), b.size());
  }
  TempFolder dir;
};

TEST_F(JournalTest, AWriteLeavesNoJournalBehind) {
  GolferFile file;
  file.Open(Data());
  file.Write(2, MakeGolfer("CHANGED"));
  file.Write(4, MakeGolfer("ADDED"));
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(file.Read(2), MakeGolfer("CHANGED"));
  EXPECT_EQ(file.Read(4), MakeGolfer("ADDED"));
}

// The states a power loss leaves: the journal whole and the record torn at
// a sector, or a torn append; the next program writes the record whole.
TEST_F(JournalTest, AWholeEntryIsWrittenAgainOverATornRecordOrATornAppend) {
  const std::string before = ReadFile(Data());
  const GolferRecord changed = MakeGolfer("CHANGED", "Changed", "Al", 'B', 7.5f);
  struct Case {
    const char* what;
    int record;
    std::string dataAfterLoss;
  };
  const std::string torn = before.substr(0, 369) + Encoded(changed).substr(0, 143) + before.substr(369 + 143);
  const Case cases[] = {
      {"torn in place", 2, torn},
      {"old bytes still in place", 2, before},
      {"append torn", 4, before + Encoded(changed).substr(0, 100)},
      {"append not there", 4, before},
  };
  for (const Case& c : cases) {
    WriteFile(Data(), c.dataAfterLoss);
    RecordJournal(Data()).Record(c.record, changed.Encode());
    const RecoveryResult done = RecoverLeague(dir.Path());
    EXPECT_NE(done.message.find("record " + std::to_string(c.record) + " of LeagData.Ran"), std::string::npos)
        << c.what << ": " << done.message;
    EXPECT_FALSE(fs::exists(Journal())) << c.what;
    GolferFile file;
    file.Open(Data(), FileAccess::ReadOnly);
    EXPECT_EQ(file.RecordCount(), c.record == 4 ? 4 : 3) << c.what;
    EXPECT_EQ(file.Read(c.record), changed) << c.what;
    EXPECT_EQ(file.Read(1), NumberedLeague(3)[0]) << c.what;
    EXPECT_EQ(file.PartialBytes(), 0) << c.what;
  }
}

TEST_F(JournalTest, APartialOrForeignEntryIsDroppedAndTheFileLeftAsItIs) {
  const std::string before = ReadFile(Data());
  RecordJournal(Data()).Record(2, MakeGolfer("CHANGED").Encode());
  const std::string whole = ReadFile(Journal());
  std::string flipped = whole;
  flipped[100] ^= 1;
  for (const std::string& entry : {whole.substr(0, 200), std::string(), flipped, std::string(whole.size(), '\0')}) {
    WriteFile(Journal(), entry);
    const RecoveryResult done = RecoverLeague(dir.Path());
    EXPECT_NE(done.message.find("was dropped"), std::string::npos) << done.message;
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_EQ(ReadFile(Data()), before);
  }
  // An entry for a record far past the file's end is not for this file.
  RecordJournal(Data()).Record(9, MakeGolfer("FAR").Encode());
  RecoverLeague(dir.Path());
  EXPECT_EQ(ReadFile(Data()), before);
}

TEST_F(JournalTest, FilesWrittenAsideAndNeverRenamedAreRemovedByTheNextWriter) {
  const std::string before = ReadFile(Data());
  WriteFile(Data() + ".new", "half a replacement");
  WriteFile(dir.PathOf(std::string(kHomeCourseFile) + ".new"), "\"Half");
  WriteFile(dir.PathOf("Notes.new"), "not the league's");
  EXPECT_TRUE(HasLeagueLeftovers(dir.Path()));
  RecoverLeague(dir.Path());
  EXPECT_FALSE(fs::exists(Data() + ".new"));
  EXPECT_FALSE(fs::exists(dir.PathOf(std::string(kHomeCourseFile) + ".new")));
  EXPECT_TRUE(fs::exists(dir.PathOf("Notes.new")));
  EXPECT_EQ(ReadFile(Data()), before);
}

}  // namespace
}  // namespace fairlog::test
