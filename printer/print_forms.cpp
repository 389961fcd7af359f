/*
 * Turns a recorded report into form pages, label cards, printer bytes or plain text. LayOutForm
 * wraps and pages the lines, and PageStarts reduces its pages, or the label starts of a card run,
 * to the report lines where a new page begins. RenderText puts its form feeds at those lines.
 * RenderRaw uses none of this and passes the lines on unwrapped and unconverted.
 */
#include "printer/print_forms.h"

#include <algorithm>

#include "text/cp437.h"

namespace fairlog {

int LinesPerPage(const PrintedReport& report) {
  // With 66 lines to the form, a skip of 6 leaves 60. The clamp turns a negative skip into 0 and
  // keeps at least one line, without which paging could not advance.
  return std::max(1, kFormLines - std::clamp(report.skipOverPerforation, 0, kFormLines - 1));
}

std::vector<FormPage> LayOutForm(const PrintedReport& report) {
  const auto perPage = static_cast<std::size_t>(LinesPerPage(report));
  std::vector<FormPage> pages;
  auto place = [&](std::string text, std::size_t reportLine) {
    // A page is opened only when a line needs it, so an empty report gives no pages and a full
    // last page is not followed by a blank one.
    if (pages.empty() || pages.back().lines.size() == perPage) pages.emplace_back();
    FormPage& page = pages.back();
    if (reportLine != FormPage::kNone && page.firstReportLine == FormPage::kNone) page.firstReportLine = reportLine;
    page.lines.push_back(std::move(text));
  };
  for (std::size_t i = 0; i < report.lines.size(); ++i) {
    const std::string& line = report.lines[i];
    // A line of 200 characters takes three form lines of 80, 80 and 40. Only the first carries the
    // index i, so a page made up wholly of continuations keeps kNone.
    place(line.substr(0, kFormColumns), i);
    for (std::size_t at = kFormColumns; at < line.size(); at += kFormColumns)
      place(line.substr(at, kFormColumns), FormPage::kNone);
  }
  return pages;
}

namespace {

bool Blank(const std::string& line) { return line.find_first_not_of(' ') == std::string::npos; }

}  // namespace

std::vector<std::vector<std::string>> CardsOf(const PrintedReport& report) {
  std::vector<std::vector<std::string>> cards;
  auto take = [&](std::size_t from, std::size_t to) {
    // The end is bounded first and the start by it, so a label start past the last line gives an
    // empty card.
    to = std::min(to, report.lines.size());
    from = std::min(from, to);
    std::vector<std::string> card(report.lines.begin() + static_cast<std::ptrdiff_t>(from),
                                  report.lines.begin() + static_cast<std::ptrdiff_t>(to));
    while (!card.empty() && Blank(card.back())) card.pop_back();
    return card;
  };
  const std::vector<std::size_t>& starts = report.labelStarts;
  // Lines before the first card, were there any, would take a label of their own.
  if (!starts.empty() && starts.front() > 0) {
    if (auto lead = take(0, starts.front()); !lead.empty()) cards.push_back(std::move(lead));
  }
  // Blank cards are kept, unlike a blank lead, so each label start still takes up its label.
  for (std::size_t k = 0; k < starts.size(); ++k)
    cards.push_back(take(starts[k], k + 1 < starts.size() ? starts[k + 1] : report.lines.size()));
  return cards;
}

std::vector<std::size_t> PageStarts(const PrintedReport& report, int labelsPerSheet) {
  std::vector<std::size_t> starts;
  if (report.OnLabels()) {
    const auto perSheet = static_cast<std::size_t>(std::max(1, labelsPerSheet));
    // Begins at the second sheet, as the first needs no break: 7 cards at 3 a sheet give the
    // starts of cards 3 and 6, counted from 0.
    for (std::size_t k = perSheet; k < report.labelStarts.size(); k += perSheet)
      starts.push_back(report.labelStarts[k]);
    return starts;
  }
  const auto pages = LayOutForm(report);
  for (std::size_t p = 1; p < pages.size(); ++p)
    if (pages[p].firstReportLine != FormPage::kNone) starts.push_back(pages[p].firstReportLine);
  return starts;
}

std::string RenderRaw(const PrintedReport& report) {
  std::string out;
  if (report.HasSetUp()) {
    out += "\x1bN";
    // The count goes out as a single byte, not as digits.
    out += static_cast<char>(report.skipOverPerforation);
  }
  for (const std::string& line : report.lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

std::string RenderText(const PrintedReport& report, int labelsPerSheet) {
  const std::vector<std::size_t> starts = PageStarts(report, labelsPerSheet);
  std::string out;
  auto nextStart = starts.begin();
  for (std::size_t i = 0; i < report.lines.size(); ++i) {
    // The starts must rise, since the iterator moves on only when its own line is reached.
    if (nextStart != starts.end() && *nextStart == i) {
      out += '\f';
      ++nextStart;
    }
    out += Cp437ToUtf8(report.lines[i]);
    out += '\n';
  }
  return out;
}

}  // namespace fairlog
