#include "cli/export_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <vector>

#include "cli/league_access.h"
#include "cli/messages.h"
#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/unique_fd.h"

namespace fairlog::cli {
namespace {

[[noreturn]] void Refuse(const std::string& output, const std::string& why) {
  throw Failure(ShownPath(output) + ": " + why);
}
[[noreturn]] void Fail(const std::string& output, int err) { throw Failure(DescribeError(ShownPath(output), err)); }

// "a.csv" gives ".", "/a.csv" gives "/" and "out/a.csv" gives "out", so the result can be handed
// to stat as it is.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path a chain of symbolic links ends at (which need not exist yet).
std::string FollowLinks(const std::string& output) {
  std::string path = output;
  for (int hops = 0;; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    // A cycle such as a -> b -> a would otherwise loop forever; the 41st link in a row is an
    // error.
    if (hops == 40) Fail(output, ELOOP);
    // Some file systems report a link's length as 0, hence the 4096; readlink adds no terminator,
    // so the text is cut to n below.
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) Fail(output, errno);
    target.resize(static_cast<std::size_t>(n));
    // A relative link counts from its own folder: out/last -> ../a.csv becomes out/../a.csv.
    path = target.starts_with("/") ? target : FolderOf(path) + "/" + target;
  }
}

bool Same(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

bool StatOf(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

// Whether the file is one of those below the folder entry (never through a
// link).
bool HoldsFile(const std::string& league, const std::string& entry, const struct stat& file) {
  std::vector<FolderItem> items;
  try {
    items = ListEntryFolder(league, entry);
  } catch (const FileError&) {
    return false;
  }
  for (const FolderItem& item : items) {
    const std::string inner = entry + "/" + item.name;
    struct stat st {};
    if (item.kind == FolderItem::Kind::Folder && HoldsFile(league, inner, file)) return true;
    if (item.kind == FolderItem::Kind::File && StatEntry(league, inner, st) && Same(st, file)) return true;
  }
  return false;
}

// An entry of the league (records/league_files.h), whatever name or link
// leads to it: the file or folder itself by its device and inode (so a hard
// link too, of a file inside one of the league's folders as well), an
// entry's name in the league folder (one not there yet, as the journal and
// the lock mostly are), or anything below one of the league's own folders.
void RefuseLeagueFile(const std::string& output, const std::string& target, const std::string& league) {
  struct stat leagueFolder {
  }, st{};
  if (!StatOf(league, leagueFolder)) return;
  const std::string why =
      "is a file of the league " + ShownPath(AbsolutePath(league)) + "; an export never replaces it";
  // Each entry as it is now, without following a link planted in its place.
  struct stat entries[std::size(kLeagueEntries)]{};
  bool have[std::size(kLeagueEntries)] = {};
  for (std::size_t i = 0; i < std::size(kLeagueEntries); ++i)
    have[i] = StatEntry(league, kLeagueEntries[i].name, entries[i]) && !S_ISLNK(entries[i].st_mode);
  if (StatOf(target, st)) {
    for (std::size_t i = 0; i < std::size(kLeagueEntries); ++i)
      if (have[i] && Same(st, entries[i])) Refuse(output, why);
    // A second name of a file inside one of the league's folders.
    if (S_ISREG(st.st_mode) && st.st_nlink > 1) {
      for (std::size_t i = 0; i < std::size(kLeagueEntries); ++i)
        if (kLeagueEntries[i].folder && have[i] && S_ISDIR(entries[i].st_mode) &&
            HoldsFile(league, kLeagueEntries[i].name, st))
          Refuse(output, why);
    }
  }
  struct stat folder {};
  if (!StatOf(FolderOf(target), folder)) return;
  if (Same(folder, leagueFolder)) {
    for (const LeagueEntry& e : kLeagueEntries)
      if (BaseOf(target) == e.name) Refuse(output, why);
  }
  // Up from the target's folder to the root.
  std::string up = FolderOf(target);
  for (int depth = 0; depth < 256; ++depth, up += "/..") {
    struct stat here {
    }, parent{};
    if (!StatOf(up, here)) return;
    for (std::size_t i = 0; i < std::size(kLeagueEntries); ++i)
      if (kLeagueEntries[i].folder && have[i] && Same(here, entries[i])) Refuse(output, why);
    if (!StatOf(up + "/..", parent) || Same(here, parent)) return;
  }
}

void WriteThrough(const std::string& output, const std::string& target, std::string_view bytes) {
  // Without O_CREAT, a FIFO or device that vanished since the check is an error and not a new
  // regular file.
  UniqueFd fd(::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY));
  if (!fd.Valid()) Fail(output, errno);
  try {
    WriteAll(fd.Get(), bytes, ShownPath(output));
  } catch (const FileError& e) {
    throw Failure(e.what());
  }
  if (const int err = fd.Close()) Fail(output, err);
}

// Written beside the target under a name of its own, flushed, given the old
// file's permissions, and renamed into place; messages name output only.
void ReplaceFile(const std::string& output, const std::string& target, const struct stat* old, std::string_view bytes) {
  const std::string folder = FolderOf(target);
  std::string temp;
  UniqueFd fd;
  for (unsigned serial = 0; !fd.Valid(); ++serial) {
    // The temporary file shares the target's folder because rename cannot cross file systems. For
    // out/a.csv and process 71 the first try is out/.a.csv.71.0.part; O_EXCL makes a name already
    // taken fail, and the next serial is tried.
    temp = folder + "/." + BaseOf(target) + "." + std::to_string(::getpid()) + "." + std::to_string(serial) + ".part";
    fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.Valid() && (errno != EEXIST || serial > 100)) Fail(output, errno);
  }
  // err arrives by value, so closing and unlinking cannot change the reason reported. Fail throws,
  // so no step after a failed one runs.
  auto fail = [&](int err) {
    fd.Reset();
    ::unlink(temp.c_str());
    Fail(output, err);
  };
  if (const int err = WriteEveryByte(fd.Get(), bytes.data(), bytes.size())) fail(err);
  if (old != nullptr && ::fchmod(fd.Get(), old->st_mode & 07777) != 0) fail(errno);
  // The bytes must be on disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  if (::fsync(fd.Get()) != 0) fail(errno);
  if (const int err = fd.Close()) fail(err);
  if (::rename(temp.c_str(), target.c_str()) != 0) fail(errno);
  SyncFolderOf(target);
}

// A reader of standard output that has gone ends the program as it ends
// any other: by SIGPIPE, quietly.
void EndOnClosedPipe(int err) {
  if (err != EPIPE) return;
  // EPIPE is seen only where the signal did not end the program, so its default action is restored
  // before raising it.
  std::signal(SIGPIPE, SIG_DFL);
  std::raise(SIGPIPE);
}

}  // namespace

bool IsStandardOutput(const std::string& output) { return output.empty() || output == "-"; }

void CheckStandardOutput(std::ostream& out) {
  if (out.good()) return;
  const int err = errno != 0 ? errno : EIO;
  EndOnClosedPipe(err);
  throw Failure(DescribeError("standard output", err));
}

void WriteExport(const std::string& output, const std::string& league, std::string_view bytes, std::ostream& out,
                 bool binary) {
  if (IsStandardOutput(output)) {
    if (binary && &out == &std::cout && ::isatty(STDOUT_FILENO))
      throw Failure("standard output is a terminal; give --output FILE for a spreadsheet file, or redirect it");
    // CheckStandardOutput reads errno, so a value left by an earlier call must not pass for the
    // reason.
    errno = 0;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    CheckStandardOutput(out);
    return;
  }
  const std::string target = FollowLinks(output);
  RefuseLeagueFile(output, target, league);
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) Fail(output, errno);
    ReplaceFile(output, target, nullptr, bytes);
    return;
  }
  if (S_ISDIR(st.st_mode)) Fail(output, EISDIR);
  // Renaming over a FIFO or device would put a regular file in its place, so these are opened and
  // written directly.
  if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return WriteThrough(output, target, bytes);
  if (!S_ISREG(st.st_mode)) Refuse(output, "is neither a file, a FIFO nor a device; nothing was written");
  ReplaceFile(output, target, &st, bytes);
}

int CloseStandardOutput(int status, std::ostream& out, std::ostream& err) {
  // A stream that had failed before this flush counts as already reported: the status is returned
  // unchanged and nothing is said twice.
  const bool told = out.fail();
  errno = 0;
  out.flush();
  int failure = !told && out.fail() ? (errno != 0 ? errno : EIO) : 0;
  if (std::fflush(stdout) != 0 && failure == 0) failure = errno;
  // ferror has to come before fclose, after which stdout may no longer be used. The first failure
  // found is the one kept.
  if (std::ferror(stdout) != 0 && failure == 0) failure = errno != 0 ? errno : EIO;
  if (std::fclose(stdout) != 0 && failure == 0) failure = errno;
  if (told || failure == 0) return status;
  EndOnClosedPipe(failure);
  err << kToolName << ": " << DescribeError("standard output", failure) << "\n";
  return 1;
}

}  // namespace fairlog::cli
