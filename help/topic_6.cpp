// Help on making lists by handicap.
#include "help/topics.h"

namespace fairlog {
namespace {

// One screen holds the whole topic: introduction, sample menu and explanations. The record count
// and the clock in the sample are fixed text. Options 1 to 5 are explained by number below the
// frame, so the two lists have to change together.
constexpr HelpLine kScreen1[] = {
    Empty(),
    Line("    This option will provide lists and schedules with the players sorted"),
    Line("into handicap order, from lowest to highest."),
    Line("The main menu options are:"),
    Head(FrameHead::Narrow, "12/05/91", "           F A I R L O G", "17:04:22"),
    Framed("                  There are currently 32 records in the file"),
    Framed(""),
    Framed("              Enter a Selection (1 - 5), or press <Esc> to quit"),
    FramedRule(76),
    Framed(""),
    Framed("          1 - <P>rint A list of All Handicaps in Ascending order"),
    Framed("          2 - <M>ake a list in  A B C D Handicap order."),
    Framed("          3 - <B>rowse a list of records sorted by Handicap."),
    Framed("          4 - <G>o back to Main Handicap Program"),
    Framed("          5 - <E>xit Program."),
    Rule(78),
    Line("  Option #1 prints a list of all names and handicaps from lowest to highest."),
    Line("Option #2 prepares a list of all players divided into four groups, A,B,C,D."),
    Line("Option #3 allows viewing of names and handicaps in ascending handicap order."),
    Line("Options #4 and #5 are self explanatory."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Still an array, though it has a single screen, so that this topic converts to HelpTopic just as
// the longer ones do. The names kScreen1 and kScreens can recur in each topic's source because
// they are local to it.
constexpr HelpScreen kScreens[] = {kScreen1};

}  // namespace

// The table has static storage, so the returned topic does not depend on anything that ends with
// this call.
HelpTopic HelpTopic6() { return kScreens; }

}  // namespace fairlog
