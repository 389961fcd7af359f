/*
 * Prints the whole golfer list as a table, one line a golfer in index order. PrintRoster asks for
 * the heading first, so backing out there leaves the printer untouched. ForEachGolfer then loads
 * each golfer into the shared record, from which PrintGolfer writes the line.
 */
#include "handicap/golfer_values.h"
#include "handicap/handicap_rule.h"
#include "print/print_program.h"
#include "print/printing.h"
#include "print/screens.h"
#include "printer/printer.h"
#include "report/report.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// False when the operator backs out with Esc before anything is printed.
bool AskHeading(PrintProgram& p, ReportHeading& heading) {
  DrawReportStart(p, "  P R I N T  E N T I R E  L I S T  ", "Press <Enter> to print a list of all records");
  static constexpr HeadingDialogue kDialogue{"Input Name of your golf group:? ", 3,
                                             "Put paper in printer on first line below perforation.",
                                             "Make sure that printer power is on and that printer is ON LINE!!"};
  if (!AskReportHeading(p, kDialogue, heading)) return false;
  ClearWorkArea(p.con);
  return true;
}

// A blank tee type is caught here, before TeeName sees it.
std::string RosterTeeName(char teeType) { return teeType == ' ' ? "NONE" : TeeName(teeType); }

void PrintHeading(PrintWriter& out, const ReportHeading& heading, const HandicapRule& rule) {
  const HandicapLabels labels = LabelsOf(rule);
  PrintTitleBlock(out, " * * * " + heading.groupName + " * * * ", heading.date, 78, 78);
  // The heads take two rows, and their tab stops go with those in PrintGolfer; move a column in
  // both places.
  out.Text(" LAST").Tab(17).Text("FIRST").Tab(29).Text("TEE   ").Tab(45).Text("TOTAL ");
  out.Tab(58).Text(labels.homeHead).Tab(70).Text(labels.indexHead).EndLine();
  out.Text(" NAME").Tab(17).Text("NAME ").Tab(29).Text("TYPE  ").Tab(45).Text("SCORES");
  out.Tab(58).Text("HCAP").Tab(70).Text("INDEX").EndLine();
  PrintRule(out, '=', 78);
}

void PrintGolfer(PrintWriter& out, const GolferRecord& g, const CourseStats& home, const HandicapRule& rule) {
  const bool hasIndex = rule.HasIndex(g);
  out.Text(TrimRight(g.lastName)).Tab(18).Text(TrimRight(g.firstName)).Tab(29).Text(RosterTeeName(g.teeType));
  out.Tab(47)
      .Text(FreeInt(g.ScoreCount()))
      .Tab(58)
      .Text(HandicapText(hasIndex, "", ShownCourseHandicap(rule, home, g)));
  out.Tab(70).Text(IndexText(rule, g, "##.#")).EndLine();
}

}  // namespace

void PrintRoster(PrintProgram& p) {
  const CourseFiles courses = ReadCourseFiles(p.folder);
  ReportHeading heading;
  if (!AskHeading(p, heading)) return;
  PrintWriter out(p.printer);
  PrintHeading(out, heading, p.state.rule);
  // The result is not looked at: after Esc the closing rule and the end of the report still
  // follow. A full run over 40 golfers leaves the browse position at 41, which names no one; a
  // stopped run leaves it at the first golfer not printed.
  ForEachGolfer(p, [&] { PrintGolfer(out, p.state.record, courses.home, p.state.rule); });
  PrintRule(out, '=', 78);
  p.printer.EndReport("roster");
}

}  // namespace fairlog
