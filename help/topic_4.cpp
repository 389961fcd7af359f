// Help on the home and away course configuration.
#include "help/topics.h"

namespace fairlog {
namespace {

// Titles are set flush left in their cell, so the blanks typed in front do the centring: here 6
// before and 7 left over in the 44 columns. The lower Rule(78) has no sides and starts at column
// 1, two columns narrower overall than the framed rule above it. In all 21 rows.
constexpr HelpLine kScreen1[] = {
    Empty(),
    Head(FrameHead::Wide, "02/10/92", "      C O U R S E  S T A T S  M E N U", "19:05:34"),
    Framed("               Enter a Selection (1 - 5) or press <Esc> to quit"),
    FramedRule(78),
    Framed("     1 - Set HOME Course parameters."),
    Framed("     2 - View HOME Course parameters."),
    Framed("     3 - Set AWAY Course parameters."),
    Framed("     4 - View AWAY Course parameters."),
    Framed("     5 - Return to Main Menu."),
    Rule(78),
    Line("Option #1 sets the HOME course stats so that a HOME competition handcap can"),
    Line("Be established."),
    Line("Option #2 permits viewing of data entered for HOME course stats."),
    Line("Option #3 sets the AWAY course stats so that an AWAY competition handicap can"),
    Line("Be established."),
    Line("Option #4 permits view of data entered for AWAY course stats."),
    Line("Option #5 returns the program to the MAIN MENU."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The questions go by rating, slope and par, and within each by blue, white and red tees, the same
// order in which the view screens show the values from left to right. With three rows for the
// head, the screen takes 22 rows.
constexpr HelpLine kScreen2[] = {
    Empty(),
    Head(FrameHead::Wide, "02/10/92", " E N T E R  H O M E  C O U R S E  S T A T S", "19:06:12"),
    Framed(" Press Enter or <CR> if a parameter is not available."),
    Framed(" If a course SLOPE RATING is not available, please enter 113."),
    Framed(" Enter COURSE RATING as (for example), 71.4, or 72.0 etc."),
    Framed(" Enter NAME of HOME COURSE: ?"),
    Framed(" Enter the BLUE TEE COURSE RATING for the HOME course: ?"),
    Framed(" Enter the WHITE TEE COURSE RATING for the HOME course: ?"),
    Framed(" Enter the RED TEE COURSE RATING for the HOME course: ?"),
    Framed(" Enter the BLUE TEE SLOPE RATING for the HOME course: ?"),
    Framed(" Enter the WHITE TEE SLOPE RATING for the HOME course: ?"),
    Framed(" Enter the RED TEE SLOPE RATING for the HOME course: ?"),
    Framed(" Enter the BLUE TEE PAR RATING for the HOME course: ?"),
    Framed(" Enter the WHITE TEE PAR RATING for the HOME course: ?"),
    Framed(" Enter the RED TEE PAR RATING for the HOME course: ?"),
    FramedRule(78),
    Framed(" Is the above ready to put into the Home Course Stats file?(Y or N)?"),
    Bottom(),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Plain lines may stand before the frame, since the width set by the head matters to framed pieces
// alone. The bars of the table are lined up by hand: 33 characters come before the first one in
// both the heading and the course line, so a changed name needs its blanks adjusted.
// FramedRule(77) leaves one blank before the right side.
constexpr HelpLine kScreen3[] = {
    Empty(),
    Line("Type in the data requested by each line. Use backspace to erase an entry, if"),
    Line("necessary. To void an entry, use carriage return and select N on last option."),
    Head(FrameHead::Wide, "02/10/92", "  V I E W  H O M E  C O U R S E  D A T A", "19:07:27"),
    Framed(" Ratings, from left to right, are for BLUE, WHITE, and RED Tees."),
    FramedRule(77),
    Framed("    C O U R S E  N A M E         | COURSE RATING | SLOPE RATING| PAR RATING"),
    FramedRule(77),
    Framed(" Cedar Hill Golf Course          | 72.5 71.5 69.0| 118 115 111 | 72 71 69|"),
    Bottom(),
    Line("  Press Enter or CR to continue.                                        "),
    Rule(78),
    Line("The above screen shows the present configuration of home course statistics."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The longest screen of this topic, 23 rows. One more line still fits; a line after that would be
// written on row 25 and move the screen up, pushing the top row off.
constexpr HelpLine kScreen4[] = {
    Empty(),
    Head(FrameHead::Wide, "02/10/92", "E N T E R  A W A Y  C O U R S E  S T A T S", "19:12:33"),
    Framed(" If a SLOPE RATING is not available, please enter 113."),
    Framed(" Enter COURSE RATING as a 4 digit number, as 71.4, or 72.0 etc."),
    Framed(" Enter PAR RATING as a 2 digit number, as 70, 71, etc."),
    Framed(" Enter NAME of AWAY COURSE: ?"),
    Framed(" Enter the BLUE TEE COURSE RATING for the AWAY course: ?"),
    Framed(" Enter the WHITE TEE COURSE RATING for the AWAY course: ?"),
    Framed(" Enter the RED TEE COURSE RATING for the AWAY course: ?"),
    Framed(" Enter the BLUE TEE SLOPE RATING for the AWAY course: ?"),
    Framed(" Enter the WHITE TEE SLOPE RATING for the AWAY course: ?"),
    Framed(" Enter the RED TEE SLOPE RATING for the AWAY course: ?"),
    Framed(" Enter the BLUE TEE PAR RATING for the AWAY course: ?"),
    Framed(" Enter the WHITE TEE PAR RATING for the AWAY course: ?"),
    Framed(" Enter the RED TEE PAR RATING for the AWAY course: ?"),
    FramedRule(78),
    Framed(" Is the above ready to put into the AWAY Course Stats file?(Y or N)?"),
    Bottom(),
    Line(" Same as for entry of HOME course stats, above."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Each screen needs its own head, because ScreenLines starts again at a width of 78 and an
// 80-column frame is not carried over from the screen before. At 12 rows this one is much shorter
// than the last, but nothing of that remains below it, as ShowHelpScreen clears first.
constexpr HelpLine kScreen5[] = {
    Empty(),
    Head(FrameHead::Wide, "02/10/92", "   V I E W  A W A Y  C O U R S E  D A T A", "19:13:50"),
    Framed(" Ratings, from left to right, are for BLUE, WHITE, and RED Tees."),
    FramedRule(77),
    Framed("    C O U R S E  N A M E         | COURSE RATING | SLOPE RATING| PAR RATING"),
    FramedRule(77),
    Framed(" Maple Bend Golf Club            | 73.5 72.0 70.5| 123 117 112 | 73 72 70|"),
    Bottom(),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The menu comes first, then entering and viewing for the home course and the same for the away
// course, following options 1 to 4 of that menu. Each screen waits for a key before the next is
// shown.
constexpr HelpScreen kScreens[] = {kScreen1, kScreen2, kScreen3, kScreen4, kScreen5};

}  // namespace

// ShowTopic reaches this through its table, where topic 4 is at index 2; the table and the menu
// keys must stay in step.
HelpTopic HelpTopic4() { return kScreens; }

}  // namespace fairlog
