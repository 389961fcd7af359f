#pragma once
// The index under the current rule: from the scores and the golfer's
// history in Handicap.Log, with the line that history gets handed back for
// the caller to append once the record is written.
#include <optional>
#include <string>

#include "records/golfer_record.h"
#include "handicap/handicap_log.h"
#include "handicap/handicap_rule.h"
#include "records/score_slots.h"

namespace fairlog {

// Under the current rule: sets HandicapIndex and TotalScores of the record
// from the slots, the golfer's history in Handicap.Log and how the scores
// changed, and gives the line that history gets.
HistoryLine ComputeCurrentHandicap(GolferRecord& record, const ScoreSlots& slots, const HandicapLog& log,
                                   ScoreChange change, const std::string& day);

// The index (in tenths) that the golfer's scores and his last line give
// under the current rule, as it was computed when that line was written.
std::optional<Tenths> ExpectedCurrentIndex(const GolferRecord& golfer, const HandicapLog& log);
// The key name as the history names it.
std::string HistoryKey(const GolferRecord& golfer);

}  // namespace fairlog
