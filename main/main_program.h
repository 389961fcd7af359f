#pragma once
// Scorbox1, the main program: golfer entry, scores, corrections, deletion,
// browsing and the course statistics, all from one menu.
#include <optional>
#include <string>

#include "handicap/handicap_by_rule.h"
#include "league_screens/league_program.h"
#include "printer/printer_settings.h"
#include "records/golfer_record.h"
#include "records/key_index.h"
#include "records/score_slots.h"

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
  // The index history under the current rule, with the changes computed
  // but not yet saved (they go to Handicap.Log in the record's step); a
  // change the history refused (it cannot be saved).
  LeagueHistory history;
  std::optional<std::string> historyRefusal;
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
  // the current rule the history's change is kept for the save (or only
  // shown when keep is false). What it did to the index.
  LeagueHistory::Change ComputeIndex(ScoreChange change, bool keep = true);
  // Writes the current golfer as record n (RecordCount + 1 adds him) with
  // the history's changes (and the files given along), as one step. A step
  // that fails, or a history that cannot be built on, is said; false then.
  bool SaveRecord(int n, const std::vector<FileChange>& along = {});
  // A change left without saving: the history's changes are forgotten.
  void DropUnsaved();

 private:
  void BuildOrder() override;
};

}  // namespace fairlog
