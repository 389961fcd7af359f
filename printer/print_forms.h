#pragma once
// The printed forms a report can go out in, and how its lines fall on pages:
// the continuous form of 80 columns by 66 lines (fewer where the printer
// skips over the perforation), or a sheet of labels for the handicap cards.
// The text and PDF forms share these pages, so that a form feed of the text
// stands where the PDF turns a page; only a report that carries a chart
// (the PDF draws it in rows of its own) may turn its PDF pages later.
#include <cstddef>
#include <string>
#include <vector>

#include "printer/printed_report.h"

namespace fairlog {

enum class PrintForm { Raw, Text, Pdf };

inline constexpr int kFormColumns = 80;  // 8 inches at 10 characters an inch
inline constexpr int kFormLines = 66;    // 11 inches at 6 lines an inch

// One page of the continuous form: its lines from the top, each at most 80
// columns (a longer report line goes on, as on the printer, on the next).
struct FormPage {
  std::vector<std::string> lines;
  // The first report line that starts on this page; a page holding only the
  // end of a long line has none.
  std::size_t firstReportLine = kNone;
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
};

// The pages counted from the report's first line: 66 lines a page, or 66
// less the lines skipped over the perforation.
std::vector<FormPage> LayOutForm(const PrintedReport& report);
int LinesPerPage(const PrintedReport& report);

// The lines of each card of a card run, without the blank lines that kept
// step with the labels of the continuous form.
std::vector<std::vector<std::string>> CardsOf(const PrintedReport& report);

// The report lines before which a new page starts, the first page left out.
std::vector<std::size_t> PageStarts(const PrintedReport& report, int labelsPerSheet);

// The design's stream: the set-up bytes, then every line ended by CR LF.
std::string RenderRaw(const PrintedReport& report);
// UTF-8: every byte by its glyph, lines ended by LF, a form feed before
// each page but the first, no set-up bytes.
std::string RenderText(const PrintedReport& report, int labelsPerSheet);

}  // namespace fairlog
