#include "print/print_program.h"

#include "data/league_session.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "print/screens.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {

const std::string& PrintProgram::MenuKey() {
  state.menuKey = WaitMenuKey(con, clock);
  return state.menuKey;
}

bool PrintProgram::LoadPosition(int p) {
  if (p < 1 || p > RecordCount()) return false;
  state.index.Load(p, state.file, state.record);
  return true;
}

void PrintProgram::OpenLeague() {
  state.file.Close();
  RecoverLeague(con, folder);
  BuildIndex(con, state.file, PathOf(kDataFileName), state.index, state.record,
             BuildMessages{"There are no records in the LeagData.Ran file"});
  // The build's loop ends one past the last record; the browse starts there.
  state.browsePosition = RecordCount() > 0 ? RecordCount() + 1 : 0;
}

void PrintProgram::Run() {
  state.index.Clear();
  con.Clear();
  OpenLeague();
  while (ProgramMenu()) {
  }
  End();
}

void PrintProgram::End() { EndProgram(con, state.file); }

bool PrintProgram::HandOver(const std::string& program) {
  HandOverTo(con, state.file, starter, program);
  OpenLeague();
  return true;
}

namespace {

void DrawProgramMenu(Console& con, int recordCount) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, " F A I R L O G  P R I N T  M E N U  ");
  con.Write(4, 10, "There are currently" + FreeInt(recordCount) + "records in the file.");
  CenterText(con, 5, "Enter a Selection (1 - 7) or press <Esc> to quit");
  con.Write(6, 2, std::string(78, '='));
  static const char* const kItems[] = {
      "1 - <J>ump to Print Menu.",
      "2 - (B>rowse score records, print a Hcap card, print a record.",
      "3 - <C>all Sort by Handicap Routines(Scorsrt1).",
      "4 - <R>eturn to Main Module(Scorbox1).",
      "5 - <H> ONLINE HELP!!",
      "6 - <X>it Program.",
  };
  WriteLines(con, 8, 10, kItems);
  con.Write(14, 2, std::string(78, '='));
}

}  // namespace

bool PrintProgram::ProgramMenu() {
  DrawProgramMenu(con, RecordCount());
  const std::string key = MenuKey();
  if (key == EscKey || key == "6" || key == "X") return false;
  if (key == "1") {
    PrintMenu(*this);
  } else if (key == "2") {
    Browse(*this);
  } else if (key == "3") {
    return HandOver("Scorsrt1");
  } else if (key == "4") {
    return HandOver("Scorbox1");
  } else if (key == "5" || key == "H") {
    ShowHelpPages(*this);
  } else {
    WrongKey(con, clock);
  }
  return true;
}

}  // namespace fairlog
