#pragma once
// The columns of the golfers' and the scores' exports, one table each, read
// by the export that writes them and by the import that takes them back:
// each column's name, how the export makes its value, whether it is
// computed (worked out from the rest, so that an import reads past it) and,
// for a handicap, that the rule adds it. Every export imports back under
// every rule.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/export.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap_rule.h"
#include "handicap/score_rule.h"
#include "records/golfer_record.h"

namespace fairlog::cli {

struct GolferColumn {
  std::string_view name;
  Cell (*made)(const GolferRecord& golfer, const GolferValues& values);
  bool computed = false;
  // In the export of a rule that adds this handicap; without one, in every
  // export.
  std::optional<ExportedHandicap> handicap;
  // The record's text field the column holds, with its width.
  std::string GolferRecord::*text = nullptr;
  std::size_t width = 0;
  bool required = false;  // an import of golfers needs it
};
std::span<const GolferColumn> GolferColumns();
// The golfers' columns under the rule, in their order.
std::vector<const GolferColumn*> ExportedGolferColumns(const HandicapRule& rule);
// The handicaps the rule adds, in the order it gives them.
std::vector<const GolferColumn*> HandicapColumns(const HandicapRule& rule);

struct ScoreColumn {
  std::string_view name;
  Cell (*made)(const GolferRecord& golfer, int slot, const DateTime& today);
  // The value of the score entry it holds.
  std::optional<ScoreValue> value;
  bool requiredWithoutSlot = false;  // an import of new scores, without slots, needs it
};
std::span<const ScoreColumn> ScoreColumns();

// The history's export, a row for each line of Handicap.Log: a column for
// each of the line's fields, in the line's order, holding the field as the
// line holds it (the key as UTF-8), so that an import joins a row back into
// the very line. A number column is a whole number; the rest are text.
struct HistoryColumn {
  std::string_view name;
  bool number = false;
  bool key = false;  // the key name, code page 437 in the line
};
std::span<const HistoryColumn> HistoryColumns();

// The cells the exports share: a text of the record as UTF-8 without its
// trailing blanks, a whole number, and the index in a template of the
// screens or lists (empty for a golfer without an index).
Cell TextCell(const std::string& cp437);
Cell WholeCell(long long n);
Cell IndexCell(const GolferValues& values, const char* pattern);

}  // namespace fairlog::cli
