// Where a program of the suite is looked for when another one starts it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>

#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/program_start.h"

namespace fairlog {
namespace {

class LocateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(installed);
    std::filesystem::create_directory(league);
  }
  // Makes a file with the execute bit set. Locate is only asked for the path, so the script is
  // never run.
  static void Program(const std::string& path) {
    test::WriteFile(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
  }

  test::TempFolder dir;
  const std::string installed = dir.PathOf("bin");
  const std::string league = dir.PathOf("league");
  // No file of this name is made; Locate needs only the folder part of the path. The three paths
  // build on the members above them, so the order of declaration matters.
  const std::string self = installed + "/Scorbox1";
};

TEST_F(LocateTest, TheProgramBesideTheRunningOneComesBeforeOneInTheLeagueFolder) {
  Program(installed + "/Scorprn1");
  Program(league + "/Scorprn1");  // planted where others can write
  EXPECT_EQ(ExecStarter::Locate("Scorprn1", self, league), installed + "/Scorprn1");
}

TEST_F(LocateTest, TheLeagueFolderServesWhenNothingIsBesideTheRunningProgram) {
  Program(league + "/Scorsrt1");
  EXPECT_EQ(ExecStarter::Locate("Scorsrt1", self, league), league + "/Scorsrt1");
  // An empty path for the running program means there is no folder beside it to search, and the
  // league folder is used directly.
  EXPECT_EQ(ExecStarter::Locate("Scorsrt1", "", league), league + "/Scorsrt1");
}

TEST_F(LocateTest, AFileThatCannotRunIsPassedOverAndNothingFoundIsEmpty) {
  test::WriteFile(installed + "/Scordoc1", "not a program");
  // The file beside the running program exists but has no execute bit. It must not end the search
  // either: once the league folder has a runnable one, that one is found.
  EXPECT_EQ(ExecStarter::Locate("Scordoc1", self, league), "");
  Program(league + "/Scordoc1");
  EXPECT_EQ(ExecStarter::Locate("Scordoc1", self, league), league + "/Scordoc1");
}

}  // namespace
}  // namespace fairlog
