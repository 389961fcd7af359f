#include "print/printing.h"

#include "print/print_program.h"
#include "records/golfer_record.h"
#include "screen/screen.h"
#include "terminal/console.h"

namespace fairlog {

bool ForEachGolfer(PrintProgram& p, const std::function<void()>& print) {
  int& position = p.state.browsePosition;
  for (position = 1; position <= p.RecordCount(); ++position) {
    ClearForSearch(p.state.record);
    p.LoadPosition(position);
    CenterText(p.con, 14, "Press <Esc> to quit printing");
    // Only Esc is looked for; any other key waiting is taken and dropped.
    const auto key = p.con.PollKey();
    if (key && *key == keys::Esc) return false;
    print();
  }
  return true;
}

void ClearForSearch(GolferRecord& record) {
  const auto scores = record.scores;
  record.Clear();
  record.scores = scores;
}

}  // namespace fairlog
