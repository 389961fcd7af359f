#pragma once
// Scorbox1, the main program: golfer entry, scores, corrections, deletion,
// browsing and the course statistics, all from one menu.
#include <string>

#include "data/golfer_file.h"
#include "data/golfer_record.h"
#include "data/key_index.h"
#include "data/score_slots.h"

namespace fairlog {

class Console;
class Clock;
class ProgramStarter;

// The state that every screen of the main program shares.
struct MainState {
  GolferRecord record;  // the current golfer
  GolferFile file;
  KeyIndex index;
  ScoreSlots slots;
  std::string menuKey;
  std::string homeCourseName;
  float homeRating = 0.0f;
  float homeSlope = 0.0f;
  int homeCourseHandicap = 0;
  int awayCourseHandicap = 0;
  int browsePosition = 0;
  bool insertMode = false;  // the field editor's insert/overtype, for the whole run
};

struct MainProgram {
  MainProgram(Console& console, Clock& clockRef, ProgramStarter& starterRef, std::string leagueFolder)
      : con(console), clock(clockRef), starter(starterRef), folder(std::move(leagueFolder)) {}

  Console& con;
  Clock& clock;
  ProgramStarter& starter;
  std::string folder;
  MainState state;

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  // Waits for a menu key with the clock running and keeps it in menuKey.
  const std::string& MenuKey();

  void Run();
  void StartUp();
  // Opens LeagData.Ran and builds the key-name index, messages on row 18.
  void OpenLeague();
  // Returns false when the operator ends the program.
  bool MainMenu();
  void HandOver(const std::string& program);
  void End();
};

}  // namespace fairlog
