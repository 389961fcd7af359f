#pragma once
// Scorprn1, the print program: printed records, the roster, handicap cards
// and tee-off schedules, and a browse to pick one golfer.
#include <string>

#include "data/golfer_file.h"
#include "data/golfer_record.h"
#include "data/key_index.h"

namespace fairlog {

class Console;
class Clock;
class Printer;
class ProgramStarter;

// The state that every screen of the print program shares.
struct PrintState {
  GolferRecord record;  // the golfer last read
  GolferFile file;
  KeyIndex index;
  std::string menuKey;
  // The browse's golfer; also the running position of the roster and the
  // card run. RecordCount + 1 after start-up, a position that names no one.
  int browsePosition = 0;
};

struct PrintProgram {
  PrintProgram(Console& console, Clock& clockRef, Printer& printerRef, ProgramStarter& starterRef,
               std::string leagueFolder)
      : con(console), clock(clockRef), printer(printerRef), starter(starterRef), folder(std::move(leagueFolder)) {}

  Console& con;
  Clock& clock;
  Printer& printer;
  ProgramStarter& starter;
  std::string folder;
  PrintState state;

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  // Waits for a menu key with the clock running and keeps it in menuKey.
  const std::string& MenuKey();
  int RecordCount() const { return state.index.Count(); }
  // The golfer of index position p into the record buffer, read by the
  // entry's record number; false for a position outside 1 to RecordCount.
  bool LoadPosition(int p);

  void Run();
  // Finishes a stopped purge, then opens LeagData.Ran and builds the index;
  // throws FileError when the folder cannot be used and the program must end.
  void OpenLeague();
  // Returns false when the program ends.
  bool ProgramMenu();
  // Returns only when the other program could not be started; false when
  // the league cannot be opened again.
  bool HandOver(const std::string& program);
  void End();
};

}  // namespace fairlog
