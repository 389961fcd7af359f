#pragma once
// Handicap.Log, the history of every golfer's index under the current rule:
// one line appended, whole or not at all, each time a golfer's scores and
// with them his index change. The low index and the exceptional score
// reductions are read from it.
//
//   2026-12-24<TAB>SMITH<TAB>12106<TAB>20.0<TAB>19.0<TAB>12.0/1.0 20.0/1.0 ...
//
// the day of writing (the 365-day window runs on these days, since a score's
// date may be 0 and keeps one digit of the year), the key name, the date of
// the score as stored, the index in force before and after ("NH" for none;
// "-" before where the golfer's history starts: his first scores, the switch
// to the current rule), and each differential of the twenty, slot 1 first,
// with its reduction.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "handicap/current_rule.h"
#include "system/clock.h"

namespace fairlog {

struct HistoryLine {
  std::string day;  // YYYY-MM-DD
  std::string key;  // the key name without its trailing blanks
  std::int16_t date = 0;
  std::optional<Tenths> before, after;
  std::vector<ReducedDifferential> twenty;
  bool start = false;  // the golfer's history starts here
  bool operator==(const HistoryLine&) const = default;
};

// The line with its LF; nullopt for text that is no such line.
std::string FormatHistoryLine(const HistoryLine& line);
std::optional<HistoryLine> ParseHistoryLine(std::string_view text);

class HandicapLog {
 public:
  // The league folder's Handicap.Log; a missing file is an empty one. A line
  // that cannot be read is kept out and listed among the problems.
  static HandicapLog Read(const std::string& folder);

  const std::vector<std::string>& Problems() const { return problems_; }
  const std::vector<HistoryLine>& Lines() const { return lines_; }
  // The golfer's last line, or nullptr when he has none.
  const HistoryLine* Last(std::string_view key) const;
  // The lowest index he had in the 365 days before the day, since his
  // history last started.
  std::optional<Tenths> LowIndex(std::string_view key, std::string_view day) const;
  // Appends the line to the folder's file (whole or not at all, flushed) and
  // keeps it.
  void Append(const std::string& folder, const HistoryLine& line);
  // Keeps a line without writing it (a dry run).
  void Keep(const HistoryLine& line) { lines_.push_back(line); }

 private:
  std::vector<HistoryLine> lines_;
  std::vector<std::string> problems_;
};

}  // namespace fairlog
