// Deleting a golfer: the confirmation, the mark, and the purge with its
// progress lines.
#include "main/main_program.h"
#include "main/screens.h"
#include "records/key_and_tee.h"
#include "safekeeping/purge.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// The name in the question: the first name at its full width, then the last
// name without its leading blanks (which are also removed from the record).
std::string QuestionName(GolferRecord& golfer) {
  golfer.lastName = FitField(TrimLeft(golfer.lastName), GolferRecord::kLastNameWidth);
  return TrimRight(golfer.firstName + golfer.lastName);
}

class PurgeLines : public PurgeObserver {
 public:
  explicit PurgeLines(MainProgram& p) : p_(p) {}
  void Checking(int position) override {
    p_.state.browsePosition = position;
    p_.con.Write(6, 20, "Checking Record Number:" + FreeInt(position));
  }
  void Archived(int count) override {
    ClearBlock(p_.con, 8, 8, 3, 76);
    p_.con.Write(8, 20, "Putting" + FreeInt(count) + "records in " + kArchiveFile);
  }

 private:
  MainProgram& p_;
};

}  // namespace

void DeleteGolfer(MainProgram& p) {
  MainState& st = p.state;
  ClearWorkArea(p.con);
  CenterText(p.con, 2, "   D E L E T E  S C O R E  R E C O R D S   ");
  p.con.Write(10, 3, "Are you sure you want to delete the record of " + QuestionName(st.record) + "?");
  const std::optional<std::string> answer = AskQuestion(p.con, 11, 3, " Y or N ? ");  // Esc is no
  if (!answer || UpperCase(*answer) != "Y") return;
  if (!p.BeforeChange(MainProgram::Change::Deletion)) return;

  // The mark ends his history in the same step: a new golfer of his key
  // starts his own.
  st.record.teeType = kDeletionMark;
  st.history.End(TrimRight(st.record.keyName), p.clock.Now());
  if (!p.SaveRecord(st.index.CurrentRecordNumber())) {
    // Not marked, and nothing else was touched (or, the step kept for the
    // next start, marked: the next deletion takes him out too).
    p.DropUnsaved();
    p.OpenLeague();
    return;
  }
  p.con.Write(8, 20, "Putting" + FreeInt(1) + " records in " + kArchiveFile);
  PurgeLines lines(p);
  p.EnsureLeagueIsOurs();
  try {
    const PurgeResult result = PurgeMarked(p.folder, st.file, st.index, lines);
    st.browsePosition = st.index.Count() + 1;
    ClearBlock(p.con, 10, 11, 3, 76);
    p.con.Write(10, 20, std::string(kDataFileName) + " now contains" + FreeInt(result.kept) + "records");
  } catch (const PurgeFailed& e) {
    PressAnyKey(p.con, e.what());
    // Kept, the golfer stays marked: the next deletion takes him out too.
    PressAnyKey(p.con, e.newFileInForce ? std::string("Deleted: the new ") + kDataFileName + " is complete"
                                        : std::string("Not deleted: the old ") + kDataFileName + " was kept; " +
                                              TrimRight(st.record.keyName) + " is still marked");
  }
  p.OpenLeague();
  CenterText(p.con, 23, "Press any key to continue...");
  p.MenuKey();
}

}  // namespace fairlog
