#pragma once
// A small tmpfs of its own for a test: to fill a disk, or to make a folder
// read-only in a way that stops root too. Where mounting is not allowed the
// test is skipped with the reason.
#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

namespace fairlog::test {

class TmpfsMount {
 public:
  // Mounts a tmpfs of sizeBytes at path (made when absent).
  TmpfsMount(const std::string& path, long sizeBytes) : path_(path) {
    ::mkdir(path.c_str(), 0755);
    const std::string options = "size=" + std::to_string(sizeBytes);
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      why_ = "cannot mount a tmpfs at " + path + ": " + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~TmpfsMount() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  TmpfsMount(const TmpfsMount&) = delete;
  TmpfsMount& operator=(const TmpfsMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // Makes the file system read-only; false when that is refused.
  bool MakeReadOnly() {
    return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};

}  // namespace fairlog::test
