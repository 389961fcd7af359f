// Every call that changes a file of the league, failed in turn (EIO, then
// ENOSPC) by the preload of tests/support/fault_shim: no command says it
// succeeded unless its change is on disk and flushed, and after every failure
// the league is as it was before or as it is after the command.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/backups.h"
#include "data/league_files.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

using Files = std::map<std::string, std::string>;

// The league's files as they stand (those a backup holds).
Files LeagueFiles(const std::string& folder) {
  Files files;
  for (const LeagueEntry& e : kLeagueEntries)
    if (!e.folder && fs::exists(folder + "/" + e.name)) files[e.name] = ReadFile(folder + "/" + e.name);
  return files;
}

struct Ran {
  int status = -1;
  std::string err;
  std::vector<std::string> calls;  // the calls counted, "N call path"
};

// Runs fairlog with the preload; failAt 0 only counts.
Ran RunWithFault(const std::string& folder, const std::vector<std::string>& args, long failAt, const char* error) {
  TempFolder io;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("LD_PRELOAD", (TmuxSession::BinDir() + "/libfairlog_fault_shim.so").c_str(), 1);
    ::setenv("FAULT_DIR", folder.c_str(), 1);
    ::setenv("FAULT_AT", std::to_string(failAt).c_str(), 1);
    ::setenv("FAULT_ERRNO", error, 1);
    ::setenv("FAULT_SKIP", "LeagData.Lck", 1);
    ::setenv("FAULT_LOG", io.PathOf("calls").c_str(), 1);
    std::vector<std::string> all = {TmuxSession::BinDir() + "/fairlog", "--league", folder};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (!std::freopen(io.PathOf("err").c_str(), "w", stderr) || !std::freopen("/dev/null", "w", stdout)) ::_exit(99);
    ::execv(argv[0], argv.data());
    ::_exit(98);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  Ran ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io.PathOf("err")), {}};
  std::istringstream calls(FileExists(io.PathOf("calls")) ? ReadFile(io.PathOf("calls")) : "");
  for (std::string line; std::getline(calls, line);) ran.calls.push_back(line);
  return ran;
}

void StandardLeague(const std::string& folder) {
  WriteLeague(folder + "/LeagData.Ran", NumberedLeague(5));
  WriteFile(folder + "/HoCseDat.Seq",
            "\"Quarry Oak\",\"74.1\",\"72.0\",\"70.2\",\"130\",\"113\",\"110\",\"73\",\"72\",\"70\"\r\n");
  WriteFile(folder + "/AwCseDat.Seq", "\"Pine\",\"70\"\r\n");
  WriteFile(folder + "/DELETED.seq", "\"GONE\"\r\n");
}

struct Command {
  const char* name;
  std::function<void(const std::string& folder, const std::string& files)> prepare;
  std::vector<std::string> (*args)(const std::string& files);
};

// Every backup in the folder holds the league's files whole.
void ExpectBackupsWhole(const std::string& folder, const Files& before, const Files& after, const std::string& what) {
  for (const std::string& name : ListBackups(folder)) {
    const Files held = LeagueFiles(folder + "/" + kBackupFolder + "/" + name);
    EXPECT_TRUE(held == before || held == after) << what << ": backup " << name << " is not whole";
  }
}

void Sweep(const Command& c) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' runtime refuses a preload";
  TempFolder files;
  Files before, after;
  long calls = 0;
  {
    TempFolder league;
    c.prepare(league.Path(), files.Path());
    before = LeagueFiles(league.Path());
    const Ran counted = RunWithFault(league.Path(), c.args(files.Path()), 0, "EIO");
    ASSERT_EQ(counted.status, 0) << c.name << ": " << counted.err;
    after = LeagueFiles(league.Path());
    calls = static_cast<long>(counted.calls.size());
  }
  ASSERT_GT(calls, 3) << c.name;
  for (const char* error : {"EIO", "ENOSPC"}) {
    for (long n = 1; n <= calls; ++n) {
      TempFolder league;
      c.prepare(league.Path(), files.Path());
      const Ran ran = RunWithFault(league.Path(), c.args(files.Path()), n, error);
      const std::string what = std::string(c.name) + ", " + error + " at " +
                               (n <= static_cast<long>(ran.calls.size()) ? ran.calls[n - 1] : std::to_string(n));
      const Files now = LeagueFiles(league.Path());
      EXPECT_TRUE(now == before || now == after) << what << ": the league is part before, part after";
      if (n <= static_cast<long>(ran.calls.size())) {
        // Every call counted changes the league or its backup: one that
        // failed can never end in success.
        EXPECT_EQ(ran.status, 1) << what << ": said it succeeded";
        EXPECT_NE(ran.err.find(std::strcmp(error, "EIO") == 0 ? "Input/output error" : "No space left on device"),
                  std::string::npos)
            << what << ": " << ran.err;
      }
      ExpectBackupsWhole(league.Path(), before, after, what);
    }
  }
}

TEST(FaultSweep, Import) {
  Sweep({"import",
         [](const std::string& folder, const std::string& files) {
           StandardLeague(folder);
           WriteFile(files + "/new.csv",
                     "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
                     "NEW1,,New,,,,,W,10\r\n");
         },
         [](const std::string& files) {
           return std::vector<std::string>{"import", "golfers", files + "/new.csv"};
         }});
}

TEST(FaultSweep, Backup) {
  Sweep({"backup", [](const std::string& folder, const std::string&) { StandardLeague(folder); },
         [](const std::string&) { return std::vector<std::string>{"backup"}; }});
}

TEST(FaultSweep, Restore) {
  Sweep({"restore",
         [](const std::string& folder, const std::string&) {
           StandardLeague(folder);
           MakeBackup(folder, DateTime{2026, 1, 1, 10, 0, 0, 0});
           WriteLeague(folder + "/LeagData.Ran", NumberedLeague(2));
           WriteFile(folder + "/HoCseDat.Seq", "\"Changed\"\r\n");
         },
         [](const std::string&) {
           return std::vector<std::string>{"restore", "2026-01-01_100000"};
         }});
}

}  // namespace
}  // namespace fairlog::test
