/*
 * Holds the screens and page parts that reports share: the opening screen, the heading questions,
 * the printer notices, and the rules and title block of a list. RunPrinting wraps a menu choice
 * and turns a ReportNotPrinted thrown inside it into the failure screen. File names, commands and
 * error texts of unknown length pass through Broken, which keeps them within the rows set aside
 * for them.
 */
#include "report/report.h"

#include <string>
#include <vector>

#include "league_screens/league_program.h"
#include "printer/printer.h"
#include "screen/entry.h"
#include "screen/menu.h"
#include "screen/screen.h"
#include "terminal/console.h"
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

// False means Esc at the first key after the date; heading has been overwritten even then.
bool AskReportHeading(LeagueProgram& p, const HeadingDialogue& d, ReportHeading& heading) {
  heading.groupName = UpperCaseName(ReadText(p.con, 7, 7, d.namePrompt));
  heading.date = ReadText(p.con, 8, 7, "Enter Date to be put on list.? ");
  if (p.MenuKey() == keys::Esc) return false;
  p.con.Write(9, d.column, d.paperLine);
  p.con.Write(10, d.column, d.powerLine);
  p.con.Write(11, d.column, " Press <CR> to begin printing.");
  p.MenuKey();  // any key starts, Esc too
  return true;
}

namespace {

constexpr std::size_t kBoxText = 70;  // inside the box, a blank either side

// A text (UTF-8; it names files and commands) on up to `rows` rows of
// `width`, broken at a blank; what does not fit ends in "...".
std::vector<std::string> Broken(const std::string& utf8, std::size_t width, int rows) {
  std::vector<std::string> out;
  // Converted first, because a character of code page 437 is one byte, so the sizes below count
  // columns.
  std::string rest = Utf8ToCp437(utf8);
  for (int row = 1; row <= rows && !rest.empty(); ++row) {
    std::string part = rest;
    if (part.size() > width) {
      // The search starts at position width, so a word that ends exactly at the row's edge is kept
      // whole.
      const auto blank = rest.rfind(' ', width);
      // A blank in the first half is passed over: with width 70 and the last blank at 20, the cut
      // comes at 70, so a long path fills the row.
      part = rest.substr(0, blank != std::string::npos && blank > width / 2 ? blank : width);
      if (row == rows) part = rest.substr(0, width - 3) + "...";
    }
    rest = part.size() < rest.size() ? TrimLeft(rest.substr(part.size())) : "";
    out.push_back(part);
  }
  return out;
}

}  // namespace

void ShowPrinterProblem(Console& con, Printer& printer) {
  constexpr std::size_t kWidth = 76;  // inside the frame, a blank either side
  const auto wentTo = printer.TakeWhereItWent();
  const auto problem = printer.Problem();
  if (!problem && !wentTo) return;
  // A problem takes precedence over the file name when both are present.
  CenterText(con, 17, problem ? "Reports cannot be printed now:" : "The report went to the file:");
  int row = 18;
  for (const auto& part : Broken(problem ? *problem : *wentTo, kWidth, 2)) CenterText(con, row++, part);
}

void ShowUnprinted(Console& con, const ReportNotPrinted& failure) {
  const auto& d = failure.details;
  ClearBlock(con, 6, 17, 4, 74);
  DrawDoubleBox(con, 6, 4, 17, 77);
  CenterText(con, 7, " The report could not be printed ");
  int row = 9;
  for (const auto& part : Broken("Printer: " + d.destination, kBoxText, 1)) con.Write(row++, 6, part);
  for (const auto& part : Broken(d.reason, kBoxText, 3)) con.Write(row++, 6, part);
  // The destination takes one row at most and the reason three, filling 9 to 12, so what follows
  // starts at 13 however short they are.
  row = 13;
  if (!d.savedAs.empty()) {
    con.Write(row++, 6, "The whole report is saved as:");
    for (const auto& part : Broken(d.savedAs, kBoxText, 2)) con.Write(row++, 6, part);
  } else {
    con.Write(row++, 6, "It could not be saved either:");
    for (const auto& part : Broken(d.saveProblem, kBoxText, 2)) con.Write(row++, 6, part);
  }
  PressAnyKey(con, "Nothing was printed");
}

MenuNext RunPrinting(Console& con, const std::function<MenuNext()>& choice) {
  try {
    return choice();
  } catch (const ReportNotPrinted& failure) {
    ShowUnprinted(con, failure);
    // The menu stays up after this failure; other exceptions pass through.
    return MenuNext::Stay;
  }
}

// The width must not be negative, since it becomes the unsigned length of the string.
void PrintRule(PrintWriter& out, char c, int width) { out.Tab(1).Text(std::string(width, c)).EndLine(); }

void PrintTitleBlock(PrintWriter& out, std::string_view title, std::string_view date, int width, int lastRuleWidth) {
  PrintRule(out, '=', width);
  out.Tab(20).Text(title).EndLine();
  PrintRule(out, '-', width);
  out.Text(" LIST DATE :").Text(date).EndLine();
  PrintRule(out, '=', lastRuleWidth);
}

}  // namespace fairlog
