// The writer's lock of a league: one writer at a time, the holder named to
// the one refused, and the lock carried across a hand-over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "data/league_lock.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The time is fixed, so the holder line can be compared to the letter: 10:42:07 is written as
// 10:42.
class LockTest : public ::testing::Test {
 protected:
  // PassOn and setenv change the environment of the whole test process; a variable left behind
  // would reach the next test.
  void TearDown() override { ::unsetenv(kLockFdVariable); }
  std::string HostName() const {
    // Zeroed and filled to one byte less than its size, since gethostname need not end a shortened
    // name with a zero.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
  }
  TempFolder dir;
  const DateTime at1042{2026, 12, 24, 10, 42, 7, 0};
};

// Both locks live in one process and still exclude each other. A classic fcntl record lock belongs
// to the process and would let the second one through.
TEST_F(LockTest, ASecondWriterIsRefusedWithTheHolderNamed) {
  LeagueLock first, second;
  EXPECT_EQ(first.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  EXPECT_EQ(ReadFile(dir.PathOf(kLockFileName)),
            "Scorbox1\t" + std::to_string(::getpid()) + "\t" + HostName() + "\t10:42\n");
  const LeagueLock::Attempt refused = second.Take(dir.Path(), "Scorbox1", at1042);
  EXPECT_EQ(refused.outcome, LeagueLock::Outcome::HeldByOther);
  EXPECT_EQ(refused.refusal, "Scorbox1 (process " + std::to_string(::getpid()) + " on " + HostName() +
                                 ", since 10:42) has this league open; end it first");
  EXPECT_FALSE(second.Held());
  first.Release();
  EXPECT_EQ(second.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
}

TEST_F(LockTest, AHolderLineThatCannotBeReadStillRefuses) {
  EXPECT_EQ(LeagueLock::HolderRefusal(""), "Another program of the suite has this league open; end it first");
  EXPECT_EQ(LeagueLock::HolderRefusal("garbage"), "Another program of the suite has this league open; end it first");
}

TEST_F(LockTest, TheLockDiesWithItsProcess) {
  // The child leaves by _exit, which runs no destructors, so the lock can go only by the kernel
  // closing the descriptor.
  const pid_t child = ::fork();
  if (child == 0) {
    LeagueLock lock;
    lock.Take(dir.Path(), "Scorbox1", at1042);
    ::_exit(0);  // ends without releasing
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  LeagueLock lock;
  EXPECT_EQ(lock.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
}

TEST_F(LockTest, AHandedOverLockIsAdoptedByTheProgramStartedAndNoOneElse) {
  LeagueLock lock;
  ASSERT_EQ(lock.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  lock.PassOn();
  // Copied into a string at once, because the pointer getenv returns does not outlive the
  // variable's removal.
  const std::string fd = std::getenv(kLockFdVariable);
  EXPECT_EQ(::fcntl(std::stoi(fd), F_GETFD) & FD_CLOEXEC, 0);  // it crosses execv
  // The started program, as after execv: the same descriptor, the same lock.
  const pid_t child = ::fork();
  // The fork copies the descriptor table, so the number in the variable means the same open file
  // here. The results go back as the exit status, since an expectation failing in the child would
  // not reach the parent.
  if (child == 0) {
    LeagueLock adopted;
    const bool ok = adopted.Adopt(dir.Path(), "Scorprn1", at1042) && std::getenv(kLockFdVariable) == nullptr &&
                    (::fcntl(std::stoi(fd), F_GETFD) & FD_CLOEXEC) != 0;
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Close-on-exec is kept per process: the child setting it again did not set it here.
  lock.TakeBack();  // the start failed: closed on exec again, for any printer command
  EXPECT_NE(::fcntl(std::stoi(fd), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(std::getenv(kLockFdVariable), nullptr);
}

TEST_F(LockTest, ADescriptorThatIsNotThisLeaguesLockIsNotAdopted) {
  TempFolder other;
  LeagueLock elsewhere;
  ASSERT_EQ(elsewhere.Take(other.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  elsewhere.PassOn();  // another league's lock
  LeagueLock lock;
  EXPECT_FALSE(lock.Adopt(dir.Path(), "Scorbox1", at1042));
  // The variable goes even when the lock is refused, so it is not passed on to programs started
  // later.
  EXPECT_EQ(std::getenv(kLockFdVariable), nullptr);
  // Standard input is open but is no lock, -1 and 999999 are no open descriptors, and 12x is not
  // wholly a number.
  for (const char* value : {"0", "-1", "999999", "12x", ""}) {
    ::setenv(kLockFdVariable, value, 1);
    EXPECT_FALSE(lock.Adopt(dir.Path(), "Scorbox1", at1042)) << value;
    EXPECT_FALSE(lock.Held()) << value;
  }
}

}  // namespace
}  // namespace fairlog::test
