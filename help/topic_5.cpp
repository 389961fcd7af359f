// Help on printing lists and schedules.
#include "help/topics.h"

namespace fairlog {
namespace {

// A picture of the main print menu in fixed text: the 32 records, the date and the time are
// samples, not values read from the league. The lines below the sample explain the options by
// number, so renumbering the menu means changing them too.
constexpr HelpLine kScreen1[] = {
    Empty(),
    Head(FrameHead::Narrow, "12/01/91", "   K E S T R E L  P R I N T  M E N U", "12:21:51"),
    Framed("        There are currently 32 records in the file."),
    Framed("               Enter a Selection (1 - 6) or press <Esc> to quit"),
    FramedRule(76),
    Framed("        1 - <J>ump to Print Menu."),
    Framed("        2 - (B>rowse score records, print a Hcap card, print a record."),
    Framed("        3 - <C>all Sort by Handicap Routines(Kesthc1)."),
    Framed("        4 - <G>o to Team Data Module(Kesttm1)."),
    Framed("        5 - <R>eturn to Main Module(Kestmn1)."),
    Framed("        6 - <X>it Program."),
    Framed(""),
    Line("Option #1 moves program to the Print Menu, which will be shown subsequently."),
    Line("Option #2 permits viewing of individual records and printout of an individual"),
    Line("record or an individual handicap card."),
    Line("Option #3, 4, 5 and 6 are self explanatory."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The menu that option 1 of kScreen1 leads to. Its explanations stop at option 3, and kScreen3
// opens with option 4, whose "does the same" refers back to the last sentence here; the two
// screens have to stay next to each other and in this order.
constexpr HelpLine kScreen2[] = {
    Empty(),
    Head(FrameHead::Narrow, "12/01/91", "          G O L F  P R I N T  M E N U", "12:27:57"),
    Framed("               Enter a Selection (1 - 6) or press <Esc> to quit"),
    Framed("        1 - Print a list of score data on all players."),
    Framed("        2 - Print Handicap Cards on all players."),
    Framed("        3 - Type your own schedule for 1st Tee only starts."),
    Framed("        4 - Type your own schedule for starts on 1st Tee and 10th Tee."),
    Framed("        5 - Type your own schedule for shotgun starts."),
    Framed("        6 - Exit to Main Menu."),
    FramedRule(76),
    Framed("    To print individual data records or handicap cards select from the"),
    Framed(" Browse option in the main menu."),
    Framed(" Option #1 will print out an alphabetic list  of all players showing"),
    Framed(" last name, first name, Phone Number, Total Scores and current handicap."),
    Framed(" Option #2 will print a handicap card for each player in the data file."),
    Framed(" The handicap displayed is designated the USGA Handicap Index,"),
    Framed(" since it may involve many courses besides the home course. Option #3"),
    Framed(" provides for typing in a tee off schedule for starts on first tee only."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The doubling-up rule in numbers: with 20 groups, the first 18 take one tee each, group 19 goes
// to tee 18 and group 20 to tee 17. The sample schedule below it is for option 3 or 4 rather than
// a shotgun start, since both groups leave from tee 1, at 700 and 708.
constexpr HelpLine kScreen3[] = {
    Empty(),
    Framed(" Option #4 does the same for starts on both 1st and 10th tees."),
    Framed(" Option #5 does the same for shotgun starts, i.e. starts on every tee up"),
    Framed(" to the limit of the number of players per hole that can be accommodated"),
    Framed(" and the number of players to be scheduled. After scheduling one group"),
    Framed(" for each of the eighteen tees, the program starts doubling up on tees"),
    Framed(" with the last hole (18) then the next to last (17) etc."),
    Rule(78),
    Line("              FRIDAY AFTERNOON MEN'S HANDICAP LEAGUE"),
    Rule(78),
    Line("STARTING TIMES FOR TOURNAMENT ON 10/21/91"),
    Line("AT THE Willow Run Golf Course"),
    Rule(78),
    Line("| TIME  |Tee |  Player#1    |    Player#2   |    Player#3   | Player#4       |"),
    Rule(78),
    Line("| 700  | 1  | D Tully      | G Marsh       | L Quill       | C Archer        |"),
    Line("| 708  | 1  | M Whitmore   | K Barlow      | N Colby       | E Fenton        |"),
    Rule(78),
    Empty(),
    Line("Press Enter or CR to continue."),
};

constexpr HelpLine kScreen4[] = {
    Empty(),
    Line("Printing Handicap Card(s)--"),
    Line("Example Card--"),
    Line("Align print head with top of card."),
    Line("|--------------------------|"),
    Line("| KIT BARLOW               |/ \\"),
    Line("| DATE:  12-20-1991                  | |"),
    Line("| USGA HANDICAP: -->  5    | |"),
    Line("| HOME HANDICAP: -->  5.3  | 2 3/4"),
    Line("|  ***** S C O R E S ***** |"),
    Line("|  80  77  79  78  79      | |"),
    Line("|  82  75  79  77  75      | |"),
    Line("|  78  84  84  84  84      | |"),
    Line("|  107  100  102  104  103 |\\ /"),
    Line("|--------------------------|"),
    Line(" <------- 1 3/4  --------> "),
    Empty(),
    Line("After selecting a card print option the card will print automatically."),
    Line("The print out will fit on a 2 3/4 X 1 3/4 inch gummed label with a little"),
    Line("space left over. The print routine is spaced to compensate for the creep"),
    Line("from label to label. It may be necessary to re-position the labels during"),
    Line("printing."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The order here is the reading order, and the text depends on it, as sentences carry on from one
// screen to the next. A screen that is defined above but not listed here is not part of the topic.
constexpr HelpScreen kScreens[] = {kScreen1, kScreen2, kScreen3, kScreen4};

}  // namespace

// Converts the table to the HelpTopic return type. kScreens and the screens it is built from have
// static storage, so the result stays good for the whole run even where it only refers to them.
HelpTopic HelpTopic5() { return kScreens; }

}  // namespace fairlog
