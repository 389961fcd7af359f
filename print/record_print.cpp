/*
 * Prints the record of the golfer already in the shared buffer, on request from the browse.
 * PrintRecord asks how much to print, writes the head with the handicap data, adds the score lines
 * only for a full print, and ends the report. It then puts back the browse's frame and title. The
 * buffer and the browse position must belong to the same golfer, since the head prints both.
 */
#include "handicap/golfer_values.h"
#include "handicap/handicap_rule.h"
#include "league_screens/golfer_display.h"
#include "print/print_program.h"
#include "print/record_view.h"
#include "printer/printer.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

enum class RecordChoice { None, Partial, All };

RecordChoice AskChoice(Console& con, const GolferRecord& g) {
  con.Clear();
  con.Write(1, 1, "Printing record of " + g.keyName);
  con.Write(3, 1, std::string(77, '-'));
  con.Write(4, 1, "Make sure that printer power is on and printer is ON LINE!!");
  con.Write(5, 1, "Enter <A>ll to print all personal and score data.");
  con.Write(6, 1, "Enter <P>artial to print only name and handicap data");
  const std::string choice = Trim(ReadText(con, 7, 1, "Enter choice? "));
  con.Clear();
  // A blank answer means no print; PrintRecord then returns before it has written a line.
  if (choice.empty()) return RecordChoice::None;
  // Only a lone P or p gives the partial print. Any other text, such as "A" or "x", prints
  // everything.
  return choice == "P" || choice == "p" ? RecordChoice::Partial : RecordChoice::All;
}

void PrintHead(PrintWriter& out, const PrintProgram& p, const CourseStats& home) {
  const GolferRecord& g = p.state.record;
  const TeeValues tee = ValuesFor(home, g.teeType);
  const HandicapRule& rule = p.state.rule;
  const bool hasIndex = rule.HasIndex(g);
  out.Text(std::string(80, '=')).EndLine();
  // This is the position in index order, not the record number in the file.
  out.Tab(3).Text("Record #:" + FreeInt(p.state.browsePosition) + "of" + FreeInt(p.RecordCount()));
  const HandicapLabels labels = LabelsOf(rule);
  out.Tab(41).Text(labels.index + ": ").Tab(56).Text(IndexText(rule, g, "##.#")).EndLine();
  out.Tab(3).Text("Last Name: " + UpperCaseName(g.lastName)).Tab(44).Text("First Name: ");
  out.Tab(56).Text(UpperCaseName(g.firstName)).EndLine();
  out.Tab(3).Text("HOME COURSE: ").Tab(16).Text(UpperCase(home.Name()));
  out.Tab(52).Text(labels.home + ": " + HandicapText(hasIndex, "##", ShownCourseHandicap(rule, home, g))).EndLine();
  out.Tab(3).Text("Home Course Course Rating: " + FreeSingle(tee.rating));
  out.Tab(41).Text("Home Course Slope Rating: " + FreeSingle(tee.slope)).EndLine();
  out.Tab(3).Text("Handicaps are based on " + FreeInt(rule.ScoresUsed(g)) + " lowest scores.");
  out.Tab(53).Text("TOTAL SCORES: " + g.totalScores).EndLine();
  out.Tab(2).Text(std::string(77, '=')).EndLine();
}

void PrintScores(PrintWriter& out, const GolferRecord& g) {
  // Entries count from 1, and each slot gets a line whether or not it holds a score.
  for (int k = 1; k <= GolferRecord::kScoreEntries; ++k) {
    const ScoreEntry& e = g.Entry(k);
    const std::string n = SlotNumber(k);
    out.Tab(3).Text("Date" + n + ":" + FreeInt(e.date));
    out.Tab(23).Text("Score" + n + ":" + FreeInt(e.score));
    out.Tab(43).Text("Crs Rtg" + n + ":" + FreeSingle(e.courseRating));
    out.Tab(63).Text("Slope" + n + ":" + FreeSingle(e.slope)).EndLine();
  }
}

void ShowPrinting(Console& con, const GolferRecord& g, int seconds) {
  // The inner ends of the names are trimmed, so exactly one blank parts them.
  con.Write(10, 10, "Now printing individual record of " + TrimRight(g.firstName) + " " + TrimLeft(g.lastName));
  Pause(con, seconds);
}

}  // namespace

void PrintRecord(PrintProgram& p) {
  Console& con = p.con;
  const CourseFiles courses = ReadCourseFiles(p.folder, CourseGroup::Last);
  const RecordChoice choice = AskChoice(con, p.state.record);
  if (choice == RecordChoice::None) return;
  PrintWriter out(p.printer);
  // The head is common to both choices, so it is written before they part.
  PrintHead(out, p, courses.home);
  DrawMainFrame(con);
  CenterText(con, 2, "  P R I N T  A  R E C O R D  ");
  ClearWorkArea(con);
  if (choice == RecordChoice::Partial) {
    p.printer.EndReport("record");
    ShowPrinting(con, p.state.record, 4);
  } else {
    PrintScores(out, p.state.record);
    ShowPrinting(con, p.state.record, 15);
    // The first EndLine closes the rule; the other two leave two blank lines below it.
    out.Text(std::string(79, '=')).EndLine().EndLine().EndLine();
    p.printer.EndReport("record");
  }
  // AskChoice cleared the screen, so the browse's frame and title are drawn again.
  DrawMainFrame(con);
  CenterText(con, 2, " B  R  O  W  S  E   R  E  C  O  R  D  S ");
}

}  // namespace fairlog
