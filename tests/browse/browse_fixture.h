#pragma once
// The main program with a league opened as at start-up.
#include "support/main_fixture.h"

namespace fairlog::test {

class MainFixture : public MainProgramTest {
 protected:
  // Writes the league and opens it as the program does at start-up.
  void Open(const std::vector<GolferRecord>& golfers) {
    WriteLeague(p.PathOf(kDataFileName), golfers);
    p.OpenLeague();
  }
};

}  // namespace fairlog::test
