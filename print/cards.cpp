/*
 * Prints handicap cards for labels, either for the golfer being browsed or for each golfer in
 * turn. Both ways read the course files once, go through AskToPrint and then hand PrintCard the
 * record buffer of the shared state, so the golfer must be loaded there first. Esc at the first
 * question leaves before anything is printed, and each completed run is ended as one report.
 */
#include <string>

#include "handicap/golfer_values.h"
#include "handicap/handicap_rule.h"
#include "print/print_program.h"
#include "print/printing.h"
#include "print/screens.h"
#include "printer/printer.h"
#include "report/report.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Nine lines for a 2 3/4 by 1 3/4 inch label.
void PrintCard(Printer& printer, const GolferRecord& g, const CourseStats& home, const DateTime& today,
               const HandicapRule& rule) {
  const bool hasIndex = rule.HasIndex(g);
  printer.StartLabel();
  printer.Line(" " + UpperCaseName(Trim(g.firstName)) + " " + UpperCaseName(Trim(g.lastName)));
  printer.Line(" DATE: " + CardDate(today) + " TEE: " + UpperCase(std::string(1, g.teeType)));
  const HandicapLabels labels = LabelsOf(rule);
  printer.Line(" " + labels.card + ": -->" + HandicapText(hasIndex, "", ShownCourseHandicap(rule, home, g)));
  printer.Line(" " + labels.shortIndex + ":    --> " + IndexText(rule, g, "##.#"));
  printer.Line(" ***** S C O R E S *****");
  // Entries count from 1 and go five to a line. The inner loop does not test the end itself, so
  // kScoreEntries has to be a multiple of 5; 20 entries give four lines, which with the five above
  // make nine.
  for (int first = 1; first <= GolferRecord::kScoreEntries; first += 5) {
    std::string line;
    for (int k = first; k < first + 5; ++k) line += FreeInt(g.Entry(k).score);
    printer.Line(line);
  }
}

// The title and the two waits before printing; false on Esc at the first.
struct CardDialogue {
  const char* title;
  const char* pressEnter;
  // This text and the next two appear only after the first key, on rows 8 to 10.
  const char* powerOn;
  const char* positioned;
  const char* begin;
};

bool AskToPrint(PrintProgram& p, const CardDialogue& d) {
  Console& con = p.con;
  DrawReportStart(p, d.title, d.pressEnter);
  if (p.MenuKey() == keys::Esc) return false;
  con.Write(8, 7, d.powerOn);
  con.Write(9, 7, d.positioned);
  con.Write(10, 7, d.begin);
  p.MenuKey();  // any key goes on, Esc too
  ClearWorkArea(con);
  return true;
}

// The label sheet creeps; an extra line after some cards keeps step with it.
bool ExtraLineAfter(int counter) {
  // The caller's counter starts at 1 and is raised before this test, so it runs one ahead of the
  // cards: the line comes after card 5 (counter 6), card 10 (11) and card 11 (12). At 66, a
  // multiple of both 6 and 11, it is still a single line.
  return counter % 6 == 0 || counter % 11 == 0 || counter % 72 == 0 || counter % 144 == 0;
}

}  // namespace

void PrintOneCard(PrintProgram& p) {
  const CourseFiles courses = ReadCourseFiles(p.folder);
  if (!AskToPrint(
          p, {"P R I N T  A  H C A P  C A R D ", "Press <Enter> to print a handicap card.",
              "Make sure that printer power is on and printer is ON LINE!!",
              "Ensure that card or label is properly positioned in printer.", " Press Enter or CR to begin printing."}))
    return;
  ClearForSearch(p.state.record);
  p.LoadPosition(p.state.browsePosition);
  CenterText(p.con, 14, "Press <Esc> to quit printing");
  // The last chance to stop: leaving here comes before PrintCard, so the printer has received
  // nothing and there is no report to end.
  const auto key = p.con.PollKey();
  if (key && *key == keys::Esc) return;
  PrintCard(p.printer, p.state.record, courses.home, p.clock.Now(), p.state.rule);
  p.printer.EndReport("card");
}

void PrintAllCards(PrintProgram& p) {
  ClearWorkArea(p.con);
  const CourseFiles courses = ReadCourseFiles(p.folder);
  if (!AskToPrint(p, {"  P R I N T  H C A P  C A R D S ", "Press <Enter> to print handicap cards.",
                      "Make sure that printer power is on and that printer is ON LINE!!",
                      "Ensure that cards or labels are properly positioned in printer.",
                      " Press Enter or CR to begin printing schedule."}))
    return;
  int counter = 1;
  ForEachGolfer(p, [&] {
    PrintCard(p.printer, p.state.record, courses.home, p.clock.Now(), p.state.rule);
    // Two blank lines after the nine of the card set the cards 11 lines apart, or 12 where the
    // extra line falls.
    p.printer.Line("");
    p.printer.Line("");
    ++counter;
    if (ExtraLineAfter(counter)) p.printer.Line("");
  });
  p.printer.EndReport("cards");
}

}  // namespace fairlog
