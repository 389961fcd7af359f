// backup and restore: a backup as Scorbox1 makes it, and one put back.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "safekeeping/backups.h"
#include "safekeeping/league_lock.h"
#include "safekeeping/purge_recovery.h"
#include "support/scratch_mount.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Runs backup and restore on leagues in scratch folders and compares the files byte for byte
// afterwards. Backups are named from the league's fake clock, so a test moves the clock when it
// needs names that differ or sort in a certain order. Where another program has to hold the
// league, or a stopped restore has to be recovered, the tests call the lock and the recovery
// directly, lock first. The last test uses a mounted volume instead, filled while it can be
// written and then switched to read-only.
TEST(Backup, CopiesTheLeaguesFilesAndPrintsTheName) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE", "Able", "", 'W', 3.0f)});
  league.Write("DELETED.seq", "\"GONE\"\r\n");
  const ToolRun run = league.Run({"backup"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2026-12-24_104207\n");
  for (const char* file : {"LeagData.Ran", "HoCseDat.Seq", "AwCseDat.Seq", "DELETED.seq"})
    EXPECT_EQ(league.Read(std::string("Backups/2026-12-24_104207/") + file), league.Read(file)) << file;
  // The clock has not moved, so the same second would give the same name; the second backup gets
  // -2 instead of replacing the first.
  EXPECT_EQ(league.Run({"backup"}).out, "2026-12-24_104207-2\n");
}

TEST(Backup, IsAReaderThatWorksWhileAWriterHoldsTheLeague) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE")});
  LeagueLock writer;
  // Asserted, because without the lock really held the three commands below would prove nothing.
  ASSERT_EQ(writer.Take(league.folder.Path(), "Scorbox1", league.clock.Now()).outcome, LeagueLock::Outcome::Taken);
  EXPECT_EQ(league.Run({"backup"}).status, 0);
  EXPECT_EQ(league.Run({"export", "golfers"}).status, 0);
  EXPECT_EQ(league.Run({"check"}).status, 0);
}

TEST(Restore, WithoutANameListsTheBackupsNewestFirst) {
  ToolLeague league;
  EXPECT_EQ(league.Run({"restore"}).out, "No backups in " + league.folder.Path() + "/Backups\n");
  league.Golfers({MakeGolfer("ABLE")});
  league.Run({"backup"});
  // A day later, so the second backup has a later name and must be listed first, with its two
  // golfers.
  league.clock.now.day = 25;
  league.Golfers({MakeGolfer("ABLE"), MakeGolfer("BAKER")});
  league.Run({"backup"});
  const ToolRun run = league.Run({"restore"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "2026-12-25_104207  2 golfers\n2026-12-24_104207  1 golfer\n");
}

TEST(Restore, PutsTheFilesBackAfterBackingUpTheLeagueAsItWas) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE", "Able", "", 'W', 3.0f)});
  league.Write("DELETED.seq", "\"OLD\"\r\n");
  // Read before the backup is made and the files are changed, so these are the bytes the restore
  // has to bring back.
  const std::string keptData = league.Read("LeagData.Ran"), keptHome = league.Read("HoCseDat.Seq");
  ASSERT_EQ(league.Run({"backup"}).status, 0);
  fs::remove(league.Path("Backups/2026-12-24_104207/AwCseDat.Seq"));  // a file the backup lacks stays as it is

  // An hour on, so the backup that the restore makes first is named 114207 and is easy to tell
  // from the one being restored.
  league.clock.now.hour = 11;
  league.Golfers({MakeGolfer("BAKER")});
  league.Write("HoCseDat.Seq", "\"Changed\"\r\n");
  league.Write("AwCseDat.Seq", "\"Away now\"\r\n");
  league.Write("DELETED.seq", "\"OLD\"\r\n\"ABLE\"\r\n");
  // The league just before the restore; the backup made on the way must hold exactly these bytes.
  const std::string changedData = league.Read("LeagData.Ran");

  const ToolRun run = league.Run({"restore", "2026-12-24_104207"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Only files actually put back are named: AwCseDat.Seq is missing from the backup, and
  // DELETED.seq keeps its longer list.
  EXPECT_EQ(run.out,
            "Restored 2026-12-24_104207: HoCseDat.Seq, LeagData.Ran (1 golfer)\n"
            "The league as it was before is in the backup 2026-12-24_114207\n");
  EXPECT_EQ(league.Read("LeagData.Ran"), keptData);
  EXPECT_EQ(league.Read("HoCseDat.Seq"), keptHome);
  EXPECT_EQ(league.Read("AwCseDat.Seq"), "\"Away now\"\r\n");
  EXPECT_EQ(league.Read("DELETED.seq"), "\"OLD\"\r\n\"ABLE\"\r\n");  // only grows
  EXPECT_EQ(league.Read("Backups/2026-12-24_114207/LeagData.Ran"), changedData);
}

TEST(Restore, TheBackupChosenIsNeverPruned) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ANCIENT")});
  // An old backup, then 35 newer ones on one day: the old one is neither
  // among the newest 30 nor the first of one of the last 30 days.
  league.clock.now = {2025, 1, 1, 9, 0, 0, 0};
  ASSERT_EQ(league.Run({"backup"}).out, "2025-01-01_090000\n");
  league.Golfers({MakeGolfer("NEWER")});
  // One backup a minute from 08:00 to 08:34, made by calling MakeBackup directly, which prunes
  // nothing: the count of 37 below needs all 35 of them.
  for (int i = 0; i < 35; ++i) {
    league.clock.now = {2026, 12, 24, 8, i, 0, 0};
    MakeBackup(league.folder.Path(), league.clock.now);
  }
  league.clock.now = {2026, 12, 24, 10, 0, 0, 0};
  const ToolRun run = league.Run({"restore", "2025-01-01_090000"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(league.Read("LeagData.Ran").find("ANCIENT"), std::string::npos);
  // A restore prunes nothing, so that restores tried one after another never
  // remove the ones being tried.
  EXPECT_EQ(ListBackups(league.folder.Path()).size(), 37u);
  // Puts NEWER back in between, so that finding ANCIENT afterwards is the work of the second
  // restore of the old backup and not left over from the first.
  ASSERT_EQ(league.Run({"restore", "2026-12-24_083000"}).status, 0);
  ASSERT_EQ(league.Run({"restore", "2025-01-01_090000"}).status, 0);
  EXPECT_NE(league.Read("LeagData.Ran").find("ANCIENT"), std::string::npos);
  // The next backup prunes as usual: the newest 30 and the first of the day.
  ASSERT_EQ(league.Run({"backup"}).status, 0);
  // Two more restores and this backup bring the 37 to 40. The newest 30 stay, four from 10:00 and
  // 26 from the loop, and so does 08:00 as the first of its day, which makes 31. The one from 2025
  // goes.
  EXPECT_EQ(ListBackups(league.folder.Path()).size(), 31u);
}

// The states a restore killed part way leaves, and what the next writer
// makes of each: never a league that is part backup, part what it was.
TEST(Restore, AStoppedRestoreIsFinishedOrUndoneWhole) {
  const std::string backupHome = "\"Backup home\"\r\n", nowHome = "\"Home now\"\r\n";
  struct Case {
    const char* what;
    int renamed;  // of the two files the restore puts back, how many had been renamed into place
    // Whether Restore.Pending is there, the file that says a restore is under way.
    bool marker;
    // Which side the league must end on: true for the backup's bytes in both files, false for what
    // it held before.
    bool finished;
  };
  // With the marker there, only a restore that had renamed both files counts as finished; after
  // none or one it is undone. Without the marker the league's files already agree with each other,
  // and only the work files have to go.
  for (const Case c : {Case{"before the marker", 0, false, false}, Case{"marker, none renamed", 0, true, false},
                       Case{"marker, one renamed", 1, true, false}, Case{"marker, all renamed", 2, true, true},
                       Case{"marker gone, old names left", 2, false, true}}) {
    ToolLeague league;
    league.Golfers({MakeGolfer("ABLE")});
    // Read while the league has one golfer; the second is added next, so the backup's bytes and
    // the present ones differ and the checks can tell them apart.
    const std::string backupData = league.Read("LeagData.Ran");
    league.Golfers({MakeGolfer("ABLE"), MakeGolfer("BAKER")});
    league.Write("HoCseDat.Seq", nowHome);
    const std::string nowData = league.Read("LeagData.Ran");
    // The restore's work as it stood: copies beside, second names, marker.
    const std::pair<std::string, std::string> files[] = {{"HoCseDat.Seq", backupHome}, {"LeagData.Ran", backupData}};
    for (int i = 0; i < 2; ++i) {
      const auto& [name, bytes] = files[i];
      // The second name must be made before the rename. A rename gives the name to another file
      // and leaves the old one alone, so .restore-old still leads to the old bytes, which is what
      // an undo needs.
      fs::create_hard_link(league.Path(name), league.Path(name + ".restore-old"));
      league.Write(name + ".restore-new", bytes);
      // With one renamed, HoCseDat.Seq already has the backup's bytes while LeagData.Ran has the
      // old ones: the mixture that must not last.
      if (i < c.renamed) fs::rename(league.Path(name + ".restore-new"), league.Path(name));
    }
    // One line for each file, with tabs between its fields, in the order of the loop above.
    if (c.marker) league.Write("Restore.Pending", "HoCseDat.Seq\tlinked\tkept\nLeagData.Ran\tlinked\tkept\n");
    // check only reports what recovery would do. It must leave the work files alone, since
    // RecoverLeague below still has to find them and say something about them.
    const ToolRun check = league.Run({"check"});
    EXPECT_NE(check.out.find("A stopped restore left its work files: recovery would"), std::string::npos)
        << c.what << check.out;
    LeagueLock writer;  // the next writer's start: recovery first
    ASSERT_EQ(writer.Take(league.folder.Path(), "Scorbox1", league.clock.Now()).outcome, LeagueLock::Outcome::Taken);
    const RecoveryResult done = RecoverLeague(league.folder.Path());
    EXPECT_FALSE(done.message.empty()) << c.what;
    // Both files are checked against the same side, so a league that is part one and part the
    // other fails.
    EXPECT_EQ(league.Read("LeagData.Ran"), c.finished ? backupData : nowData) << c.what;
    EXPECT_EQ(league.Read("HoCseDat.Seq"), c.finished ? backupHome : nowHome) << c.what;
    for (const char* left : {"Restore.Pending", "LeagData.Ran.restore-old", "LeagData.Ran.restore-new",
                             "HoCseDat.Seq.restore-old", "HoCseDat.Seq.restore-new"})
      EXPECT_FALSE(fs::exists(league.Path(left))) << c.what << " " << left;
  }
}

TEST(Restore, ABackupThatIsALinkIsNeverFollowed) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE")});
  TempFolder elsewhere;
  // A readable data file under a name of the usual form: everything but the link would make this a
  // backup to restore, so the refusal can only come from the link.
  WriteLeague(elsewhere.PathOf("LeagData.Ran"), {MakeGolfer("PLANTED")});
  fs::create_directories(league.Path("Backups"));
  fs::create_directory_symlink(elsewhere.Path(), league.Path("Backups/2026-12-01_100000"));
  const std::string before = league.Read("LeagData.Ran");
  const ToolRun run = league.Run({"restore", "2026-12-01_100000"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is a symbolic link, which a restore does not follow"), std::string::npos) << run.err;
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
}

TEST(Restore, IsAWriterRefusedWhileAnotherHoldsTheLeagueOrADeletionIsUnfinished) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE")});
  ASSERT_EQ(league.Run({"backup"}).status, 0);
  {
    // The block ends the lock's life. Otherwise the second restore would be refused for the lock
    // again and not for the deletion's work file.
    LeagueLock writer;
    ASSERT_EQ(writer.Take(league.folder.Path(), "Scorbox1", league.clock.Now()).outcome, LeagueLock::Outcome::Taken);
    const ToolRun run = league.Run({"restore", "2026-12-24_104207"});
    EXPECT_EQ(run.status, 1);
    // The process number differs from run to run, so the text is matched in two pieces around it.
    EXPECT_NE(run.err.find("Scorbox1 (process "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("has this league open; end it first"), std::string::npos) << run.err;
  }
  league.Write("GolfDele.DAT", league.Read("LeagData.Ran"));
  const ToolRun run = league.Run({"restore", "2026-12-24_104207"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("A stopped deletion's work files are in"), std::string::npos) << run.err;
  // Still only the backup made at the start: both refusals came before the restore backed up the
  // league as it was.
  EXPECT_EQ(ListBackups(league.folder.Path()).size(), 1u);
}

TEST(Restore, ABackupWhoseDataFileIsNotWholeIsNotPutBack) {
  ToolLeague league;
  league.Golfers({MakeGolfer("ABLE")});
  ASSERT_EQ(league.Run({"backup"}).status, 0);
  // Five bytes in place of the data file, while the backup keeps its name and its other files.
  league.Write("Backups/2026-12-24_104207/LeagData.Ran", "short");
  const std::string before = league.Read("LeagData.Ran");
  const ToolRun run = league.Run({"restore", "2026-12-24_104207"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is not a whole data file"), std::string::npos) << run.err;
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

// A copy of the league on a stick switched to read-only: the readers work,
// the writers and the backup say why they cannot.
TEST(ReadOnlyLeague, ExportAndCheckWorkAndWhatWritesIsRefusedWithTheReason) {
  ScratchMount stick("1m");
  // Where the volume cannot be mounted, the test is skipped with the reason rather than failed.
  if (!stick.Mounted()) GTEST_SKIP() << stick.WhyNot();
  ToolLeague source;
  source.Golfers({MakeGolfer("ABLE", "Able", "", 'W')});
  for (const char* file : {"LeagData.Ran", "HoCseDat.Seq", "AwCseDat.Seq"})
    WriteFile(stick.PathOf(file), source.Read(file));
  // The import file goes on the stick as well, and like the league's files it has to be there
  // before the switch to read-only.
  WriteFile(stick.PathOf("in.csv"), "key,date,score\r\nABLE,1012,80\r\n");
  ASSERT_TRUE(stick.SetReadOnly(true));
  FakeClock clock;
  // Takes the arguments by value because it puts --league and the stick's path in front of them
  // before the run.
  const auto run = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--league", stick.Path()});
    return RunTool(args, clock);
  };
  EXPECT_NE(run({"export", "golfers"}).out.find("ABLE"), std::string::npos);
  EXPECT_EQ(run({"check"}).status, 0);
  // A dry run writes nothing, so it succeeds here; the same import without --dry-run is refused
  // next.
  EXPECT_EQ(run({"import", "scores", stick.PathOf("in.csv"), "--dry-run"}).status, 0);
  const ToolRun import = run({"import", "scores", stick.PathOf("in.csv")});
  EXPECT_EQ(import.status, 1);
  EXPECT_NE(import.err.find("The league folder " + stick.Path() + " cannot be written (Read-only file system)"),
            std::string::npos)
      << import.err;
  const ToolRun backup = run({"backup"});
  EXPECT_EQ(backup.status, 1);
  // The refusal is matched in two parts, what failed and the system's reason, so the text between
  // them is left open.
  EXPECT_NE(backup.err.find("No backup could be made: "), std::string::npos) << backup.err;
  EXPECT_NE(backup.err.find("Read-only file system"), std::string::npos) << backup.err;
  ASSERT_TRUE(stick.SetReadOnly(false));
}

}  // namespace
}  // namespace fairlog::test
