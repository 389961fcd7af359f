#pragma once
// Scorsrt1 on the in-memory console, with a league folder of its own, a
// printer that keeps what it gets and a starter that starts nothing.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "order/order_program.h"
#include "printer/printer.h"
#include "support/golden_screen.h"
#include "support/league_files.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/scripted_services.h"
#include "support/temp_folder.h"
#include "system/clock.h"
#include "system/program_start.h"
#include "terminal/console.h"

namespace fairlog::test {

struct Golfer {
  std::string last;
  std::string first;
  float index;
};

class OrderTest : public ::testing::Test, protected ScriptedServices {
 protected:
  // Writes the golfers as records 1, 2, ... of LeagData.Ran.
  void League(const std::vector<Golfer>& golfers) {
    std::vector<GolferRecord> records;
    for (const auto& g : golfers) records.push_back(MakeGolfer(g.last, g.last, g.first, 'W', g.index));
    WriteLeague(folder + "/LeagData.Ran", records);
  }
  // The start-up pause runs out; then the keys of the test follow.
  MemoryTerminal& AfterStartUp() { return term.Elapse(); }
  void Run() { program.Run(); }

  OrderProgram program{con, clock, printer, starter, folder};
};

}  // namespace fairlog::test
