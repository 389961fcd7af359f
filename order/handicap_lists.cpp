#include "order/handicap_lists.h"

#include <algorithm>
#include <string>

#include "order/order_program.h"
#include "order/screens.h"
#include "platform/console.h"
#include "platform/printer.h"
#include "screen/entry.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {

namespace {

struct ListHeading {
  std::string groupName;
  std::string date;
};

// Skip six lines over the perforation.
void SendPrinterSetUp(Printer& printer) { printer.Raw(std::string("\x1bN\x06", 3)); }

// Asks for the group name and the date, then waits for the go-ahead; false
// when the operator backs out with Esc.
bool AskHeading(OrderProgram& p, ListHeading& heading) {
  heading.groupName = UpperCase(ReadText(p.con, 7, 7, "Input name of your golf group:? "));
  heading.date = ReadText(p.con, 8, 7, "Enter Date to be put on list.? ");
  if (p.MenuKey() == EscKey) return false;
  p.con.Write(9, 7, "Put paper in printer on third line below perforation.");
  p.con.Write(10, 7, "Make sure the printer power is on and printer is ON LINE!!");
  p.con.Write(11, 7, " Press <CR> to begin printing.");
  p.MenuKey();  // any key starts, Esc too
  return true;
}

void PrintRule(PrintWriter& out, char c, int width) { out.Tab(1).Text(std::string(width, c)).EndLine(); }

// Lines 1 to 5, the same on both lists but for the width of the last rule.
void PrintTitle(PrintWriter& out, const ListHeading& heading, int lastRuleWidth) {
  PrintRule(out, '=', 77);
  out.Tab(20).Text("* * * " + heading.groupName + " * * *").EndLine();
  PrintRule(out, '-', 77);
  out.Text(" LIST DATE :" + heading.date).EndLine();
  PrintRule(out, '=', lastRuleWidth);
}

std::string Handicap(const GolferRecord& g) { return Template("###.##", g.handicapIndex); }

// One golfer at three columns; the line is left open.
void PrintGolfer(PrintWriter& out, const GolferRecord& g, int handicapCol, int lastCol, int firstCol) {
  out.Tab(handicapCol).Text(Handicap(g)).Tab(lastCol).Text(g.lastName).Tab(firstCol).Text(g.firstName);
}

void PrintAscending(OrderProgram& p, const ListHeading& heading) {
  PrintWriter out(p.printer);
  PrintTitle(out, heading, 79);
  out.Text("HANDICAP LAST NAME    FIRST NAME").Tab(40).Text("HANDICAP LAST NAME     FIRST NAME").EndLine();
  PrintRule(out, '=', 79);
  for (int k = 1; k <= p.RecordCount(); k += 2) {
    p.state.position = k;
    if (p.LoadPosition(k)) PrintGolfer(out, p.state.record, 2, 11, 28);
    p.state.position = k + 1;
    if (p.LoadPosition(k + 1)) {
      PrintGolfer(out, p.state.record, 42, 51, 68);
      out.EndLine();
    }
  }
  PrintRule(out, '=', 79);  // ends an odd golfer's line first
}

void PrintGroups(OrderProgram& p, const ListHeading& heading) {
  PrintWriter out(p.printer);
  PrintTitle(out, heading, 77);
  out.Tab(3).Text("HANDICAP").Tab(23).Text("LAST NAME").Tab(43).Text("FIRST NAME").EndLine();
  const auto ends = GroupEnds(p.RecordCount());
  const int last[] = {ends[0], ends[1], ends[2], p.RecordCount()};
  int k = 1;
  for (int group = 0; group < 4; ++group) {
    PrintRule(out, '=', 79);
    const char letter = static_cast<char>('A' + group);
    out.Tab(22).Text(std::string("* * * Group - ") + letter + " - Handicaps * * *").EndLine();
    PrintRule(out, '=', 79);
    for (; k <= last[group]; ++k) {
      p.state.position = k;
      if (!p.LoadPosition(k)) continue;
      PrintGolfer(out, p.state.record, 3, 23, 43);
      out.EndLine();
    }
  }
  PrintRule(out, '=', 77);
}

}  // namespace

std::array<int, 3> GroupEnds(int n) {
  const int q = n / 4, r = n % 4;
  return {q + std::min(r, 1), 2 * q + std::min(r, 2), 3 * q + std::min(r, 3)};
}

void AscendingList(OrderProgram& p) {
  p.con.Clear();
  SendPrinterSetUp(p.printer);
  ListHeading heading;
  if (AskHeading(p, heading)) PrintAscending(p, heading);
  p.printer.EndReport();
}

void GroupList(OrderProgram& p) {
  SendPrinterSetUp(p.printer);
  Console& con = p.con;
  con.Clear();
  ClearWorkArea(con);
  DrawMainFrame(con);
  CenterText(con, 2, "H A N D I C A P  L I S T  B Y  G R O U P");
  CenterText(con, 4, "Press <Enter> to print a list of all Handicaps");
  CenterText(con, 5, "Press <Esc> to return to Main Menu");
  ListHeading heading;
  if (AskHeading(p, heading)) PrintGroups(p, heading);
  p.printer.EndReport();
}

}  // namespace fairlog
