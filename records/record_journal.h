#pragma once
// LeagData.Jnl: every write of a record in place and every append to
// LeagData.Ran goes through it, so that a power loss never leaves a record
// torn, half old and half new. The entry (the record number, the new 369
// bytes and a CRC-32 of both) is written and flushed before the data file is
// touched and removed after the data file's flush. The next program that
// holds the lock writes a whole entry again, or drops a partial one, before
// it reads the file.
#include <string>

#include "records/golfer_record.h"
#include "records/league_files.h"

namespace fairlog {

class RecordJournal {
 public:
  // The journal beside the data file at dataPath.
  explicit RecordJournal(const std::string& dataPath);
  // Writes and flushes the entry (and the folder, so that the journal is
  // there after a power loss); FileError when it cannot.
  void Record(int recordNumber, const GolferRecord::Bytes& bytes);
  // The entry goes (and the folder is flushed), once the data file is.
  void Drop();
  const std::string& Path() const { return path_; }

 private:
  std::string dataPath_;
  std::string folder_;
  std::string path_;
};

// What a journal left by a stopped write is: nothing, a whole entry for
// record n, or a partial (or foreign) one.
struct JournalEntry {
  enum class Kind { None, Whole, Partial } kind = Kind::None;
  int recordNumber = 0;
  GolferRecord::Bytes bytes{};
};
JournalEntry ReadJournal(const std::string& folder);

// Writes a whole entry again (and flushes it) or drops a partial one; says
// what it did, empty when there was no journal. act false: what it would do.
std::string ReplayJournal(const std::string& folder, bool act = true);

}  // namespace fairlog
