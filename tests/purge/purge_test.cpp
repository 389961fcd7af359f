// The purge of marked golfers, its archive lines, and recovery from a purge
// stopped at any step.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <map>

#include "records/key_index.h"
#include "safekeeping/purge.h"
#include "safekeeping/purge_recovery.h"
#include "screen/screen.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

using test::MakeGolfer;
using test::ReadFile;

// Runs PurgeMarked on a league written into a temporary folder and checks what it leaves on disk:
// the data file, the archive, the copy and the backup. The fixture writes the golfers and builds
// the index the purge needs, and afterwards reads the records back through a separate GolferFile.
// Observers handed to the purge are told of its steps by name, and one that throws from After
// leaves the folder as a crash would, for RecoverPurge to work on. Other tests lay out the work
// files by hand and compare what ForeseeRecovery announces with what RecoverPurge does.
struct Quiet : PurgeObserver {
  void Checking(int) override {}
  void Archived(int) override {}
};

// Stops the purge after the n-th step, as a crash there would.
struct StopAfter : Quiet {
  // With n = 1 the first step throws. An n above the number of steps lets the purge finish, and
  // the observer then serves only to collect the step names.
  explicit StopAfter(int n) : left(n) {}
  void After(const std::string& step) override {
    // Recorded before the throw, so the list ends with the step the purge was stopped at.
    steps.push_back(step);
    if (--left == 0) throw std::runtime_error("stopped after " + step);
  }
  int left;
  std::vector<std::string> steps;
};

class PurgeTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder + "/" + name; }

  // File and index must match what is on disk, and the purge closes the file, so a test calls Load
  // again before a second purge.
  void Load(const std::vector<GolferRecord>& golfers) {
    test::WriteLeague(Path(kDataFileName), golfers);
    BuildObserver quiet;
    BuildIndex(file, Path(kDataFileName), index, buffer, quiet);
  }
  // Opens its own GolferFile, so it sees the bytes on disk and not the state of the fixture's
  // file. Record numbers start at 1. Opening creates a missing data file, so a lost one reads here
  // as no golfers at all.
  std::vector<GolferRecord> Records() {
    GolferFile f;
    f.Open(Path(kDataFileName));
    std::vector<GolferRecord> out;
    for (int n = 1; n <= f.RecordCount(); ++n) out.push_back(f.Read(n));
    return out;
  }
  // In file order, with the padding cut, so that tests can compare with short literals and check
  // the sorting.
  std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (const auto& r : Records()) keys.push_back(TrimRight(r.keyName));
    return keys;
  }

  // Must stay above folder: members are initialised in declaration order, and folder's initialiser
  // calls dir.Path().
  test::TempFolder dir;
  std::string folder = dir.Path();
  MemoryTerminal term;
  Console con{term};
  GolferFile file;
  KeyIndex index;
  GolferRecord buffer;
};

GolferRecord Leaver(const std::string& key) {
  // The '*' in the tee field is the deletion mark. The two scores are what the archive line shows
  // as " 2 ".
  GolferRecord g = MakeGolfer(key, "FOXLEY", "DAN", '*', 5.0f, {{1012, 80, 70, 113}, {1022, 82, 70, 113}});
  g.street = FitField("12 Elm St", 30);
  g.cityStateZip = FitField("Ames IA 50010", 30);
  g.phone = FitField("555-0101", 13);
  return g;
}

TEST_F(PurgeTest, KeptGolfersComeOutInKeyOrderAndTheLeaverIsArchived) {
  Load({MakeGolfer("ZED"), Leaver("FOX"), MakeGolfer("ABE"), MakeGolfer("MAC")});
  Quiet q;
  PurgeResult r = PurgeMarked(folder, file, index, q);
  EXPECT_EQ(r.kept, 3);
  EXPECT_EQ(r.archived, 1);
  // Loaded as ZED, FOX, ABE, MAC: the order comes from the index, not from the old file.
  EXPECT_EQ(Keys(), (std::vector<std::string>{"ABE", "MAC", "ZED"}));
  // Each field is quoted at its full stored width, blanks included, and the line ends in CR LF. Of
  // the name only the key is archived, not FOXLEY or DAN.
  EXPECT_EQ(ReadFile(Path(kArchiveFile)),
            "\"FOX            \",\"12 Elm St                     \",\"Ames IA 50010                 \","
            "\"555-0101     \",\" 2 \"\r\n");
  EXPECT_FALSE(FileExists(Path(kPurgeCopyFile)));
  EXPECT_FALSE(FileExists(Path(kPurgeBackupFile)));
  // The purge leaves the caller's file closed, so it has to be opened again before the next read.
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(PurgeTest, DeletingTheOnlyGolferLeavesAnEmptyFileAndTwoPurgesTwoLines) {
  Load({Leaver("ONE")});
  Quiet q;
  PurgeMarked(folder, file, index, q);
  // With nobody kept the data file still exists, at zero length; file_size would throw if it were
  // gone.
  EXPECT_EQ(std::filesystem::file_size(Path(kDataFileName)), 0u);
  Load({Leaver("TWO"), MakeGolfer("KEEP")});
  PurgeMarked(folder, file, index, q);
  const std::string archive = ReadFile(Path(kArchiveFile));
  // One line is 91 bytes of fields, 10 quotes, 4 commas and CR LF, 107 in all. Two lines make 214,
  // which shows that the second purge appended to the archive.
  EXPECT_EQ(archive.size(), 2u * (15 + 30 + 30 + 13 + 3 + 10 + 4 + 2));
  EXPECT_EQ(archive.substr(0, 6), "\"ONE  ");
  EXPECT_EQ(Keys(), std::vector<std::string>{"KEEP"});
}

TEST_F(PurgeTest, TwoGolfersWithTheSameKeyAreBothKept) {
  // Only the last names tell the two apart. A purge that fetched its golfers by looking up the key
  // could write one of them twice and lose the other.
  GolferRecord a = MakeGolfer("TWIN", "FIRST"), b = MakeGolfer("TWIN", "SECOND");
  Load({a, Leaver("GONE"), b});
  Quiet q;
  PurgeMarked(folder, file, index, q);
  auto records = Records();
  ASSERT_EQ(records.size(), 2u);
  // A multiset, because the order between equal keys is left open while a golfer written twice
  // would still show.
  std::multiset<std::string> names{TrimRight(records[0].lastName), TrimRight(records[1].lastName)};
  EXPECT_EQ(names, (std::multiset<std::string>{"FIRST", "SECOND"}));
}

TEST_F(PurgeTest, StaleWorkFilesOfAnEarlierPurgeAreClearedFirst) {
  Load({MakeGolfer("ABE"), Leaver("FOX")});
  // Three records long, while the new file needs one. Were the old copy merely written over from
  // its start, two records of J would remain behind ABE.
  test::WriteFile(Path(kPurgeCopyFile), std::string(369 * 3, 'J'));
  Quiet q;
  PurgeMarked(folder, file, index, q);
  EXPECT_EQ(Keys(), std::vector<std::string>{"ABE"});
}

// Both names lead to the same bytes, so emptying or writing the copy under its old name would
// destroy the data file. The purge has to drop that name before it writes.
TEST_F(PurgeTest, AStaleCopyThatIsASecondNameOfTheDataFileIsNotWrittenThrough) {
  Load({MakeGolfer("ABE"), Leaver("FOX")});
  const std::string before = ReadFile(Path(kDataFileName));
  // Left by a hand-made backup: the copy's name on the data file itself.
  ASSERT_EQ(::link(Path(kDataFileName).c_str(), Path(kPurgeCopyFile).c_str()), 0);
  // Stopped right after the copy is written, since a later rename would put a good file in place
  // and hide the damage.
  StopAfter stop(1);
  EXPECT_THROW(PurgeMarked(folder, file, index, stop), std::runtime_error);
  ASSERT_EQ(stop.steps, std::vector<std::string>{"copy written"});
  EXPECT_EQ(ReadFile(Path(kDataFileName)), before);  // the old file is in force, the leaver still in it
}

// The purge fails, naming what stood in its way, with the old file in force.
void ExpectNotMadeIn(const std::string& folder, GolferFile& file, const KeyIndex& index, const std::string& named) {
  Quiet q;
  try {
    // Only PurgeFailed is caught; an exception of another type leaves this helper and fails the
    // calling test.
    PurgeMarked(folder, file, index, q);
    FAIL() << "the purge went ahead";
  } catch (const PurgeFailed& e) {
    EXPECT_FALSE(e.newFileInForce);
    EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
  }
}

TEST_F(PurgeTest, SomebodysOwnBackupFileStopsThePurgeBeforeItStarts) {
  Load({MakeGolfer("ABE"), Leaver("FOX")});
  const std::string before = ReadFile(Path(kDataFileName));
  test::WriteFile(Path(kPurgeBackupFile), "mine");
  ExpectNotMadeIn(folder, file, index, "LeagData.Bak");
  EXPECT_EQ(ReadFile(Path(kDataFileName)), before);
  EXPECT_EQ(ReadFile(Path(kPurgeBackupFile)), "mine");
  // No copy either: the refusal came before the first step.
  EXPECT_FALSE(FileExists(Path(kPurgeCopyFile)));
}

TEST_F(PurgeTest, APurgeThatFailsBeforeTheLinkTakesItsCopyAway) {
  Load({MakeGolfer("ABE"), Leaver("FOX")});
  const std::string before = ReadFile(Path(kDataFileName));
  std::filesystem::create_directory(Path(kArchiveFile));  // the archive line cannot be added
  ExpectNotMadeIn(folder, file, index, kArchiveFile);
  EXPECT_EQ(ReadFile(Path(kDataFileName)), before);
  // The copy is written before the archive step, so by the time that step fails there is one to
  // remove, and the purge does so itself without RecoverPurge.
  EXPECT_FALSE(HasPurgeLeftovers(folder));
}

// Has the signature of link() and fails as it does on a file system without hard links: -1, with
// the reason in errno.
int NoHardLinks(const char*, const char*) {
  errno = EPERM;
  return -1;
}

TEST_F(PurgeTest, WithoutHardLinksTheOldFileIsRenamedAside) {
  Load({MakeGolfer("ZED"), Leaver("FOX"), MakeGolfer("ABE")});
  // Far more than the five steps, so it never throws and only records their names.
  StopAfter all(100);
  const PurgeResult r = PurgeMarked(folder, file, index, all, NoHardLinks);
  EXPECT_EQ(r.kept, 2);
  EXPECT_EQ(all.steps, (std::vector<std::string>{"copy written", "archive", "backup", "rename", "backup removed"}));
  EXPECT_EQ(Keys(), (std::vector<std::string>{"ABE", "ZED"}));
  EXPECT_FALSE(FileExists(Path(kPurgeCopyFile)));
  EXPECT_FALSE(FileExists(Path(kPurgeBackupFile)));
}

// How the work files are linked, named in the test's name.
struct Linking {
  const char* name;
  // Handed to PurgeMarked as its last argument, in place of the default.
  LinkFunction link;
};
// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the struct's raw bytes.
void PrintTo(const Linking& l, std::ostream* os) { *os << l.name; }

class PurgeStopTest : public PurgeTest, public ::testing::WithParamInterface<Linking> {};

// Each round stops the purge one step later on a fresh league, until a round runs to its end. That
// way a step added to the purge is covered without a change here.
TEST_P(PurgeStopTest, StoppedAtAnyStepRecoveryLosesNoKeptGolfer) {
  const std::vector<GolferRecord> league = {MakeGolfer("ZED", "Z"), Leaver("FOX"), MakeGolfer("ABE", "A"),
                                            MakeGolfer("MAC", "M")};
  // What must survive, under the padded key as stored, so that whole records can be compared.
  std::map<std::string, GolferRecord> kept;
  for (const auto& g : league)
    if (g.teeType != '*') kept[g.keyName] = g;
  for (int stopAt = 1;; ++stopAt) {
    // The round before left its own data file and archive, which must not reach this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    Load(league);
    StopAfter stop(stopAt);
    bool finished = false;
    try {
      PurgeMarked(folder, file, index, stop, GetParam().link);
      finished = true;
    } catch (const std::runtime_error&) {
    }
    // A purge that threw may have left the file open; recovery starts with it closed, as after a
    // restart.
    file.Close();
    const RecoveryResult recovery = RecoverPurge(folder);
    EXPECT_FALSE(recovery.mustEnd) << stopAt;
    auto records = Records();
    std::map<std::string, int> seen;
    for (const auto& r : records) {
      ++seen[r.keyName];
      if (r.teeType == '*') continue;  // the leaver, still marked: the next purge takes him
      // Checked before kept[...] is used, because operator[] would insert a blank golfer for an
      // unknown key.
      ASSERT_TRUE(kept.count(r.keyName)) << stopAt;
      EXPECT_EQ(r, kept[r.keyName]) << "stopped after step " << stopAt;
    }
    // seen[key] gives 0 for a lost golfer and 2 for one written twice, so both fail.
    for (const auto& [key, g] : kept) EXPECT_EQ(seen[key], 1) << key << " after step " << stopAt;
    EXPECT_FALSE(FileExists(Path(kPurgeCopyFile))) << stopAt;
    EXPECT_FALSE(FileExists(Path(kPurgeBackupFile))) << stopAt;
    // Comes after the checks, so the round that finished is held to them as well.
    if (finished) break;
    // Ends the loop if the purge never gets to finish.
    ASSERT_LT(stopAt, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(Links, PurgeStopTest,
                         ::testing::Values(Linking{"HardLinks", &::link}, Linking{"NoHardLinks", &NoHardLinks}),
                         [](const auto& param) { return std::string(param.param.name); });

// What each state of the work files leads to. Only what is proved to be a
// purge's leftovers is acted on; anything else leaves every file as it was.
TEST_F(PurgeTest, RecoveryActsOnlyOnWhatItProvesToBeAPurgesLeftovers) {
  const std::string oldLeague = test::EncodeLeague({Leaver("FOX"), MakeGolfer("ABE")});
  const std::string newLeague = test::EncodeLeague({MakeGolfer("ABE")});
  const std::string eight = test::EncodeLeague(test::NumberedLeague(8));
  const std::string two = test::EncodeLeague({MakeGolfer("X1"), MakeGolfer("X2")});
  // Stands for a missing file in the table, and contents() below returns the same text, so a
  // file's presence and its bytes are checked in one comparison.
  const std::string absent = "<absent>";
  const std::string link = "<link>";  // the backup as a second name of the data file
  struct Case {
    const char* name;
    std::string data, copy, backup;
    std::string message;  // part of what the operator is told ("" for nothing)
    bool mustEnd;
    std::string dataAfter;  // with no work file left; absent: every file as it was
  };
  // A whole copy beside a provable old file is carried forward to the new league; one cut to 100
  // of its 369 bytes goes back to the old. The backup's identity counts, not only its bytes: as a
  // second name of the data file it is removed, as a separate file with equal contents it is left.
  const Case cases[] = {
      {"copy whole, backup the second name", oldLeague, newLeague, link, "completed", false, newLeague},
      {"copy whole, old file renamed away", absent, newLeague, oldLeague, "completed", false, newLeague},
      {"new file in, old one left as backup", newLeague, absent, oldLeague, "had completed", false, newLeague},
      {"second name left, copy gone", oldLeague, absent, link, "second name LeagData.Bak was removed", false,
       oldLeague},
      {"old file renamed away, no copy", absent, absent, oldLeague, "undone", false, oldLeague},
      {"copy partial, old file renamed away", absent, newLeague.substr(0, 100), oldLeague, "undone", false, oldLeague},
      {"unfinished copy", oldLeague, newLeague.substr(0, 100), absent, "undone", false, oldLeague},
      {"nothing to do", oldLeague, absent, absent, "", false, oldLeague},
      {"copy alone", absent, newLeague, absent, "nothing was touched", true, absent},
      {"unrelated copy and a short backup", eight, two, "1234", "nothing was touched", true, absent},
      {"backup a copy of the data file, with a copy", oldLeague, newLeague, oldLeague, "nothing was touched", true,
       absent},
      {"backup a copy of the data file", oldLeague, absent, oldLeague, "left as it is", false, absent},
      {"backup someone's other file", eight, absent, "1234", "left as it is", false, absent},
      {"backup alone, not a data file", absent, absent, "1234", "nothing was touched", true, absent},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    if (c.data != absent) test::WriteFile(Path(kDataFileName), c.data);
    if (c.copy != absent) test::WriteFile(Path(kPurgeCopyFile), c.copy);
    // Needs the data file written above, since a link is made to an existing file.
    if (c.backup == link)
      ASSERT_EQ(::link(Path(kDataFileName).c_str(), Path(kPurgeBackupFile).c_str()), 0);
    else if (c.backup != absent)
      test::WriteFile(Path(kPurgeBackupFile), c.backup);
    const auto contents = [&](const char* name) { return FileExists(Path(name)) ? ReadFile(Path(name)) : absent; };
    // Foreseen first, as a check does: the same decision, and nothing touched.
    const RecoveryResult foreseen = ForeseeRecovery(folder);
    EXPECT_EQ(contents(kDataFileName), c.data) << c.name;
    EXPECT_EQ(contents(kPurgeCopyFile), c.copy) << c.name;
    EXPECT_EQ(contents(kPurgeBackupFile), c.backup == link ? c.data : c.backup) << c.name;
    const RecoveryResult r = RecoverPurge(folder);
    EXPECT_EQ(foreseen.mustEnd, r.mustEnd) << c.name;
    EXPECT_EQ(foreseen.undone, r.undone) << c.name;
    // The wording differs between the two, so only whether there is a message is compared.
    EXPECT_EQ(foreseen.message.empty(), r.message.empty()) << c.name;
    if (!foreseen.message.empty()) {
      EXPECT_TRUE(foreseen.message.starts_with("recovery would ")) << foreseen.message;
    }
    EXPECT_EQ(r.mustEnd, c.mustEnd) << c.name;
    if (c.message.empty())
      EXPECT_EQ(r.message, "") << c.name;
    else
      EXPECT_NE(r.message.find(c.message), std::string::npos) << c.name << ": " << r.message;
    EXPECT_LE(r.message.size(), 76u) << c.name;
    // These rows keep their work files, so the checks further down, that none is left, do not
    // apply to them.
    if (c.dataAfter == absent) {
      EXPECT_EQ(contents(kDataFileName), c.data) << c.name;
      EXPECT_EQ(contents(kPurgeCopyFile), c.copy) << c.name;
      EXPECT_EQ(contents(kPurgeBackupFile), c.backup == link ? c.data : c.backup) << c.name;
      continue;
    }
    EXPECT_EQ(contents(kDataFileName), c.dataAfter) << c.name;
    EXPECT_FALSE(FileExists(Path(kPurgeCopyFile))) << c.name;
    EXPECT_FALSE(FileExists(Path(kPurgeBackupFile))) << c.name;
    EXPECT_FALSE(HasPurgeLeftovers(folder)) << c.name;
  }
}

TEST_F(PurgeTest, AnUndoneDeletionLeavesItsGolferMarked) {
  test::WriteFile(Path(kDataFileName), test::EncodeLeague({Leaver("FOX"), MakeGolfer("ABE"), Leaver("OWL")}));
  // Reads the data file directly, with no index built. ABE is not marked and is left out.
  EXPECT_EQ(MarkedForDeletion(Path(kDataFileName)), (std::vector<std::string>{"FOX", "OWL"}));
}

TEST_F(PurgeTest, AFailedRenameLeavesTheOldFileInForce) {
  Load({MakeGolfer("ABE"), Leaver("FOX")});
  const std::string before = ReadFile(Path(kDataFileName));
  // A folder in the way of the copy's name makes the copy fail.
  std::filesystem::create_directory(Path(kPurgeCopyFile));
  Quiet q;
  EXPECT_THROW(PurgeMarked(folder, file, index, q), FileError);
  EXPECT_EQ(ReadFile(Path(kDataFileName)), before);
}

TEST_F(PurgeTest, AFailedHandOverRenameLeavesTheOldFileInForceWithTheMarkedGolfer) {
  Load({MakeGolfer("ABE"), Leaver("FOX")});
  const std::string before = ReadFile(Path(kDataFileName));
  // The copy goes missing just before it is renamed over the data file.
  struct LoseCopy : Quiet {
    std::string copy;
    void After(const std::string& step) override {
      // "backup" is the step just before "rename", so the backup already exists when the rename
      // finds its source gone.
      if (step == "backup") std::filesystem::remove(copy);
    }
  } lose;
  // Handed over as a member, because a local struct cannot call the fixture's Path().
  lose.copy = Path(kPurgeCopyFile);
  EXPECT_THROW(PurgeMarked(folder, file, index, lose), FileError);
  EXPECT_EQ(ReadFile(Path(kDataFileName)), before);
  // The purge took its backup away itself, before any recovery ran, which is why RecoverPurge then
  // has nothing to report.
  EXPECT_FALSE(FileExists(Path(kPurgeBackupFile)));
  EXPECT_TRUE(RecoverPurge(folder).message.empty());
  EXPECT_EQ(ReadFile(Path(kDataFileName)), before);
}

}  // namespace
}  // namespace fairlog
