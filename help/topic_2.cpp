// Help on the main menu items.
#include "help/topics.h"

namespace fairlog {
namespace {

// A picture of the main menu, not a working one: the choices the help program itself acts on are
// in TopicMenuItems. The Wide head sets a frame of 80 columns, so the framed lines have 78 between
// the sides and FramedRule(78) fills them edge to edge. The head takes three rows, which makes 20
// in all.
constexpr HelpLine kScreen1[] = {
    Empty(),
    Head(FrameHead::Wide, "02/10/92", " K E S T R E L  M A N A G E M E N T", "19:04:31"),
    Framed("                  There are currently 33 records in the file"),
    Framed("             Enter a Selection (1 - 9)  or <Letter> of selection"),
    Framed("                            Or press <Esc> to quit"),
    FramedRule(78),
    Framed("     1 - Set and View Course parameters."),
    Framed("     2 - <P>ut a new golfer into data record."),
    Framed("     3 - <B>rowse, Delete, Correct Scores, Add Scores."),
    Framed("     4 - <V)iew, Edit or Delete Personnel and golf data records."),
    Framed("     5 - <J>ump to print menu.(Kestpr1)"),
    Framed("     6 - <C>all Sort Handicap Routines.(Kesthc1)"),
    Framed("     7 - <G>o to Team Data Module.(Kesttm1)"),
    Framed("     8 - <H> ON-LINE HELP!!"),
    Framed("     9 - <X>it Program."),
    Bottom(),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Without a frame head, these lines are written as they stand, with no sides and no padding. They
// fill 22 rows; two more would fit before the writing reaches row 25, where each line scrolls the
// screen up.
constexpr HelpLine kScreen2[] = {
    Empty(),
    Line("  Execute Option #1 on initial entry of data into program or change in  "),
    Line("  home course. This is essential to establish a home course handicap.   "),
    Rule(78),
    Line("Option #1 allows entry into files of parameters for home course in order to"),
    Line("establish the home course competition handicap. It is also used to establish"),
    Line("the proper USGA Away Course handicap when playing a foreign (away) course."),
    Line("Option #2 permits entry of new golfers into your data base. The data entry"),
    Line("screen is shown below."),
    Line("Option #3 permits viewing of the contents of each golfer's data file. It also"),
    Line("allows for correction of golf information, and adding of new scores."),
    Line("Option #4 allows viewing and editing of personnel data and deletion of"),
    Line("records."),
    Line("Option #5 will jump to the print module, which provides for printing rosters"),
    Line("and tee off schedules as well as handicap cards."),
    Line("Option #6 jumps to a module which will sort and print lists and schedules in"),
    Line("handicap order."),
    Line("Option #7 jumps to the module which maintains data on team personnel and"),
    Line("scoring of matches."),
    Line("Option#8 exits the program to DOS."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The order here is the order of reading, as ShowTopic goes through the array from front to back.
// A new screen is shown once it is listed here; the length is taken from the list.
constexpr HelpScreen kScreens[] = {kScreen1, kScreen2};

}  // namespace

// Returns a view, not a copy. The arrays are constants at namespace scope and last as long as the
// program, so the caller may keep the span.
HelpTopic HelpTopic2() { return kScreens; }

}  // namespace fairlog
