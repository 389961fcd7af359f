/*
 * Keeps the golfers' key names sorted in memory so that a golfer is found by bisection and read
 * from the data file by record number. BuildIndex fills the index from the whole file, and
 * AddIndexEntry extends it by one golfer. Lookups rely on the entries being sorted, so each of
 * these appends first and sorts before it returns. The current entry links a lookup to the record
 * number used for writing back.
 */
#include "data/key_index.h"

#include <stdexcept>
#include <utility>

#include "data/exchange_sort.h"
#include "platform/console.h"
#include "screen/numform.h"
#include "screen/screen.h"

namespace fairlog {

// currentEntry is a position and is not moved along, so after a sort it may stand for another
// golfer until a lookup or Load sets it.
void KeyIndex::Sort() {
  // Positions count from 1, the vector from 0.
  auto at = [this](int k) -> IndexEntry& { return entries_[static_cast<std::size_t>(k - 1)]; };
  ExchangeSort(
      Count(), [&](int i, int j) { return at(i).keyName > at(j).keyName; },
      [&](int i, int j) { std::swap(at(i), at(j)); });
}

void KeyIndex::Load(int position, const GolferFile& file, GolferRecord& buffer) {
  currentEntry = position;
  buffer = file.Read(CurrentRecordNumber());
}

bool KeyIndex::FindKey(std::string_view key, const GolferFile& file, GolferRecord& buffer) {
  int lo = 1, hi = Count();
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    // Every probe moves currentEntry, so a miss leaves it at the last entry looked at, with the
    // buffer unchanged.
    currentEntry = mid;
    // The stored key loses its padding here, so the caller's key must come without trailing blanks
    // to match.
    const std::string b = TrimRight(Entry(mid).keyName);
    if (key == b) {
      found = true;
      break;
    }
    if (key > std::string_view(b)) lo = mid + 1;
    else hi = mid - 1;
  }
  if (!found) return false;
  buffer = file.Read(CurrentRecordNumber());
  return true;
}

bool KeyIndex::FindKeyPrefix(std::string_view prefix, PrefixRule rule, const GolferFile& file, GolferRecord& buffer) {
  if (prefix.empty()) return false;
  auto keyAt = [&](int pos) {
    // The rule matters when the prefix ends in a blank: "AB " matches a stored AB padded with
    // blanks under FullWidth, but not under Trimmed.
    return rule == PrefixRule::Trimmed ? TrimRight(Entry(pos).keyName) : Entry(pos).keyName;
  };
  auto starts = [&](int pos) { return std::string_view(keyAt(pos)).substr(0, prefix.size()) == prefix; };
  int lo = 1, hi = Count();
  // 0 means no match, as positions start at 1. The bisection may land anywhere in a run of
  // matches; the walk back after it finds the first.
  int match = 0;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const std::string b = keyAt(mid);
    if (std::string_view(b).substr(0, prefix.size()) == prefix) {
      match = mid;
      break;
    }
    if (prefix > std::string_view(b)) lo = mid + 1;
    else hi = mid - 1;
  }
  if (match == 0) return false;
  while (match > 1 && starts(match - 1)) --match;
  Load(match, file, buffer);
  return true;
}

bool ShowBuildStart(Console& con, int recordCount, const BuildMessages& messages) {
  if (recordCount == 0) {
    CenterText(con, 18, messages.noRecords);
    return false;
  }
  CenterText(con, 18, "Sorting by Key Name and building the Index...");
  con.SetCursorShape(0, 13);
  con.MoveCursor(18, 63);
  con.ShowCursor(true);
  con.Flush();
  return true;
}

void ShowBuildEnd(Console& con, int recordCount) {
  if (recordCount > 0) {
    ClearBlock(con, 18, 18, 6, 70);
    con.Write(18, 20, FreeInt(recordCount) + "records have been sorted and Indexed");
  }
  con.SetCursorShape(11, 13);
  con.ShowCursor(true);
}

void BuildIndex(Console& con, GolferFile& file, const std::string& path, KeyIndex& index, GolferRecord& buffer,
                const BuildMessages& messages) {
  file.Close();
  file.Open(path);
  index.Clear();
  const int n = file.RecordCount();
  if (ShowBuildStart(con, n, messages)) {
    for (int r = 1; r <= n; ++r) {
      buffer = file.Read(r);
      index.Append(IndexEntry{static_cast<std::int16_t>(r), buffer.keyName});
    }
    index.Sort();
  }
  ShowBuildEnd(con, n);
}

void AddIndexEntry(Console& con, KeyIndex& index, int recordNumber, const std::string& keyName) {
  if (index.Count() >= kMaxGolfers) throw std::logic_error("the key-name index is full");
  // The key is brought to the stored width because Sort compares the entries at full length.
  index.Append(IndexEntry{static_cast<std::int16_t>(recordNumber), FitField(keyName, GolferRecord::kKeyNameWidth)});
  ClearBlock(con, 23, 23, 1, 80);
  con.SetCursorShape(0, 13);
  con.MoveCursor(23, 63);
  con.ShowCursor(true);
  con.Flush();
  index.Sort();
  con.SetCursorShape(11, 13);
}

}  // namespace fairlog
