#include "league_screens/pager.h"
#include "print/print_program.h"
#include "print/printing.h"
#include "print/record_view.h"
#include "print/screens.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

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
    return true;
  }
  const auto found = SearchKeyName(p.state.index, entry, PrefixRule::FullWidth);
  if (!found) {
    PressAnyKey(con, "That Key Name was not Found");
    return false;
  }
  p.state.browsePosition = *found;
  return true;
}

class RecordPager : public PagerView {
 public:
  explicit RecordPager(PrintProgram& p) : p_(p) {}

  int Count() override { return p_.RecordCount(); }

  // Before anyone is shown (the position after start-up) the screen keeps
  // what it has, and P and H have no golfer to print.
  void Show(int& position) override {
    shown_ = p_.LoadPosition(position);
    if (shown_) ShowRecordScreen(p_);
    CenterText(p_.con, 21, " Press <PgUp> for Previous record, <PgDn> for Next record. ");
    CenterText(p_.con, 22, " Press <H> to print a Handicap card, Press <P> to print an individual record.");
    CenterText(p_.con, 23, "<Esc> to exit to MAIN MENU.");
  }

  Next Command(const Key& key) override {
    if ((key.Is('P') || key.Is('H') || key.Is('S')) && !shown_) {
      PressAnyKey(p_.con, kNoGolferShown);
      return Next::Stay;
    }
    if (key.Is('P')) {
      PrintRecord(p_);
      return Next::Stay;
    }
    if (key.Is('H')) {
      PrintOneCard(p_);
      return Next::Leave;
    }
    if (key.Is('S')) {
      PrintHandicapRecords(p_);
      return Next::Stay;
    }
    return Next::Search;
  }

 private:
  PrintProgram& p_;
  bool shown_ = false;
};

}  // namespace

void Browse(PrintProgram& p) {
  for (;;) {
    if (!AskKeyName(p)) continue;
    RecordPager pager(p);
    if (RunPager(p, p.state.browsePosition, pager) == PagerView::Next::Leave) return;
  }
}

}  // namespace fairlog
