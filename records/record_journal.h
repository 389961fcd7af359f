#pragma once
// LeagData.Jnl: every write of a record in place and every append to
// LeagData.Ran goes through it, so that a power loss never leaves a record
// torn, half old and half new. The entry (the record number, the new 369
// bytes and a CRC-32 of both) is written and flushed before the data file is
// touched and removed after the data file's flush. The next program that
// holds the lock writes a whole entry again, or drops a partial one, before
// it reads the file.
//
// Files that change with the record in the same step (a round whose posted
// score a correction changes) go with its entry: each is written whole and
// flushed beside its name as NAME.jnl before the entry, and renamed into
// place after the data file's flush and before the entry goes. The next
// program renames them into place when it finds a whole entry (after writing
// the record again), and removes them when it finds a partial one or none:
// the record and its files are both as before or both as after.
#include <span>
#include <string>
#include <vector>

#include "records/golfer_record.h"
#include "records/league_files.h"

namespace fairlog {

// What a file written with a record is named until it takes its place.
inline constexpr const char* kStagedSuffix = ".jnl";

// A file of the league folder that changes with a record: its entry in the
// folder ("Rounds/2026-12-24.json") and its new bytes.
struct FileAlong {
  std::string entry;
  std::string bytes;
};

class RecordJournal {
 public:
  // The journal beside the data file at dataPath.
  explicit RecordJournal(const std::string& dataPath);
  // Writes and flushes each file beside its name, before the entry; one that
  // cannot be written removes those written and is a FileError.
  void Stage(std::span<const FileAlong> files);
  // The files staged take their places (each folder flushed), once the data
  // file is flushed.
  void PlaceStaged();
  // The files staged go, for a write that did not happen.
  void DropStaged();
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
  std::vector<std::string> staged_;  // the entries, without the suffix
};

// The files staged with a record write that never took their places, in the
// league folder and its folder of rounds, as the entries they stand under
// (NAME.jnl).
std::vector<std::string> StagedFiles(const std::string& folder);

// What a journal left by a stopped write is: nothing, a whole entry for
// record n, or a partial (or foreign) one.
struct JournalEntry {
  enum class Kind { None, Whole, Partial } kind = Kind::None;
  int recordNumber = 0;
  GolferRecord::Bytes bytes{};
};
JournalEntry ReadJournal(const std::string& folder);

// Writes a whole entry again (and flushes it) and puts its staged files in
// place, or drops a partial one and its staged files; says what it did, empty
// when there was nothing to do. act false: what it would do.
std::string ReplayJournal(const std::string& folder, bool act = true);

}  // namespace fairlog
