#pragma once
// Handicap.Log, the history of every golfer's index under a rule that keeps
// one: a line for each revision of his index, dated by the day its score was
// played, and the lines a correction or a late score replaced, marked so and
// kept. The low index and the exceptional score reductions are read from it.
//
//   L  2026-12-24  SMITH  2  score  14  14@2026-12-10@12106/85/71.2/113  12.4  12.6  14:12.1/0.0 13:...  (tabs between)
//
// the mark (L a line in force, S one superseded: replaced by a correction
// or by a score played before it, the only byte ever changed in place); the
// day it was written; the key name; which of the key's histories it belongs
// to (a deleted golfer's history ends with an "end" line, and a new golfer of
// the same key, the switch to the rule, a golfer's first scores start a new
// one); the kind ("start" of a history, "base" for a history carried over
// from the lines of the first form, "score" for a score posted, "end"); the
// number of its score among the golfer's own (the highest of a start's); the
// scores it posts, each as number@play day@date/score/course rating/slope as
// the record stores them (a start's every score, a score line its own); the
// index in force before ("-" where a history starts, "NH" for none) and
// after; the differentials that count, the latest twenty by play, each as
// number:differential/reduction; and for a base, the indexes of the year
// before it (day=index).
//
// Lines of the first form (the day of writing, the key, the date as stored,
// the index before and after, the twenty) are read too; their writing day
// stands for their play day. That form dated the history by the day of
// writing, since a score's date may be 0 and keeps one digit of the year;
// the history is now dated by play, each score's day resolved once, when its
// line is written, so that a past imported at once, or a late round, takes
// its place as the Rules of Handicapping have it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/current_rule.h"
#include "records/golfer_record.h"
#include "system/clock.h"

namespace fairlog {

// One score as the history knows it: its number among the golfer's own, the
// day it was played (YYYY-MM-DD, resolved once when it was posted) and the
// values the record stores.
struct ScoreFact {
  int seq = 0;
  std::string played;
  ScoreEntry entry;
  bool operator==(const ScoreFact&) const = default;
};

// One of the differentials that count, with what has been taken off it.
struct HistoryItem {
  int seq = 0;
  Tenths value = 0;
  Tenths reduction = 0;
  bool operator==(const HistoryItem&) const = default;
};

// An index the golfer had on a day (a base line's year before it).
struct DatedIndex {
  std::string day;
  Tenths index = 0;
  bool operator==(const DatedIndex&) const = default;
};

enum class LineKind { Start, Base, Score, End };

struct HistoryLine {
  bool superseded = false;
  std::string written;  // YYYY-MM-DD
  std::string key;      // the key name without its trailing blanks
  int history = 0;      // 0: a line of the first form (or the end of such a history)
  LineKind kind = LineKind::Score;
  int seq = 0;
  std::vector<ScoreFact> facts;
  std::optional<Tenths> before, after;
  std::vector<HistoryItem> twenty;  // newest by play first
  std::vector<DatedIndex> priors;   // a base's year before it
  bool firstForm = false;           // read from a line of the first form
  // Where the line stands in the file: its first byte and its number.
  std::size_t offset = 0;
  std::size_t number = 0;

  // The day the revision is dated by: its score's play day (a start's
  // latest), the writing day where it has none.
  std::string Day() const;
  // The same line but for its mark and the day it was written.
  bool SameRevision(const HistoryLine& other) const;
};

// The line with its LF.
std::string FormatHistoryLine(const HistoryLine& line);
// nullopt for text that is no such line (of either form).
std::optional<HistoryLine> ParseHistoryLine(std::string_view text);
// The tenths as the history writes them ("-1.4", "13.5").
std::string TenthsText(Tenths t);

// A day as YYYY-MM-DD read as a count of days; nullopt when it is none.
std::optional<long> DayNumber(std::string_view day);
std::string DayText(long dayNumber);

class HandicapLog {
 public:
  // The league folder's Handicap.Log; a missing file is an empty one. A line
  // that cannot be read (cut short, NUL bytes, no such line) is kept out and
  // listed among the problems.
  static HandicapLog Read(const std::string& folder);
  // The lines of a file's bytes.
  static HandicapLog Parse(const std::string& bytes, const std::string& path);

  bool Found() const { return found_; }
  std::size_t Size() const { return size_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  // The first problem with its line's number (0 when there is none).
  std::size_t FirstDamagedLine() const { return firstDamaged_; }
  // The numbers of every line that cannot be read.
  const std::vector<std::size_t>& DamagedLines() const { return damaged_; }
  const std::vector<HistoryLine>& Lines() const { return lines_; }
  std::vector<HistoryLine>& Lines() { return lines_; }
  // The whole lines as they stand in the file, the damaged ones left out.
  const std::string& WholeText() const { return whole_; }
  void SetSize(std::size_t size) { size_ = size; }
  void SetFound() { found_ = true; }

 private:
  std::vector<HistoryLine> lines_;
  std::vector<std::string> problems_;
  std::string whole_;
  std::size_t size_ = 0;
  std::size_t firstDamaged_ = 0;
  std::vector<std::size_t> damaged_;
  bool found_ = false;
};

}  // namespace fairlog
