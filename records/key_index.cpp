/*
 * Keeps golfers findable by key while the data file stays in record order. BuildIndex fills the
 * index from the file and sorts it, and AddIndexEntry adds one golfer and sorts again. The lookups
 * are binary searches, so they need a sorted index: Append alone is not enough. Positions count
 * from 1 and are separate from record numbers.
 */
#include "records/key_index.h"

#include <stdexcept>
#include <utility>

#include "records/exchange_sort.h"
#include "text/text.h"

namespace fairlog {

// Entries move but currentEntry does not, so after a sort it may point at another golfer until
// FindKey or Load sets it.
void KeyIndex::Sort() {
  auto at = [this](int k) -> IndexEntry& { return entries_[static_cast<std::size_t>(k - 1)]; };
  ExchangeSort(
      Count(), [&](int i, int j) { return at(i).keyName > at(j).keyName; },
      [&](int i, int j) { std::swap(at(i), at(j)); });
}

void KeyIndex::Load(int position, const GolferFile& file, GolferRecord& buffer) {
  currentEntry = position;
  buffer = file.Read(CurrentRecordNumber());
}

// The stored key is trimmed before comparing, so the key passed must come without trailing blanks.
bool KeyIndex::FindKey(std::string_view key, const GolferFile& file, GolferRecord& buffer) {
  int lo = 1, hi = Count();
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    // Follows each probe, so a miss leaves it on the last entry tried, while buffer is read only
    // on a hit.
    currentEntry = mid;
    const std::string b = TrimRight(Entry(mid).keyName);
    if (key == b) {
      found = true;
      break;
    }
    if (key > std::string_view(b))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  if (!found) return false;
  buffer = file.Read(CurrentRecordNumber());
  return true;
}

int KeyIndex::FindKeyPrefix(std::string_view prefix, PrefixRule rule) const {
  if (prefix.empty()) return 0;
  auto keyAt = [&](int pos) {
    return rule == PrefixRule::Trimmed ? TrimRight(Entry(pos).keyName) : Entry(pos).keyName;
  };
  auto starts = [&](int pos) { return std::string_view(keyAt(pos)).substr(0, prefix.size()) == prefix; };
  int lo = 1, hi = Count();
  int match = 0;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const std::string b = keyAt(mid);
    if (std::string_view(b).substr(0, prefix.size()) == prefix) {
      match = mid;
      break;
    }
    if (prefix > std::string_view(b))
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  // The search may land anywhere in a run of matches, which sorting keeps together. With BAKER,
  // BALL, BATES, CARR, DOE and prefix BA it hits position 3 and steps back to 1.
  if (match == 0) return 0;
  while (match > 1 && starts(match - 1)) --match;
  return match;
}

void BuildIndex(GolferFile& file, const std::string& path, KeyIndex& index, GolferRecord& buffer,
                BuildObserver& observer, FileAccess access) {
  file.Close();
  file.Open(path, access);
  // Cleared only once Open has succeeded, so a refused file leaves the old entries.
  index.Clear();
  const int n = file.RecordCount();
  observer.Started(n);
  for (int r = 1; r <= n; ++r) {
    buffer = file.Read(r);
    index.Append(IndexEntry{static_cast<std::int16_t>(r), buffer.keyName});
  }
  observer.Sorting();
  index.Sort();
  observer.Finished(n);
}

void AddIndexEntry(KeyIndex& index, int recordNumber, const std::string& keyName, BuildObserver& observer) {
  if (index.Count() >= kMaxGolfers) throw std::logic_error("the key-name index is full");
  // Padded like the keys read from the file, so that all compare at the same width.
  index.Append(IndexEntry{static_cast<std::int16_t>(recordNumber), FitField(keyName, GolferRecord::kKeyNameWidth)});
  observer.Sorting();
  index.Sort();
  observer.Finished(index.Count());
}

}  // namespace fairlog
