#pragma once
// A golfer's handicap record, as the Rules of Handicapping show a scoring
// record: his latest scores with the day, the course, the course rating,
// the slope, the score, the differential and what was taken off it, those
// that count marked, and how the index is made of them (under the current
// rule the low index, the caps and the reductions applied; under the
// league's rule the ten best and the 0.96); with a history, the scores most
// recently replaced by a correction. Scorbox1's screen, Scorprn1's print and
// `fairlog export scoring-record` all show this one record.
#include <optional>
#include <string>
#include <vector>

#include "handicap/current_rule.h"
#include "records/golfer_record.h"

namespace fairlog {

struct ScoringRow {
  int slot = 0;        // its slot in the record (1 the newest entered), 0 for one no longer there
  int seq = 0;         // its number in the golfer's history (0 without one)
  std::string played;  // the day it was played, YYYY-MM-DD (empty for a date of none without a history)
  ScoreEntry entry;
  std::string course;        // the home or away course, when its rating and slope are the golfer's tees there
  std::string differential;  // as the rule makes it, to a tenth
  Tenths adjustment = 0;     // what exceptional scores took off it
  bool counts = false;       // among those the index is made of
  bool operator==(const ScoringRow&) const = default;
};

struct ScoringRecord {
  std::vector<ScoringRow> rows;      // the latest, newest first (by play, with a history)
  std::vector<ScoringRow> replaced;  // the scores most recently replaced, newest first (at most five)
  std::string index;                 // as the screens show it ("NH" for none)
  int used = 0;                      // how many count
  // Under a rule that keeps a history: the low index held to, and what the
  // index was before the caps.
  std::optional<Tenths> low, uncapped;
  bool softCap = false, hardCap = false;
  int reduced = 0;  // how many of the rows carry a reduction
  // How the index is made, a line each, in words.
  std::vector<std::string> made;
};

// How many of the latest replaced scores a record keeps.
inline constexpr std::size_t kReplacedShown = 5;

}  // namespace fairlog
