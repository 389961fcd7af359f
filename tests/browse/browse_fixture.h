#pragma once
// The main program with a league opened as at start-up.
#include <functional>

#include "support/main_fixture.h"

namespace fairlog::test {

class MainFixture : public MainProgramTest {
 protected:
  // Writes the league and opens it as the program does at start-up.
  void Open(const std::vector<GolferRecord>& golfers) {
    WriteLeague(p.PathOf(kDataFileName), golfers);
    p.OpenLeague();
  }
  // Browses to the golfer and runs the keys of one screen, then leaves.
  void Browse(const std::string& key, const std::function<void()>& script) {
    term.Type(key + "\r");
    script();
    term.Press(keys::Esc);
    BrowseScores(p);
  }
};

}  // namespace fairlog::test
