/*
 * Turns a scoring record into fixed-width text lines and draws them a page at a time. LinesOf does
 * the formatting once; RecordPages and DrawHandicapRecord only count and slice its result. Pages
 * count from 0, and at RecordPages or above no score lines appear.
 */
#include "league_screens/handicap_record.h"

#include <algorithm>

#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Pads only: a text longer than width comes back whole and pushes the rest of the line to the
// right.
std::string Right(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string ScoreLine(const ScoringRow& row) {
  const std::string slot = row.slot > 0 ? std::to_string(row.slot) : "-";
  const std::string day = !row.played.empty() ? row.played : std::to_string(row.entry.date);
  return std::string(row.counts ? "*" : " ") + Right(slot, 3) + " " + PadTo(day, 10) + " " +
         PadTo(row.course.substr(0, 18), 18) + Right(BareSingle(row.entry.courseRating), 7) +
         Right(BareSingle(row.entry.slope), 6) + Right(std::to_string(row.entry.score), 6) +
         Right(row.differential, 7) + Right(row.adjustment > 0 ? "-" + TenthsText(row.adjustment) : "", 6);
}

}  // namespace

RecordLines LinesOf(const ScoringRecord& r) {
  RecordLines lines;
  lines.head = "   # PLAYED     COURSE              RATING SLOPE SCORE   DIFF   ADJ";
  for (const ScoringRow& row : r.rows) lines.scores.push_back(ScoreLine(row));
  if (!r.replaced.empty()) {
    // This heading takes a line in the paging too: 20 scores and 3 replaced ones make 24 lines.
    lines.scores.push_back("  Replaced by a correction or a score played before them:");
    for (const ScoringRow& row : r.replaced) lines.scores.push_back(ScoreLine(row));
  }
  for (const std::string& m : r.made) lines.made.push_back(m.substr(0, 76));
  if (r.used > 0) lines.made.insert(lines.made.begin(), "* marks the " + std::to_string(r.used) + " that count.");
  return lines;
}

std::string RecordTitle(const GolferRecord& g, const HandicapLabels& labels, const ScoringRecord& record) {
  return TrimRight(g.keyName) + "  " + Trim(g.lastName) + ", " + Trim(g.firstName) + "   " + Trim(labels.index) + ": " +
         Trim(record.index);
}

int RecordPages(const RecordLines& lines) {
  const int n = static_cast<int>(lines.scores.size());
  // Rounds up: 21 lines give 30 / 10 = 3 pages; no lines give 9 / 10 = 0, which max raises to 1.
  return std::max(1, (n + kRecordLinesOnPage - 1) / kRecordLinesOnPage);
}

void DrawHandicapRecord(Console& con, const std::string& title, const RecordLines& lines, int page) {
  ClearWorkArea(con);
  con.Write(4, 3, title.substr(0, 76));
  con.Write(5, 3, lines.head);
  // Page 2 starts at index 20; a page's ten lines fill rows 6 to 15, just above the foot at row
  // 16.
  const auto from = static_cast<std::size_t>(page * kRecordLinesOnPage);
  for (std::size_t i = from; i < lines.scores.size() && i < from + kRecordLinesOnPage; ++i)
    con.Write(6 + static_cast<int>(i - from), 3, lines.scores[i]);
  // How the index is made, at the foot: at most four lines.
  for (std::size_t i = 0; i < lines.made.size() && i < 4; ++i) con.Write(16 + static_cast<int>(i), 3, lines.made[i]);
}

}  // namespace fairlog
