// A preload for the fault tests: fails the Nth call that changes a file of
// one folder, as a disk that fails or fills up does, and counts those calls.
//   FAULT_DIR    the folder whose files count (and nothing outside it)
//   FAULT_AT     the number of the call to fail (0: fail none, only count)
//   FAULT_ERRNO  EIO (the default) or ENOSPC
//   FAULT_SKIP   a file name whose calls do not count (the lock's holder line)
//   FAULT_LOG    a file that gets one line for each call counted: its number,
//                the call, the path
// Counted: write, pwrite, pwrite64, fsync, fdatasync, rename, renameat,
// renameat2, link, linkat, unlink, unlinkat, rmdir, mkdir.
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

struct Settings {
  char dir[PATH_MAX] = {};
  std::size_t dirLength = 0;
  long failAt = 0;
  int error = EIO;
  const char* skip = nullptr;
  const char* log = nullptr;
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
    return t;
  }();
  return s;
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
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

}  // namespace

extern "C" {

ssize_t write(int fd, const void* b, size_t n) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t)>("write");
  return FailsOnFd("write", fd) ? -1 : real(fd, b, n);
}
ssize_t pwrite(int fd, const void* b, size_t n, off_t at) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  return FailsOnFd("pwrite", fd) ? -1 : real(fd, b, n, at);
}
ssize_t pwrite64(int fd, const void* b, size_t n, off64_t at) {
  static auto real = Real<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
  return FailsOnFd("pwrite64", fd) ? -1 : real(fd, b, n, at);
}
int fsync(int fd) {
  static auto real = Real<int (*)(int)>("fsync");
  return FailsOnFd("fsync", fd) ? -1 : real(fd);
}
int fdatasync(int fd) {
  static auto real = Real<int (*)(int)>("fdatasync");
  return FailsOnFd("fdatasync", fd) ? -1 : real(fd);
}
int rename(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("rename");
  return FailsAt("rename", AT_FDCWD, to) ? -1 : real(from, to);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) {
  static auto real = Real<int (*)(int, const char*, int, const char*)>("renameat");
  return FailsAt("renameat", toDir, to) ? -1 : real(fromDir, from, toDir, to);
}
int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  return FailsAt("renameat2", toDir, to) ? -1 : real(fromDir, from, toDir, to, flags);
}
int link(const char* from, const char* to) {
  static auto real = Real<int (*)(const char*, const char*)>("link");
  return FailsAt("link", AT_FDCWD, to) ? -1 : real(from, to);
}
int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto real = Real<int (*)(int, const char*, int, const char*, int)>("linkat");
  return FailsAt("linkat", toDir, to) ? -1 : real(fromDir, from, toDir, to, flags);
}
int unlink(const char* path) {
  static auto real = Real<int (*)(const char*)>("unlink");
  return FailsAt("unlink", AT_FDCWD, path) ? -1 : real(path);
}
int unlinkat(int dir, const char* path, int flags) {
  static auto real = Real<int (*)(int, const char*, int)>("unlinkat");
  return FailsAt("unlinkat", dir, path) ? -1 : real(dir, path, flags);
}
int rmdir(const char* path) {
  static auto real = Real<int (*)(const char*)>("rmdir");
  return FailsAt("rmdir", AT_FDCWD, path) ? -1 : real(path);
}
int mkdir(const char* path, mode_t mode) {
  static auto real = Real<int (*)(const char*, mode_t)>("mkdir");
  return FailsAt("mkdir", AT_FDCWD, path) ? -1 : real(path, mode);
}

}  // extern "C"
