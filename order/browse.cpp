#include "order/order_program.h"
#include "order/screens.h"
#include "platform/console.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {

namespace {

void ShowSortedRecord(Console& con, const GolferRecord& g) {
  ClearWorkArea(con);
  con.Write(4, 7, std::string(65, ' '));
  con.Write(7, 7, "(1) Handicap: " + Template("###.##", g.handicapIndex));
  con.Write(9, 7, "(2) Last Name: " + g.lastName);
  con.Write(11, 7, "(3) First Name: " + g.firstName);
}

void ShowPosition(OrderProgram& p) {
  Console& con = p.con;
  if (p.LoadPosition(p.state.position)) ShowSortedRecord(con, p.state.record);
  con.Write(4, 3, std::string(75, ' '));
  con.Write(4, 7, "    Record Number:" + FreeInt(p.state.position) + "of" + FreeInt(p.RecordCount()));
  CenterText(con, 21, " Press <PgUp> for Previous record, <PgDn> for Next record. ");
  CenterText(con, 22, " Press <Esc> to exit to MAIN MENU.");
}

}  // namespace

void BrowseByHandicap(OrderProgram& p) {
  Console& con = p.con;
  const int count = p.RecordCount();
  for (;;) {  // each pass starts again at the lowest handicap
    ClearWorkArea(con);
    CenterText(con, 2, "   B R O W S E  S O R T  R E C O R D S   ");
    ClearWorkArea(con);
    p.state.position = 1;
    if (count == 0) return;
    for (;;) {
      ShowPosition(p);
      const std::string key = p.MenuKey();
      if (key == EscKey) return;
      if (key == PgDnKey) {
        p.state.position = p.state.position % count + 1;
      } else if (key == PgUpKey) {
        p.state.position = p.state.position == 1 ? count : p.state.position - 1;
      } else {
        break;
      }
      ClearWorkArea(con);
    }
  }
}

}  // namespace fairlog
