#pragma once
// A golfer's handicap record (handicap/scoring_record.h) as text: the lines
// Scorbox1's handicap record screen shows and Scorprn1 prints, and the
// screen itself, drawn from what it is given.
#include <string>
#include <vector>

#include "handicap/golfer_values.h"
#include "handicap/scoring_record.h"
#include "records/golfer_record.h"

namespace fairlog {

class Console;

// The head of the score lines, a line for each score (newest first, "*"
// before those that count), then the scores most recently replaced under a
// line that says so; and how the index is made. Every line is at most 76
// characters.
struct RecordLines {
  std::string head;
  std::vector<std::string> scores;
  std::vector<std::string> made;
};
RecordLines LinesOf(const ScoringRecord& record);

// The golfer's name and index line: "SMITH  Smith, John  HCAP INDEX: 13.0".
std::string RecordTitle(const GolferRecord& golfer, const HandicapLabels& labels, const ScoringRecord& record);

// Score lines a page of the screen holds.
inline constexpr int kRecordLinesOnPage = 10;
// How many pages the lines take (at least one).
int RecordPages(const RecordLines& lines);
// Draws page (from 0) in the work area: the title, the head, the page's
// score lines and how the index is made.
void DrawHandicapRecord(Console& con, const std::string& title, const RecordLines& lines, int page);

}  // namespace fairlog
