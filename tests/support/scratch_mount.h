#pragma once
// A small tmpfs of the test's own, for a disk that fills up or a medium that
// cannot be written. Mounting needs the right to (root in a sandbox that
// allows it); where it is not allowed the tests that need one are skipped.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "support/temp_folder.h"

namespace fairlog::test {

class ScratchMount {
 public:
  explicit ScratchMount(const std::string& size) {
    if (::mount("tmpfs", dir_.Path().c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0) {
      mounted_ = true;
    } else {
      why_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
    }
  }
  ~ScratchMount() {
    if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& WhyNot() const { return why_; }
  const std::string& Path() const { return dir_.Path(); }
  std::string PathOf(const std::string& name) const { return dir_.PathOf(name); }

  // Makes the medium read-only (or writable again), as a stick's switch or a
  // share mounted read-only would.
  bool SetReadOnly(bool readOnly) {
    const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
    return ::mount("tmpfs", dir_.Path().c_str(), "tmpfs", flags, nullptr) == 0;
  }

 private:
  TempFolder dir_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace fairlog::test
