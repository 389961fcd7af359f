#include "main/main_program.h"

#include <array>

#include "main/screens.h"
#include "terminal/charset.h"
#include "system/clock.h"
#include "terminal/console.h"
#include "system/files.h"
#include "league_screens/build_messages.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "text/cp437.h"
#include "text/numform.h"

namespace fairlog {

void MainProgram::BuildOrder() {
  BuildMessages messages(con);
  BuildIndex(state.file, PathOf(kDataFileName), state.index, state.record, messages);
}

std::string NewLeagueLine(std::string_view folder) {
  constexpr std::string_view kSaying = "A new league is started in ", kCut = "...";
  constexpr std::size_t kRoom = Console::kCols - 1;  // up to column 79
  std::string name = LocaleToCp437(folder, '?');
  if (kSaying.size() + name.size() > kRoom) {
    name = std::string(kCut) + name.substr(name.size() - (kRoom - kSaying.size() - kCut.size()));
  }
  return std::string(kSaying) + name;
}

void MainProgram::StartUp() {
  ShowWelcome(con, "Welcome to Fairlog");
  // A league started in the wrong folder is seen at once.
  const bool newLeague = !FileExists(PathOf(kDataFileName));
  OpenLeague();
  if (newLeague) {
    CenterText(con, 19, NewLeagueLine(AbsolutePath(folder)));
  }
  Pause(con, 1);
}

namespace {

void DrawMainMenu(Console& con, int recordCount) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, " F A I R L O G ");
  con.Write(4, 20, "There are currently" + FreeInt(recordCount) + "records in the file");
  CenterText(con, 5, "Enter a Selection (1 - 8)  or <Letter> of selection");
  CenterText(con, 6, "Or press <Esc> to quit");
  con.Write(7, 2, std::string(78, '='));
  static const char* const kItems[] = {
      "1 - Set and View Course parameters.",
      "2 - <P>ut a new golfer into data record.",
      "3 - <B>rowse, Delete, Correct Scores, Add Scores.",
      "4 - <V)iew, Edit or Delete Personnel and golf data records.",
      "5 - <J>ump to print menu.(Scorprn1)",
      "6 - <C>all Sort Handicap Routines.(Scorsrt1)",
      "7 - Go to HELP Module.",
      "8 - <X>it Program.",
  };
  WriteLines(con, 8, 7, kItems);
  con.Write(21, 3, "Execute Option #1 on initial entry of data into program or change in");
  con.Write(22, 3, "home course. This is essential to establish a home course handicap.");
}

MenuNext AddGolfer(MainProgram& p) {
  GolferEntryScreen(p, EntryMode::Add);
  return MenuNext::Stay;
}

constexpr char kScorprn1[] = "Scorprn1", kScorsrt1[] = "Scorsrt1", kScordoc1[] = "Scordoc1";

// A program that prints ends at its start on a printer setting it cannot
// use; that is said here instead, where the work can go on.
template <const char* Name>
MenuNext StartPrintingProgram(MainProgram& p) {
  if (const std::string problem = PrinterSettingsProblem(p.environment); !problem.empty()) {
    PressAnyKey(p.con, Utf8ToCp437(problem));
    return MenuNext::Stay;
  }
  return StartProgram<MainProgram, Name>(p);
}

}  // namespace

bool MainProgram::Menu() {
  static const std::array<MenuBinding<MainProgram>, 8> kMenu = {{
      {KeysOf("8X", {keys::Esc}), LeaveMenu<MainProgram>},
      {KeysOf("1S"), ShowScreen<MainProgram, CourseStatsMenu>},
      {KeysOf("2P"), AddGolfer},
      {KeysOf("3BE"), ShowScreen<MainProgram, BrowseScores>},
      {KeysOf("4"), ShowScreen<MainProgram, BrowsePersonnel>},
      {KeysOf("5J"), StartPrintingProgram<kScorprn1>},
      {KeysOf("6"), StartPrintingProgram<kScorsrt1>},
      {KeysOf("7"), StartProgram<MainProgram, kScordoc1>},
  }};
  DrawMainMenu(con, state.file.RecordCount());
  return Dispatch<MainProgram>(kMenu, *this, MenuKey(), WrongNumber<MainProgram>) == MenuNext::Stay;
}

}  // namespace fairlog
