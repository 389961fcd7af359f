/*
 * Draws the buffered golfer for the browse, reading the course files and computing the handicap
 * values anew at each call.
 */
#include "handicap/golfer_values.h"
#include "league_screens/golfer_display.h"
#include "print/print_program.h"
#include "print/record_view.h"

namespace fairlog {

void ShowRecordScreen(PrintProgram& p) {
  const GolferRecord& g = p.state.record;
  DrawGolferRecord(p.con, g, ComputeGolferValues(g, ReadCourseFiles(p.folder), p.state.rule), p.state.browsePosition,
                   p.RecordCount());
}

}  // namespace fairlog
