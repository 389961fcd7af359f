// Backups of a league: what one holds, its name, its pruning, and the main
// program making one before the first change of a day and every deletion.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "main/screens.h"
#include "records/league_files.h"
#include "safekeeping/backups.h"
#include "support/league_files.h"
#include "support/main_fixture.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/unique_fd.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Tests backups at three levels: the functions that make, list, name and prune them in a temporary
// folder; the main program, driven by scripted keys, which must make one before the first change
// of a day and before a deletion; and what a failed or stopped deletion leaves on the screen and
// on disk. A backup's name is its date and time, with a counter for more in one second, and
// listing and pruning go by that name. While being made it is a .making- folder, whose locked
// .lock file tells a maker at work from one that is gone.
class BackupTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir.PathOf(name); }
  std::string InBackup(const std::string& backup, const std::string& file) const {
    return Path(std::string(kBackupFolder) + "/" + backup + "/" + file);
  }
  TempFolder dir;
  const DateTime now{2026, 12, 24, 10, 42, 7, 0};
};

TEST_F(BackupTest, ABackupHoldsCopiesOfTheLeaguesFilesUnderTheirOwnNames) {
  WriteLeague(Path(kDataFileName), NumberedLeague(3));
  WriteFile(Path(kHomeCourseFile), "\"Home\",\"72\"\r\n");
  WriteFile(Path(kArchiveFile), "\"GONE\"\r\n");
  WriteFile(Path("PRINTER.TXT"), "not league data");
  const std::string name = MakeBackup(dir.Path(), now);
  // The fixed time makes the name predictable: 10:42:07 on 24 December 2026 becomes
  // 2026-12-24_104207.
  EXPECT_EQ(name, "2026-12-24_104207");
  for (const char* file : {kDataFileName, kHomeCourseFile, kArchiveFile}) {
    EXPECT_EQ(ReadFile(InBackup(name, file)), ReadFile(Path(file))) << file;
    // A hard link would pass the comparison of bytes above, yet a later change to the league's
    // file in place would change the backup with it.
    EXPECT_FALSE(fs::equivalent(InBackup(name, file), Path(file))) << file << " is a link, not a copy";
  }
  EXPECT_FALSE(fs::exists(InBackup(name, kAwayCourseFile)));  // absent, so skipped
  // Only the league's own files are taken, not whatever else lies in the folder.
  EXPECT_FALSE(fs::exists(InBackup(name, "PRINTER.TXT")));
  // A second one in the same second takes the next number.
  EXPECT_EQ(MakeBackup(dir.Path(), now), "2026-12-24_104207-2");
  EXPECT_EQ(MakeBackup(dir.Path(), now), "2026-12-24_104207-3");
  // Newest first: within one second the higher counter is the newer, and the name without a
  // counter the oldest.
  EXPECT_EQ(ListBackups(dir.Path()),
            (std::vector<std::string>{"2026-12-24_104207-3", "2026-12-24_104207-2", "2026-12-24_104207"}));
  // Only the day counts, so any of the three answers for 24 December and none for the 25th.
  EXPECT_TRUE(HasBackupOf(dir.Path(), now));
  EXPECT_FALSE(HasBackupOf(dir.Path(), DateTime{2026, 12, 25}));
}

TEST_F(BackupTest, ABackupThatCannotBeMadeLeavesNoPartOfItself) {
  WriteLeague(Path(kDataFileName), NumberedLeague(3));
  // A folder under the file's name fails for every user, while taking away read permission would
  // not stop root.
  fs::create_directory(Path(kHomeCourseFile));  // cannot be read as a file
  EXPECT_THROW(MakeBackup(dir.Path(), now), FileError);
  // The Backups folder itself may stay, but neither a finished backup nor a .making- folder may be
  // left in it.
  EXPECT_TRUE(fs::is_empty(Path(kBackupFolder)));
  WriteFile(Path("other"), "");
  // The first obstacle is cleared away, so the failure below can come only from the plain file
  // standing where the Backups folder should be.
  fs::remove(Path(kHomeCourseFile));
  fs::remove_all(Path(kBackupFolder));
  WriteFile(Path(kBackupFolder), "a file in the way");
  EXPECT_THROW(MakeBackup(dir.Path(), now), FileError);
}

// Backups made at once by processes of their own, in the same second: each
// gets a name of its own and holds every league file as it is.
TEST_F(BackupTest, BackupsMadeAtOnceNeverShareAFolder) {
  WriteLeague(Path(kDataFileName), NumberedLeague(7));
  WriteFile(Path(kHomeCourseFile), "\"Home\",\"72\"\r\n");
  WriteFile(Path(kAwayCourseFile), "\"Away\",\"70\"\r\n");
  WriteFile(Path(kArchiveFile), "\"GONE\"\r\n");
  // All 60 backups are given the same time, so they compete for one base name and its counters.
  constexpr int kRounds = 20, kMakers = 3;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<pid_t> makers;
    for (int m = 0; m < kMakers; ++m) {
      const pid_t child = ::fork();
      if (child == 0) {
        // Nothing may leave the child's branch: an exception or a return would carry on with the
        // test in a second process. A failure is therefore reported as exit status 1.
        try {
          MakeBackup(dir.Path(), now);
        } catch (...) {
          ::_exit(1);
        }
        ::_exit(0);
      }
      makers.push_back(child);
    }
    // Each round is waited for in full before the next one starts, so three makers compete at a
    // time.
    for (const pid_t child : makers) {
      int status = 0;
      ::waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round;
    }
  }
  const auto names = ListBackups(dir.Path());
  // Two makers sharing a folder, or one replacing another's, would leave fewer than 20 x 3 = 60
  // names.
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kRounds * kMakers));
  for (const std::string& name : names)
    for (const char* file : {kDataFileName, kHomeCourseFile, kAwayCourseFile, kArchiveFile})
      EXPECT_EQ(ReadFile(InBackup(name, file)), ReadFile(Path(file))) << name << " " << file;
  EXPECT_TRUE(StaleMakings(dir.Path()).empty());
}

// A maker killed part way leaves its folder; the next backup takes away only
// those whose maker is gone, never one at work, and check can name them.
TEST_F(BackupTest, AStoppedBackupsFolderIsRemovedByTheNextButOneAtWorkIsNot) {
  WriteLeague(Path(kDataFileName), NumberedLeague(2));
  const std::string backups = Path(kBackupFolder);
  // The maker that was killed: its .lock is there, but nobody holds a lock on it.
  fs::create_directories(backups + "/.making-2026-12-24_104200-dead00");
  WriteFile(backups + "/.making-2026-12-24_104200-dead00/.lock", "");
  WriteFile(backups + "/.making-2026-12-24_104200-dead00/" + kDataFileName, "half");
  fs::create_directories(backups + "/.making-2026-12-24_104201-alive0");
  WriteFile(backups + "/.making-2026-12-24_104201-alive0/.lock", "");
  // The test itself plays the maker at work. flock conflicts between separate opens even within
  // one process, so MakeBackup finds this folder busy as long as atWork stays open.
  UniqueFd atWork(::open((backups + "/.making-2026-12-24_104201-alive0/.lock").c_str(), O_RDONLY));
  ASSERT_EQ(::flock(atWork.Get(), LOCK_EX | LOCK_NB), 0);
  fs::create_directories(backups + "/mine");
  // Without a .lock: a maker at its first instant, or, after long, one
  // stopped in it.
  fs::create_directories(backups + "/.making-2026-12-24_104202-young0");
  fs::create_directories(backups + "/.making-2026-12-24_104203-old000");
  // The names of this folder and the young one are a second apart, so it is the modification time,
  // set back two hours, that tells them apart.
  fs::last_write_time(backups + "/.making-2026-12-24_104203-old000",
                      fs::file_time_type::clock::now() - std::chrono::hours(2));
  EXPECT_EQ(StaleMakings(dir.Path()),
            (std::vector<std::string>{".making-2026-12-24_104200-dead00", ".making-2026-12-24_104203-old000"}));
  const std::string made = MakeBackup(dir.Path(), now);
  EXPECT_FALSE(fs::exists(backups + "/.making-2026-12-24_104200-dead00"));
  EXPECT_FALSE(fs::exists(backups + "/.making-2026-12-24_104203-old000"));
  EXPECT_TRUE(fs::exists(backups + "/.making-2026-12-24_104202-young0"));
  EXPECT_TRUE(fs::exists(backups + "/.making-2026-12-24_104201-alive0"));
  EXPECT_TRUE(fs::exists(backups + "/mine"));
  // The stopped folder's data file held only "half"; the new backup must not have taken anything
  // over from it.
  EXPECT_EQ(ReadFile(InBackup(made, kDataFileName)), ReadFile(Path(kDataFileName)));
  // Pruning leaves them too.
  PruneBackups(dir.Path(), DateTime{2027, 6, 1});
  // Pruning was given a date months later, so it is not their age that keeps these two but their
  // names.
  EXPECT_TRUE(fs::exists(backups + "/.making-2026-12-24_104201-alive0"));
  EXPECT_TRUE(fs::exists(backups + "/mine"));
}

TEST_F(BackupTest, AFolderEntryIsCopiedWholeAndALinkIsNeverFollowed) {
  fs::create_directories(Path("Rounds/2026"));
  WriteFile(Path("Rounds/2026/week-51.txt"), "round of the week");
  WriteFile(Path("Rounds/notes"), "n");
  // The entry's contents land directly under the new name, subfolders included: Rounds/2026
  // becomes copy/2026.
  CopyLeagueEntry(dir.Path(), "Rounds", "copy", true);
  EXPECT_EQ(ReadFile(Path("copy/2026/week-51.txt")), "round of the week");
  EXPECT_EQ(ReadFile(Path("copy/notes")), "n");
  CopyLeagueEntry(dir.Path(), "absent", "copy2", true);
  // An entry that does not exist is no error, and no empty folder is made for it.
  EXPECT_FALSE(fs::exists(Path("copy2")));
  // The link leads out of the league; following it would draw the system's /etc into the copy.
  fs::create_symlink("/etc", Path("Rounds/elsewhere"));
  try {
    CopyLeagueEntry(dir.Path(), "Rounds", "copy3", true);
    ADD_FAILURE() << "a link was followed";
  } catch (const FileError& e) {
    EXPECT_NE(std::string(e.what()).find("Rounds/elsewhere: is a symbolic link"), std::string::npos) << e.what();
  }
}

TEST(BackupNames, OnlyTheBackupPatternIsABackup) {
  // The counter may have more than one digit.
  for (const char* name : {"2026-12-24_104207", "2026-12-24_104207-2", "1999-01-01_000000-123456"})
    EXPECT_TRUE(IsBackupName(name)) << name;
  // In turn: no time, a time one digit short, a counter without digits, a letter at the end, a
  // space for the underscore, a prefix, a name of another kind, and a second counter.
  for (const char* name : {"2026-12-24", "2026-12-24_10420", "2026-12-24_104207-", "2026-12-24_104207x",
                           "2026-12-24 104207", ".making-2026-12-24_104207", "mine", "2026-12-24_104207-2-3"})
    EXPECT_FALSE(IsBackupName(name)) << name;
}

// The newest thirty stay, and the first backup of each of the last thirty
// days; nothing of another name is ever pruned.
TEST(BackupPruning, KeepsTheNewestAndTheFirstOfEachRecentDay) {
  const DateTime today{2026, 12, 24};
  struct Case {
    const char* what;
    std::vector<std::string> names;
    std::vector<std::string> pruned;
  };
  std::vector<std::string> fortyToday;
  // One a minute from 10:00 to 10:39.
  for (int i = 0; i < 40; ++i) fortyToday.push_back("2026-12-24_10" + TwoDigits(i) + "00");
  std::vector<std::string> tenOldest(fortyToday.begin(), fortyToday.begin() + 10);
  // The newest thirty are 10:10 to 10:39. Of the ten before them 10:00 is kept as the first of its
  // day, so nine are to go, 10:01 to 10:09.
  tenOldest.erase(tenOldest.begin());  // the day's first stays
  std::vector<std::string> daily;      // one a day for sixty days back from today
  for (int d = 1; d <= 24; ++d) daily.push_back("2026-12-" + TwoDigits(d) + "_090000");
  for (int d = 1; d <= 30; ++d) daily.push_back("2026-11-" + TwoDigits(d) + "_090000");
  for (int d = 26; d <= 31; ++d) daily.push_back("2026-10-" + TwoDigits(d) + "_090000");
  // With one a day, both rules keep the same thirty, 25 November to 24 December, since today
  // counts as one of the thirty days. The thirty from 26 October to 24 November go.
  const Case cases[] = {
      {"a few", {"2026-12-24_101500", "2026-01-01_000000"}, {}},
      {"forty in one day", fortyToday, tenOldest},
      {"one a day for sixty days",
       daily,
       {"2026-10-26_090000", "2026-10-27_090000", "2026-10-28_090000", "2026-10-29_090000", "2026-10-30_090000",
        "2026-10-31_090000", "2026-11-01_090000", "2026-11-02_090000", "2026-11-03_090000", "2026-11-04_090000",
        "2026-11-05_090000", "2026-11-06_090000", "2026-11-07_090000", "2026-11-08_090000", "2026-11-09_090000",
        "2026-11-10_090000", "2026-11-11_090000", "2026-11-12_090000", "2026-11-13_090000", "2026-11-14_090000",
        "2026-11-15_090000", "2026-11-16_090000", "2026-11-17_090000", "2026-11-18_090000", "2026-11-19_090000",
        "2026-11-20_090000", "2026-11-21_090000", "2026-11-22_090000", "2026-11-23_090000", "2026-11-24_090000"}},
      {"other names", {"mine", "2026-12-24_101500-x", "notes.txt"}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pruned = BackupsToPrune(c.names, today);
    // Both lists are sorted first, so the order in which the names are returned is not part of the
    // test.
    std::sort(pruned.begin(), pruned.end());
    std::vector<std::string> expected = c.pruned;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(pruned, expected) << c.what;
  }
}

TEST(BackupPruning, TheFirstOfEachOfTheLastThirtyDaysOutlastsMoreRecentOnes) {
  // Forty backups today, and one on each of the last twenty days at 08:00 and 09:00.
  std::vector<std::string> names;
  for (int i = 0; i < 40; ++i) names.push_back("2026-12-24_11" + TwoDigits(i) + "00");
  // Today's backups alone fill the newest thirty, so these days, all within the last thirty, can
  // keep something only by the rule of the day's first.
  for (int d = 4; d <= 23; ++d) {
    names.push_back("2026-12-" + TwoDigits(d) + "_080000");
    names.push_back("2026-12-" + TwoDigits(d) + "_090000");
  }
  const auto pruned = BackupsToPrune(names, DateTime{2026, 12, 24});
  for (int d = 4; d <= 23; ++d) {
    EXPECT_EQ(std::count(pruned.begin(), pruned.end(), "2026-12-" + TwoDigits(d) + "_080000"), 0) << d;
    EXPECT_EQ(std::count(pruned.begin(), pruned.end(), "2026-12-" + TwoDigits(d) + "_090000"), 1) << d;
  }
  // Today keeps its newest thirty and its first: nine go; each earlier day keeps its first only.
  EXPECT_EQ(pruned.size(), 9u + 20u);
}

// Two golfers on the white tees and a home course are written before the league is opened, so each
// test starts with a league that has no backup yet.
class MainBackupTest : public MainProgramTest {
 protected:
  void SetUp() override {
    WriteLeague(p.PathOf(kDataFileName), {MakeGolfer("ABE", "Abel", "A", 'W'), MakeGolfer("BOB", "Bobb", "B", 'W')});
    WriteFile(p.PathOf(kHomeCourseFile),
              "\"Home\",\"72\",\"71\",\"70\",\"120\",\"118\",\"116\",\"72\",\"72\",\"72\"\r\n");
    p.OpenLeague();
  }
  // Sets the tees of the golfer at position 1 from the score browser.
  void SetTees(char tee) {
    // The keys are queued first and used up by BrowseScores; ScriptDone then shows that the
    // screens asked for all of them. A failed ASSERT here leaves only this helper, not the test
    // that called it.
    term.Type("a\r").Type("s").Type(std::string(1, tee) + "\r").Press(keys::Esc);
    BrowseScores(p);
    ASSERT_TRUE(term.ScriptDone());
  }
  std::vector<std::string> Backups() const { return ListBackups(folder); }
};

TEST_F(MainBackupTest, TheFirstChangeOfADayLeavesACopyOfTheFilesAsTheyWere) {
  const std::string before = Bytes(kDataFileName);
  SetTees('B');
  ASSERT_EQ(Backups().size(), 1u);
  const std::string backup = folder + "/Backups/" + Backups()[0] + "/";
  EXPECT_EQ(ReadFile(backup + kDataFileName), before);
  EXPECT_EQ(ReadFile(backup + kHomeCourseFile), Bytes(kHomeCourseFile));
  // Shows that the tees were really saved; otherwise the backup would equal the old bytes without
  // proving that it came first.
  EXPECT_NE(Bytes(kDataFileName), before);
  SetTees('R');  // the same day: no second backup
  EXPECT_EQ(Stored(1).teeType, 'R');
  EXPECT_EQ(Backups().size(), 1u);
  clock.now.day = 5;  // the next day
  SetTees('W');
  EXPECT_EQ(Backups().size(), 2u);
}

TEST_F(MainBackupTest, EveryDeletionIsPrecededByABackup) {
  // This change uses up the day's first backup, so a second one can come only from the deletion.
  SetTees('B');
  const std::string before = Bytes(kDataFileName);
  term.Type("b\r").Type("d").Type("y\r").Type(" ").Press(keys::Esc).Press(keys::Enter);
  BrowseScores(p);
  ASSERT_TRUE(term.ScriptDone());
  ASSERT_EQ(Backups().size(), 2u);
  // The newest backup is at the front and must hold the state right before the deletion, with the
  // changed tees, not that of the day's start.
  EXPECT_EQ(ReadFile(folder + "/Backups/" + Backups()[0] + "/" + kDataFileName), before);
  EXPECT_EQ(p.state.file.RecordCount(), 1);
}

TEST_F(MainBackupTest, ABackupThatCannotBeMadeStopsTheChange) {
  const std::string before = Bytes(kDataFileName);
  // A plain file under the folder's name makes every backup fail.
  WriteFile(p.PathOf(kBackupFolder), "in the way");
  term.Type("a\r").Type("s").Type("b\r").Snap().Press(keys::Enter).Press(keys::Esc);
  BrowseScores(p);
  ASSERT_TRUE(term.ScriptDone());
  // The backup comes before the write, so its failure leaves the data file untouched to the byte.
  EXPECT_EQ(Bytes(kDataFileName), before);
  ASSERT_EQ(term.snaps.size(), 1u);
  // The message names the folder in the way and the system's error, whole.
  EXPECT_NE(Dump(term.snaps[0]).find("No backup could be made, so nothing was changed"), std::string::npos)
      << Dump(term.snaps[0]);
  EXPECT_NE(Row(term.snaps[0], 22).find("Not a directory"), std::string::npos) << Dump(term.snaps[0]);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// No set-up of its own: each test needs other files in place before the league is opened or the
// program run.
class DeletionMessagesTest : public MainProgramTest {};

TEST_F(DeletionMessagesTest, AFailedDeletionSaysTheOldFileWasKeptAndWhoIsStillMarked) {
  WriteLeague(p.PathOf(kDataFileName), {MakeGolfer("ABE", "Abel", "A", 'W'), MakeGolfer("DAN", "Dunn", "D", 'W')});
  p.OpenLeague();
  // The archive line cannot be added: the file may not grow past its size.
  WriteFile(p.PathOf(kArchiveFile), std::string(2000, 'a'));
  // Writing past the limit raises SIGXFSZ, which by default ends the process; ignored, it lets the
  // write fail with an error the program can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{}, before{};
  ::getrlimit(RLIMIT_FSIZE, &before);
  limit = before;
  // Only the soft limit is lowered, so it can be raised again without privileges. The archive has
  // 2000 bytes, which leaves room for ten more: an added line can begin but not end.
  limit.rlim_cur = 2010;
  ::setrlimit(RLIMIT_FSIZE, &limit);
  term.Type("d\r").Type("d").Type("y\r").Snap().Type(" ").Snap().Type(" ").Type(" ").Press(keys::Esc);
  term.Press(keys::Enter);
  BrowseScores(p);
  ::setrlimit(RLIMIT_FSIZE, &before);
  // The limit is back in place before the first ASSERT, so a failure here cannot leave it on for
  // the tests that follow.
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_NE(Row(term.snaps[0], 22).find("DELETED.seq: File too large"), std::string::npos) << Dump(term.snaps[0]);
  // Whatever part of the line fitted under the limit must be gone again.
  EXPECT_EQ(Bytes(kArchiveFile), std::string(2000, 'a'));
  EXPECT_NE(Row(term.snaps[1], 22).find("Not deleted: the old LeagData.Ran was kept; DAN is still marked"),
            std::string::npos)
      << Dump(term.snaps[1]);
  // Both golfers are still there, DAN with his mark, which is why the message has to name him.
  EXPECT_EQ(p.state.file.RecordCount(), 2);
  EXPECT_FALSE(FileExists(p.PathOf(kPurgeCopyFile)));
}

TEST_F(DeletionMessagesTest, AStoppedDeletionUndoneAtStartUpNamesWhoIsStillMarked) {
  // The asterisk in place of a tee letter is the mark for deletion; ABE has none, so only FOX may
  // be named.
  GolferRecord fox = MakeGolfer("FOX", "Foxley", "D", '*');
  WriteLeague(p.PathOf(kDataFileName), {MakeGolfer("ABE", "Abel", "A", 'W'), fox});
  // A purge copy found at start-up is the trace of a deletion that did not finish. The data file
  // is still in place, so the copy is dropped.
  WriteFile(p.PathOf(kPurgeCopyFile), "part of a copy");
  term.Snap().Type(" ").Snap().Type(" ").Elapse().Type("8");
  // The whole program is run instead of just opening the league, because the undoing and its two
  // messages belong to the start-up.
  p.Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_NE(Row(term.snaps[0], 22).find("A stopped deletion was undone: the old LeagData.Ran was kept"),
            std::string::npos)
      << Dump(term.snaps[0]);
  EXPECT_NE(Row(term.snaps[1], 22).find("Still marked for deletion: FOX"), std::string::npos) << Dump(term.snaps[1]);
  EXPECT_FALSE(FileExists(p.PathOf(kPurgeCopyFile)));
}

}  // namespace
}  // namespace fairlog::test
