// Where an export goes: standard output, or --output by the rules for each
// kind of path; the league's own files are never replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "cli_fixture.h"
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
