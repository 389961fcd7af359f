#pragma once
// One report as the report code made it: the printer set-up it asked for,
// then its lines of CP437 bytes (no line ends). The three printed forms are
// all rendered from this, never from one another.
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fairlog {

// A small chart of values over a span of days, drawn only by the PDF form
// below the report line it follows, in rows of its own: the text and the
// raw forms leave it out. Values are in tenths.
struct PrintedChart {
  std::size_t afterLine = 0;  // the count of report lines before it
  std::string caption;        // CP437, on the chart's first row
  long firstDay = 0, lastDay = 0;
  std::vector<std::pair<long, int>> points;  // (day, value), oldest first
  std::optional<int> mark;                   // a value marked across the chart
  std::string markCaption;                   // CP437, beside the mark
};

// The form rows a chart takes in the PDF: its caption, the plot, a blank.
inline constexpr int kChartRows = 10;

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
  // Charts of the PDF form, in the order of their lines.
  std::vector<PrintedChart> charts;

  bool OnLabels() const { return !labelStarts.empty(); }
  bool HasSetUp() const { return skipOverPerforation > 0; }
  bool Empty() const { return lines.empty() && !HasSetUp(); }
};

}  // namespace fairlog
