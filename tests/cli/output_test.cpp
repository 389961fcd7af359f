// Where an export goes: standard output, or --output by the rules for each
// kind of path; the league's own files are never replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <thread>

#include <map>
#include <vector>

#include "cli_fixture.h"
#include "records/league_files.h"
#include "safekeeping/league_lock.h"
#include "support/league_files.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Runs an export of the golfers against many kinds of --output path and checks the exit status,
// the exact error text and what is left on disk. The tests start from a league of one golfer, and
// Csv() gives the bytes that a plain export prints, which is what a target file or pipe has to
// hold. Targets outside the league lie in a second temporary folder. The last test calls
// cli::RunFairlog itself, because it needs to hand in an output stream that fails.
class ExportOutputTo : public ::testing::Test {
 protected:
  void SetUp() override { league.Golfers({MakeGolfer("ABLE", "Able", "Al", 'W', 5.0f)}); }
  std::string Csv() { return league.Run({"export", "golfers"}).out; }
  ToolLeague league;
  TempFolder elsewhere;
};

TEST_F(ExportOutputTo, ADashIsStandardOutput) {
  const ToolRun run = league.Run({"export", "golfers", "--output", "-"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, Csv());
  EXPECT_FALSE(FileExists("-"));
}

TEST_F(ExportOutputTo, ASymbolicLinkIsFollowedAndItsTargetReplacedTheLinkKept) {
  const std::string target = elsewhere.PathOf("golfers.csv"), link = elsewhere.PathOf("link.csv");
  WriteFile(target, "old");
  ::chmod(target.c_str(), 0600);
  // The link's text is relative, so it resolves against the folder the link is in, not against the
  // working directory of the export.
  fs::create_symlink("golfers.csv", link);
  const ToolRun run = league.Run({"export", "golfers", "--output", link});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFile(target), Csv());
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The old file's mode has to survive the replacement; a newly created file would otherwise take
  // its mode from the umask.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // The two entries are golfers.csv and link.csv; a third would be a work file left behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.Path()), fs::directory_iterator()), 2);
}

TEST_F(ExportOutputTo, AFifoIsWrittenThrough) {
  const std::string fifo = elsewhere.PathOf("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string got;
  // Opening a FIFO for writing waits until someone opens it for reading, so the reader runs in its
  // own thread and starts before the export.
  std::thread reader([&] { got = ReadFile(fifo); });
  const ToolRun run = league.Run({"export", "golfers", "--output", fifo});
  // The join comes before got is read, since the other thread writes it.
  reader.join();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(got, Csv());
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(ExportOutputTo, ADeviceIsWrittenThroughAndAFolderRefused) {
  EXPECT_EQ(league.Run({"export", "golfers", "--output", "/dev/null"}).status, 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  const ToolRun folder = league.Run({"export", "golfers", "--output", elsewhere.Path()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_EQ(folder.err, "fairlog: " + elsewhere.Path() + ": Is a directory\n");
}

TEST_F(ExportOutputTo, AFileOfTheLeagueIsRefusedByAnyNameThatLeadsToIt) {
  const std::string data = league.Read("LeagData.Ran");
  fs::create_directory(league.Path("Backups"));
  fs::create_symlink(league.Path("LeagData.Ran"), elsewhere.PathOf("innocent.csv"));
  fs::create_symlink(league.Path("Backups"), elsewhere.PathOf("kept"));
  // The list mixes plain names, names of files that do not exist yet, a link to a file, a path
  // through a linked folder and one with "..".
  const std::vector<std::string> refused = {league.Path("LeagData.Ran"),    league.Path("HoCseDat.Seq"),
                                            league.Path("Configur.Dat"),    league.Path("DELETED.seq"),
                                            league.Path("LeagData.Lck"),    league.Path("League.toml"),
                                            league.Path("Backups/new.csv"), elsewhere.PathOf("innocent.csv"),
                                            elsewhere.PathOf("kept/x.csv"), league.Path("Backups/../LeagData.Ran")};
  for (const auto& path : refused) {
    const ToolRun run = league.Run({"export", "golfers", "--output", path});
    EXPECT_EQ(run.status, 1) << path;
    EXPECT_EQ(run.err, "fairlog: " + path + ": is a file of the league " + league.folder.Path() +
                           "; an export never replaces it\n");
  }
  EXPECT_EQ(league.Read("LeagData.Ran"), data);
  // A refusal must come before the target is opened, or an empty Configur.Dat would now be there.
  EXPECT_FALSE(FileExists(league.Path("Configur.Dat")));
  EXPECT_TRUE(fs::is_empty(league.Path("Backups")));
}

// Every file and folder of the league as an export's --output: by the
// file's name (as given, and from inside the league folder), by a link from
// elsewhere (to a file not there yet too), by a second (hard) name elsewhere,
// and a file in each of the league's folders. Each is refused, and nothing
// of the league or outside it changes.
TEST_F(ExportOutputTo, EachFileOfTheLeagueIsRefusedByItsNameALinkOrASecondNameAndStaysAsItWas) {
  const std::string refusal = ": is a file of the league " + league.folder.Path() + "; an export never replaces it\n";
  const auto refused = [&](const std::string& output, const std::string& why) {
    const ToolRun run = league.Run({"export", "golfers", "--output", output});
    EXPECT_EQ(run.status, 1) << why;
    EXPECT_EQ(run.err, "fairlog: " + output + refusal) << why;
  };
  const auto everything = [](const std::string& folder) {
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
      const std::string name = fs::relative(e.path(), folder).string();
      all[name] = e.is_symlink()     ? "-> " + fs::read_symlink(e.path()).string()
                  : e.is_directory() ? "/"
                                     : ReadFile(e.path().string());
    }
    return all;
  };
  char here[4096];
  ASSERT_NE(::getcwd(here, sizeof here), nullptr);

  // The files a league mostly lacks (the journal, the lock, the work files
  // of a deletion and a restore): refused by their names before they are there.
  for (const LeagueEntry& e : kLeagueEntries) {
    if (e.folder || FileExists(league.Path(e.name))) continue;
    const std::string link = elsewhere.PathOf(std::string("to-") + e.name);
    fs::create_symlink(league.Path(e.name), link);
    const auto before = everything(league.folder.Path());
    refused(league.Path(e.name), std::string(e.name) + " by its name");
    refused(link, std::string(e.name) + " by a link");
    ASSERT_EQ(::chdir(league.folder.Path().c_str()), 0);
    refused(e.name, std::string(e.name) + " from inside the league folder");
    ASSERT_EQ(::chdir(here), 0);
    EXPECT_EQ(everything(league.folder.Path()), before) << e.name;
    EXPECT_TRUE(fs::is_symlink(link)) << e.name;
    EXPECT_FALSE(fs::exists(league.Path(e.name))) << e.name;
  }

  // Every file there, and a writer holding the league (as Scorbox1 does
  // while its journal is there), so that no recovery takes a work file away.
  for (const LeagueEntry& e : kLeagueEntries) {
    if (e.folder)
      fs::create_directories(league.Path(e.name));
    else if (!FileExists(league.Path(e.name)))
      league.Write(e.name, std::string(e.name) + "'s own bytes\n");
  }
  league.Write(kSettingsFile, "[handicap]\n");
  league.Write("Rounds/2026-12-24.json", "{}\n");
  fs::create_directory(league.Path("Backups/2026-12-24_104207"));
  league.Write("Backups/2026-12-24_104207/LeagData.Ran", league.Read("LeagData.Ran"));
  league.Write("Unprinted/2026-12-24_104207-roster.txt", "ROSTER\n");
  fs::remove(league.Path(kLockFileName));
  LeagueLock writer;
  ASSERT_EQ(writer.Take(league.folder.Path(), "Scorbox1", league.clock.Now()).outcome, LeagueLock::Outcome::Taken);
  std::vector<std::string> files;
  for (const LeagueEntry& e : kLeagueEntries)
    if (!e.folder) files.push_back(e.name);
  for (const char* inside :
       {"Rounds/2026-12-24.json", "Backups/2026-12-24_104207/LeagData.Ran", "Unprinted/2026-12-24_104207-roster.txt"})
    files.push_back(inside);
  const auto before = everything(league.folder.Path());
  int n = 0;
  for (const std::string& name : files) {
    const std::string link = elsewhere.PathOf("link" + std::to_string(++n) + ".csv");
    const std::string second = elsewhere.PathOf("second" + std::to_string(n) + ".csv");
    fs::create_symlink(league.Path(name), link);
    fs::create_hard_link(league.Path(name), second);
    refused(league.Path(name), name + " by its name");
    refused(link, name + " by a link");
    refused(second, name + " by a second name");
    ASSERT_EQ(::chdir(league.folder.Path().c_str()), 0);
    refused(name, name + " from inside the league folder");
    ASSERT_EQ(::chdir(here), 0);
    EXPECT_EQ(ReadFile(second), ReadFile(league.Path(name))) << name;
  }
  // Names not there yet in the league's folders, as given and through a
  // link to the folder.
  for (const LeagueEntry& e : kLeagueEntries) {
    if (!e.folder) continue;
    const std::string kept = elsewhere.PathOf(std::string("kept-") + e.name);
    fs::create_directory_symlink(league.Path(e.name), kept);
    refused(league.Path(std::string(e.name) + "/new.csv"), std::string(e.name) + "/new.csv");
    refused(kept + "/new.csv", std::string(e.name) + "/new.csv through a link to the folder");
  }
  EXPECT_EQ(everything(league.folder.Path()), before);
}

TEST_F(ExportOutputTo, AFailureNamesTheFileAndNoTemporaryName) {
  const std::string path = elsewhere.PathOf("gone/out.csv");
  const ToolRun run = league.Run({"export", "golfers", "--output", path});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "fairlog: " + path + ": No such file or directory\n");
}

// Standard output on a full disk: every write fails as write(2) does.
struct FullDisk : std::streambuf {
  int overflow(int) override {
    errno = ENOSPC;
    return traits_type::eof();
  }
  // Taking 0 characters makes the stream set its bad bit; errno supplies the reason the message
  // ends with.
  std::streamsize xsputn(const char*, std::streamsize) override {
    errno = ENOSPC;
    return 0;
  }
};

TEST_F(ExportOutputTo, AFailedStandardOutputIsAnErrorNamingIt) {
  FullDisk disk;
  std::ostream broken(&disk);
  const char* argv[] = {"fairlog", "--league", league.folder.Path().c_str(), "export", "golfers"};
  std::ostringstream err;
  EXPECT_EQ(cli::RunFairlog(5, argv, league.clock, broken, err), 1);
  EXPECT_EQ(err.str(), "fairlog: standard output: No space left on device\n");
}

}  // namespace
}  // namespace fairlog::test
