#include "safekeeping/league_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <chrono>
#include <thread>

#include "system/file_id.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/text.h"

namespace fairlog {
namespace {

std::string HostName() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return "this host";
  return host;
}

std::string ReadHolderLine(int fd) {
  char buf[512];
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string line(buf, static_cast<std::size_t>(n));
  return line.substr(0, line.find('\n'));
}

bool CannotWrite(int err) { return err == EROFS || err == EACCES || err == EPERM; }

// How often a lock taken on a file no longer under the name is taken anew.
constexpr int kTakeRounds = 5;

// The holder line of a lock just taken may not be written yet: it is read
// again a few times before the holder goes unnamed.
std::string HolderOf(int fd) {
  std::string refusal = LeagueLock::HolderRefusal(ReadHolderLine(fd));
  for (int again = 0; again < 10 && refusal == LeagueLock::HolderRefusal(""); ++again) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    refusal = LeagueLock::HolderRefusal(ReadHolderLine(fd));
  }
  return refusal;
}

}  // namespace

std::string LeagueLock::HolderRefusal(const std::string& holderLine) {
  // The line: program, process id, host and the time the lock was taken,
  // separated by tabs.
  const auto fields = TabFields(holderLine, 4);
  const std::string &program = fields[0], &pid = fields[1], &host = fields[2], &since = fields[3];
  if (program.empty() || pid.empty()) return "Another program of the suite has this league open; end it first";
  return program + " (process " + pid + " on " + host + ", since " + since + ") has this league open; end it first";
}

LeagueLock::Attempt LeagueLock::Take(const std::string& folder, const std::string& program, const DateTime& now) {
  for (int round = 0; round < kTakeRounds; ++round) {
    UniqueFd fd;
    try {
      fd = OpenEntry(folder, kLockFileName, O_RDWR | O_CREAT);
    } catch (const LinkRefused& e) {
      return {Outcome::NoLocks, "The league folder " + AbsolutePath(folder) + " cannot be locked: " + e.what()};
    }
    if (!fd.Valid()) {
      const int err = errno;
      if (CannotWrite(err))
        return {Outcome::NotWritable,
                "The league folder " + AbsolutePath(folder) + " cannot be written (" + std::strerror(err) + ")"};
      return {Outcome::NoLocks,
              "The league folder " + AbsolutePath(folder) + " cannot be locked: " + std::strerror(err)};
    }
    if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
      const int err = errno;
      if (err == EWOULDBLOCK) return {Outcome::HeldByOther, HolderOf(fd.Get())};
      return {Outcome::NoLocks,
              "The league folder " + AbsolutePath(folder) + " cannot be locked: " + std::strerror(err)};
    }
    // Locked a file that the name no longer leads to: removed or renamed
    // between the open and the lock. Nobody else would look at that one.
    if (IdOfFd(fd.Get()) != IdOfEntry(folder, kLockFileName)) continue;
    fd_ = std::move(fd);
    WriteHolder(program, now);
    return {};
  }
  return {Outcome::NoLocks, "The league folder " + AbsolutePath(folder) + " cannot be locked: its " + kLockFileName +
                                " keeps being removed or replaced"};
}

bool LeagueLock::StillAt(const std::string& folder) const {
  if (!Held()) return false;
  const FileId locked = IdOfFd(fd_.Get());
  return locked.present && locked == IdOfEntry(folder, kLockFileName);
}

std::string LeagueLock::HeldBy(const std::string& folder) {
  // flock needs no write access, so a read-only descriptor tests the lock
  // without making the file or changing its holder line. A link under its
  // name is no writer's lock.
  UniqueFd fd;
  try {
    fd = OpenEntry(folder, kLockFileName, O_RDONLY);
  } catch (const LinkRefused&) {
    return "";
  }
  if (!fd.Valid()) return "";
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
    ::flock(fd.Get(), LOCK_UN);
    return "";
  }
  return errno == EWOULDBLOCK ? HolderRefusal(ReadHolderLine(fd.Get())) : "";
}

std::optional<LeagueLock::Attempt> LeagueLock::Adopt(const std::string& folder, const std::string& program,
                                                     const DateTime& now) {
  const char* value = std::getenv(kLockFdVariable);
  if (value == nullptr) return std::nullopt;
  char* end = nullptr;
  const long number = std::strtol(value, &end, 10);
  ::unsetenv(kLockFdVariable);
  if (end == value || *end != '\0' || number < 0 || number > 1 << 20) return std::nullopt;
  const int handed = static_cast<int>(number);
  // Only this league's own lock file is taken over.
  const FileId id = IdOfFd(handed);
  if (!id.present || id != IdOfEntry(folder, kLockFileName)) return std::nullopt;
  // While the handed descriptor is open here its lock would refuse ours; once
  // it is closed, a process that shares it (or a writer that slipped in
  // between) still holds the lock, and this program is refused as any second
  // writer is.
  ::close(handed);
  return Take(folder, program, now);
}

void LeagueLock::PassOn() {
  if (!Held()) return;
  ::fcntl(fd_.Get(), F_SETFD, 0);
  ::setenv(kLockFdVariable, std::to_string(fd_.Get()).c_str(), 1);
}

void LeagueLock::TakeBack() {
  ::unsetenv(kLockFdVariable);
  if (Held()) ::fcntl(fd_.Get(), F_SETFD, FD_CLOEXEC);
}

void LeagueLock::WriteHolder(const std::string& program, const DateTime& now) {
  const std::string line = program + "\t" + std::to_string(::getpid()) + "\t" + HostName() + "\t" +
                           TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + "\n";
  // Written over the old line and then cut to its length, so that the file
  // is never empty for long. A holder line that cannot be written costs only
  // the messages.
  if (::pwrite(fd_.Get(), line.data(), line.size(), 0) == static_cast<ssize_t>(line.size())) {
    [[maybe_unused]] const int rc = ::ftruncate(fd_.Get(), static_cast<off_t>(line.size()));
  }
}

}  // namespace fairlog
