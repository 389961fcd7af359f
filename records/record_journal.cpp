#include "records/record_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/unique_fd.h"

namespace fairlog {
namespace {

constexpr char kMagic[4] = {'F', 'L', 'J', '1'};
constexpr std::size_t kNumberAt = 4, kBytesAt = 8, kCrcAt = kBytesAt + GolferRecord::kSize;
constexpr std::size_t kEntrySize = kCrcAt + 4;

void PutU32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
  return v;
}

// The CRC-32 of the record number and the record's bytes.
std::uint32_t EntryCrc(const std::string& entry) {
  const auto* from = reinterpret_cast<const Bytef*>(entry.data() + kNumberAt);
  return static_cast<std::uint32_t>(::crc32(0L, from, static_cast<uInt>(kCrcAt - kNumberAt)));
}

}  // namespace

RecordJournal::RecordJournal(const std::string& dataPath)
    : dataPath_(dataPath), folder_(FolderPart(dataPath)), path_(EntryPath(folder_, kJournalFile)) {}

void RecordJournal::Record(int recordNumber, const GolferRecord::Bytes& bytes) {
  std::string entry(kEntrySize, '\0');
  std::memcpy(entry.data(), kMagic, sizeof kMagic);
  PutU32(entry, kNumberAt, static_cast<std::uint32_t>(recordNumber));
  std::memcpy(entry.data() + kBytesAt, bytes.data(), bytes.size());
  PutU32(entry, kCrcAt, EntryCrc(entry));
  // A journal that cannot be written stops the write before the data file is
  // touched; the message names the data file, which is what was to change.
  // A link planted under its name is refused (and left as it is).
  UniqueFd fd = OpenEntry(folder_, kJournalFile, O_WRONLY | O_CREAT | O_TRUNC);
  int err = fd.Valid() ? 0 : errno;
  if (err == 0) err = WriteEveryByte(fd.Get(), entry.data(), entry.size());
  if (err == 0 && ::fsync(fd.Get()) != 0) err = errno;
  if (err == 0) err = fd.Close();
  if (err != 0) {
    try {
      RemoveEntry(folder_, kJournalFile);
    } catch (const FileError&) {
    }
    throw FileError(DescribeError(dataPath_ + " (its journal " + kJournalFile + ")", err));
  }
  // An entry whose name may not last is no entry: the write does not happen,
  // and no later program may finish it.
  try {
    SyncEntryParent(folder_, kJournalFile);
  } catch (const FileError&) {
    try {
      RemoveEntry(folder_, kJournalFile);
    } catch (const FileError&) {
    }
    throw;
  }
}

void RecordJournal::Drop() {
  RemoveEntry(folder_, kJournalFile);
  SyncEntryParent(folder_, kJournalFile);
}

void RecordJournal::Stage(std::span<const FileAlong> files) {
  try {
    for (const FileAlong& f : files) {
      staged_.push_back(f.entry);
      WriteEntrySynced(folder_, f.entry + kStagedSuffix, f.bytes);
      SyncEntryParent(folder_, f.entry);
    }
  } catch (const FileError&) {
    DropStaged();
    throw;
  }
}

void RecordJournal::PlaceStaged() {
  for (const std::string& entry : staged_) RenameEntry(folder_, entry + kStagedSuffix, entry);
  staged_.clear();
}

void RecordJournal::DropStaged() {
  for (const std::string& entry : staged_) {
    try {
      RemoveEntry(folder_, entry + kStagedSuffix);
    } catch (const FileError&) {
    }
  }
  staged_.clear();
}

std::vector<std::string> StagedFiles(const std::string& folder) {
  std::vector<std::string> found;
  const std::size_t suffix = std::strlen(kStagedSuffix);
  auto look = [&](const std::string& in) {
    std::vector<FolderItem> items;
    try {
      items = ListEntryFolder(folder, in);
    } catch (const FileError&) {
      return;  // a link in the folder's place is refused by whatever reads it, and named by fairlog check
    }
    for (const FolderItem& item : items)
      if (item.kind == FolderItem::Kind::File && item.name.size() > suffix && item.name.ends_with(kStagedSuffix))
        found.push_back(in.empty() ? item.name : in + "/" + item.name);
  };
  look("");
  look(kRoundsFolder);
  std::sort(found.begin(), found.end());
  return found;
}

namespace {

// The staged files put in place (or removed); what is said of them.
std::string SettleStaged(const std::string& folder, const std::vector<std::string>& staged, bool place, bool act) {
  if (staged.empty()) return "";
  std::string names;
  for (const std::string& entry : staged) {
    const std::string target = entry.substr(0, entry.size() - std::strlen(kStagedSuffix));
    names += (names.empty() ? "" : ", ") + NamePart(target);
    if (!act) continue;
    if (place) {
      RenameEntry(folder, entry, target);
    } else {
      RemoveEntry(folder, entry);
      SyncEntryParent(folder, entry);
    }
  }
  if (!act)
    return place ? " and put " + names + " in place with it" : " and remove the new " + names + " written for it";
  return place ? " with " + names : "; the new " + names + " written for it was removed";
}

}  // namespace

JournalEntry ReadJournal(const std::string& folder) {
  const FileContents f = ReadEntry(folder, kJournalFile);
  JournalEntry e;
  if (!f.found) return e;
  e.kind = JournalEntry::Kind::Partial;
  if (f.bytes.size() != kEntrySize || std::memcmp(f.bytes.data(), kMagic, sizeof kMagic) != 0 ||
      GetU32(f.bytes, kCrcAt) != EntryCrc(f.bytes))
    return e;
  e.recordNumber = static_cast<int>(GetU32(f.bytes, kNumberAt));
  if (e.recordNumber < 1 || e.recordNumber > kMaxGolfers) return e;
  std::memcpy(e.bytes.data(), f.bytes.data() + kBytesAt, e.bytes.size());
  e.kind = JournalEntry::Kind::Whole;
  return e;
}

std::string ReplayJournal(const std::string& folder, bool act) {
  const JournalEntry e = ReadJournal(folder);
  const std::vector<std::string> staged = StagedFiles(folder);
  if (e.kind == JournalEntry::Kind::None) {
    // Staged, then stopped before the entry was written: the record is as it
    // was, and so are the files.
    if (staged.empty()) return "";
    const std::string said = SettleStaged(folder, staged, false, act);
    return act ? "A record write stopped before it began" + said
               : "recovery would remove the files written for a record write that never began";
  }
  const std::string data = EntryPath(folder, kDataFileName);
  struct stat st {};
  const off_t size = StatEntry(folder, kDataFileName, st) ? st.st_size : 0;
  const off_t at = static_cast<off_t>(e.recordNumber - 1) * static_cast<off_t>(GolferRecord::kSize);
  // A whole entry is for a record of the file, or the one after its last.
  const bool fits = e.kind == JournalEntry::Kind::Whole && at <= size;
  const std::string number = std::to_string(e.recordNumber);
  if (!act)
    return (fits ? "recovery would write record " + number + " of " + kDataFileName + " again from " + kJournalFile
                 : std::string("recovery would drop ") + kJournalFile + ", the unfinished entry of a stopped write") +
           SettleStaged(folder, staged, fits, false);
  if (fits) {
    UniqueFd fd = OpenEntry(folder, kDataFileName, O_RDWR);
    if (!fd.Valid()) ThrowFileError(data, errno);
    const std::string_view bytes(reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size());
    // Over a torn append too: the record written whole ends the file.
    WriteWholeAt(fd.Get(), bytes, at, size, data);
    if (::fdatasync(fd.Get()) != 0) ThrowFileError(data, errno);
  }
  // The files of the step take their places before the entry goes.
  const std::string said = SettleStaged(folder, staged, fits, true);
  RemoveEntry(folder, kJournalFile);
  SyncEntryParent(folder, kJournalFile);
  return fits ? "A record write stopped part way was completed: record " + number + " of " + kDataFileName + said
              : std::string("The unfinished entry of a stopped record write was dropped: ") + kDataFileName +
                    " is as it was before it" + said;
}

}  // namespace fairlog
