#include "order/order_program.h"

#include "data/league_session.h"
#include "order/screens.h"
#include "platform/console.h"
#include "platform/program_start.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {

const std::string& OrderProgram::MenuKey() {
  state.menuKey = WaitMenuKey(con, clock);
  return state.menuKey;
}

bool OrderProgram::LoadPosition(int k) { return fairlog::LoadPosition(state.order, k, state.file, state.record); }

void OrderProgram::OpenLeague() {
  state.file.Close();
  RecoverLeague(con, folder);
  BuildHandicapOrder(con, state.file, PathOf(kDataFileName), state.order, state.record);
}

void OrderProgram::Run() {
  con.Clear();
  state.file.Close();
  DrawWelcomeBox(con, 10, 20, 14, 61);
  CenterText(con, 12, " Welcome to Fairlog ");
  OpenLeague();
  Pause(con, 2);
  while (Menu()) {
  }
  End();
}

void OrderProgram::End() { EndProgram(con, state.file); }

bool OrderProgram::HandOver(const std::string& program) {
  HandOverTo(con, state.file, starter, program);
  OpenLeague();
  return true;
}

namespace {

void DrawMenu(Console& con, int recordCount) {
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "     F A I R L O G     ");
  con.Write(4, 20, "There are currently" + FreeInt(recordCount) + "records in the file");
  CenterText(con, 6, "Enter a Selection (1 - 6), or press <Esc> to quit");
  con.Write(7, 2, std::string(77, '='));
  static const char* const kItems[] = {
      "1 - <P>rint A list of All Handicaps in Ascending order",
      "2 - <M>ake a list in  A B C D Handicap order.",
      "3 - <B>rowse a list of records sorted by Handicap.",
      "4 - <G>o back to Main Program Module.(Scorbox1)",
      "5 - <H> ON-LINE HELP!!",
      "6 - <E>xit Program.",
  };
  WriteLines(con, 9, 12, kItems);
}

}  // namespace

bool OrderProgram::Menu() {
  DrawMenu(con, RecordCount());
  const std::string key = MenuKey();
  if (key == "1" || key == "P") {
    AscendingList(*this);
  } else if (key == "2" || key == "M") {
    GroupList(*this);
  } else if (key == "3" || key == "B") {
    BrowseByHandicap(*this);
  } else if (key == "4" || key == "G") {
    return HandOver("Scorbox1");
  } else if (key == "5" || key == "H") {
    ShowHelpPage(*this);
  } else if (key == "6" || key == "E" || key == EscKey) {
    return false;
  } else {
    WrongKey(con, clock);
  }
  return true;
}

}  // namespace fairlog
