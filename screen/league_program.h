#pragma once
// The skeleton of the three programs that open the league (Scorbox1,
// Scorprn1, Scorsrt1): the services they run on, the start-up recovery of a
// stopped deletion, the opening of LeagData.Ran, the menu loop, the
// hand-over to another program of the suite and the end.
#include <string>

#include "data/golfer_file.h"
#include "platform/key.h"

namespace fairlog {

class Console;
class Clock;
class ProgramStarter;

// What every such program keeps: the data file, open while it runs, and the
// last key read at a menu.
struct LeagueState {
  GolferFile file;
  Key menuKey;
};

class LeagueProgram {
 public:
  virtual ~LeagueProgram() = default;
  LeagueProgram(const LeagueProgram&) = delete;
  LeagueProgram& operator=(const LeagueProgram&) = delete;

  Console& con;
  Clock& clock;
  ProgramStarter& starter;
  const std::string folder;

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  // Waits for a menu key with the clock running and keeps it as the menu key.
  const Key& MenuKey();

  // Start-up, the menu until the operator ends the program, the end.
  void Run();
  virtual void StartUp() = 0;
  // One round of the menu; false when the operator ends the program.
  virtual bool Menu() = 0;
  // Finishes or undoes a stopped deletion (saying what it did), then opens
  // LeagData.Ran and builds the program's order of the golfers. Throws
  // FileError when the folder cannot be used and the program must end.
  void OpenLeague();
  // Closes the data file and starts the program in place of this one. Still
  // here, it could not be started: the reason is shown and the league opened
  // again.
  void HandOver(const std::string& program);

 protected:
  LeagueProgram(Console& console, Clock& clockRef, ProgramStarter& starterRef, std::string leagueFolder,
                LeagueState& league)
      : con(console), clock(clockRef), starter(starterRef), folder(std::move(leagueFolder)), league_(league) {}

  // Reads the golfers from the open file into the program's own order.
  virtual void BuildOrder() = 0;
  void End();

 private:
  void Recover();
  LeagueState& league_;
};

}  // namespace fairlog
