#include "handicap/handicap_order.h"

#include <algorithm>
#include <string>

#include "handicap/golfer_values.h"
#include "order/order_program.h"
#include "order/screens.h"
#include "printer/printer.h"
#include "report/report.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {

namespace {

// Skip six lines over the perforation.
void SendPrinterSetUp(Printer& printer) { printer.SkipOverPerforation(6); }

// Asks for the group name and the date, then waits for the go-ahead; false
// when the operator backs out with Esc.
bool AskHeading(OrderProgram& p, ReportHeading& heading) {
  static constexpr HeadingDialogue kDialogue{"Input name of your golf group:? ", 7,
                                             "Put paper in printer on third line below perforation.",
                                             "Make sure the printer power is on and printer is ON LINE!!"};
  return AskReportHeading(p, kDialogue, heading);
}

// Lines 1 to 5, the same on both lists but for the width of the last rule.
void PrintTitle(PrintWriter& out, const ReportHeading& heading, int lastRuleWidth) {
  PrintTitleBlock(out, "* * * " + heading.groupName + " * * *", heading.date, 77, lastRuleWidth);
}

// One golfer at three columns; the line is left open.
void PrintGolfer(PrintWriter& out, const OrderProgram& p, int handicapCol, int lastCol, int firstCol) {
  const GolferRecord& g = p.state.record;
  out.Tab(handicapCol).Text(IndexText(p.state.rule, g, "###.##")).Tab(lastCol).Text(g.lastName);
  out.Tab(firstCol).Text(g.firstName);
}

void PrintAscending(OrderProgram& p, const ReportHeading& heading) {
  PrintWriter out(p.printer);
  PrintTitle(out, heading, 79);
  out.Text("HANDICAP LAST NAME    FIRST NAME").Tab(40).Text("HANDICAP LAST NAME     FIRST NAME").EndLine();
  PrintRule(out, '=', 79);
  for (int k = 1; k <= p.RecordCount(); k += 2) {
    p.state.position = k;
    if (p.LoadPosition(k)) PrintGolfer(out, p, 2, 11, 28);
    p.state.position = k + 1;
    if (p.LoadPosition(k + 1)) {
      PrintGolfer(out, p, 42, 51, 68);
      out.EndLine();
    }
  }
  PrintRule(out, '=', 79);  // ends an odd golfer's line first
}

void PrintGroups(OrderProgram& p, const ReportHeading& heading) {
  PrintWriter out(p.printer);
  PrintTitle(out, heading, 77);
  out.Tab(3).Text("HANDICAP").Tab(23).Text("LAST NAME").Tab(43).Text("FIRST NAME").EndLine();
  // Only the golfers with an index are split into the groups; under the
  // current rule the others follow group D.
  const int indexed = p.state.order.indexed;
  const auto ends = GroupEnds(indexed);
  const int last[] = {ends[0], ends[1], ends[2], indexed, p.RecordCount()};
  int k = 1;
  for (int group = 0; group < 5; ++group) {
    if (group == 4 && k > p.RecordCount()) break;
    PrintRule(out, '=', 79);
    const char letter = static_cast<char>('A' + group);
    out.Tab(22).Text(group == 4 ? std::string("NO INDEX YET")
                                : std::string("* * * Group - ") + letter + " - Handicaps * * *");
    out.EndLine();
    PrintRule(out, '=', 79);
    for (; k <= last[group]; ++k) {
      p.state.position = k;
      if (!p.LoadPosition(k)) continue;
      PrintGolfer(out, p, 3, 23, 43);
      out.EndLine();
    }
  }
  PrintRule(out, '=', 77);
}

}  // namespace

void AscendingList(OrderProgram& p) {
  p.con.Clear();
  SendPrinterSetUp(p.printer);
  ReportHeading heading;
  if (AskHeading(p, heading)) PrintAscending(p, heading);
  p.printer.EndReport("ascending");
}

void GroupList(OrderProgram& p) {
  SendPrinterSetUp(p.printer);
  DrawReportStart(p, "H A N D I C A P  L I S T  B Y  G R O U P", "Press <Enter> to print a list of all Handicaps");
  ReportHeading heading;
  if (AskHeading(p, heading)) PrintGroups(p, heading);
  p.printer.EndReport("groups");
}

}  // namespace fairlog
