#pragma once
// Scorprn1, the print program: printed records, the roster, handicap cards
// and tee-off schedules, and a browse to pick one golfer.
#include <string>

#include "league_screens/league_program.h"
#include "records/golfer_record.h"
#include "records/key_index.h"

namespace fairlog {

class Printer;

// The state that every screen of the print program shares.
struct PrintState : LeagueState {
  GolferRecord record;  // the golfer last read
  KeyIndex index;
  // The browse's golfer; also the running position of the roster and the
  // card run. RecordCount + 1 after start-up, a position that names no one.
  int browsePosition = 0;
};

class PrintProgram : public LeagueProgram {
 public:
  PrintProgram(Console& console, Clock& clockRef, Printer& printerRef, ProgramStarter& starterRef,
               std::string leagueFolder)
      : LeagueProgram("Scorprn1", console, clockRef, starterRef, std::move(leagueFolder), state), printer(printerRef) {}

  Printer& printer;
  PrintState state;

  int RecordCount() const { return state.index.Count(); }
  // The golfer of index position p into the record buffer, read by the
  // entry's record number; false for a position outside 1 to RecordCount.
  bool LoadPosition(int p);

  void StartUp() override;
  bool Menu() override;

 private:
  void BuildOrder() override;
};

}  // namespace fairlog
