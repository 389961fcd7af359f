// Help on entering new players.
#include "help/topics.h"

namespace fairlog {
namespace {

// The Narrow head makes a frame of 78 columns, so the rule is 76 long here, not 78. No bottom
// piece follows: the plain lines start directly under the rule, at column 1 and without sides. The
// screen takes 19 rows.
constexpr HelpLine kScreen1[] = {
    Empty(),
    Head(FrameHead::Narrow, "12/01/91", "      A D D   O R   E D I T   R E C O R D S", "11:55:43"),
    Framed("              KeyName: ROWE"),
    Framed("         Today's Date: 11/30/91"),
    Framed("            Last Name: Rowe"),
    Framed("           First Name: Owen"),
    Framed("       Street Address: 4321 Grove St"),
    Framed("       City,State,Zip: Elmdale, Ky 40123"),
    Framed("                Phone: 555 010 2233"),
    FramedRule(76),
    Line(" Enter an existing handicap or any old scores for new golfers after"),
    Line(" entering the personal data. Do not enter any data on a golfer without"),
    Line(" also entering an existing handicap OR scores. If this should happen,"),
    Line(" delete golfer from files and reenter. Or complete entry and then add"),
    Line(" scores using option # 4."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// A topic is a span of screens, so even a single screen needs its array.
constexpr HelpScreen kScreens[] = {kScreen1};

}  // namespace

HelpTopic HelpTopic3() { return kScreens; }

}  // namespace fairlog
