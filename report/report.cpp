#include "report/report.h"

#include <string>

#include "terminal/console.h"
#include "printer/printer.h"
#include "screen/entry.h"
#include "league_screens/league_program.h"
#include "screen/screen.h"
#include "text/cp437.h"
#include "text/text.h"

namespace fairlog {

void DrawReportStart(LeagueProgram& p, std::string_view title, std::string_view pressEnter) {
  p.con.Clear();
  ClearWorkArea(p.con);
  DrawMainFrame(p.con);
  CenterText(p.con, 2, title);
  CenterText(p.con, 4, pressEnter);
  CenterText(p.con, 5, "Press <Esc> to return to Main Menu");
}

bool AskReportHeading(LeagueProgram& p, const HeadingDialogue& d, ReportHeading& heading) {
  heading.groupName = UpperCase(ReadText(p.con, 7, 7, d.namePrompt));
  heading.date = ReadText(p.con, 8, 7, "Enter Date to be put on list.? ");
  if (p.MenuKey() == keys::Esc) return false;
  p.con.Write(9, d.column, d.paperLine);
  p.con.Write(10, d.column, d.powerLine);
  p.con.Write(11, d.column, " Press <CR> to begin printing.");
  p.MenuKey();  // any key starts, Esc too
  return true;
}

void ShowPrinterProblem(Console& con, const Printer& printer) {
  const auto problem = printer.Problem();
  if (!problem) return;
  constexpr std::size_t kWidth = 76;  // inside the frame, a blank either side
  CenterText(con, 17, "Reports cannot be printed now:");
  // The reason (it names a file or a command, as UTF-8) on two rows, broken
  // at a blank; what does not fit ends in "...".
  std::string rest = Utf8ToCp437(*problem);
  for (int row = 18; row <= 19 && !rest.empty(); ++row) {
    std::string part = rest;
    if (part.size() > kWidth) {
      const auto blank = rest.rfind(' ', kWidth);
      part = rest.substr(0, blank != std::string::npos && blank > kWidth / 2 ? blank : kWidth);
      if (row == 19) part = rest.substr(0, kWidth - 3) + "...";
    }
    rest = part.size() < rest.size() ? TrimLeft(rest.substr(part.size())) : "";
    CenterText(con, row, part);
  }
}

void PrintRule(PrintWriter& out, char c, int width) { out.Tab(1).Text(std::string(width, c)).EndLine(); }

void PrintTitleBlock(PrintWriter& out, std::string_view title, std::string_view date, int width, int lastRuleWidth) {
  PrintRule(out, '=', width);
  out.Tab(20).Text(title).EndLine();
  PrintRule(out, '-', width);
  out.Text(" LIST DATE :").Text(date).EndLine();
  PrintRule(out, '=', lastRuleWidth);
}

}  // namespace fairlog
