#pragma once
// What the printed lists share: the dialogue that asks for the group name and
// the date of the list and waits for the go-ahead, the rules, and the title
// block at the head of the roster and the handicap lists.
#include <functional>
#include <string>
#include <string_view>

namespace fairlog {

enum class MenuNext;
class Console;
class LeagueProgram;
class Printer;
class PrintWriter;

struct ReportHeading {
  std::string groupName;  // upper-cased as typed
  std::string date;
};

// The texts of one heading dialogue: the name prompt on row 7 and the three
// paper lines on rows 9 to 11, all from column `column`.
struct HeadingDialogue {
  std::string_view namePrompt;
  int column;
  std::string_view paperLine;
  std::string_view powerLine;
};

// The screen a report starts from: the frame, its title, the line that says
// what Enter prints, and that Esc returns to the menu.
void DrawReportStart(LeagueProgram& p, std::string_view title, std::string_view pressEnter);

// Asks for the group name and the date (text entries), then waits for the
// go-ahead; false when the operator backs out with Esc after the date.
bool AskReportHeading(LeagueProgram& p, const HeadingDialogue& dialogue, ReportHeading& heading);

// When the printer cannot take a report, says so and why on rows 17 to 19
// of a menu that leads to reports, before any report's dialogue starts;
// else, on the first such menu after a report went to PRINTER.TXT, where
// that file is.
void ShowPrinterProblem(Console& con, Printer& printer);

// A report that could not be printed and where it was saved, in a box over
// the screen: the destination, the reason, the saved file; a key goes on.
// The menus that lead to reports catch the failure and show it so, and come
// back: the program never ends for a printer.
struct ReportNotPrinted;
void ShowUnprinted(Console& con, const ReportNotPrinted& failure);
// Runs one choice of such a menu; when a report could not be printed, its
// box is shown and the menu stays.
MenuNext RunPrinting(Console& con, const std::function<MenuNext()>& choice);

// A line of `width` characters c from column 1.
void PrintRule(PrintWriter& out, char c, int width);

// Rule, the title at column 20, rule, " LIST DATE :" and the date, rule; the
// last rule is lastRuleWidth wide, the others width.
void PrintTitleBlock(PrintWriter& out, std::string_view title, std::string_view date, int width, int lastRuleWidth);

}  // namespace fairlog
