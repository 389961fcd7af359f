/*
 * Draws one fixed page of help on the menu's options and waits for a key. It reads and changes
 * nothing of the league; the page is redrawn from a cleared screen each time.
 */
#include "order/order_program.h"
#include "order/screens.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {

void ShowHelpPage(OrderProgram& p) {
  Console& con = p.con;
  con.Clear();
  DrawMainFrame(con);
  CenterText(con, 2, "O N  L I N E  H E L P ");
  con.Write(4, 3, "                d. Kesthc1.exe");
  con.Write(5, 3, "This option will provide lists and schedules with the players");
  con.Write(6, 3, "sorted into handicap order, from lowest to highest.");
  con.Write(7, 2, std::string(78, '='));
  con.Write(8, 3, "1 - <P>rint A list of All Handicaps in Ascending order ");
  static const char* const kOptions[] = {
      "2 - <M>ake a list in  A B C D Handicap order.",
      "3 - <B>rowse a list of records sorted by Handicap.",
      "4 - <G>o back to Main Handicap Program",
      "5 - <H>ONLINE HELP!!.",
      "6 - Exit Program.",
  };
  // The five options fill rows 9 to 13, right above the rule on row 14; a sixth would be
  // overwritten by that rule.
  int row = 9;
  for (const char* option : kOptions) con.Write(row++, 3, PadTo(option, 65));
  con.Write(14, 2, std::string(65, '='));
  con.Write(15, 3, "Option #1 prints all names and handicaps from lowest to highest.");
  con.Write(16, 3, "Option #2 prints all players in four groups; A, B, C, D. by handicap.");
  con.Write(17, 3, "Option #3 lists names and handicaps on screen in ascending order.");
  con.Write(18, 3, "Options #4, #5 and #6 are self explanatory.");
  con.Write(21, 3, "Press Enter or CR to continue.");
  // The key serves only as a pause: its value is dropped, so it picks no menu item.
  p.MenuKey();
}

}  // namespace fairlog
