// A preload for the fault tests: fails the Nth call that changes a file of
// one folder, as a disk that fails or fills up does, and counts those calls.
//   FAULT_DIR    the folder whose files count (and nothing outside it)
//   FAULT_AT     the number of the call to fail (0: fail none, only count)
//   FAULT_ERRNO  EIO (the default) or ENOSPC
//   FAULT_SKIP   a file name whose calls do not count (the lock's holder line)
//   FAULT_LOG    a file that gets one line for each call counted: its number,
//                the call, the path
//   FAULT_TRACE  a file that gets every change to a file right in the folder
//                (not in its subfolders), with the bytes written, for the
//                power-loss replay: "O ino trunc name", "W ino offset length"
//                and the bytes, "T ino length", "S ino" (a file flushed), "D"
//                (the folder flushed), "R from to", "L from to", "U name"
// Counted: write, pwrite, pwrite64, fsync, fdatasync, rename, renameat,
// renameat2, link, linkat, unlink, unlinkat, rmdir, mkdir, mkdirat (and
// openat traced as open is).
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

struct Settings {
  char dir[PATH_MAX] = {};
  std::size_t dirLength = 0;
  long failAt = 0;
  int error = EIO;
  const char* skip = nullptr;
  const char* log = nullptr;
  int trace = -1;
  long counted = 0;
};

Settings& Get() {
  static Settings s = [] {
    Settings t;
    if (const char* d = std::getenv("FAULT_DIR"); d != nullptr && ::realpath(d, t.dir) != nullptr)
      t.dirLength = std::strlen(t.dir);
    if (const char* at = std::getenv("FAULT_AT")) t.failAt = std::atol(at);
    if (const char* e = std::getenv("FAULT_ERRNO"); e != nullptr && std::strcmp(e, "ENOSPC") == 0) t.error = ENOSPC;
    t.skip = std::getenv("FAULT_SKIP");
    t.log = std::getenv("FAULT_LOG");
    // Not through this file's open, which asks for these settings.
    if (const char* trace = std::getenv("FAULT_TRACE"))
      t.trace = Real<int (*)(const char*, int, ...)>("open")(trace, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    return t;
  }();
  return s;
}

// The path made absolute against a folder descriptor or the current folder.
bool Absolute(int dirfd, const char* path, char* out, std::size_t size) {
  if (path == nullptr) return false;
  if (path[0] == '/') return std::snprintf(out, size, "%s", path) > 0;
  char base[PATH_MAX];
  if (dirfd == AT_FDCWD) {
    if (::getcwd(base, sizeof base) == nullptr) return false;
  } else {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", dirfd);
    const ssize_t n = ::readlink(link, base, sizeof base - 1);
    if (n <= 0) return false;
    base[n] = '\0';
  }
  return std::snprintf(out, size, "%s/%s", base, path) > 0;
}

bool InFolder(const char* abs) {
  const Settings& s = Get();
  if (s.dirLength == 0 || std::strncmp(abs, s.dir, s.dirLength) != 0) return false;
  if (abs[s.dirLength] != '/' && abs[s.dirLength] != '\0') return false;
  if (s.skip != nullptr) {
    const char* slash = std::strrchr(abs, '/');
    if (slash != nullptr && std::strcmp(slash + 1, s.skip) == 0) return false;
  }
  return true;
}

void Log(long number, const char* call, const char* path) {
  const Settings& s = Get();
  if (s.log == nullptr) return;
  static auto realWrite = Real<ssize_t (*)(int, const void*, size_t)>("write");
  const int fd = ::open(s.log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  char line[PATH_MAX + 64];
  const int n = std::snprintf(line, sizeof line, "%ld %s %s\n", number, call, path);
  if (n > 0) realWrite(fd, line, static_cast<size_t>(n));
  ::close(fd);
}

// Whether this call, on the absolute path, is the one to fail.
bool Fails(const char* call, const char* abs) {
  if (!InFolder(abs)) return false;
  Settings& s = Get();
  const long number = ++s.counted;
  Log(number, call, abs);
  if (number != s.failAt) return false;
  errno = s.error;
  return true;
}

bool FailsAt(const char* call, int dirfd, const char* path) {
  char abs[PATH_MAX * 2];
  return Absolute(dirfd, path, abs, sizeof abs) && Fails(call, abs);
}

bool FailsOnFd(const char* call, int fd) {
  char link[64], target[PATH_MAX];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  return Fails(call, target);
}

// The name of a file right in the folder (not in a subfolder), or null.
const char* NameInFolder(const char* abs) {
  const Settings& s = Get();
  if (s.dirLength == 0 || std::strncmp(abs, s.dir, s.dirLength) != 0 || abs[s.dirLength] != '/') return nullptr;
  const char* name = abs + s.dirLength + 1;
  return std::strchr(name, '/') == nullptr && *name != '\0' ? name : nullptr;
}

bool FdPath(int fd, char* target, std::size_t size) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = ::readlink(link, target, size - 1);
  if (n <= 0) return false;
  target[n] = '\0';
  return true;
}

void Trace(const char* head, const void* bytes = nullptr, std::size_t length = 0) {
  static auto realWrite = Real<ssize_t (*)(int, const void*, size_t)>("write");
  const int fd = Get().trace;
  if (fd < 0) return;
  realWrite(fd, head, std::strlen(head));
  if (length > 0) realWrite(fd, bytes, length);
}

// A change through a descriptor of a file right in the folder: its inode.
bool TracedInode(int fd, unsigned long& inode) {
  if (Get().trace < 0) return false;
  char target[PATH_MAX];
  if (!FdPath(fd, target, sizeof target) || NameInFolder(target) == nullptr) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  inode = static_cast<unsigned long>(st.st_ino);
  return true;
}

void TraceWrite(int fd, const void* bytes, ssize_t written, off_t at) {
  unsigned long inode = 0;
  if (written <= 0 || !TracedInode(fd, inode)) return;
  char head[128];
  std::snprintf(head, sizeof head, "W %lu %lld %zd\n", inode, static_cast<long long>(at), written);
  Trace(head, bytes, static_cast<std::size_t>(written));
}

void TraceSync(int fd) {
  if (Get().trace < 0) return;
  char target[PATH_MAX];
  if (!FdPath(fd, target, sizeof target)) return;
  if (std::strcmp(target, Get().dir) == 0) return Trace("D\n");
  unsigned long inode = 0;
  if (!TracedInode(fd, inode)) return;
  char head[64];
  std::snprintf(head, sizeof head, "S %lu\n", inode);
  Trace(head);
}

void TraceOpen(int fd, int flags) {
  unsigned long inode = 0;
  if (fd < 0 || (flags & (O_WRONLY | O_RDWR)) == 0 || !TracedInode(fd, inode)) return;
  char target[PATH_MAX];
  FdPath(fd, target, sizeof target);
  char head[PATH_MAX + 64];
  std::snprintf(head, sizeof head, "O %lu %d %s\n", inode, (flags & O_TRUNC) != 0 ? 1 : 0, NameInFolder(target));
  Trace(head);
}

void TraceNames(const char* kind, int fromDir, const char* from, int toDir, const char* to) {
  if (Get().trace < 0) return;
  char a[PATH_MAX * 2], b[PATH_MAX * 2];
  if (!Absolute(fromDir, from, a, sizeof a) || (to != nullptr && !Absolute(toDir, to, b, sizeof b))) return;
  const char* x = NameInFolder(a);
  const char* y = to != nullptr ? NameInFolder(b) : nullptr;
  if (x == nullptr || (to != nullptr && y == nullptr)) return;
  char head[PATH_MAX * 2 + 16];
  if (to != nullptr)
    std::snprintf(head, sizeof head, "%s %s %s\n", kind, x, y);
  else
    std::snprintf(head, sizeof head, "%s %s\n", kind, x);
  Trace(head);
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  static auto real = Real<int (*)(const char*, int, ...)>("open");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  const int fd = real(path, flags, mode);
  TraceOpen(fd, flags);
  return fd;
}
int openat(int dir, const char* path, int flags, ...) {
  static auto real = Real<int (*)(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  if ((flags & O_CREAT) != 0) {
    va_list ap;
    va_start(ap, flags);
    mode = static_cast<mode_t>(va_arg(ap, int));
    va_end(ap);
  }
  const int fd = real(dir, path, flags, mode);
  TraceOpen(fd, flags);
  return fd;
}
int ftruncate(int fd, off_t length) {
  static auto real = Real<int (*)(int, off_t)>("ftruncate");
  const int rc = real(fd, length);
  unsigned long inode = 0;
  if (rc == 0 && TracedInode(fd, inode)) {
    char head[96];
    std::snprintf(head, sizeof head, "T %lu %lld\n", inode, static_cast<long long>(length));
    Trace(head);
  }
  return rc;
}

ssize_t write(int fd, const void* b, size_t n) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  if (FailsOnFd("write", fd)) return -1;
  const off_t at = Get().trace >= 0 ? ::lseek(fd, 0, SEEK_CUR) : 0;
  const ssize_t written = real(fd, b, n);
  TraceWrite(fd, b, written, at);
  return written;
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t at) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (FailsOnFd("pwrite", fd)) return -1;
  const ssize_t written = real(fd, b, n, at);
  TraceWrite(fd, b, written, at);
  return written;
}
ssize_t pwrite64(int fd, const void* b, size_t n, off64_t at) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  if (FailsOnFd("pwrite64", fd)) return -1;
  const ssize_t written = real(fd, b, n, at);
  TraceWrite(fd, b, written, at);
  return written;
}
int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  if (FailsOnFd("fsync", fd)) return -1;
  const int rc = real(fd);
  if (rc == 0) TraceSync(fd);
  return rc;
}
int fdatasync(int fd) {
  static auto real = Real<int (*)(int)>("fdatasync");
  if (FailsOnFd("fdatasync", fd)) return -1;
  const int rc = real(fd);
  if (rc == 0) TraceSync(fd);
  return rc;
}
int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  if (FailsAt("rename", AT_FDCWD, to)) return -1;
  const int rc = real(from, to);
  if (rc == 0) TraceNames("R", AT_FDCWD, from, AT_FDCWD, to);
  return rc;
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  if (FailsAt("renameat", toDir, to)) return -1;
  const int rc = real(fromDir, from, toDir, to);
  if (rc == 0) TraceNames("R", fromDir, from, toDir, to);
  return rc;
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (FailsAt("renameat2", toDir, to)) return -1;
  const int rc = real(fromDir, from, toDir, to, flags);
  if (rc == 0) TraceNames("R", fromDir, from, toDir, to);
  return rc;
}
int link(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("link");
  if (FailsAt("link", AT_FDCWD, to)) return -1;
  const int rc = real(from, to);
  if (rc == 0) TraceNames("L", AT_FDCWD, from, AT_FDCWD, to);
  return rc;
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (FailsAt("linkat", toDir, to)) return -1;
  const int rc = real(fromDir, from, toDir, to, flags);
  if (rc == 0) TraceNames("L", fromDir, from, toDir, to);
  return rc;
}
int unlink(const char* path) {
  static auto real = Real<int (*)(const char*)>("unlink");
  if (FailsAt("unlink", AT_FDCWD, path)) return -1;
  const int rc = real(path);
  if (rc == 0) TraceNames("U", AT_FDCWD, path, AT_FDCWD, nullptr);
  return rc;
}
int unlinkat(int dir, const char* path, int flags) {
  static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  if (FailsAt("unlinkat", dir, path)) return -1;
  const int rc = real(dir, path, flags);
  if (rc == 0) TraceNames("U", dir, path, dir, nullptr);
  return rc;
}
int rmdir(const char* path) {
  static auto real = Real<int (*)(const char*)>("rmdir");
  return FailsAt("rmdir", AT_FDCWD, path) ? -1 : real(path);
}
int mkdir(const char* path, mode_t mode) {
  static auto real = Real<int (*)(const char*, mode_t)>("mkdir");
  return FailsAt("mkdir", AT_FDCWD, path) ? -1 : real(path, mode);
}
int mkdirat(int dir, const char* path, mode_t mode) {
  static auto real = Real<int (*)(int, const char*, mode_t)>("mkdirat");
  return FailsAt("mkdirat", dir, path) ? -1 : real(dir, path, mode);
}

}  // extern "C"
