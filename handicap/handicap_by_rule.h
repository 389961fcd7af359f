#pragma once
// The one place that computes a golfer's handicap by the league's chosen
// rule. Under the league's rule it is ComputeHandicap as it always was;
// under the current rule the index comes from the scores and the golfer's
// history in Handicap.Log, and the line that history gets is handed back for
// the caller to append once the record is written.
#include <optional>
#include <string>

#include "records/golfer_record.h"
#include "handicap/handicap_log.h"
#include "handicap/handicap_rule.h"
#include "records/score_slots.h"

namespace fairlog {

// How the scores changed: a new score in slot 1 (which may bring an
// exceptional score reduction), a correction of the slots (the reductions
// of the last line stay where they were), or a start of the history (a new
// golfer's first scores, the switch to the current rule: no reductions and
// no low index from before; the lines of a deleted golfer of the same key
// stay his).
enum class ScoreChange { NewScore, Correction, Start };

// Sets HandicapIndex and TotalScores of the record from the slots; under
// the current rule also the line to append (nullopt under the league's rule).
std::optional<HistoryLine> ComputeHandicap(const HandicapRule& rule, GolferRecord& record, ScoreSlots& slots,
                                           const HandicapLog& log, ScoreChange change, const std::string& day);
// The same from the record's own scores.
std::optional<HistoryLine> ComputeHandicap(const HandicapRule& rule, GolferRecord& record, const HandicapLog& log,
                                           ScoreChange change, const std::string& day);

// False only under the current rule for a golfer with fewer than three scores.
bool HasIndex(const HandicapRule& rule, const GolferRecord& golfer);
// How many lowest differentials the golfer's index rests on.
int ScoresUsed(const HandicapRule& rule, const GolferRecord& golfer);

// The index (in tenths) that the golfer's scores and his last line give
// under the current rule, as it was computed when that line was written.
std::optional<Tenths> ExpectedCurrentIndex(const GolferRecord& golfer, const HandicapLog& log);
// The key name as the history names it.
std::string HistoryKey(const GolferRecord& golfer);

}  // namespace fairlog
