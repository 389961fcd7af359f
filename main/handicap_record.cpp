// The handicap record of the golfer shown (key H of the score browser): his
// latest scores, those that count and how his index is made of them.
#include "league_screens/handicap_record.h"
#include "handicap/golfer_values.h"
#include "handicap/scoring_record.h"
#include "main/main_program.h"
#include "main/screens.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "terminal/console.h"

namespace fairlog {

void ShowHandicapRecord(MainProgram& p) {
  MainState& st = p.state;
  if (p.RefuseDamaged(st.index.CurrentRecordNumber())) return;
  const ScoringRecord record = st.rule.Record(st.record, st.history, ReadCourseFiles(p.folder), p.clock.Now());
  const RecordLines lines = LinesOf(record);
  const std::string title = RecordTitle(st.record, LabelsOf(st.rule), record);
  const int pages = RecordPages(lines);
  CenterText(p.con, 2, "     H A N D I C A P   R E C O R D     ");
  for (int page = 0;;) {
    DrawHandicapRecord(p.con, title, lines, page);
    ClearBlock(p.con, 21, 23, 1, 80);
    if (pages > 1)
      CenterText(p.con, 21,
                 " Page " + std::to_string(page + 1) + " of " + std::to_string(pages) +
                     ": <PgDn> = Next page, <PgUp> = Previous page. ");
    CenterText(p.con, 23, " <Esc> = back to the score record. ");
    const Key key = p.MenuKey();
    if (key == keys::PgDn && pages > 1) {
      page = (page + 1) % pages;
    } else if (key == keys::PgUp && pages > 1) {
      page = (page + pages - 1) % pages;
    } else {
      break;
    }
  }
  CenterText(p.con, 2, "   B R O W S E  S C O R E   R E C O R D S   ");
}

}  // namespace fairlog
