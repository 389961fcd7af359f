/*
 * Brings the league's index history back into order, from the rows of an export or from what can
 * still be read of the file in the league folder. Both ways hand their lines to PlanHistoryRepair,
 * which weighs them against the golfers' records; the import refuses a plan that would alter its
 * lines, while the repair writes whatever the plan holds. A run that writes holds the writer's
 * lock and recovers first, notes the data file's identity, backs the league up between two checks
 * of it, and commits the history with any changed records as one step.
 */
#include "cli/history.h"

#include <optional>
#include <ostream>

#include "cli/csv_io.h"
#include "cli/export_columns.h"
#include "cli/league_access.h"
#include "cli/messages.h"
#include "cli/xlsx_reader.h"
#include "cli/zip_archive.h"
#include "handicap/golfer_history.h"
#include "handicap/handicap_by_rule.h"
#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/cp437.h"

namespace fairlog::cli {
namespace {

// The separator goes before an item and depends on its place: "A", "A and B", "A, B and C". No
// items give an empty text.
std::string Listed(const std::vector<std::string>& items) {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + ShownStored(items[i]);
  return out;
}

// The lines the rows of the history's export make, or the problems, each
// naming its row and column.
struct ReadRows {
  // Tab-separated lines, each ended by "\n". Usable only while problems is empty, since a faulty
  // row is left out of it.
  std::string text;
  std::vector<std::string> problems;
};

// Nothing is thrown for bad content: a file that cannot be read or a wrong header ends the reading
// at once, while a faulty row is named and the next one tried, so one run tells all the faulty
// rows.
ReadRows HistoryRows(std::string_view bytes, const std::string& source) {
  ReadRows r;
  // The bytes decide between sheet and CSV, not the file's name, and the messages count rows or
  // lines to match.
  const bool sheet = IsZipArchive(bytes);
  const std::string where = ShownPath(source) + (sheet ? " row " : " line ");
  std::vector<CsvRow> rows;
  try {
    rows = sheet ? ReadXlsxRows(bytes) : ReadCsv(bytes);
  } catch (const std::exception& e) {
    r.problems.push_back(ShownPath(source) + ": cannot be read as " + (sheet ? "a spreadsheet (xlsx)" : "CSV") + ": " +
                         e.what());
    return r;
  }
  if (rows.empty()) {
    r.problems.push_back(ShownPath(source) + ": holds no header row");
    return r;
  }
  // Where each column stands in a row.
  const auto columns = HistoryColumns();
  // Indexed by history column, holding that column's place in the file, so the file may order its
  // columns freely. npos means not found yet, which is also how a second column of the same name
  // is noticed.
  std::vector<std::size_t> at(columns.size(), std::string::npos);
  const CsvRow& header = rows.front();
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    // Names are compared exactly: a blank before or after one makes it an unknown column.
    const std::string& name = header.fields[i];
    std::size_t c = 0;
    while (c < columns.size() && columns[c].name != name) ++c;
    if (c == columns.size())
      r.problems.push_back(where + std::to_string(header.line) + ", " + Shown(name) +
                           ": is not a column of the history");
    else if (at[c] != std::string::npos)
      r.problems.push_back(where + std::to_string(header.line) + ", " + Shown(name) + ": stands twice in the header");
    else
      at[c] = i;
  }
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (at[c] == std::string::npos)
      r.problems.push_back(where + std::to_string(header.line) + ", " + std::string(columns[c].name) +
                           ": the column is missing");
  // The rows below use at[c] without testing it, so no row may be read while a column is missing.
  if (!r.problems.empty()) return r;
  for (std::size_t n = 1; n < rows.size(); ++n) {
    const CsvRow& row = rows[n];
    const std::string line = where + std::to_string(row.line);
    // Each at[c] is a place in the header, so a row of the same width is sure to have that field;
    // a shorter one would be read past its end.
    if (row.fields.size() != header.fields.size()) {
      r.problems.push_back(line + ": holds " + std::to_string(row.fields.size()) + " fields, the header " +
                           std::to_string(header.fields.size()));
      continue;
    }
    std::string text;
    // Cleared by a bad column without leaving the loop, so every such fault of the row is said
    // before the row is skipped.
    bool whole = true;
    for (std::size_t c = 0; c < columns.size(); ++c) {
      // A CSV's text value with the apostrophe that keeps a spreadsheet
      // from taking it for a formula taken off; a sheet's cell as it is.
      std::string field = sheet || columns[c].number ? row.fields[at[c]] : std::string(FromCsvText(row.fields[at[c]]));
      if (columns[c].key) {
        // Converted and converted back: a character the code page lacks does not return as itself,
        // and a key stored that way would no longer match its golfer.
        const std::string cp437 = Utf8ToCp437(field);
        if (Cp437ToUtf8(cp437) != field) {
          r.problems.push_back(line + ", key: " + QuotedShown(field) + " cannot be held in code page 437");
          whole = false;
        }
        field = cp437;
      }
      // Tabs part the fields and line ends part the lines, so one inside a value would shift the
      // fields or split the row.
      if (field.find_first_of("\t\n\r") != std::string::npos) {
        r.problems.push_back(line + ", " + std::string(columns[c].name) + ": holds a tab or a line end");
        whole = false;
      }
      text += (c == 0 ? "" : "\t") + field;
    }
    if (!whole) continue;
    const auto parsed = ParseHistoryLine(text);
    // A row must make the very line it reads as, so that what is written is
    // what was exported.
    if (!parsed || parsed->firstForm || FormatHistoryLine(*parsed) != text + "\n") {
      r.problems.push_back(line + ": is not a line of the history " + QuotedShown(Cp437ToUtf8(text)));
      continue;
    }
    r.text += text + "\n";
  }
  return r;
}

// A history that an import of golfers and scores could have written: its
// lines all in force, each of its key's first history, none an end. The
// first line that is more, else none.
const HistoryLine* BeyondAnImport(const HandicapLog& log) {
  for (const HistoryLine& line : log.Lines())
    if (line.superseded || line.history > 1 || line.kind == LineKind::End || line.firstForm) return &line;
  // An empty log ends here too, so a league without history lines can take an import.
  return nullptr;
}

void SayProblems(const std::vector<std::string>& problems, std::ostream& err) {
  for (const std::string& p : problems) err << p << "\n";
  err << kToolName << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems")
      << " found; nothing was written\n";
}

}  // namespace

// Returns 1 when the file's content is at fault, and throws Failure when the history already in
// the league stands in the way. A dry run goes through the same tests and returns 0 where a real
// run would start to write.
int ImportHistory(const std::string& folder, std::string_view bytes, const std::string& source, bool dryRun,
                  Clock& clock, std::ostream& out, std::ostream& err) {
  // Empty in a dry run, which only reads; hold may be used only below the dry run's return.
  std::optional<WriterHold> hold;
  if (!dryRun) {
    hold.emplace(folder, clock);
    RecoverAsWriter(folder, err);
  }
  const FileId data = IdOfEntry(folder, kDataFileName);
  ReadRows rows = HistoryRows(bytes, source);
  if (!rows.problems.empty()) {
    SayProblems(rows.problems, err);
    return 1;
  }
  const FileContents now = ReadEntry(folder, kHandicapLogFile);
  const HandicapLog there = HandicapLog::Parse(now.bytes, folder + "/" + kHandicapLogFile);
  // Comes before BeyondAnImport, which can judge only lines that were read.
  if (!there.Problems().empty() && now.found)
    throw Failure(there.Problems().front() +
                  "; the history there is replaced only when it can be read: run "
                  "fairlog history repair first");
  if (const HistoryLine* beyond = BeyondAnImport(there))
    throw Failure(std::string(kHandicapLogFile) + " line " + std::to_string(beyond->number) +
                  " is more than an import of golfers and scores writes: the league has a history of its own, "
                  "which an import does not replace");
  const HandicapRule rule = ReadHandicapRule(folder);
  const bool kept = rule.ReadHistory(folder).Kept();
  HandicapLog log = HandicapLog::Parse(rows.text, source);
  // Under a rule that keeps no history the plan gets no golfers, so no scores are looked for in
  // the lines.
  const HistoryRepair repair =
      PlanHistoryRepair(log, kept ? ReadLeagueRecords(folder) : std::vector<GolferRecord>{}, clock.Now());
  // A restarted golfer means his scores are not in the rows, and a changed text means they would
  // not be stored as given; both refuse the import. Stored indexes that need setting do not, and
  // are written with the history below.
  if (!repair.restarted.empty() || repair.text != rows.text) {
    SayProblems({ShownPath(source) + ": the history does not hold the scores of " +
                 (repair.restarted.empty() ? std::string("every golfer") : Listed(repair.restarted))},
                err);
    return 1;
  }
  const std::size_t lines = log.Lines().size();
  const std::string summary = std::to_string(lines) + (lines == 1 ? " line" : " lines") + " of the history" +
                              (now.found && !now.bytes.empty() ? " replacing those of the import" : "") +
                              (repair.reindexed.empty() ? ""
                                                        : "; the stored index set to the one the history gives for " +
                                                              Listed(repair.reindexed));
  if (dryRun) {
    out << summary << " (a dry run: nothing was written)\n";
    return 0;
  }
  // Rows that hold only a header end here when there is no file. Where a file exists the run goes
  // on and replaces it with an empty text.
  if (lines == 0 && !now.found) {
    out << summary << ": nothing to write\n";
    return 0;
  }
  hold->Check(data);
  const std::string backup = BackupBeforeChange(folder, clock);
  // Checked again because the backup takes time, in which the data file the plan was made from
  // could have been replaced.
  hold->Check(data);
  std::vector<FileChange> step{FileChange::Replace(kHandicapLogFile, rows.text)};
  if (!repair.reindexed.empty()) step.push_back(LeagueRecordsChange(repair.league));
  CommitStep(folder, step);
  // After the commit, so a step that throws prunes nothing.
  PruneAfterChange(folder, clock);
  out << summary << "; the league before it is in the backup " << backup << "\n";
  return 0;
}

void RepairHistory(const std::string& folder, Clock& clock, std::ostream& out, std::ostream& err) {
  const WriterHold hold(folder, clock);
  RecoverAsWriter(folder, err);
  // Taken after the recovery, which may itself change the league's files, and before the records
  // are read.
  const FileId data = IdOfEntry(folder, kDataFileName);
  const HandicapRule rule = ReadHandicapRule(folder);
  const HandicapLog log = HandicapLog::Read(folder);
  // Under a rule that keeps no history only the damaged lines go.
  const bool kept = rule.ReadHistory(folder).Kept();
  std::vector<GolferRecord> league = ReadLeagueRecords(folder);
  const HistoryRepair repair = PlanHistoryRepair(log, kept ? league : std::vector<GolferRecord>{}, clock.Now());
  const FileContents now = ReadEntry(folder, kHandicapLogFile);
  // Tested before the backup, so a repair with nothing to do leaves the folder without a new one.
  if (!repair.Needed(now.bytes)) {
    out << kHandicapLogFile << " is whole and agrees with the records: nothing was changed\n";
    return;
  }
  hold.Check(data);
  const std::string backup = BackupBeforeChange(folder, clock);
  hold.Check(data);
  std::vector<FileChange> step;
  // A missing file reads as empty bytes, equal to an empty repaired text; the test of found still
  // gets the file created.
  if (repair.text != now.bytes || !now.found) step.push_back(FileChange::Replace(kHandicapLogFile, repair.text));
  // Both a restarted history and a corrected index change the records, so either brings them into
  // the step.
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
  // "written whole" stands for a write with no line dropped, no golfer restarted and no index set,
  // such as creating the missing file.
  out << kHandicapLogFile << ": " << (text.empty() ? "written whole" : text)
      << "; the league before it is in the backup " << backup << "\n";
}

}  // namespace fairlog::cli
