#include "cli/history.h"

#include <ostream>

#include "cli/league_access.h"
#include "cli/messages.h"
#include "handicap/golfer_history.h"
#include "handicap/handicap_by_rule.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog::cli {
namespace {

std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + ShownStored(items[i]);
  return out;
}

}  // namespace

void RepairHistory(const std::string& folder, Clock& clock, std::ostream& out, std::ostream& err) {
  const WriterHold hold(folder, clock);
  RecoverAsWriter(folder, err);
  const FileId data = IdOfEntry(folder, kDataFileName);
  const HandicapRule rule = ReadHandicapRule(folder);
  const HandicapLog log = HandicapLog::Read(folder);
  // Under a rule that keeps no history only the damaged lines go.
  const bool kept = rule.ReadHistory(folder).Kept();
  std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  const HistoryRepair repair = PlanHistoryRepair(log, kept ? league : std::vector<GolferRecord>{}, clock.Now());
  const FileContents now = ReadEntry(folder, kHandicapLogFile);
  if (!repair.Needed(now.bytes)) {
    out << kHandicapLogFile << " is whole and agrees with the records: nothing was changed\n";
    return;
  }
  hold.Check(data);
  const std::string backup = BackupBeforeChange(folder, clock);
  hold.Check(data);
  std::vector<FileChange> step;
  if (repair.text != now.bytes || !now.found) step.push_back(FileChange::Replace(kHandicapLogFile, repair.text));
  if (!repair.restarted.empty() || !repair.reindexed.empty()) step.push_back(LeagueRecordsChange(repair.league));
  CommitStep(folder, step);
  PruneAfterChange(folder, clock);
  std::vector<std::string> said;
  if (!repair.dropped.empty()) {
    std::vector<std::string> numbers;
    for (std::size_t n : repair.dropped) numbers.push_back(std::to_string(n));
    said.push_back((repair.dropped.size() == 1 ? "line " : "lines ") + Listed(numbers) +
                   " dropped (they could not be read)");
  }
  if (!repair.restarted.empty())
    said.push_back("the history started again from the record for " + Listed(repair.restarted));
  if (!repair.reindexed.empty())
    said.push_back("the stored index set to the one the history gives for " + Listed(repair.reindexed));
  std::string text;
  for (const std::string& s : said) text += (text.empty() ? "" : "; ") + s;
  out << kHandicapLogFile << ": " << (text.empty() ? "written whole" : text)
      << "; the league before it is in the backup " << backup << "\n";
}

}  // namespace fairlog::cli
