#include "main/main_program.h"

#include "data/league_session.h"
#include "data/purge.h"
#include "main/screens.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/program_start.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {

const std::string& MainProgram::MenuKey() {
  state.menuKey = WaitMenuKey(con, clock);
  return state.menuKey;
}

void MainProgram::OpenLeague() {
  RecoverLeague(con, folder);
  BuildIndex(con, state.file, PathOf(kDataFileName), state.index, state.record);
}

void MainProgram::StartUp() {
  con.Clear();
  DrawWelcomeBox(con, 10, 20, 14, 61);
  CenterText(con, 12, "Welcome to Fairlog");
  OpenLeague();
  Pause(con, 1);
}

void MainProgram::Run() {
  StartUp();
  while (MainMenu()) {
  }
  End();
}

void MainProgram::End() { EndProgram(con, state.file); }

void MainProgram::HandOver(const std::string& program) {
  HandOverTo(con, state.file, starter, program);
  OpenLeague();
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

}  // namespace

bool MainProgram::MainMenu() {
  DrawMainMenu(con, state.file.RecordCount());
  const std::string key = MenuKey();
  if (key == "8" || key == "X" || key == EscKey) return false;
  if (key == "1" || key == "S") {
    CourseStatsMenu(*this);
  } else if (key == "2" || key == "P") {
    GolferEntryScreen(*this, EntryMode::Add);
  } else if (key == "3" || key == "B" || key == "E") {
    BrowseScores(*this);
  } else if (key == "4") {
    BrowsePersonnel(*this);
  } else if (key == "5" || key == "J") {
    HandOver("Scorprn1");
  } else if (key == "6") {
    HandOver("Scorsrt1");
  } else if (key == "7") {
    HandOver("Scordoc1");
  } else {
    WrongKey(con, clock);
  }
  return true;
}

}  // namespace fairlog
