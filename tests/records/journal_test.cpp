// The record journal: a write torn by a power loss is made whole again from
// it, a partial entry is dropped, and nothing else is ever written from it.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>

#include "records/golfer_file.h"
#include "records/record_journal.h"
#include "safekeeping/purge_recovery.h"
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

// A step of several files: a record rewritten, lines appended to the index
// history and a mark put into one of its lines, the settings replaced.
std::vector<FileChange> ThreeFileStep(const GolferRecord& changed) {
  const auto b = changed.Encode();
  return {FileChange::WriteAt(kDataFileName, 369, std::string(reinterpret_cast<const char*>(b.data()), b.size())),
          FileChange::WriteAt(kHandicapLogFile, 0, "S"), FileChange::WriteAt(kHandicapLogFile, 11, "L line two\n"),
          FileChange::Replace(kSettingsFile, "[handicap]\nrule = \"current\"\n")};
}

// Fails the nth write it is given, after writing half of it, as a disk
// that fails or fills up part way does; a kill (an exception no writer
// catches) when kill is set.
int gFailAt = 0, gWrites = 0;
bool gKill = false;
ssize_t FailingWrite(int fd, const void* bytes, std::size_t size, off_t at) {
  if (++gWrites != gFailAt) return ::pwrite(fd, bytes, size, at);
  ::pwrite(fd, bytes, size / 2, at);
  if (gKill) throw std::runtime_error("killed");
  errno = EIO;
  return -1;
}

TEST_F(JournalTest, AStepOfSeveralFilesIsMadeWhole) {
  WriteFile(dir.PathOf(kHandicapLogFile), "L line one\n");
  const GolferRecord changed = MakeGolfer("CHANGED");
  CommitStep(dir.Path(), ThreeFileStep(changed));
  EXPECT_FALSE(fs::exists(Journal()));
  EXPECT_EQ(ReadFile(dir.PathOf(kHandicapLogFile)), "S line one\nL line two\n");
  EXPECT_EQ(ReadFile(dir.PathOf(kSettingsFile)), "[handicap]\nrule = \"current\"\n");
  GolferFile file;
  file.Open(Data(), FileAccess::ReadOnly);
  EXPECT_EQ(file.Read(2), changed);
}

// Each write of the step failed in turn: the files are all as before, the
// journal is gone, and the message says so.
TEST_F(JournalTest, AStepThatFailsPartWayIsUndoneWhole) {
  WriteFile(dir.PathOf(kHandicapLogFile), "L line one\n");
  const std::string data = ReadFile(Data()), log = ReadFile(dir.PathOf(kHandicapLogFile));
  for (gFailAt = 1; gFailAt <= 3; ++gFailAt) {
    gWrites = 0;
    gKill = false;
    try {
      CommitStep(dir.Path(), ThreeFileStep(MakeGolfer("CHANGED")), FailingWrite);
      FAIL() << "write " << gFailAt << " failed, but the step went through";
    } catch (const StepFailed& e) {
      EXPECT_EQ(e.onDisk, StepFailed::OnDisk::Before);
      EXPECT_NE(std::string(e.what()).find("Input/output error; nothing was changed"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadFile(Data()), data) << gFailAt;
    EXPECT_EQ(ReadFile(dir.PathOf(kHandicapLogFile)), log) << gFailAt;
    EXPECT_FALSE(fs::exists(dir.PathOf(kSettingsFile))) << gFailAt;
    EXPECT_FALSE(fs::exists(Journal())) << gFailAt;
  }
}

// Killed at each write of the step: the next program finishes all of it.
TEST_F(JournalTest, AStepKilledPartWayIsFinishedByTheNextProgram) {
  const GolferRecord changed = MakeGolfer("CHANGED");
  for (gFailAt = 1; gFailAt <= 3; ++gFailAt) {
    WriteLeague(Data(), NumberedLeague(3));
    WriteFile(dir.PathOf(kHandicapLogFile), "L line one\n");
    RemoveFile(dir.PathOf(kSettingsFile));
    gWrites = 0;
    gKill = true;
    EXPECT_THROW(CommitStep(dir.Path(), ThreeFileStep(changed), FailingWrite), std::runtime_error);
    ASSERT_TRUE(fs::exists(Journal()));
    EXPECT_NE(ReplayJournal(dir.Path(), false).find("record 2 of LeagData.Ran with Handicap.Log and League.toml"),
              std::string::npos)
        << ReplayJournal(dir.Path(), false);
    const RecoveryResult done = RecoverLeague(dir.Path());
    EXPECT_NE(done.message.find("completed"), std::string::npos) << done.message;
    EXPECT_FALSE(fs::exists(Journal()));
    EXPECT_EQ(ReadFile(dir.PathOf(kHandicapLogFile)), "S line one\nL line two\n") << gFailAt;
    EXPECT_EQ(ReadFile(dir.PathOf(kSettingsFile)), "[handicap]\nrule = \"current\"\n") << gFailAt;
    GolferFile file;
    file.Open(Data(), FileAccess::ReadOnly);
    EXPECT_EQ(file.Read(2), changed) << gFailAt;
    EXPECT_EQ(file.Read(3), NumberedLeague(3)[2]) << gFailAt;
  }
  gKill = false;
}

// Lines appended where the writer last saw the file's end: a file that has
// grown since is not written over.
TEST_F(JournalTest, AnAppendToAFileThatGrewSinceItWasReadIsRefused) {
  WriteFile(dir.PathOf(kHandicapLogFile), "L line one\nL line two\n");
  const std::string data = ReadFile(Data());
  try {
    CommitStep(dir.Path(), {FileChange::WriteAt(kDataFileName, 0, std::string(369, 'x')),
                            FileChange::Append(kHandicapLogFile, 11, "L line three\n")});
    FAIL() << "written over";
  } catch (const StepFailed& e) {
    EXPECT_NE(std::string(e.what()).find("has changed since it was read"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("nothing was changed"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadFile(dir.PathOf(kHandicapLogFile)), "L line one\nL line two\n");
  EXPECT_EQ(ReadFile(Data()), data);
  CommitStep(dir.Path(), {FileChange::Append(kHandicapLogFile, 22, "L line three\n")});
  EXPECT_EQ(ReadFile(dir.PathOf(kHandicapLogFile)), "L line one\nL line two\nL line three\n");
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
