#include "print/printing.h"

#include <string>

#include "platform/console.h"
#include "platform/printer.h"
#include "print/golfer_values.h"
#include "print/print_program.h"
#include "screen/screen.h"

namespace fairlog {

void PrintRule(PrintWriter& out, char c, int width) { out.Tab(1).Text(std::string(width, c)).EndLine(); }

bool ForEachGolfer(PrintProgram& p, const std::function<void()>& print) {
  int& position = p.state.browsePosition;
  for (position = 1; position <= p.RecordCount(); ++position) {
    ClearForSearch(p.state.record);
    p.LoadPosition(position);
    CenterText(p.con, 14, "Press <Esc> to quit printing");
    // Only Esc is looked for; any other key waiting is taken and dropped.
    const auto key = p.con.PollKey();
    if (key && *key == EscKey) return false;
    print();
  }
  return true;
}

}  // namespace fairlog
