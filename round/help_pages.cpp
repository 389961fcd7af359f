// The round program's own help, three pages from its menu: the menu and
// the round's first steps, the tee sheet and the score sheet, the results
// and the standings.
#include <string>
#include <vector>

#include "round/round_program.h"
#include "round/screens.h"
#include "screen/screen.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Builds the three help pages as lists of row and text, and shows them one after another. Page one
// takes its upper part from RoundMenuLines, so it follows the menu itself; the remaining texts are
// fixed and must be changed by hand when an option changes. ShowHelpPages hands each page to
// DrawHelpPage and waits for a key.
const std::string kRule(76, '=');
const std::string kPressEnter(kHelpPressEnter);

// The menu's lines start on row 4 and the explanation follows wherever they end. With the rule and
// five lines of text below them and the foot fixed on row 21, there is room for at most 11 menu
// lines: 4 + 11 + 5 = 20.
HelpPage PageOne(const RoundProgram& p) {
  HelpPage page{" O N  L I N E  H E L P  P A G E  O N E ", {}};
  int row = 4;
  for (const std::string& line : RoundMenuLines(p)) page.lines.push_back({row++, PadTo(line, 67)});
  // The entries of a braced list are evaluated from left to right, so each row++ gives the next
  // row in the order written.
  const std::vector<HelpPageLine> rest = {
      {row++, kRule},
      {row++, "Option #1 starts a new round: its date (MMDDY), the home or away course,"},
      {row++, "the start (first tee, first and tenth tee, or shotgun) and the first time."},
      {row++, "Option #2 marks who plays: Space or Enter marks, a letter finds a key."},
      {row++, "Option #3 draws the groups by flight A to D: ABCD, random, balanced or by"},
      {row++, "index; then <K>eep the draw, draw <A>gain or s<W>ap two players."},
      {21, kPressEnter}};
  page.lines.insert(page.lines.end(), rest.begin(), rest.end());
  return page;
}

// Rows are written out here instead of counted, and a row left out, such as 17, is an empty line
// on the screen. A line put in between means renumbering those below it, up to row 20 at most.
HelpPage PageTwo() {
  return {" O N  L I N E  H E L P  P A G E  T W O ",
          {{4, "Option #4 prints the tee sheet of the draw in the tee-off schedule's"},
           {5, "layout: the time, the tee and the players of each group, each by his last"},
           {6, "name and first initial, under the title of Configur.Dat when there is one."},
           {7, kRule},
           {8, "Option #5 is the score sheet, a line for each player, group by group."},
           {9, "Type a player's gross score and Enter; Up and Down move, Del clears."},
           {10, "A score is a whole number from 18 to 200, checked as it is typed."},
           {11, "<S> posts every new score as one step: a backup first, then each score"},
           {12, "goes into the golfer's record as Scorbox1's score browser adds it, on the"},
           {13, "course rating and slope of his tees, and his index is computed again."},
           {14, "<Esc> leaves; scores typed and not posted are asked about first."},
           {15, "A posted score is corrected in Scorbox1; fairlog round repost DATE then"},
           {16, "brings the round's results in step with the records."},
           {18, "A round not yet wholly posted stays the open one, also at the next start."},
           {21, kPressEnter}}};
}

// The points named here are plain text and do not follow the league's settings, which is why the
// line says "unless the league sets its own".
HelpPage PageThree() {
  return {" O N  L I N E  H E L P  P A G E  T H R E E ",
          {{4, "Option #6 shows the results of the open round, flight by flight:"},
           {5, "net = gross - playing handicap (by the league's rule and allowance, on"},
           {6, "the round's course and tees, as the draw found them); equal nets share a"},
           {7, "place; points by place from [results] points of League.toml"},
           {8, "(10, 8, 6, 5, 4, 3, 2, 1 unless the league sets its own)."},
           {9, "Option #7 adds up the points of a season's rounds for each golfer, in"},
           {10, "the flight of his latest round; Enter at the season takes the latest."},
           {11, "Both page with PgUp and PgDn, and <P> prints them."},
           {12, kRule},
           {13, "Option #8 goes back to Scorbox1 when Scorbox1 started this program,"},
           {14, "and ends it when it was started on its own. Option #9 shows these pages."},
           {15, "Each round is kept in Rounds/ of the league folder; the golfers' records"},
           {16, "stay the only truth for their scores."},
           {18, "Option #0 enters the holes of the home or the away course, tee by tee,"},
           {19, "and prints a card for every group of the open round before play."},
           {21, kPressEnter}}};
}

}  // namespace

void ShowHelpPages(RoundProgram& p) {
  // The list builds all three pages before the first is drawn, and they live until the loop ends,
  // so the reference to each page holds while its key is awaited.
  for (const HelpPage& page : {PageOne(p), PageTwo(), PageThree()}) {
    DrawHelpPage(p.con, page);
    p.MenuKey();  // any key goes on, Esc too
  }
}

}  // namespace fairlog
