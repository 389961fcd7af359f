#pragma once
// LeagData.Ran: fixed 369-byte records numbered from 1, no header.
#include <string>
#include <vector>

#include "records/golfer_record.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "system/file_id.h"
#include "system/files.h"
#include "system/unique_fd.h"

namespace fairlog {

enum class FileAccess {
  ReadWrite,  // the main program: a missing file is created empty
  ReadOnly,   // the programs that only read: a missing file is no golfers
};

class GolferFile {
 public:
  GolferFile() = default;
  GolferFile(const GolferFile&) = delete;
  GolferFile& operator=(const GolferFile&) = delete;

  // Opens the file as access says. A file of more than 500 records is refused
  // (FileError) before anything is written.
  void Open(const std::string& path, FileAccess access = FileAccess::ReadWrite);
  void Close();
  bool IsOpen() const { return fd_.Valid(); }
  const std::string& Path() const { return path_; }
  // The file open (not present when none is).
  FileId Identity() const { return IdOfFd(fd_.Get()); }

  // The file length divided by 369; a partial last record is not counted.
  int RecordCount() const { return count_; }
  // The bytes after the last whole record (a torn append), found at opening.
  long long PartialBytes() const { return partial_; }
  GolferRecord Read(int n) const;
  // Writes record n (1..RecordCount, or RecordCount + 1 to append) and flushes
  // it to disk before returning, with the changes of other files that go
  // with it, as one journalled step (records/record_journal.h): all of it is
  // made, or none (StepFailed says which).
  void Write(int n, const GolferRecord& record, const std::vector<FileChange>& with = {});
  // The write call the file writes with; the tests put in a failing one.
  void SetWriteCall(WriteCall write) { write_ = write; }

 private:
  std::string path_;
  UniqueFd fd_;
  int count_ = 0;
  long long partial_ = 0;
  WriteCall write_ = ::pwrite;
};

// Every golfer of the league folder's LeagData.Ran, in record order, read
// through a descriptor opened read-only (none when the file is missing). A
// file ending in a partial record is refused (FileError): a change that
// replaces it whole would lose that record.
std::vector<GolferRecord> ReadLeagueRecords(const std::string& folder);
// LeagData.Ran replaced whole by these records (written aside, flushed and
// renamed over it), with the changes of other files that go with them, as
// one journalled step: a change of many golfers.
void WriteLeagueRecords(const std::string& folder, const std::vector<GolferRecord>& league,
                        const std::vector<FileChange>& with = {});
// The change that replaces LeagData.Ran whole by these records.
FileChange LeagueRecordsChange(const std::vector<GolferRecord>& league);

}  // namespace fairlog
