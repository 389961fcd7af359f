#include "records/golfer_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <stdexcept>
#include <utility>

#include "records/record_journal.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog {

void GolferFile::Open(const std::string& path, FileAccess access) {
  Close();
  path_ = path;
  count_ = 0;
  partial_ = 0;
  const bool readOnly = access == FileAccess::ReadOnly;
  const std::string folder = FolderPart(path), name = NamePart(path);
  UniqueFd fd = OpenEntry(folder, name, readOnly ? O_RDONLY : O_RDWR);
  if (!fd.Valid() && errno == ENOENT && readOnly) return;  // nothing to read, and nothing is made
  if (!fd.Valid() && errno == ENOENT) {
    // A missing data file is created empty, but never while a purge's work
    // files are there: they may hold the league.
    for (const char* work : {kPurgeCopyFile, kPurgeBackupFile}) {
      if (EntryExists(folder, work))
        throw FileError(EntryPath(folder, work) + ": an unfinished deletion is in the way");
    }
    fd = OpenEntry(folder, name, O_RDWR | O_CREAT);
  }
  if (!fd.Valid()) ThrowFileError(path, errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) ThrowFileError(path, errno);
  const long long records = static_cast<long long>(st.st_size) / static_cast<long long>(GolferRecord::kSize);
  if (records > kMaxGolfers) {
    throw FileError(path + ": holds " + std::to_string(records) + " golfers; the league keeps at most " +
                    std::to_string(kMaxGolfers));
  }
  fd_ = std::move(fd);
  count_ = static_cast<int>(records);
  partial_ = static_cast<long long>(st.st_size) % static_cast<long long>(GolferRecord::kSize);
}

void GolferFile::Close() { fd_.Reset(); }

GolferRecord GolferFile::Read(int n) const {
  if (n < 1 || n > count_) throw FileError(path_ + ": there is no record " + std::to_string(n));
  GolferRecord::Bytes b{};
  const off_t at = static_cast<off_t>(n - 1) * static_cast<off_t>(GolferRecord::kSize);
  std::size_t done = 0;
  while (done < b.size()) {
    ssize_t got = ::pread(fd_.Get(), b.data() + done, b.size() - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowFileError(path_, errno);
    if (got == 0) throw FileError(path_ + ": record " + std::to_string(n) + " is cut short");
    done += static_cast<std::size_t>(got);
  }
  return GolferRecord::Decode(b.data());
}

void GolferFile::Write(int n, const GolferRecord& record, const std::vector<FileChange>& with) {
  if (n < 1 || n > count_ + 1) throw FileError(path_ + ": cannot write record " + std::to_string(n));
  if (n > kMaxGolfers)
    throw FileError(path_ + ": the league keeps at most " + std::to_string(kMaxGolfers) + " golfers");
  if (!fd_.Valid()) throw FileError(path_ + ": not open for writing");
  const GolferRecord::Bytes b = record.Encode();
  const auto at = static_cast<std::uint64_t>(n - 1) * GolferRecord::kSize;
  // One step through the journal: a power loss during the write, which may
  // tear the record at a page or sector, is mended from it by the next
  // program; a write that fails (a full disk) is undone from it, so that
  // no part of a new golfer stays.
  std::vector<FileChange> step = {
      FileChange::WriteAt(NamePart(path_), at, std::string(reinterpret_cast<const char*>(b.data()), b.size()))};
  step.insert(step.end(), with.begin(), with.end());
  CommitStep(FolderPart(path_), step, write_);
  if (n == count_ + 1) ++count_;
}

std::vector<GolferRecord> ReadLeagueRecords(const std::string& folder) {
  GolferFile file;
  file.Open(folder + "/" + kDataFileName, FileAccess::ReadOnly);
  // The file replaced whole would lose the partial record silently.
  if (const long long rest = file.PartialBytes())
    throw FileError(std::string(kDataFileName) + " ends in a partial record of " + std::to_string(rest) +
                    " bytes after record " + std::to_string(file.RecordCount()) +
                    "; fairlog check tells more. Nothing was written");
  std::vector<GolferRecord> league;
  for (int n = 1; n <= file.RecordCount(); ++n) league.push_back(file.Read(n));
  return league;
}

FileChange LeagueRecordsChange(const std::vector<GolferRecord>& league) {
  std::string bytes;
  bytes.reserve(league.size() * GolferRecord::kSize);
  for (const GolferRecord& g : league) {
    const auto b = g.Encode();
    bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return FileChange::Replace(kDataFileName, std::move(bytes));
}

void WriteLeagueRecords(const std::string& folder, const std::vector<GolferRecord>& league,
                        const std::vector<FileChange>& with) {
  std::vector<FileChange> step = {LeagueRecordsChange(league)};
  step.insert(step.end(), with.begin(), with.end());
  CommitStep(folder, step);
}

}  // namespace fairlog
