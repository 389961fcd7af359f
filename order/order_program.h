#pragma once
// Scorsrt1, the handicap-order program: the golfers sorted by handicap, the
// printed ascending and group lists, and a browse in that order.
#include <string>

#include "data/golfer_file.h"
#include "data/golfer_record.h"
#include "order/handicap_order.h"

namespace fairlog {

class Console;
class Clock;
class Printer;
class ProgramStarter;

// The state that every screen of the handicap-order program shares.
struct OrderState {
  GolferRecord record;  // the golfer last read
  GolferFile file;
  HandicapOrder order;
  std::string menuKey;
  int position = 0;  // the running position of the lists and the browse
};

struct OrderProgram {
  OrderProgram(Console& console, Clock& clockRef, Printer& printerRef, ProgramStarter& starterRef,
               std::string leagueFolder)
      : con(console), clock(clockRef), printer(printerRef), starter(starterRef), folder(std::move(leagueFolder)) {}

  Console& con;
  Clock& clock;
  Printer& printer;
  ProgramStarter& starter;
  std::string folder;
  OrderState state;

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  // Waits for a menu key with the clock running and keeps it in menuKey.
  const std::string& MenuKey();
  int RecordCount() const { return state.order.count; }
  // The golfer at position k into the record buffer; false when there is none.
  bool LoadPosition(int k);

  void Run();
  // Finishes a stopped purge, then opens LeagData.Ran and builds the order;
  // throws FileError when the folder cannot be used and the program must end.
  void OpenLeague();
  // Returns false when the program ends.
  bool Menu();
  // Returns only when the other program could not be started.
  bool HandOver(const std::string& program);
  void End();
};

}  // namespace fairlog
