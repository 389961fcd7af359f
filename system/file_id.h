#pragma once
// Which file a name or an open descriptor is (device and inode): a file
// renamed, replaced or removed behind a program's back is told by it.
#include <sys/stat.h>
#include <sys/types.h>
#include <string>

namespace fairlog {

struct FileId {
  bool present = false;
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const FileId&) const = default;
};

inline FileId IdOf(const struct stat& st) { return {true, st.st_dev, st.st_ino}; }

// The file the name is now (not present when there is none).
inline FileId IdOfPath(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? IdOf(st) : FileId{};
}

// The file the descriptor has open.
inline FileId IdOfFd(int fd) {
  struct stat st {};
  return fd >= 0 && ::fstat(fd, &st) == 0 ? IdOf(st) : FileId{};
}

}  // namespace fairlog
