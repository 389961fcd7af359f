#pragma once
// The key-name index: (record number, key name) of every golfer, in key order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/golfer_file.h"

namespace fairlog {

class Console;

struct IndexEntry {
  std::int16_t recordNumber = 0;
  std::string keyName;  // 15 characters, blank-padded
};

// How FindKeyPrefix compares: the main program with the key's trailing
// blanks removed, the print program with the key as stored.
enum class PrefixRule { Trimmed, FullWidth };

class KeyIndex {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  const IndexEntry& Entry(int position) const { return entries_[static_cast<std::size_t>(position - 1)]; }

  void Clear() { entries_.clear(); currentEntry = 0; }
  void Append(IndexEntry entry) { entries_.push_back(std::move(entry)); }
  // The diminishing-gap exchange sort on the full 15 characters.
  void Sort();

  // Exact lookup of a key; on success reads the golfer and sets CurrentEntry.
  bool FindKey(std::string_view key, const GolferFile& file, GolferRecord& buffer);
  // The first entry in key order whose key starts with prefix.
  bool FindKeyPrefix(std::string_view prefix, PrefixRule rule, const GolferFile& file, GolferRecord& buffer);
  // Reads the golfer of entry `position` by its record number and makes it current.
  void Load(int position, const GolferFile& file, GolferRecord& buffer);
  // Record number under which the current golfer is written back.
  int CurrentRecordNumber() const { return Entry(currentEntry).recordNumber; }

  int currentEntry = 0;

 private:
  std::vector<IndexEntry> entries_;
};

struct BuildMessages {
  std::string noRecords = "There are no records in the data file";
};

// The row-18 messages of every build of a golfer order: the no-records line,
// or the working line with the block cursor after it. Returns whether there
// are records to build from.
bool ShowBuildStart(Console& con, int recordCount, const BuildMessages& messages = {});
// The count of the records built (when there were any) and the normal cursor.
void ShowBuildEnd(Console& con, int recordCount);

// Opens the data file, reads every record once into the index and sorts it,
// reporting on row 18. The buffer holds the last record afterwards.
void BuildIndex(Console& con, GolferFile& file, const std::string& path, KeyIndex& index, GolferRecord& buffer,
                const BuildMessages& messages = {});

// Appends the entry of the golfer just written as record RecordCount and sorts
// again, with the block cursor on row 23 while it works.
void AddIndexEntry(Console& con, KeyIndex& index, int recordNumber, const std::string& keyName);

}  // namespace fairlog
