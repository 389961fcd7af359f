#pragma once
// A main program on the in-memory console over a temporary league folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "main/main_program.h"
#include "main/screens.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/memory_terminal.h"
#include "platform/program_start.h"
#include "support/league_files.h"
#include "support/screen_text.h"
#include "support/tmux_harness.h"

namespace fairlog::test {

class MainFixture : public ::testing::Test {
 protected:
  static std::string MakeFolder() {
    char tmpl[] = "/tmp/fairlog-browse-XXXXXX";
    return ::mkdtemp(tmpl);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Writes the league and opens it as the program does at start-up.
  void Open(const std::vector<GolferRecord>& golfers) {
    WriteLeague(p.PathOf("LeagData.Ran"), golfers);
    p.OpenLeague();
  }
  GolferRecord Stored(int recordNumber) {
    GolferFile f;
    f.Open(p.PathOf("LeagData.Ran"));
    return f.Read(recordNumber);
  }
  std::string Key(const ScreenBuffer& s) { return s.RowText(5).substr(13, 15); }

  std::string folder = MakeFolder();
  MemoryTerminal term;
  Console con{term};
  FakeClock clock;
  RecordingStarter starter;
  MainProgram p{con, clock, starter, folder};
};

}  // namespace fairlog::test
