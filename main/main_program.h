#pragma once
// Scorbox1, the main program: golfer entry, scores, corrections, deletion,
// browsing and the course statistics, all from one menu.
#include <string>

#include "records/golfer_record.h"
#include "handicap/handicap_rule.h"
#include "handicap/handicap_log.h"
#include "records/key_index.h"
#include "records/score_slots.h"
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
  // The index history under the current rule, with the lines of changes
  // computed but not yet saved (they go to Handicap.Log with the record).
  HandicapLog log;
  std::vector<HistoryLine> unsaved;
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
  // The current golfer's index from the slots by the league's rule; under
  // the current rule the history line is kept for SaveHistory (or only shown
  // when keep is false).
  void ComputeIndex(ScoreChange change, bool keep = true);
  // After the record was written: its history lines appended to Handicap.Log
  // (whole or not at all); a failure is shown.
  void SaveHistory();
  // A change left without saving: its lines are forgotten.
  void DropUnsaved();

 private:
  void BuildOrder() override;
};

}  // namespace fairlog
