/*
 * Reads, writes and replaces files through raw descriptors, turning a failed system call into a
 * FileError made from errno. A durable write goes in order: all bytes, a flush of the file, then,
 * where a name changed, a flush of its folder. A failure in that last flush throws NotDurable,
 * since the change is already in place. The functions that take a UniqueFd read errno when it is
 * invalid, so nothing may run between the failed open and the call.
 */
#include "system/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstring>

#include "system/unique_fd.h"

namespace fairlog {

std::string DescribeError(const std::string& name, int err) { return name + ": " + std::strerror(err); }

void ThrowFileError(const std::string& name, int err) { throw FileError(DescribeError(name, err)); }

namespace {

std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Opens path for writing (created when absent), writes bytes and flushes them.
void WriteAndSync(const std::string& path, const std::string& bytes, int mode) {
  // mode holds further open flags (O_TRUNC from WriteFileSynced), not permissions; those are the
  // 0644, less the umask, and count just when the file is made.
  UniqueFd fd(::open(path.c_str(), O_WRONLY | O_CREAT | mode | O_CLOEXEC, 0644));
  if (!fd.Valid()) ThrowFileError(path, errno);
  WriteAll(fd.Get(), bytes, path);
  if (::fsync(fd.Get()) != 0) ThrowFileError(path, errno);
  if (const int err = fd.Close()) ThrowFileError(path, err);
}

}  // namespace

int WriteEveryByte(int fd, const char* bytes, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno and leaves size as it was, so without an error here
    // the loop would not end.
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

void WriteAll(int fd, std::string_view bytes, const std::string& name) {
  if (const int err = WriteEveryByte(fd, bytes.data(), bytes.size())) ThrowFileError(name, err);
}

FileContents ReadWholeFile(const std::string& path) {
  return ReadWholeOpenFile(UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)), path);
}

FileContents ReadWholeOpenFile(UniqueFd fd, const std::string& path) {
  FileContents result;
  if (!fd.Valid()) {
    if (errno == ENOENT) return result;
    ThrowFileError(path, errno);
  }
  // Set before the first read, so that an empty file comes back as found with no bytes, unlike a
  // missing one.
  result.found = true;
  char buf[8192];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowFileError(path, errno);
    }
    if (n == 0) break;
    result.bytes.append(buf, static_cast<std::size_t>(n));
  }
  return result;
}

NotDurable::NotDurable(const std::string& name, int err)
    : FileError(name + " was written but could not be made durable: " + std::strerror(err)) {}

namespace {

void SyncFolderNaming(const std::string& folder, const std::string& name) {
  UniqueFd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.Valid()) throw NotDurable(name, errno);
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) throw NotDurable(name, errno);
}

}  // namespace

void SyncFolderOf(const std::string& path) { SyncFolderNaming(FolderOf(path), path); }

void SyncFolder(const std::string& folder) { SyncFolderNaming(folder, folder); }

bool MakeFolderSynced(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0755) != 0) {
    if (errno == EEXIST) return false;
    ThrowFileError(folder, errno);
  }
  SyncFolderOf(folder);
  return true;
}

void WriteFileSynced(const std::string& path, const std::string& bytes) { WriteAndSync(path, bytes, O_TRUNC); }

void ReplaceFileAtomically(const std::string& path, const std::string& bytes) {
  // In the same folder because rename cannot cross file systems. One left by an interrupted run is
  // emptied by O_TRUNC.
  const std::string temp = path + ".new";
  try {
    WriteFileSynced(temp, bytes);
    // The new file keeps the old one's permissions (a league kept private
    // stays private).
    struct stat old {};
    // Done before the rename, so that the new bytes do not stand under path with other permissions
    // first. The mask drops the file type: 0100600 & 07777 is 0600. With no old file, the
    // permissions of the open stay.
    if (::stat(path.c_str(), &old) == 0 && ::chmod(temp.c_str(), old.st_mode & 07777) != 0) ThrowFileError(temp, errno);
  } catch (const FileError&) {
    ::unlink(temp.c_str());
    throw;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    ThrowFileError(path, err);
  }
  // Outside the try: once renamed there is no aside file left to remove, and path already holds
  // the new bytes.
  SyncFolderOf(path);
}

void WriteWholeAt(int fd, std::string_view bytes, off_t offset, off_t oldSize, const std::string& name,
                  WriteCall write) {
  // A write that falls short is followed by one for the rest, which says
  // why the first stopped (a full disk, a quota, a file size limit).
  std::size_t done = 0;
  int err = 0;
  while (done < bytes.size()) {
    // Of 100 bytes for offset 500, a first write that takes 60 leaves 40 to go at 560.
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      err = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (done == bytes.size()) return;
  // CutBack throws its own error, with this one's text in it, when the old length cannot be had
  // back; the line below is reached when the cut worked.
  CutBack(fd, oldSize, DescribeError(name, err));
  ThrowFileError(name, err);
}

void CutBack(int fd, off_t oldSize, const std::string& failure) {
  struct stat st {};
  if (::ftruncate(fd, oldSize) != 0 || ::fstat(fd, &st) != 0 || st.st_size != oldSize) {
    throw FileError(failure + "; it could not be cut back to its old length, " + std::to_string(oldSize) + " bytes");
  }
  // The cut is flushed as far as the disk lets it: what it cannot take,
  // the size it holds says.
  ::fdatasync(fd);
}

void AppendWhole(const std::string& path, std::string_view bytes, WriteCall write) {
  AppendWholeTo(UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644)), path, bytes, write);
}

void AppendWholeTo(UniqueFd fd, const std::string& path, std::string_view bytes, WriteCall write) {
  if (!fd.Valid()) ThrowFileError(path, errno);
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) ThrowFileError(path, errno);
  // The measured size is both where the bytes go and what a failure cuts back to: a 4096 byte file
  // is written from 4096 and returns to 4096. It must still be the end when the write comes, so
  // appenders have to take turns.
  WriteWholeAt(fd.Get(), bytes, st.st_size, st.st_size, path, write);
  if (::fsync(fd.Get()) != 0) {
    const int err = errno;
    CutBack(fd.Get(), st.st_size, DescribeError(path, err));
    ThrowFileError(path, err);
  }
  if (const int err = fd.Close()) ThrowFileError(path, err);
}

void RenameFile(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) ThrowFileError(from + " -> " + to, errno);
  SyncFolderOf(to);
}

void RemoveFile(const std::string& path) {
  // The removal is not flushed here; SyncFolderOf(path) does that where it must last.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowFileError(path, errno);
}

std::string AbsolutePath(const std::string& path) {
  std::string whole = path;
  if (whole.empty() || whole[0] != '/') {
    char cwd[PATH_MAX];
    if (::getcwd(cwd, sizeof cwd) == nullptr) return path;
    whole = std::string(cwd) + "/" + whole;
  }
  // ".." is kept: past a symbolic link it is not the folder the name spells.
  std::string out;
  std::size_t from = 0;
  // "/srv/./a//b/" yields the parts "", "srv", ".", "a", "", "b", "" and so "/srv/a/b". With a
  // trailing slash from ends equal to the size, where substr still gives an empty part.
  while (from <= whole.size()) {
    std::size_t to = whole.find('/', from);
    if (to == std::string::npos) to = whole.size();
    const std::string part = whole.substr(from, to - from);
    if (!part.empty() && part != ".") out += "/" + part;
    from = to + 1;
  }
  return out.empty() ? "/" : out;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  // lstat looks at the name itself, so a link whose target is gone still exists.
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace fairlog
