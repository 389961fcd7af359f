/*
 * Lets one program at a time have a league open, by an flock on a lock file in the league folder.
 * The lock lives as long as the descriptor in fd_ stays open, and the text in the file only tells
 * others who holds it. Take gets the lock afresh. For a hand-over, PassOn leaves the descriptor
 * open across exec and names it in the environment, and the next program calls Adopt; when the
 * start fails, TakeBack undoes PassOn.
 */
#include "data/league_lock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "system/files.h"
#include "text/text.h"

namespace fairlog {
namespace {

std::string HostName() {
  char host[256] = {};
  // One byte is held back so that a name cut short still ends in a zero.
  if (::gethostname(host, sizeof host - 1) != 0) return "this host";
  return host;
}

// Gives an empty string when the file is empty or cannot be read, which HolderRefusal turns into
// its general message.
std::string ReadHolderLine(int fd) {
  char buf[512];
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "";
  std::string line(buf, static_cast<std::size_t>(n));
  return line.substr(0, line.find('\n'));
}

// These errors mean that the folder refuses writing; Take reports other open errors as a lack of
// locking.
bool CannotWrite(int err) { return err == EROFS || err == EACCES || err == EPERM; }

}  // namespace

std::string LeagueLock::HolderRefusal(const std::string& holderLine) {
  // The line: program, process id, host and the time the lock was taken,
  // separated by tabs.
  std::istringstream in(holderLine);
  std::string program, pid, host, since;
  std::getline(in, program, '\t');
  std::getline(in, pid, '\t');
  std::getline(in, host, '\t');
  std::getline(in, since, '\t');
  // The lock can be held while the line is still empty, since it is written only after the lock is
  // taken.
  if (program.empty() || pid.empty()) return "Another program of the suite has this league open; end it first";
  return program + " (process " + pid + " on " + host + ", since " + since + ") has this league open; end it first";
}

LeagueLock::Attempt LeagueLock::Take(const std::string& folder, const std::string& program, const DateTime& now) {
  const std::string path = folder + "/" + kLockFileName;
  // Opened without O_TRUNC: a refused attempt must leave the holder's line readable.
  UniqueFd fd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
  if (!fd.Valid()) {
    const int err = errno;
    if (CannotWrite(err))
      return {Outcome::NotWritable,
              "The league folder " + AbsolutePath(folder) + " cannot be written (" + std::strerror(err) + ")"};
    return {Outcome::NoLocks, "The league folder " + AbsolutePath(folder) + " cannot be locked: " + std::strerror(err)};
  }
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
    // errno is saved first, because building the message may change it.
    const int err = errno;
    if (err == EWOULDBLOCK) return {Outcome::HeldByOther, HolderRefusal(ReadHolderLine(fd.Get()))};
    return {Outcome::NoLocks, "The league folder " + AbsolutePath(folder) + " cannot be locked: " + std::strerror(err)};
  }
  // Until here the local fd owns the descriptor, so each refusal above closes it.
  fd_ = std::move(fd);
  WriteHolder(program, now);
  return {};
}

std::string LeagueLock::HeldBy(const std::string& folder) {
  const std::string path = folder + "/" + kLockFileName;
  // flock needs no write access, so a read-only descriptor tests the lock
  // without making the file or changing its holder line.
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.Valid()) return "";
  // Getting the lock proves that nobody held it, and it is given back at once. flock counts each
  // open separately, so a program that asks about its own league is told that it is held.
  if (::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0) {
    ::flock(fd.Get(), LOCK_UN);
    return "";
  }
  // Only EWOULDBLOCK means a holder; other errors count as not held.
  return errno == EWOULDBLOCK ? HolderRefusal(ReadHolderLine(fd.Get())) : "";
}

bool LeagueLock::Adopt(const std::string& folder, const std::string& program, const DateTime& now) {
  const char* value = std::getenv(kLockFdVariable);
  if (value == nullptr) return false;
  char* end = nullptr;
  const long number = std::strtol(value, &end, 10);
  ::unsetenv(kLockFdVariable);
  // The whole value must be a number from 0 to 1048576: an empty value, 12x and -1 are refused.
  if (end == value || *end != '\0' || number < 0 || number > 1 << 20) return false;
  const int fd = static_cast<int>(number);
  struct stat handed {
  }, file{};
  const std::string path = folder + "/" + kLockFileName;
  // Only this league's own lock file, and only a lock that is ours.
  if (::fstat(fd, &handed) != 0 || ::stat(path.c_str(), &file) != 0) return false;
  // Device and inode together identify the file, however its path is written.
  if (handed.st_dev != file.st_dev || handed.st_ino != file.st_ino) return false;
  // An inherited descriptor shares the lock of the program that passed it on, so asking again
  // succeeds; it fails when the lock belongs to someone else.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  fd_.Reset(fd);
  WriteHolder(program, now);
  return true;
}

// Call it just before starting the next program: until TakeBack, any program started by exec
// inherits the lock.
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
  // A holder line that cannot be written costs only the messages.
  if (::ftruncate(fd_.Get(), 0) == 0) {
    // Written at offset 0 after the file was emptied, so nothing of a longer earlier line remains.
    [[maybe_unused]] const ssize_t n = ::pwrite(fd_.Get(), line.data(), line.size(), 0);
  }
}

}  // namespace fairlog
