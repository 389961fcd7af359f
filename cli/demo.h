#pragma once
// `fairlog demo DIR`: a league to explore. Both courses, the tee-off
// schedules' settings, two dozen golfers with a season of weekly scores and
// two rounds of the week, made by the code that writes every league file:
// the course files as the course screens write them, each golfer's first
// scores and every later one as Scorbox1's screens put them in, the rounds
// drawn and posted as Scorrnd1 draws and posts them.
#include <string>
#include <vector>

#include "system/clock.h"

namespace fairlog::cli {

// What the league was made of, for the report.
struct DemoLeague {
  std::string folder;  // made absolute
  std::string rule;    // in words: "the league's rule"
  int golfers = 0;
  int scores = 0;                   // in the golfers' records, the posted round's included
  std::vector<std::string> rounds;  // their names, oldest first
  std::string openRound;            // the one whose scores are on its sheet, not yet posted
};

// Makes the league in folder (made, with its parents, when it is not there)
// under the rule named as League.toml names it ("league", "current" ...; one
// it does not take is a UsageError before anything is made), its
// season of sixteen Friday evenings ending on the last
// Friday before the clock's day; the last two are the rounds of the week,
// the first posted, the second drawn and scored but not yet posted. A
// folder that holds anything is refused (Failure), one that holds a league
// named as such: nothing of it is ever replaced.
DemoLeague MakeDemoLeague(const std::string& folder, const std::string& ruleName, Clock& clock);

}  // namespace fairlog::cli
