#pragma once
// The key-name index: (record number, key name) of every golfer, in key order.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/golfer_file.h"

namespace fairlog {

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

  void Clear() {
    entries_.clear();
    currentEntry = 0;
  }
  void Append(IndexEntry entry) { entries_.push_back(std::move(entry)); }
  // The diminishing-gap exchange sort on the full 15 characters.
  void Sort();

  // Exact lookup of a key; on success reads the golfer and sets CurrentEntry.
  bool FindKey(std::string_view key, const GolferFile& file, GolferRecord& buffer);
  // The position of the first entry in key order whose key starts with
  // prefix; 0 when none does (or the prefix is empty).
  int FindKeyPrefix(std::string_view prefix, PrefixRule rule) const;
  // Reads the golfer of entry `position` by its record number and makes it current.
  void Load(int position, const GolferFile& file, GolferRecord& buffer);
  // Record number under which the current golfer is written back; 0, which
  // no record has, while no golfer has been looked up.
  int CurrentRecordNumber() const {
    return currentEntry >= 1 && currentEntry <= Count() ? Entry(currentEntry).recordNumber : 0;
  }

  int currentEntry = 0;

 private:
  std::vector<IndexEntry> entries_;
};

// What a build of a golfer order reports as it goes, for the screens that
// show its progress.
struct BuildObserver {
  virtual ~BuildObserver() = default;
  // The data file is open and holds recordCount golfers; reading starts.
  virtual void Started(int recordCount) { (void)recordCount; }
  // Every golfer is in; the sort starts.
  virtual void Sorting() {}
  virtual void Finished(int recordCount) { (void)recordCount; }
};

// Opens the data file, reads every record once into the index and sorts it.
// The buffer holds the last record afterwards.
void BuildIndex(GolferFile& file, const std::string& path, KeyIndex& index, GolferRecord& buffer,
                BuildObserver& observer, FileAccess access = FileAccess::ReadWrite);

// Appends the entry of the golfer just written as record recordNumber and
// sorts the index again (reported as Sorting, then Finished).
void AddIndexEntry(KeyIndex& index, int recordNumber, const std::string& keyName, BuildObserver& observer);

}  // namespace fairlog
