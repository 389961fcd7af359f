#pragma once
// LeagData.Jnl: every change of the league's records goes through it, with
// the changes of the files that belong with them (the lines of the index
// history, the settings of a switch of rule, a round whose posted score a
// correction changes), as one step that a kill, a failed write or a power
// loss leaves wholly before or wholly after.
//
// The journal holds each change of the step (bytes written into a file at an
// offset, in place or at its end, or a file replaced whole) with what it
// replaces, and a CRC-32 of all of it. It is written and flushed before any
// file of the step is touched and removed once every file is flushed. A
// change that fails part way is undone from it at once; the next program
// that holds the lock finishes a whole step that was left (a power loss, a
// kill, an undo that failed too), or drops a partial journal, before it
// reads the files.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "records/golfer_record.h"
#include "records/league_files.h"
#include "system/files.h"

namespace fairlog {

// One change of a step, in a file of the league folder (one of
// kJournalledFiles, or a round file of the folder of rounds, its entry
// "Rounds/2026-12-24.json"). Changes of one step never overlap.
struct FileChange {
  enum class Kind : std::uint8_t { At = 1, Whole = 2 };
  Kind kind = Kind::At;
  std::string file;
  std::uint64_t offset = 0;  // At: where the bytes go (at most the file's length)
  std::string bytes;
  // At: the bytes go at the file's end, which must be the offset: a file
  // that grew since its writer read it is not written over.
  bool append = false;
  static FileChange WriteAt(std::string file, std::uint64_t offset, std::string bytes) {
    return {Kind::At, std::move(file), offset, std::move(bytes)};
  }
  static FileChange Append(std::string file, std::uint64_t end, std::string bytes) {
    return {Kind::At, std::move(file), end, std::move(bytes), true};
  }
  static FileChange Replace(std::string file, std::string bytes) {
    return {Kind::Whole, std::move(file), 0, std::move(bytes)};
  }
};

// A file of the league folder that changes with a record, written whole:
// its entry in the folder ("Rounds/2026-12-24.json") and its new bytes.
struct FileAlong {
  std::string entry;
  std::string bytes;
};
std::vector<FileChange> ChangesOf(std::span<const FileAlong> files);

// Whether a step may change the entry: a file of kJournalledFiles, or a
// round file.
bool JournalledEntry(const std::string& entry);

// A step that failed. what() names the file and the error and says what is
// on disk: nothing changed; or (only when undoing failed too) the step kept
// in the journal for the next program to finish; or the change made, only
// the journal's removal in doubt.
struct StepFailed : FileError {
  enum class OnDisk { Before, Pending, After };
  StepFailed(const std::string& reason, OnDisk onDisk);
  OnDisk onDisk;
};

// Makes the changes as one step (see above). A journal left by an earlier
// step is finished first. Every file is reached as an entry of the folder,
// never through a symbolic link (system/folder_entries.h). The write call is
// the one the changes are written with; the tests put in one that fails part
// way.
void CommitStep(const std::string& folder, const std::vector<FileChange>& changes, WriteCall write = ::pwrite);

// The journal of a one-record step, written and flushed but not acted on: what
// a write leaves when the machine stops before it touches the data file.
class RecordJournal {
 public:
  // The journal beside the data file at dataPath.
  explicit RecordJournal(const std::string& dataPath);
  void Record(int recordNumber, const GolferRecord::Bytes& bytes);
  const std::string& Path() const { return path_; }

 private:
  std::string dataPath_;
  std::string folder_;
  std::string path_;
};

// Earlier versions wrote the files of a record's step beside their names as
// NAME.jnl before a journal of the record alone; such files left by a
// stopped write (in the league folder and its folder of rounds), as the
// entries they stand under. The next program puts them in place with a
// whole record entry of that form, and removes them otherwise.
inline constexpr const char* kStagedSuffix = ".jnl";
std::vector<std::string> StagedFiles(const std::string& folder);

// What a journal left by a stopped step is: nothing, a whole step (its
// changes), or a partial (or foreign) one.
struct JournalEntry {
  enum class Kind { None, Whole, Partial } kind = Kind::None;
  struct Change {
    FileChange change;
    std::int64_t oldSize = -1;  // the file's length before it, -1 when it was not there
    std::string oldBytes;       // At: what stood where the bytes go; Whole: the old file
  };
  std::vector<Change> changes;
  // A one-record step: the record's number (0 for any other step).
  int recordNumber = 0;
};
JournalEntry ReadJournal(const std::string& folder);

// Finishes a whole step (every change made again, each file flushed) or
// drops a partial one; says what it did, empty when there was no journal.
// act false: what it would do.
std::string ReplayJournal(const std::string& folder, bool act = true);

}  // namespace fairlog
