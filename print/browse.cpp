#include "platform/console.h"
#include "print/golfer_values.h"
#include "print/print_program.h"
#include "print/record_view.h"
#include "print/screens.h"
#include "screen/entry.h"
#include "screen/screen.h"

namespace fairlog {
namespace {

constexpr const char* kNoGolferShown = "No golfer is shown: press <PgDn> or <PgUp> first";

// Asks for a key name and sets the browse position from it; false when the
// name is not in the index (the operator is then asked again).
bool AskKeyName(PrintProgram& p) {
  Console& con = p.con;
  ClearWorkArea(con);
  CenterText(con, 2, "  B R O W S E  S C O R E  R E C O R D S   ");
  ClearWorkArea(con);
  CenterText(con, 4, "Enter the first characters of Key Name or enter 1 for first record");
  std::string entry = ReadLine(con, 5, 7, "         Key Name: ");
  ClearForSearch(p.state.record);
  entry = UpperCase(entry);
  if (entry.empty()) {
    PressAnyKey(con, "You MUST enter a Key Name or 1");
  } else if (p.state.index.FindKeyPrefix(entry, PrefixRule::FullWidth, p.state.file, p.state.record)) {
    p.state.browsePosition = p.state.index.currentEntry;
  } else if (entry == "1") {
    p.state.browsePosition = 1;
  } else {
    PressAnyKey(con, "That Key Name was not Found");
    return false;
  }
  return true;
}

enum class ViewEnd { Leave, NewKeyName };

ViewEnd RecordView(PrintProgram& p) {
  Console& con = p.con;
  int& position = p.state.browsePosition;
  for (;;) {
    if (p.RecordCount() == 0) return ViewEnd::Leave;
    const bool shown = p.LoadPosition(position);
    if (shown) ShowRecordScreen(p);
    CenterText(con, 21, " Press <PgUp> for Previous record, <PgDn> for Next record. ");
    CenterText(con, 22, " Press <H> to print a Handicap card, Press <P> to print an individual record.");
    CenterText(con, 23, "<Esc> to exit to MAIN MENU.");
    const std::string key = p.MenuKey();
    if (key == EscKey) return ViewEnd::Leave;
    if (key == PgDnKey || key == PgUpKey) {
      ClearWorkArea(con);
      position += key == PgDnKey ? 1 : -1;
      if (position > p.RecordCount()) position = 1;
      if (position < 1) position = p.RecordCount();
    } else if ((key == "P" || key == "H") && !shown) {
      PressAnyKey(con, kNoGolferShown);
    } else if (key == "P") {
      PrintRecord(p);
    } else if (key == "H") {
      PrintOneCard(p);
      return ViewEnd::Leave;
    } else {
      return ViewEnd::NewKeyName;
    }
  }
}

}  // namespace

void Browse(PrintProgram& p) {
  for (;;) {
    if (!AskKeyName(p)) continue;
    if (RecordView(p) == ViewEnd::Leave) return;
  }
}

}  // namespace fairlog
