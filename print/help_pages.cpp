/*
 * Builds the four pages of on-line help as data, a title and a list of rows with their text, and
 * shows them one after another with a key wait after each. Most of the text is fixed here and has
 * to be kept in step by hand with the menus and printouts it describes. The exception is the list
 * of print options on page two, which comes from the print menu's own table.
 */
#include <string>
#include <vector>

#include "print/print_program.h"
#include "print/screens.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Since the key is not looked at, Esc does not leave the help early; the operator passes through
// all the pages.
void ShowPage(PrintProgram& p, const HelpPage& page) {
  DrawHelpPage(p.con, page);
  p.MenuKey();  // any key goes on, Esc too
}

// Shared by all four pages as their closing line, though the row differs: 21, 23, 18 and 23.
const std::string kPressEnter(kHelpPressEnter);

// The main menu's options are typed out here, not taken from a table, so a change to that menu
// needs the same change in rows 4 to 10 and in the notes below them.
HelpPage PageOne() {
  return {" O N  L I N E  H E L P  P A G E  O N E ",
          {{4, "1 - <J>ump to Print Menu."},
           {5, "2 - (B>rowse score records, print a Hcap card, print a record."},
           {6, "3 - <C>all Sort by Handicap Routines(Kesthc1)."},
           {7, "4 - <G>o to Team Data Module(Kesttm1)."},
           {8, "5 - <R>eturn to Main Module(Kestmn1)."},
           {9, "6 - <H> ON LINE HELP!!"},
           {10, PadTo("7 - <X>it Program.", 67)},
           {11, std::string(78, '=')},
           {12, "Option #1 moves program to the Print Menu, which will be shown later."},
           {13, "Option #2 permits viewing of individual records and printout of individual"},
           {14, "record or individual handicap card."},
           {15, "Options #3, #4, #5, #6 and #7 are self-explanatory."},
           {21, kPressEnter}}};
}

// The menu items take one row each from row 4, so the present six fill rows 4 to 9 and the rule
// follows on row 10. The rows of the remaining text are fixed: a seventh item would land on the
// rule's row, and everything below would have to move down. Rows 10 to 23 are all in use, so there
// is no spare row to take up the shift. The notes on each option are also written by hand and
// follow the order of the table.
HelpPage PageTwo() {
  HelpPage page{" O N  L I N E  H E L P  P A G E  T W O", {}};
  int row = 4;
  for (const PrintMenuItem& item : PrintMenuItems()) page.lines.push_back({row++, PadTo(item.line, 67)});
  const std::vector<HelpPageLine> rest = {
      {10, std::string(78, '=')},
      {11, "To print individual data records or handicap cards select from the"},
      {12, "Browse option in the main menu."},
      {13, "Option #1 will print out an alphabetic list of all players showing"},
      {14, "last name, first name, Phone Number, Total Scores and current handicap."},
      {15, "Option #2 will print a handicap card for each player in the data file."},
      {16, "The handicap displayed is designated the USGA Handicap Index,"},
      {17, "A Home course handicap is also printed, as well as the date."},
      {18, "Option #3 provides for making a tee off schedule for first tee only."},
      {19, "Option #4 does the same for starts on both 1st and 10th tees."},
      {20, "Option #5 does the same for shotgun starts, i.e. starts on every tee up"},
      {21, "to the limit of the number of players per hole that can be accommodated"},
      {22, "and the number of players to be scheduled."},
      {23, kPressEnter}};
  page.lines.insert(page.lines.end(), rest.begin(), rest.end());
  return page;
}

// The sample schedule is plain text and is not made by the schedule printing, so a new layout
// there does not show up here until these rows are edited.
HelpPage PageThree() {
  return {"O N  L I N E  H E L P  P A G E  T H R E E",
          {{4, " Sample of tee off schedule."},
           {6, std::string(14, ' ') + "FRIDAY AFTERNOON MEN'S HANDICAP Handicap"},
           {7, std::string(72, '=')},
           {8, "STARTING TIMES FOR TOURNAMENT ON 10/21/91"},
           {9, "AT THE Willow Run Golf Course"},
           {10, std::string(71, '=')},
           {11, "| TIME  |Tee |  Player#1    |    Player#2   |    Player#3   | Player#4 |"},
           {12, std::string(71, '=')},
           {13, "| 700   | 1  | D Tully      | G Marsh       | L Quill       | C Archer |"},
           {14, "| 708   | 1  | M Whitmore   | K Barlow      | N Colby       | E Fenton |"},
           {15, std::string(72, '=')},
           {16, "The program will prompt you to enter the appropriate items."},
           {17, "The TIME will increment automatically between 7 and 8 minute intervals."},
           {18, kPressEnter}}};
}

// Rows 7 to 15 picture the nine lines that PrintCard prints, between the borders on rows 6 and 16.
// The labels are fixed text here, while PrintCard takes its own from the handicap rule. A doubled
// backslash is one character on the screen, which matters when lining up the right-hand edge.
HelpPage PageFour() {
  return {"O N  L I N E  H E L P  P A G E  F O U R",
          {{4, "Example Handicap Card--"},
           {5, "Align print head with top of label or card."},
           {6, "|--------------------------|"},
           {7, "| KIT BARLOW               |/ \\"},
           {8, "| DATE:  12-20-1991        |"},
           {9, "| HOME CSE HCAP: -->  5    |"},
           {10, "| USGA INDEX:    -->  5.3  | 2 3/4 in."},
           {11, "|  ***** S C O R E S ***** |"},
           {12, "|  80  77  79  78  79      |"},
           {13, "|  82  75  79  77  75      |"},
           {14, "|  78  84  84  84  84      |"},
           {15, "|  107  100  102  104  103 |\\ /"},
           {16, "|--------------------------|"},
           {17, " <------ 1 3/4 in. -------> "},
           {18, "After selecting a card print option the card will print automatically."},
           {19, "The print out will fit on a 2 3/4 X 1 3/4 inch gummed label with a little"},
           {20, "space left over. The print routine is spaced to compensate for the creep"},
           {21, "from label to label. It may be necessary to re-position the labels during"},
           {22, "printing."},
           {23, kPressEnter}}};
}

}  // namespace

// The list is complete before the loop begins, so all four pages are built before the first is
// shown.
void ShowHelpPages(PrintProgram& p) {
  for (const HelpPage& page : {PageOne(), PageTwo(), PageThree(), PageFour()}) ShowPage(p, page);
}

}  // namespace fairlog
