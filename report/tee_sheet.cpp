/*
 * Writes a tee sheet to a PrintWriter in three steps that the caller puts in order: the heading
 * once, a line for each group, then the foot. The column positions are fixed numbers repeated in
 * the heading and the group line, so a bar moved in one must be moved in the other.
 */
#include "report/tee_sheet.h"

#include "printer/printer.h"
#include "report/report.h"

namespace fairlog {

// Eight lines; with the five empty ones before them they make the 13 of kTeeSheetHeadingLines.
void PrintTeeSheetHeading(PrintWriter& out, const TeeSheetHeading& heading) {
  PrintRule(out, '=', 77);
  out.Tab(9).Text(heading.title).EndLine();
  out.Tab(2).Text(std::string(77, '=')).EndLine();
  out.Tab(2).Text("STARTING TIMES FOR TOURNAMENT ON " + heading.date).EndLine();
  out.Tab(2).Text("AT THE " + heading.location).EndLine();
  PrintRule(out, '=', 77);
  out.Tab(1).Text("TIME").Tab(7).Text("|").Tab(8).Text("Tee").Tab(12).Text("|").Tab(14).Text("   Player#1");
  out.Tab(27).Text("|").Tab(30).Text("   Player#2").Tab(44).Text("|").Tab(46).Text("   Player#3");
  out.Tab(62).Text("|").Tab(64).Text("Player#4").Tab(76).Text("|").EndLine();
  PrintRule(out, '=', 77);
}

// Texts go out uncut: the first player has columns 14 to 26 before the bar at 27.
void PrintTeeSheetLine(PrintWriter& out, const TeeSheetLine& f) {
  out.Tab(2).Text(f.time).Tab(7).Text("|").Tab(9).Text(f.tee).Tab(12).Text("|").Tab(14).Text(f.players[0]);
  out.Tab(27).Text("|").Tab(29).Text(f.players[1]).Tab(44).Text("|").Tab(46).Text(f.players[2]);
  out.Tab(62).Text("|").Tab(64).Text(f.players[3]).Tab(78).Text("|").EndLine();
}

void PrintTeeSheetFoot(PrintWriter& out) {
  out.Tab(2).Text(std::string(77, '=')).EndLine();
  out.EndLine();
  out.Tab(36).Text("Page ").Tab(41).Text("One").EndLine();
  out.EndLine().EndLine().EndLine();
}

}  // namespace fairlog
