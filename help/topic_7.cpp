// Help on viewing golf and personnel records.
#include "help/topics.h"

namespace fairlog {
namespace {

// The sample figures agree with the formula on kScreen2. The two lowest differentials are slot 4,
// (74 - 72) x 113 / 113 = 2.0, and slot 1, (75 - 71.2) x 113 / 116 = 3.70; their average 2.85 x
// .96 is 2.74, shown as 2.7. Changing a score, rating or slope here means working the index out
// again. Slots 9 to 20 are zero because the golfer has only 8 scores.
constexpr HelpLine kScreen1[] = {
    Rule(78),
    Line("                EXAMPLE OF BROWSE SCORE RECORDS SCREEN"),
    Rule(78),
    Head(FrameHead::Wide, "02/11/92", "   B R O W S E  S C O R E   R E C O R D S", "10:37:46"),
    Framed(" Record #: 20 of 33         USGA HCAP NDX:  2.7        TEE TYPE: WHITE"),
    Framed(" LAST NAME: BARLOW                                   FIRST NAME: KIT"),
    Framed(" HOME COURSE: CEDAR HILL GOLF COURSE              HOME CSE HCAP:  3"),
    Framed(" AWAY COURSE: MAPLE BEND GOLF CLUB                AWAY CSE HCAP:  3"),
    Framed(" Handicaps are based on  2  lowest scores.         TOTAL SCORES:  8"),
    Framed("     * * D = Date - S = Score - C = Course Rating - R = Slope Rating * *"),
    Framed("D 1: 12261 S 1: 75 C 1: 71.2 R 1: 116 D11: 0     S11: 0   C11: 0     R11: 0"),
    Framed("D 2: 12241 S 2: 78 C 2: 72.5 R 2: 124 D12: 0     S12: 0   C12: 0     R12: 0"),
    Framed("D 3: 12231 S 3: 81 C 3: 73.5 R 3: 124 D13: 0     S13: 0   C13: 0     R13: 0"),
    Framed("D 4: 12221 S 4: 74 C 4: 72   R 4: 113 D14: 0     S14: 0   C14: 0     R14: 0"),
    Framed("D 5: 12211 S 5: 84 C 5: 72   R 5: 113 D15: 0     S15: 0   C15: 0     R15: 0"),
    Framed("D 6: 12201 S 6: 84 C 6: 72   R 6: 113 D16: 0     S16: 0   C16: 0     R16: 0"),
    Framed("D 7: 0     S 7: 84 C 7: 72   R 7: 113 D17: 0     S17: 0   C17: 0     R17: 0"),
    Framed("D 8: 0     S 8: 84 C 8: 72   R 8: 113 D18: 0     S18: 0   C18: 0     R18: 0"),
    Framed("D 9: 0     S 9: 0  C 9: 0    R 9: 0   D19: 0     S19: 0   C19: 0     R19: 0"),
    Framed("D10: 0     S10: 0  C10: 0    R10: 0   D20: 0     S20: 0   C20: 0     R20: 0"),
    Bottom(),
    Line("Press Enter or CR to continue."),
};

// Gives the keys of the screen pictured on kScreen1 and then the handicap formula. The order of
// the steps is differential, times 113 over the slope, average, times .96. Entering 113 for a
// missing slope makes that factor 1, so the plain difference counts. For a course handicap the
// factor is turned over: an index of 2.7 on a slope of 124 gives 2.7 x 124 / 113 = 2.96, which
// rounds to 3.
constexpr HelpLine kScreen2[] = {
    Rule(77),
    Line("                 <PgUp> = Previous Record, <PgDn> = Next Record.           "),
    Line("          <D> = Delete Record, <C> = Correct Scores, <A> = Add Scores      "),
    Line("              <S>et home course tee type, <Esc> = go to MAIN MENU.         "),
    Rule(78),
    Line("USE OF BROWSE OPTION---"),
    Line("A CR may replace any entry that is not required, such as date or slope."),
    Line("Space for Date, (5 digits, MMDDY, Jan 1 1992 would be 01012). Course rating"),
    Line("and slope is provided for each score and is required for a proper handicap."),
    Line("The handicap is based on the score, course rating and slope rating of up"),
    Line("to the the lowest ten of the last twenty scores. The actual handicap is"),
    Line("96% of this average. For instance,the difference between the score and"),
    Line("the course rating of each of the one to ten lowest available scores"),
    Line("is computed. This differential is then multiplied by 113 and divided by"),
    Line("the slope rating. This amount is then totalled to include all"),
    Line("differentials to date. This amount is divided by the number of scores"),
    Line("to be used in the calculation according to the formula devised by the USGA."),
    Line("This differential average is multiplied by.96 (96 percent) to arrive at"),
    Line("the USGA Handicap Index.. If slope rating is not available, enter 113"),
    Line("for slope rating. A home or away course rating is achieved by multiplying"),
    Line("the USGA Hcap Index by the home or away course slope rating and dividing"),
    Line("by 113. The home and away course handicaps are generated for a"),
    Line("handicap card to be used in games at home or on a foreign course."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Describes the entry of one score in the order of the prompts: date, score, course rating, slope.
// The date is MMDDY with one digit for the year, so 12261 on kScreen1 is December 26 of a year
// ending in 1. A bare carriage return stands for the rating or slope only when the home course
// values were selected beforehand.
constexpr HelpLine kScreen3[] = {
    Empty(),
    Line("If course rating or slope is to be entered for the home course and"),
    Line("selection of home course parameters has been made under Option #1, then"),
    Line("a carriage return will suffice for entering these parameters."),
    Line("Usually only the first three or four letters of the keyname are required"),
    Line("to select the player. This function can be used to Add Scores, Correct"),
    Line("scores and Delete score records only."),
    Line("The program will prompt for date of score (5 digits, MMDDY"),
    Line("last digit of year). The 2 digit score; the course rating, normally 2 digits,"),
    Line("decimal point and then 1 tenths digit (e.g.71.5); the slope rating should"),
    Line("be 3 digits in every case. If the home course course rating and/or"),
    Line("slope rating has been selected, a carriage return will enter them"),
    Line("automatically."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Pictures the personal record and states two rules that also explain kScreen1. A record has
// twenty score slots, so score 21 drops the oldest one. The index keeps one decimal while course
// handicaps are rounded to whole numbers, which is why 2.7 appears there beside handicaps of 3.
// The heading uses the NarrowDate form, unlike the Wide one of the score screen.
constexpr HelpLine kScreen4[] = {
    Empty(),
    Head(FrameHead::NarrowDate, "12/14/91", "     B R O W S E  P E R S  R E C O R D S", "05:02:33"),
    Framed(" Last Name: BARLOW               First Name: KIT         Record #: 17 of 33"),
    Framed(" Street Address: 2816 N Meadowlark Road #14             Phone: 555 014 3377"),
    Framed(" City, State, Zip: Fern Vale, OR 58321"),
    Framed(" Home Course is: Cedar Hill Recreation Golf Course"),
    Bottom(),
    Line("                 <PgUp> = Previous Record, <PgDn> = Next Record."),
    Line("                       <D> = Mark a record for deletion.           "),
    Line("                    <E>dit a Record, <Esc> = go to MAIN MENU.  "),
    Rule(78),
    Line("This sub program allows you to view records, Edit a record or  delete a"),
    Line("record. The E function permits changing any of the personal data except"),
    Line("the keyname. The total scores and handicap can not be changed except in"),
    Line("the Browse Score Records sub-program by using the Correct or Add Scores"),
    Line("option. When twenty scores have been entered, the 21st score entered will"),
    Line("push the oldest score off the end of the score list. An option is presented"),
    Line("for use of an existing handicap. All scores are rounded off to one decimal"),
    Line("place except that the decimal point is dropped for the Home or Away course"),
    Line("handicap. Scores .5 to .9 are rounded to next higher number. Scores .1 to .4"),
    Line("are rounded to 0. (e.g. 7.6 = 8, 7.4 = 7.0)"),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// Carries on the explanation of the personal records from kScreen4 and has no sample of its own,
// so it makes sense only after that screen. The keys it names, <D>, <E> and <ESC>, are the ones in
// the key lines there, and a change to one has to be made on both.
constexpr HelpLine kScreen5[] = {
    Empty(),
    Empty(),
    Empty(),
    Line("     The records are displayed in the Browse screen in alphabetical order"),
    Line("from record number 1 to the end of the records. The page up and page down"),
    Line("keys allow paging through the file in either direction. <D> will mark a"),
    Line("record for deletion from the files."),
    Empty(),
    Line("Any item that will remain unchanged can be skipped over with a <CR>."),
    Line("<E> permits editing of any entry from  <Todays Date> through  <Phone>. "),
    Line("<ESC> key will return the program to the main Menu."),
    Empty(),
    Line("Press Enter or CR to continue."),
};

// The score records come first (kScreen1 to kScreen3), then the personal records (kScreen4 and
// kScreen5). Each picture stands before the text that refers to it, so a new screen belongs inside
// its own group.
constexpr HelpScreen kScreens[] = {kScreen1, kScreen2, kScreen3, kScreen4, kScreen5};

}  // namespace

// Hands out the five screens as one topic; the table lives as long as the program, so the result
// can be kept.
HelpTopic HelpTopic7() { return kScreens; }

}  // namespace fairlog
