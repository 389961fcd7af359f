#pragma once
// A new golfer's first handicap: from a handicap he already has, or from his
// first real scores. Either screen appends him to the file when confirmed.
namespace fairlog {

class MainProgram;

// Five identical home-course scores that reproduce the handicap given.
void ExistingHandicapScreen(MainProgram& p);
// From 1 to 20 scores typed oldest first; an empty count drops the golfer.
void NewScoresScreen(MainProgram& p);

}  // namespace fairlog
