#pragma once
// Scorsrt1, the handicap-order program: the golfers sorted by handicap, the
// printed ascending and group lists, and a browse in that order.
#include <string>

#include "handicap/handicap_order.h"
#include "league_screens/league_program.h"
#include "records/golfer_record.h"

namespace fairlog {

class Printer;

// The state that every screen of the handicap-order program shares.
struct OrderState : LeagueState {
  GolferRecord record;  // the golfer last read
  HandicapOrder order;
  int position = 0;  // the running position of the lists and the browse
};

class OrderProgram : public LeagueProgram {
 public:
  OrderProgram(Console& console, Clock& clockRef, Printer& printerRef, ProgramStarter& starterRef,
               std::string leagueFolder)
      : LeagueProgram("Scorsrt1", console, clockRef, starterRef, std::move(leagueFolder), state), printer(printerRef) {}

  Printer& printer;
  OrderState state;

  int RecordCount() const { return state.order.count; }
  // The golfer at position k into the record buffer; false when there is none.
  bool LoadPosition(int k);

  void StartUp() override;
  bool Menu() override;

 private:
  void BuildOrder() override;
};

}  // namespace fairlog
