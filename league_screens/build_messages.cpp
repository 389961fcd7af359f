/*
 * Draws the progress of an index build on the console: Started shows the working line or the
 * no-records line, and Finished replaces the working line with the count and sets the cursor shape
 * again.
 */
#include "league_screens/build_messages.h"

#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"

namespace fairlog {

void BuildMessages::Started(int recordCount) {
  recordCount_ = recordCount;
  if (recordCount == 0) {
    CenterText(con_, 18, noRecords_);
    return;
  }
  CenterText(con_, 18, "Sorting by Key Name and building the Index...");
  con_.SetCursorShape(0, 13);
  con_.MoveCursor(18, 63);
  con_.ShowCursor(true);
  con_.Flush();  // seen while the golfers are read
}

void BuildMessages::Finished(int recordCount) {
  // With no records the row 18 message from Started is left standing.
  if (recordCount > 0) {
    ClearBlock(con_, 18, 18, 6, 70);
    con_.Write(18, 20, FreeInt(recordCount) + "records have been sorted and Indexed");
  }
  con_.SetCursorShape(11, 13);
  con_.ShowCursor(true);
}

void IndexSortCursor::Sorting() {
  ClearBlock(con_, 23, 23, 1, 80);
  con_.SetCursorShape(0, 13);
  con_.MoveCursor(23, 63);
  con_.ShowCursor(true);
  con_.Flush();
}

void IndexSortCursor::Finished(int) { con_.SetCursorShape(11, 13); }

}  // namespace fairlog
