#pragma once
// `fairlog import`: new golfers, or scores for golfers already in the
// league, from CSV. Every row is checked before anything is written; the
// records are what Scorbox1 writes for the same typed data.
#include <string>
#include <string_view>
#include <vector>

#include "handicap/golfer_history.h"
#include "handicap/handicap_rule.h"
#include "records/course_stats.h"
#include "records/golfer_record.h"

namespace fairlog::cli {

enum class ImportKind { Golfers, Scores };

struct ImportResult {
  // One line each: the line, the column and what is wrong.
  std::vector<std::string> problems;
  // The whole data file as it would be after the import, record by record.
  std::vector<GolferRecord> league;
  std::string summary;  // what the import does, for the report
  // Under a rule that keeps a history: its changes, made in the same step
  // as the data file.
  std::vector<FileChange> historyChanges;
};

// The rule the indexes are computed by, the history it keeps and the time
// of writing.
struct ImportRule {
  HandicapRule rule;
  LeagueHistory history;
  DateTime now;
};

// What the import of the CSV bytes (named source in messages) would make of
// the league's golfers, with the home course as read from HoCseDat.Seq
// (homeFound false when there is no such file).
ImportResult PlanImport(ImportKind kind, std::string_view csv, const std::string& source,
                        std::vector<GolferRecord> league, const CourseStats& home, bool homeFound,
                        ImportRule rule = {});

}  // namespace fairlog::cli
