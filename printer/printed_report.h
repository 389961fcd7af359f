#pragma once
// One report as the report code made it: the printer set-up it asked for,
// then its lines of CP437 bytes (no line ends). The three printed forms are
// all rendered from this, never from one another.
#include <cstddef>
#include <string>
#include <vector>

namespace fairlog {

struct PrintedReport {
  // What the report is ("roster", "cards", ...), for the PDF's title and
  // the name of a report saved when it cannot be printed.
  std::string kind = "report";
  // Lines the printer skips over the perforation at the foot of each page
  // (the set-up Esc "N" n); 0 when the report sends no set-up.
  int skipOverPerforation = 0;
  std::vector<std::string> lines;
  // For a run of handicap cards: the index in lines of each card's first
  // line. Empty for a report printed on the continuous form.
  std::vector<std::size_t> labelStarts;

  bool OnLabels() const { return !labelStarts.empty(); }
  bool HasSetUp() const { return skipOverPerforation > 0; }
  bool Empty() const { return lines.empty() && !HasSetUp(); }
};

}  // namespace fairlog
