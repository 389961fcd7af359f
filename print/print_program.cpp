/*
 * Runs the top level of the print program: opens the league, builds the index over the golfer file
 * and offers the six-item main menu. A screen picks a golfer by index position, and LoadPosition
 * turns that position into the shared record buffer, so the index has to be built first. Menu
 * draws the screen afresh at each call and handles one choice.
 */
#include "print/print_program.h"

#include <array>

#include "league_screens/build_messages.h"
#include "print/screens.h"
#include "report/report.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"

namespace fairlog {

bool PrintProgram::LoadPosition(int p) {
  // Positions count from 1. With 12 records BuildOrder leaves the browse at 13, which is refused
  // here and leaves the buffer as it was; with no records, every position is refused.
  if (p < 1 || p > RecordCount()) return false;
  state.index.Load(p, state.file, state.record);
  return true;
}

void PrintProgram::BuildOrder() {
  BuildMessages messages(con, "There are no records in the LeagData.Ran file");
  BuildIndex(state.file, PathOf(kDataFileName), state.index, state.record, messages, FileAccess::ReadOnly);
  // The build's loop ends one past the last record; the browse starts there.
  state.browsePosition = RecordCount() > 0 ? RecordCount() + 1 : 0;
}

void PrintProgram::StartUp() {
  con.Clear();
  OpenLeague();
}

namespace {

// Named arrays because StartProgram takes them as template arguments, which a string literal
// cannot be.
constexpr char kScorsrt1[] = "Scorsrt1", kScorbox1[] = "Scorbox1";

using Item = MenuItem<PrintProgram>;

const std::array<Item, 6>& ProgramMenuItems() {
  static const std::array<Item, 6> kItems = {{
      {"1 - <J>ump to Print Menu.", KeysOf("1"), ShowScreen<PrintProgram, PrintMenu>},
      {"2 - (B>rowse score records, print a Hcap card, print a record.", KeysOf("2"), ShowScreen<PrintProgram, Browse>},
      {"3 - <C>all Sort by Handicap Routines(Scorsrt1).", KeysOf("3"), StartProgram<PrintProgram, kScorsrt1>},
      {"4 - <R>eturn to Main Module(Scorbox1).", KeysOf("4"), StartProgram<PrintProgram, kScorbox1>},
      {"5 - <H> ONLINE HELP!!", KeysOf("5H"), ShowScreen<PrintProgram, ShowHelpPages>},
      {"6 - <X>it Program.", KeysOf("6X", {keys::Esc}), LeaveMenu<PrintProgram>},
  }};
  return kItems;
}

// The prompt has always offered 1 to 7 for its six items.
constexpr MenuPrompt kProgramPrompt{"Enter a Selection ", " or press <Esc> to quit", 7};

void DrawProgramMenu(Console& con, int recordCount, std::span<const Item> items) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, " F A I R L O G  P R I N T  M E N U  ");
  // Neither literal has a blank beside the number, so the spacing rests on FreeInt.
  con.Write(4, 10, "There are currently" + FreeInt(recordCount) + "records in the file.");
  CenterText(con, 5, PromptLine<PrintProgram>(kProgramPrompt, items));
  con.Write(6, 2, std::string(78, '='));
  WriteMenuItems<PrintProgram>(con, 8, 10, items);
  con.Write(14, 2, std::string(78, '='));
}

}  // namespace

bool PrintProgram::Menu() {
  const auto& items = ProgramMenuItems();
  DrawProgramMenu(con, RecordCount(), items);
  // Has to follow the drawing, which clears the screen.
  ShowPrinterProblem(con, printer);
  return RunPrinting(con, [&] { return Dispatch<PrintProgram>(items, *this, MenuKey(), WrongNumber<PrintProgram>); }) ==
         MenuNext::Stay;
}

}  // namespace fairlog
