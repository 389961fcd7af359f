// The handicap record printed from the browse (key S): the golfer shown, or
// every golfer from him on in key-name order, each as Scorbox1's handicap
// record screen shows him.
#include "handicap/golfer_values.h"
#include "handicap/scoring_record.h"
#include "league_screens/handicap_record.h"
#include "print/print_program.h"
#include "print/printing.h"
#include "print/screens.h"
#include "printer/printer.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/clock.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {

// Uses the shared record buffer for every golfer it prints, but leaves browsePosition alone, so
// the browse can go on from where it was.
void PrintHandicapRecords(PrintProgram& p) {
  Console& con = p.con;
  ClearWorkArea(con);
  CenterText(con, 2, " H A N D I C A P  R E C O R D ");
  con.Write(5, 3, "Enter <O>ne to print the handicap record of " + TrimRight(p.state.record.keyName) + ",");
  con.Write(6, 3, "<A>ll to print it for every golfer from this one on.");
  const std::string choice = UpperCase(Trim(ReadText(con, 8, 3, "Enter choice? ")));
  // The answer is trimmed and upper-cased first, so " a" counts as A. Anything else, an empty
  // answer included, goes back with nothing printed.
  if (choice != "O" && choice != "A") return;
  // History, courses and time are taken once, before the loop, so all records of one run rest on
  // the same data and the same moment.
  const LeagueHistory history = p.state.rule.ReadHistory(p.folder);
  const CourseFiles courses = ReadCourseFiles(p.folder);
  const HandicapLabels labels = LabelsOf(p.state.rule);
  const DateTime now = p.clock.Now();
  const int shown = p.state.browsePosition;
  // The last position is included: with golfer 12 of 40 shown, O runs from 12 to 12 and A from 12
  // to 40.
  const int last = choice == "O" ? shown : p.RecordCount();
  PrintWriter out(p.printer);
  ClearWorkArea(con);
  for (int position = shown; position <= last; ++position) {
    if (!p.LoadPosition(position)) continue;
    CenterText(con, 10, "Now printing the handicap record of " + TrimRight(p.state.record.keyName));
    CenterText(con, 14, "Press <Esc> to quit printing");
    // Tested between golfers, so no record is cut short. A break, not a return, because the
    // closing rule, the end of the report and the reload below are still needed.
    if (const auto key = con.PollKey(); key && *key == keys::Esc) break;
    const ScoringRecord record = p.state.rule.Record(p.state.record, history, courses, now);
    const RecordLines lines = LinesOf(record);
    out.Text(std::string(79, '=')).EndLine();
    out.Tab(3).Text(RecordTitle(p.state.record, labels, record)).EndLine();
    out.Tab(3).Text(lines.head).EndLine();
    for (const std::string& line : lines.scores) out.Tab(3).Text(line).EndLine();
    for (const std::string& line : lines.made) out.Tab(3).Text(line).EndLine();
  }
  out.Text(std::string(79, '=')).EndLine();
  p.printer.EndReport("handicap-record");
  // The loop may have left a later golfer in the buffer; the browse still shows this one, and its
  // P key prints from the shared state.
  p.LoadPosition(shown);
  DrawMainFrame(con);
  CenterText(con, 2, " B  R  O  W  S  E   R  E  C  O  R  D  S ");
}

}  // namespace fairlog
