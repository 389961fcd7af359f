#pragma once
// Scorbox1, the main program: golfer entry, scores, corrections, deletion,
// browsing and the course statistics, all from one menu.
#include <string>

#include "data/golfer_record.h"
#include "data/key_index.h"
#include "data/score_slots.h"
#include "league_screens/league_program.h"
#include "printer/printer_settings.h"

namespace fairlog {

// The state that every screen of the main program shares.
struct MainState : LeagueState {
  GolferRecord record;  // the current golfer
  KeyIndex index;
  ScoreSlots slots;
  std::string homeCourseName;
  // The home course values of the tees last selected: the defaults of an
  // empty course rating or slope.
  float homeRating = 0.0f;
  float homeSlope = 0.0f;
  double homeCourseHandicap = 0;
  double awayCourseHandicap = 0;
  int browsePosition = 0;
  bool insertMode = false;  // the field editor's insert/overtype, for the whole run
};

class MainProgram : public LeagueProgram {
 public:
  MainProgram(Console& console, Clock& clockRef, ProgramStarter& starterRef, std::string leagueFolder)
      : LeagueProgram("Scorbox1", console, clockRef, starterRef, std::move(leagueFolder), state) {}

  MainState state;
  // Where the printer's settings are read before a program that prints is
  // started; tests give their own.
  EnvLookup environment = ProcessEnvironment;

  void StartUp() override;
  bool Menu() override;

 private:
  void BuildOrder() override;
};

}  // namespace fairlog
