// The tee-type screen of the score browser: which tees' values of the two
// course files apply to the golfer shown.
#include "main/main_program.h"
#include "main/screens.h"
#include "main/tee_answer.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {

namespace {

constexpr const char* kTeePrompt = "TeeType is (B = Blue, W = White, R = Red):? ";

// "*" is the purge's deletion mark; storing it here would delete the golfer
// at the next purge, so such an answer is asked again.
char AskTeeType(Console& con) {
  for (;;) {
    const char tee = TeeCode(UpperCase(ReadText(con, 15, 10, kTeePrompt)));
    if (tee != kDeletionMark) return tee;
    PressAnyKey(con, "\"*\" marks a golfer for deletion: enter B, W or R");
    ClearBlock(con, 15, 15, 10, 70);  // up to the frame
  }
}

}  // namespace

void SetTeeType(MainProgram& p) {
  if (p.state.index.currentEntry >= 1 && p.RefuseDamaged(p.state.index.CurrentRecordNumber())) return;
  Console& con = p.con;
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "S E T  T E E  T Y P E  F O R  P L A Y E R");
  con.Write(10, 10, "Select the tee type which the player uses to establish");
  con.Write(13, 10, "his home course competition handicap.");
  p.state.record.teeType = AskTeeType(con);
  if (p.state.index.currentEntry < 1) return;  // no golfer has been looked up
  if (!p.BeforeChange()) return;
  p.WriteInPlace(p.state.index.CurrentRecordNumber(), p.state.record);
}

}  // namespace fairlog
