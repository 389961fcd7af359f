#pragma once
// The main program on the in-memory console, over a fresh league folder.
#include <gtest/gtest.h>

#include <string>

#include "main/main_program.h"
#include "main/screens.h"
#include "records/golfer_file.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/clock.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog::test {

class MainProgramTest : public ::testing::Test, protected ScriptedServices {
 protected:
  // Record n as it stands on disk now.
  GolferRecord Stored(int n) const {
    GolferFile f;
    f.Open(p.PathOf(kDataFileName));
    return f.Read(n);
  }
  std::string Bytes(const std::string& file) const { return ReadFile(p.PathOf(file)); }

  MainProgram p{con, clock, starter, folder};
};

}  // namespace fairlog::test
