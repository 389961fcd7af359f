/*
 * Works on names below a folder by walking to them one descriptor at a time. StepEnds checks and
 * splits the entry, WalkFolders opens each folder on the way from the one before, and HolderOf
 * gives the last folder's descriptor with the last step's name. The operations then make their
 * system calls relative to that pair, so a folder renamed during the work does not lead them
 * elsewhere. No descriptor is kept between calls: each walk starts again from the folder's name.
 * Failures travel as errno or Holder::err until a function throws or returns them, while a link
 * met on the way throws at once.
 */
#include "system/folder_entries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <random>

namespace fairlog {
namespace {

// O_NOFOLLOW guards just the last part of a path, which is why steps are opened singly and not as
// one joined path. O_DIRECTORY makes a plain file in the middle fail with ENOTDIR.
constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;

// The ends of the entry's steps in entry: "Rounds/x.json" has steps ending
// at 6 and 13. A step that would leave the folder (".", "..", an empty
// entry or one from the root) is no entry of it.
std::vector<std::size_t> StepEnds(const std::string& folder, std::string_view entry, bool emptyIsFolder = false) {
  std::vector<std::size_t> ends;
  // No ends means no steps to walk, so WalkFolders returns the folder itself. Without
  // emptyIsFolder an empty entry throws below, and HolderOf can count on at least one end.
  if (entry.empty() && emptyIsFolder) return ends;
  std::size_t from = 0;
  for (;;) {
    const std::size_t slash = entry.find('/', from);
    const std::size_t end = slash == std::string_view::npos ? entry.size() : slash;
    const std::string_view step = entry.substr(from, end - from);
    // "/a", "a/" and "a//b" each hold an empty step and are refused here, before anything is
    // opened.
    if (step.empty() || step == "." || step == "..")
      throw FileError(EntryPath(folder, entry) + ": is not a name inside the folder");
    ends.push_back(end);
    if (slash == std::string_view::npos) return ends;
    from = slash + 1;
  }
}

// For "Rounds/x.json" with ends 6 and 13, step 0 is the 6 characters from 0, "Rounds", and step 1
// the 6 from 7, past the slash, "x.json".
std::string StepName(std::string_view entry, const std::vector<std::size_t>& ends, std::size_t i) {
  const std::size_t from = i == 0 ? 0 : ends[i - 1] + 1;
  return std::string(entry.substr(from, ends[i] - from));
}

bool IsLinkAt(int dir, const std::string& name) {
  struct stat st {};
  return ::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// After a failed open of name in dir: a link there is refused by its path.
void RefuseLink(int dir, const std::string& name, int err, const std::string& path) {
  // These errors can come from a link met with O_NOFOLLOW, but ENOTDIR also from a plain file
  // where a folder was wanted, so the name is looked at again before it is called a link.
  if ((err == ELOOP || err == ENOTDIR || err == EMLINK) && IsLinkAt(dir, name)) throw LinkRefused(path);
  // The look above may have changed errno; callers go on to report the error of the open.
  errno = err;
}

UniqueFd OpenTop(const std::string& folder) {
  // No O_NOFOLLOW here, unlike the steps below it: the folder's own name may be a link.
  return UniqueFd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The folder reached by the first count steps of entry (the folder itself
// for none); invalid with errno when one is missing or not a folder.
UniqueFd WalkFolders(const std::string& folder, std::string_view entry, const std::vector<std::size_t>& ends,
                     std::size_t count) {
  UniqueFd dir = OpenTop(folder);
  for (std::size_t i = 0; i < count && dir.Valid(); ++i) {
    const std::string step = StepName(entry, ends, i);
    UniqueFd next(::openat(dir.Get(), step.c_str(), kFolderFlags));
    if (!next.Valid()) {
      const int err = errno;
      // Names the path as far as the link: for "Rounds/old/x.json" with a link at "old", that is
      // "Rounds/old" under folder.
      RefuseLink(dir.Get(), step, err, EntryPath(folder, entry.substr(0, ends[i])));
      // Closed before errno is set, since a close may change it and the caller reads it from an
      // invalid result.
      dir.Reset();
      errno = err;
      return dir;
    }
    dir = std::move(next);
  }
  return dir;
}

// The folder that holds the entry's last step, whose name goes to last.
struct Holder {
  // Held open for as long as the caller works in it; calls relative to it reach this folder
  // whatever its name becomes.
  UniqueFd dir;
  std::string last;
  // The errno of a failed walk, kept because later calls may overwrite it; 0 when dir is valid.
  int err = 0;
};

// The last step is not looked at: it may be missing or a link, and each caller deals with that. A
// bare "x.json" walks no steps, so dir is the folder itself.
Holder HolderOf(const std::string& folder, std::string_view entry) {
  const std::vector<std::size_t> ends = StepEnds(folder, entry);
  Holder h;
  h.last = StepName(entry, ends, ends.size() - 1);
  h.dir = WalkFolders(folder, entry, ends, ends.size() - 1);
  if (!h.dir.Valid()) h.err = errno;
  return h;
}

// st has to come from a call with AT_SYMLINK_NOFOLLOW; a stat that follows links would report the
// target's kind and never Link.
FolderItem::Kind KindOf(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return FolderItem::Kind::Link;
  if (S_ISDIR(st.st_mode)) return FolderItem::Kind::Folder;
  if (S_ISREG(st.st_mode)) return FolderItem::Kind::File;
  return FolderItem::Kind::Other;
}

std::vector<FolderItem> ListOpenFolder(UniqueFd dir, const std::string& path) {
  std::vector<FolderItem> items;
  // The listing takes a descriptor of its own; dir stays for the stats.
  const int listed = ::dup(dir.Get());
  // closedir closes the descriptor given to fdopendir, hence the copy. Both share one read
  // position, so dir has to come in freshly opened for the listing to be whole.
  if (listed < 0) ThrowFileError(path, errno);
  DIR* d = ::fdopendir(listed);
  if (d == nullptr) {
    const int err = errno;
    ::close(listed);
    ThrowFileError(path, err);
  }
  // readdir returns null both at the end and on an error. Clearing errno before each call tells
  // them apart, and also wipes what a failed fstatat left behind.
  for (errno = 0; const dirent* e = ::readdir(d); errno = 0) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::fstatat(dir.Get(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    items.push_back({name, KindOf(st)});
  }
  const int err = errno;
  ::closedir(d);
  if (err != 0) ThrowFileError(path, err);
  return items;
}

// Goes depth first, since a folder can be removed just when empty. A link is no folder to the stat
// below, so it is unlinked itself. Names that vanish meanwhile are passed over.
void RemoveTreeAt(int dir, const std::string& name, const std::string& path) {
  struct stat st {};
  if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return;
    ThrowFileError(path, errno);
  }
  if (S_ISDIR(st.st_mode)) {
    // Should a link take the folder's place after the stat, this open fails instead of going
    // through it.
    UniqueFd inner(::openat(dir, name.c_str(), kFolderFlags));
    if (!inner.Valid()) ThrowFileError(path, errno);
    const int held = inner.Get();
    // The list is complete before the first removal, so removing does not disturb the reading.
    // ListOpenFolder closes the copy it is given, while held stays open for the removals.
    for (const FolderItem& item : ListOpenFolder(UniqueFd(::dup(held)), path))
      RemoveTreeAt(held, item.name, path + "/" + item.name);
    inner.Reset();
    if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT) ThrowFileError(path, errno);
    return;
  }
  if (::unlinkat(dir, name.c_str(), 0) != 0 && errno != ENOENT) ThrowFileError(path, errno);
}

void SyncOpenFolder(int dir, const std::string& name) {
  if (::fsync(dir) != 0 && errno != EINVAL) throw NotDurable(name, errno);
}

}  // namespace

LinkRefused::LinkRefused(const std::string& path)
    : FileError(path + ": is a symbolic link, which Fairlog does not follow out of the league folder") {}

std::string EntryPath(const std::string& folder, std::string_view entry) { return folder + "/" + std::string(entry); }

// With NamePart, "/a/b" splits into "/a" and "b", "/b" into "/" and "b", and a bare "b" into "."
// and "b".
std::string FolderPart(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A path ending in a slash gives an empty name, which HolderOf refuses as an entry.
std::string NamePart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

UniqueFd OpenEntry(const std::string& folder, std::string_view entry, int flags, mode_t mode) {
  Holder h = HolderOf(folder, entry);
  if (!h.dir.Valid()) {
    errno = h.err;
    return UniqueFd();
  }
  UniqueFd fd(::openat(h.dir.Get(), h.last.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
  if (!fd.Valid()) {
    const int err = errno;
    RefuseLink(h.dir.Get(), h.last, err, EntryPath(folder, entry));
    // The folder is closed by hand before errno is set; left to the end of the function, its close
    // could change the error the caller reads.
    h.dir.Reset();
    errno = err;
  }
  return fd;
}

// st is to be used just when this returns true. False covers other failures than a missing name
// too, while a link on the way or a name that leaves the folder still throws.
bool StatEntry(const std::string& folder, std::string_view entry, struct stat& st) {
  Holder h = HolderOf(folder, entry);
  return h.dir.Valid() && ::fstatat(h.dir.Get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool EntryExists(const std::string& folder, std::string_view entry) {
  struct stat st {};
  return StatEntry(folder, entry, st);
}

FileId IdOfEntry(const std::string& folder, std::string_view entry) {
  struct stat st {};
  return StatEntry(folder, entry, st) ? IdOf(st) : FileId{};
}

FileContents ReadEntry(const std::string& folder, std::string_view entry) {
  // Built before the open, so that no allocation comes between a failed open and the reading of
  // errno.
  const std::string path = EntryPath(folder, entry);
  return ReadWholeOpenFile(OpenEntry(folder, entry, O_RDONLY), path);
}

void WriteEntrySynced(const std::string& folder, std::string_view entry, std::string_view bytes) {
  const std::string path = EntryPath(folder, entry);
  // The old content is gone once this open succeeds; ReplaceEntry keeps it in place until the new
  // bytes are whole.
  UniqueFd fd = OpenEntry(folder, entry, O_WRONLY | O_CREAT | O_TRUNC);
  if (!fd.Valid()) ThrowFileError(path, errno);
  WriteAll(fd.Get(), bytes, path);
  if (::fsync(fd.Get()) != 0) ThrowFileError(path, errno);
  if (const int err = fd.Close()) ThrowFileError(path, err);
}

void ReplaceEntry(const std::string& folder, std::string_view entry, std::string_view bytes) {
  const std::string path = EntryPath(folder, entry), temp = path + ".new";
  // One walk serves the aside file, the rename and the flush, so all three happen in the same
  // folder.
  Holder h = HolderOf(folder, entry);
  if (!h.dir.Valid()) ThrowFileError(path, h.err);
  const int dir = h.dir.Get();
  // Nothing here opens the entry itself, and a rename would quietly put the new file in the link's
  // place, so the link has to be looked for.
  if (IsLinkAt(dir, h.last)) throw LinkRefused(path);
  const std::string aside = h.last + ".new";
  UniqueFd fd(::openat(dir, aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!fd.Valid()) {
    // RefuseLink throws for a link and otherwise puts errno back, so the next line still reports
    // the open's error.
    RefuseLink(dir, aside, errno, temp);
    ThrowFileError(temp, errno);
  }
  try {
    WriteAll(fd.Get(), bytes, temp);
    if (::fsync(fd.Get()) != 0) ThrowFileError(temp, errno);
    // The new file keeps the old one's permissions (a league kept private
    // stays private).
    struct stat old {};
    if (::fstatat(dir, h.last.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && ::fchmod(fd.Get(), old.st_mode & 07777) != 0)
      ThrowFileError(temp, errno);
    if (const int err = fd.Close()) ThrowFileError(temp, err);
  } catch (const FileError&) {
    fd.Reset();
    ::unlinkat(dir, aside.c_str(), 0);
    throw;
  }
  // Up to here the entry holds its old content whole; the rename swaps in the new in one step.
  if (::renameat(dir, aside.c_str(), dir, h.last.c_str()) != 0) {
    const int err = errno;
    ::unlinkat(dir, aside.c_str(), 0);
    ThrowFileError(path, err);
  }
  SyncOpenFolder(dir, path);
}

void AppendToEntry(const std::string& folder, std::string_view entry, std::string_view bytes, WriteCall write) {
  const std::string path = EntryPath(folder, entry);
  // Opened without O_APPEND, with which Linux's pwrite ignores its offset; AppendWholeTo finds the
  // end itself.
  AppendWholeTo(OpenEntry(folder, entry, O_WRONLY | O_CREAT), path, bytes, write);
}

bool MakeEntryFolder(const std::string& folder, std::string_view entry, bool flush) {
  const std::string path = EntryPath(folder, entry);
  Holder h = HolderOf(folder, entry);
  if (!h.dir.Valid()) ThrowFileError(path, h.err);
  if (::mkdirat(h.dir.Get(), h.last.c_str(), 0755) != 0) {
    const int err = errno;
    // EEXIST says just that the name is taken. The stat tells what by: a folder is accepted with
    // false, a link or anything else throws.
    if (err != EEXIST) ThrowFileError(path, err);
    struct stat st {};
    if (::fstatat(h.dir.Get(), h.last.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) ThrowFileError(path, errno);
    if (S_ISLNK(st.st_mode)) throw LinkRefused(path);
    if (!S_ISDIR(st.st_mode)) ThrowFileError(path, ENOTDIR);
    return false;
  }
  if (flush) SyncOpenFolder(h.dir.Get(), path);
  return true;
}

std::string MakeUniqueEntryFolder(const std::string& folder, std::string_view prefix) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  // The seed fills the low 32 bits and the process id goes above them, so two processes given the
  // same seed still start apart.
  std::mt19937_64 random(seed() ^ (static_cast<std::uint64_t>(::getpid()) << 32));
  const std::string path = EntryPath(folder, prefix);
  for (int tries = 0; tries < 1000; ++tries) {
    std::string entry(prefix);
    // sizeof counts the closing null, so the divisor is 62: a draw of 64 gives index 2, "C".
    for (int i = 0; i < 6; ++i) entry += kLetters[random() % (sizeof kLetters - 1)];
    Holder h = HolderOf(folder, entry);
    if (!h.dir.Valid()) ThrowFileError(path, h.err);
    // The mkdir is test and claim in one: of two callers with the same name one gets EEXIST and
    // draws again. The folder is open to its owner alone, and its parent is not flushed here.
    if (::mkdirat(h.dir.Get(), h.last.c_str(), 0700) == 0) return entry;
    if (errno != EEXIST) ThrowFileError(path, errno);
  }
  ThrowFileError(path, EEXIST);
}

// Errors of the walk and the rename are returned, but a link on the way to either entry, or a name
// outside the folder, still throws.
int RenameEntryCall(const std::string& folder, std::string_view from, std::string_view to, unsigned flags) {
  Holder a = HolderOf(folder, from);
  if (!a.dir.Valid()) return a.err;
  Holder b = HolderOf(folder, to);
  if (!b.dir.Valid()) return b.err;
  const int rc = flags == 0 ? ::renameat(a.dir.Get(), a.last.c_str(), b.dir.Get(), b.last.c_str())
                            : ::renameat2(a.dir.Get(), a.last.c_str(), b.dir.Get(), b.last.c_str(), flags);
  return rc == 0 ? 0 : errno;
}

void RenameEntry(const std::string& folder, std::string_view from, std::string_view to) {
  if (const int err = RenameEntryCall(folder, from, to))
    ThrowFileError(EntryPath(folder, from) + " -> " + EntryPath(folder, to), err);
  SyncEntryParent(folder, to);
}

int LinkEntryCall(const std::string& folder, std::string_view from, std::string_view to) {
  Holder a = HolderOf(folder, from);
  if (!a.dir.Valid()) return a.err;
  Holder b = HolderOf(folder, to);
  if (!b.dir.Valid()) return b.err;
  // Flag 0 leaves a link at from unfollowed. Unlike a plain rename, linkat does not replace an
  // existing to but fails with EEXIST.
  return ::linkat(a.dir.Get(), a.last.c_str(), b.dir.Get(), b.last.c_str(), 0) == 0 ? 0 : errno;
}

void RemoveEntry(const std::string& folder, std::string_view entry) {
  Holder h = HolderOf(folder, entry);
  if (!h.dir.Valid()) {
    // A missing folder on the way means the entry is not there either, so there is nothing to
    // remove.
    if (h.err == ENOENT) return;
    ThrowFileError(EntryPath(folder, entry), h.err);
  }
  if (::unlinkat(h.dir.Get(), h.last.c_str(), 0) != 0 && errno != ENOENT)
    ThrowFileError(EntryPath(folder, entry), errno);
}

void RemoveEntryTree(const std::string& folder, std::string_view entry) {
  Holder h = HolderOf(folder, entry);
  if (!h.dir.Valid()) {
    if (h.err == ENOENT) return;
    ThrowFileError(EntryPath(folder, entry), h.err);
  }
  RemoveTreeAt(h.dir.Get(), h.last, EntryPath(folder, entry));
}

void SyncEntryParent(const std::string& folder, std::string_view entry) {
  const std::string path = EntryPath(folder, entry);
  Holder h = HolderOf(folder, entry);
  // NotDurable and not a plain FileError, because callers come here after their change was made.
  if (!h.dir.Valid()) throw NotDurable(path, h.err);
  SyncOpenFolder(h.dir.Get(), path);
}

void SyncEntryFolder(const std::string& folder, std::string_view entry) {
  const std::vector<std::size_t> ends = StepEnds(folder, entry, true);
  const std::string path = entry.empty() ? folder : EntryPath(folder, entry);
  // Walks every step, not all but the last as HolderOf does, so the entry itself is opened as a
  // folder and refused when it is a link.
  UniqueFd dir = WalkFolders(folder, entry, ends, ends.size());
  if (!dir.Valid()) throw NotDurable(path, errno);
  SyncOpenFolder(dir.Get(), path);
}

std::vector<FolderItem> ListEntryFolder(const std::string& folder, std::string_view entry) {
  const std::vector<std::size_t> ends = StepEnds(folder, entry, true);
  const std::string path = entry.empty() ? folder : EntryPath(folder, entry);
  UniqueFd dir = WalkFolders(folder, entry, ends, ends.size());
  if (!dir.Valid()) {
    // Just a missing name gives an empty list; a plain file in the folder's place is ENOTDIR and
    // throws.
    if (errno == ENOENT) return {};
    ThrowFileError(path, errno);
  }
  return ListOpenFolder(std::move(dir), path);
}

}  // namespace fairlog
