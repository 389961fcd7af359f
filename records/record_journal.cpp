#include "records/record_journal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/unique_fd.h"

namespace fairlog {
namespace {

// A one-record entry of earlier versions: the record number, its bytes and
// their CRC-32. Still read, so that one left by them is finished.
constexpr char kRecordMagic[4] = {'F', 'L', 'J', '1'};
constexpr std::size_t kNumberAt = 4, kBytesAt = 8, kCrcAt = kBytesAt + GolferRecord::kSize;
constexpr std::size_t kRecordEntrySize = kCrcAt + 4;

// A step: the count of changes, each change (its kind, its file's entry,
// the offset, the old length or -1, the new bytes and the old ones; each
// text with its length), then a CRC-32 of everything after the magic.
constexpr char kStepMagic[4] = {'F', 'L', 'J', '2'};

std::uint32_t Crc(const char* bytes, std::size_t size) {
  return static_cast<std::uint32_t>(::crc32(0L, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size)));
}

void PutInt(std::string& out, std::uint64_t v, int size) {
  for (int i = 0; i < size; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::uint32_t GetU32(const std::string& in, std::size_t at) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)])) << (8 * i);
  return v;
}

// Reads the journal's bytes front to back; fails (false) past the end.
class Reader {
 public:
  explicit Reader(const std::string& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
  bool Int(std::uint64_t& v, int size) {
    if (at_ + static_cast<std::size_t>(size) > end_) return false;
    v = 0;
    for (int i = 0; i < size; ++i)
      v |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes_[at_ + static_cast<std::size_t>(i)])) << (8 * i);
    at_ += static_cast<std::size_t>(size);
    return true;
  }
  bool Bytes(std::string& out) {
    std::uint64_t n = 0;
    if (!Int(n, 4) || n > end_ - at_) return false;
    out.assign(bytes_, at_, static_cast<std::size_t>(n));
    at_ += static_cast<std::size_t>(n);
    return true;
  }
  bool AtEnd() const { return at_ == end_; }

 private:
  const std::string& bytes_;
  std::size_t end_;
  std::size_t at_ = 4;
};

std::string Encode(const std::vector<JournalEntry::Change>& changes) {
  std::string out(kStepMagic, sizeof kStepMagic);
  PutInt(out, changes.size(), 4);
  for (const JournalEntry::Change& c : changes) {
    PutInt(out, static_cast<std::uint8_t>(c.change.kind), 1);
    PutInt(out, c.change.file.size(), 4);
    out += c.change.file;
    PutInt(out, c.change.offset, 8);
    PutInt(out, static_cast<std::uint64_t>(c.oldSize), 8);
    PutInt(out, c.change.bytes.size(), 4);
    out += c.change.bytes;
    PutInt(out, c.oldBytes.size(), 4);
    out += c.oldBytes;
  }
  PutInt(out, Crc(out.data() + 4, out.size() - 4), 4);
  return out;
}

// The record number of a step that writes one whole record of the data file.
int RecordNumberOf(const std::vector<JournalEntry::Change>& changes) {
  if (changes.size() != 1) return 0;
  const FileChange& c = changes[0].change;
  if (c.kind != FileChange::Kind::At || c.file != kDataFileName || c.bytes.size() != GolferRecord::kSize ||
      c.offset % GolferRecord::kSize != 0)
    return 0;
  return static_cast<int>(c.offset / GolferRecord::kSize) + 1;
}

JournalEntry DecodeRecordEntry(const std::string& bytes) {
  JournalEntry e;
  e.kind = JournalEntry::Kind::Partial;
  if (bytes.size() != kRecordEntrySize || GetU32(bytes, kCrcAt) != Crc(bytes.data() + kNumberAt, kCrcAt - kNumberAt))
    return e;
  const auto number = static_cast<int>(GetU32(bytes, kNumberAt));
  if (number < 1 || number > kMaxGolfers) return e;
  const auto offset = static_cast<std::uint64_t>(number - 1) * GolferRecord::kSize;
  e.changes.push_back(
      {FileChange::WriteAt(kDataFileName, offset, bytes.substr(kBytesAt, GolferRecord::kSize)), -1, {}});
  e.recordNumber = number;
  e.kind = JournalEntry::Kind::Whole;
  return e;
}

JournalEntry DecodeStep(const std::string& bytes) {
  JournalEntry e;
  e.kind = JournalEntry::Kind::Partial;
  if (bytes.size() < 12 || GetU32(bytes, bytes.size() - 4) != Crc(bytes.data() + 4, bytes.size() - 8)) return e;
  Reader r(bytes, bytes.size() - 4);
  std::uint64_t count = 0;
  if (!r.Int(count, 4)) return e;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t kind = 0, offset = 0, oldSize = 0;
    JournalEntry::Change c;
    if (!r.Int(kind, 1) || !r.Bytes(c.change.file) || !r.Int(offset, 8) || !r.Int(oldSize, 8) ||
        !r.Bytes(c.change.bytes) || !r.Bytes(c.oldBytes))
      return e;
    // Only the league's own files: a foreign entry is no step of this league.
    if ((kind != 1 && kind != 2) || !JournalledEntry(c.change.file)) return e;
    c.change.kind = static_cast<FileChange::Kind>(kind);
    c.change.offset = offset;
    c.oldSize = static_cast<std::int64_t>(oldSize);
    e.changes.push_back(std::move(c));
  }
  if (!r.AtEnd()) return e;
  e.recordNumber = RecordNumberOf(e.changes);
  e.kind = JournalEntry::Kind::Whole;
  return e;
}

// The entry's length, -1 when it is not there.
std::int64_t SizeOf(const std::string& folder, const std::string& name) {
  struct stat st {};
  return StatEntry(folder, name, st) ? static_cast<std::int64_t>(st.st_size) : -1;
}

// What the change replaces, read before the step is journalled.
JournalEntry::Change WithWhatItReplaces(const std::string& folder, const FileChange& change) {
  const std::string path = EntryPath(folder, change.file);
  if (!JournalledEntry(change.file)) throw FileError(path + ": not a file a step may change");
  JournalEntry::Change c{change, SizeOf(folder, change.file), {}};
  if (change.kind == FileChange::Kind::Whole) {
    c.oldBytes = ReadEntry(folder, change.file).bytes;
    return c;
  }
  const auto size = static_cast<std::uint64_t>(std::max<std::int64_t>(c.oldSize, 0));
  if (change.offset > size)
    throw FileError(path + ": cannot be written at byte " + std::to_string(change.offset) + " of " +
                    std::to_string(size));
  if (change.append && change.offset != size)
    throw FileError(path + ": has changed since it was read (" + std::to_string(size) + " bytes, not " +
                    std::to_string(change.offset) + "); start the program again");
  if (change.offset < size) {
    UniqueFd fd = OpenEntry(folder, change.file, O_RDONLY);
    if (!fd.Valid()) ThrowFileError(path, errno);
    c.oldBytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(change.bytes.size(), size - change.offset)));
    std::size_t done = 0;
    while (done < c.oldBytes.size()) {
      const ssize_t n = ::pread(fd.Get(), c.oldBytes.data() + done, c.oldBytes.size() - done,
                                static_cast<off_t>(change.offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowFileError(path, errno);
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    c.oldBytes.resize(done);
  }
  return c;
}

// Writes bytes at the offset of the file (made when absent) and flushes it.
void WriteAtSynced(const std::string& folder, const std::string& name, const std::string& bytes, std::uint64_t offset,
                   WriteCall write) {
  const std::string path = EntryPath(folder, name);
  const bool existed = EntryExists(folder, name);
  UniqueFd fd = OpenEntry(folder, name, O_RDWR | O_CREAT);
  if (!fd.Valid()) ThrowFileError(path, errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) ThrowFileError(path, errno);
  const auto at = static_cast<off_t>(offset);
  WriteWholeAt(fd.Get(), bytes, at, std::max<off_t>(st.st_size, at + static_cast<off_t>(bytes.size())), path, write);
  if (::fdatasync(fd.Get()) != 0) throw NotDurable(path, errno);
  if (const int err = fd.Close()) ThrowFileError(path, err);
  if (!existed) SyncEntryParent(folder, name);
}

void Apply(const std::string& folder, const FileChange& c, WriteCall write) {
  if (c.kind == FileChange::Kind::Whole)
    ReplaceEntry(folder, c.file, c.bytes);
  else
    WriteAtSynced(folder, c.file, c.bytes, c.offset, write);
}

// Puts the file back as it was before the change.
void Undo(const std::string& folder, const JournalEntry::Change& c) {
  const std::string path = EntryPath(folder, c.change.file);
  if (c.oldSize < 0) {
    RemoveEntry(folder, c.change.file);
    SyncEntryParent(folder, c.change.file);
    return;
  }
  if (c.change.kind == FileChange::Kind::Whole) {
    ReplaceEntry(folder, c.change.file, c.oldBytes);
    return;
  }
  UniqueFd fd = OpenEntry(folder, c.change.file, O_RDWR);
  if (!fd.Valid()) ThrowFileError(path, errno);
  if (::ftruncate(fd.Get(), static_cast<off_t>(c.oldSize)) != 0) ThrowFileError(path, errno);
  const auto at = static_cast<off_t>(c.change.offset);
  if (!c.oldBytes.empty()) WriteWholeAt(fd.Get(), c.oldBytes, at, static_cast<off_t>(c.oldSize), path);
  if (::fdatasync(fd.Get()) != 0) throw NotDurable(path, errno);
}

void DropJournalQuietly(const std::string& folder) {
  try {
    RemoveEntry(folder, kJournalFile);
  } catch (const FileError&) {
  }
}

void WriteJournal(const std::string& folder, const std::string& entry, const std::string& named) {
  // A journal that cannot be written stops the step before any file is
  // touched; the message names the first file, which is what was to change.
  // A link planted under its name is refused (and left as it is).
  UniqueFd fd = OpenEntry(folder, kJournalFile, O_WRONLY | O_CREAT | O_TRUNC);
  int err = fd.Valid() ? 0 : errno;
  if (err == 0) err = WriteEveryByte(fd.Get(), entry.data(), entry.size());
  if (err == 0 && ::fsync(fd.Get()) != 0) err = errno;
  if (err == 0) err = fd.Close();
  if (err != 0) {
    DropJournalQuietly(folder);
    throw FileError(DescribeError(named + " (its journal " + kJournalFile + ")", err));
  }
  try {
    SyncEntryParent(folder, kJournalFile);
  } catch (const FileError&) {
    // Not known to be on disk: the step is not made.
    DropJournalQuietly(folder);
    throw;
  }
}

// "LeagData.Ran, Handicap.Log and League.toml"; a step of one record of
// the data file and other files, "record 5 of LeagData.Ran with
// 2026-12-24.json".
std::string Describe(const std::vector<JournalEntry::Change>& changes) {
  std::vector<std::string> files;
  int record = 0, recordWrites = 0;
  for (const auto& c : changes) {
    if (c.change.file == kDataFileName && c.change.kind == FileChange::Kind::At &&
        c.change.bytes.size() == GolferRecord::kSize && c.change.offset % GolferRecord::kSize == 0) {
      record = static_cast<int>(c.change.offset / GolferRecord::kSize) + 1;
      ++recordWrites;
      continue;
    }
    const std::string name = NamePart(c.change.file);
    if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
  }
  std::string out;
  for (std::size_t i = 0; i < files.size(); ++i)
    out += (i == 0 ? "" : i + 1 == files.size() ? " and " : ", ") + files[i];
  if (recordWrites == 1)
    return "record " + std::to_string(record) + " of " + kDataFileName + (out.empty() ? "" : " with " + out);
  if (recordWrites > 1) return std::string(kDataFileName) + (out.empty() ? "" : ", " + out);
  return out;
}

}  // namespace

bool JournalledEntry(const std::string& entry) {
  for (const char* name : kJournalledFiles)
    if (entry == name) return true;
  const std::string rounds = std::string(kRoundsFolder) + "/";
  if (!entry.starts_with(rounds)) return false;
  const std::string name = entry.substr(rounds.size());
  return name.size() > 5 && name.ends_with(".json") && name.find('/') == std::string::npos &&
         name.find("..") == std::string::npos && name[0] != '.';
}

std::vector<FileChange> ChangesOf(std::span<const FileAlong> files) {
  std::vector<FileChange> changes;
  for (const FileAlong& f : files) changes.push_back(FileChange::Replace(f.entry, f.bytes));
  return changes;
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

// The staged files of the earlier form put in place (or removed); what is
// said of them.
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

std::string OnDiskText(StepFailed::OnDisk where) {
  switch (where) {
    case StepFailed::OnDisk::Before: return "nothing was changed";
    case StepFailed::OnDisk::Pending:
      return std::string("the change could not be undone either: it is kept in ") + kJournalFile +
             " and is finished when the league is next opened";
    case StepFailed::OnDisk::After: break;
  }
  return "the change itself was made and is on disk";
}

}  // namespace

StepFailed::StepFailed(const std::string& reason, OnDisk where)
    : FileError(reason + "; " + OnDiskText(where)), onDisk(where) {}

void CommitStep(const std::string& folder, const std::vector<FileChange>& changes, WriteCall write) {
  if (changes.empty()) return;
  std::vector<JournalEntry::Change> step;
  try {
    // A step left by an earlier failure comes first: this one builds on it.
    if (EntryExists(folder, kJournalFile)) ReplayJournal(folder);
    for (const FileChange& c : changes) step.push_back(WithWhatItReplaces(folder, c));
    WriteJournal(folder, Encode(step), EntryPath(folder, changes.front().file));
  } catch (const FileError& e) {
    throw StepFailed(e.what(), StepFailed::OnDisk::Before);
  }
  std::size_t made = 0;
  try {
    for (; made < step.size(); ++made) Apply(folder, step[made].change, write);
  } catch (const FileError& e) {
    const std::string reason = e.what();
    try {
      for (std::size_t i = std::min(made + 1, step.size()); i-- > 0;) Undo(folder, step[i]);
      RemoveEntry(folder, kJournalFile);
      SyncEntryParent(folder, kJournalFile);
    } catch (const FileError&) {
      throw StepFailed(reason, StepFailed::OnDisk::Pending);
    }
    throw StepFailed(reason, StepFailed::OnDisk::Before);
  }
  // Every file is flushed: the step is made. A journal whose removal fails
  // is finished again by the next program, which changes nothing.
  try {
    RemoveEntry(folder, kJournalFile);
    SyncEntryParent(folder, kJournalFile);
  } catch (const FileError& e) {
    throw StepFailed(e.what(), StepFailed::OnDisk::After);
  }
}

RecordJournal::RecordJournal(const std::string& dataPath)
    : dataPath_(dataPath), folder_(FolderPart(dataPath)), path_(EntryPath(folder_, kJournalFile)) {}

void RecordJournal::Record(int recordNumber, const GolferRecord::Bytes& bytes) {
  const FileChange change =
      FileChange::WriteAt(NamePart(dataPath_), static_cast<std::uint64_t>(recordNumber - 1) * GolferRecord::kSize,
                          std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  JournalEntry::Change c{change, SizeOf(folder_, change.file), {}};
  WriteJournal(folder_, Encode({c}), dataPath_);
}

JournalEntry ReadJournal(const std::string& folder) {
  const FileContents f = ReadEntry(folder, kJournalFile);
  if (!f.found) return {};
  if (f.bytes.size() >= 4 && std::memcmp(f.bytes.data(), kRecordMagic, 4) == 0) return DecodeRecordEntry(f.bytes);
  if (f.bytes.size() >= 4 && std::memcmp(f.bytes.data(), kStepMagic, 4) == 0) return DecodeStep(f.bytes);
  JournalEntry e;
  e.kind = JournalEntry::Kind::Partial;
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
  // A whole step writes nothing past the end of a file as it stands: one
  // that would is not this league's.
  bool fits = e.kind == JournalEntry::Kind::Whole;
  for (const auto& c : e.changes) {
    if (!fits || c.change.kind != FileChange::Kind::At) continue;
    const std::int64_t size = SizeOf(folder, c.change.file);
    fits = c.change.offset <= static_cast<std::uint64_t>(std::max<std::int64_t>(size, 0));
  }
  const std::string what =
      e.recordNumber > 0 ? "record " + std::to_string(e.recordNumber) + " of " + kDataFileName : Describe(e.changes);
  if (!act)
    return fits ? "recovery would write " + what + " again from " + kJournalFile
                : std::string("recovery would drop ") + kJournalFile + ", the unfinished entry of a stopped write";
  if (fits)
    for (const auto& c : e.changes) Apply(folder, c.change, ::pwrite);
  RemoveEntry(folder, kJournalFile);
  SyncEntryParent(folder, kJournalFile);
  if (!fits)
    return std::string("The unfinished entry of a stopped record write was dropped: ") + kDataFileName +
           " is as it was before it";
  return (e.recordNumber > 0 ? "A record write stopped part way was completed: "
                             : "A change stopped part way was completed from " + std::string(kJournalFile) + ": ") +
         what;
}

}  // namespace fairlog
