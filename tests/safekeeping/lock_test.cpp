// The writer's lock of a league: one writer at a time, the holder named to
// the one refused, and the lock carried across a hand-over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "records/league_files.h"
#include "safekeeping/league_lock.h"
#include "safekeeping/writer_check.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Tests LeagueLock on real lock files in a temporary folder, within one process and across forked
// children: taking, refusal, release, the holder's death and hand-over. PassOn puts the
// descriptor's number in the environment variable kLockFdVariable, Adopt picks it up from there,
// and TakeBack withdraws it. Other tests remove or swap files by name and expect the check before
// a change to throw LeagueReplaced. The fixed time lets the holder line be compared in full.
class LockTest : public ::testing::Test {
 protected:
  // The environment belongs to the whole process, so a number left by PassOn would still be there
  // for the next test's Adopt.
  void TearDown() override { ::unsetenv(kLockFdVariable); }
  std::string HostName() const {
    // Zeroed, and filled to one byte less than its size, so the name ends in a null even when cut
    // short.
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return host;
  }
  TempFolder dir;
  const DateTime at1042{2026, 12, 24, 10, 42, 7, 0};
};

TEST_F(LockTest, ASecondWriterIsRefusedWithTheHolderNamed) {
  // Two objects in one process play the two writers, so the lock must conflict between them; one
  // owned by the process, like fcntl's F_SETLK, would not.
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
  // Without fields to name a holder from, the text turns general but stays a refusal.
  EXPECT_EQ(LeagueLock::HolderRefusal(""), "Another program of the suite has this league open; end it first");
  EXPECT_EQ(LeagueLock::HolderRefusal("garbage"), "Another program of the suite has this league open; end it first");
}

TEST_F(LockTest, TheLockDiesWithItsProcess) {
  const pid_t child = ::fork();
  if (child == 0) {
    // _exit runs no destructors, so this lock goes only when the kernel closes the child's
    // descriptors.
    LeagueLock lock;
    lock.Take(dir.Path(), "Scorbox1", at1042);
    ::_exit(0);  // ends without releasing
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  LeagueLock lock;
  EXPECT_EQ(lock.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
}

// The outcome of an adoption in a child process: 0 taken, 1 refused with the
// holder named, 2 anything else.
int AdoptInChild(const std::string& folder, bool handOverInChild, const DateTime& at) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (handOverInChild) {
      // As across execv: the same process takes over its own descriptor.
      static LeagueLock before;
      // Being static, before outlives this block, so it still exists when Adopt runs below.
      if (before.Take(folder, "Scorbox1", at).outcome != LeagueLock::Outcome::Taken) ::_exit(2);
      before.PassOn();
    }
    LeagueLock adopted;
    const auto attempt = adopted.Adopt(folder, "Scorprn1", at);
    // No value means nothing was adopted. The variable must be gone too, since adoption uses it
    // up.
    if (!attempt || std::getenv(kLockFdVariable) != nullptr) ::_exit(2);
    if (attempt->outcome == LeagueLock::Outcome::Taken && adopted.StillAt(folder)) ::_exit(0);
    ::_exit(attempt->outcome == LeagueLock::Outcome::HeldByOther &&
                    attempt->refusal.starts_with("Scorbox1 (process " + std::to_string(::getppid()))
                ? 1
                : 2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // 3 stands for a child that did not exit by itself, such as one killed by a signal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST_F(LockTest, AHandedOverLockIsAdoptedOnADescriptorOfItsOwn) {
  EXPECT_EQ(AdoptInChild(dir.Path(), true, at1042), 0);
  LeagueLock lock;
  ASSERT_EQ(lock.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  lock.PassOn();
  // Copied into a string because TakeBack unsets the variable, while the number is needed once
  // more after it.
  const std::string fd = std::getenv(kLockFdVariable);
  EXPECT_EQ(::fcntl(std::stoi(fd), F_GETFD) & FD_CLOEXEC, 0);  // it crosses execv
  lock.TakeBack();  // the start failed: closed on exec again, for any printer command
  EXPECT_NE(::fcntl(std::stoi(fd), F_GETFD) & FD_CLOEXEC, 0);
  EXPECT_EQ(std::getenv(kLockFdVariable), nullptr);
}

TEST_F(LockTest, ADescriptorSharedWithARunningHolderGivesARefusalNotASecondWriter) {
  LeagueLock lock;
  ASSERT_EQ(lock.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  lock.PassOn();  // the child inherits the very open file description
  // A lock owned by the open file description, as flock's is, does not conflict with itself
  // through an inherited descriptor. The child must therefore be refused by other means than
  // locking that descriptor again; 1 says it was, with this process named.
  EXPECT_EQ(AdoptInChild(dir.Path(), false, at1042), 1);
  EXPECT_TRUE(lock.StillAt(dir.Path()));
}

TEST_F(LockTest, ALockFileRemovedOrRenamedIsNoLongerTheLock) {
  for (const bool renamed : {false, true}) {
    LeagueLock first;
    ASSERT_EQ(first.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
    EXPECT_TRUE(first.StillAt(dir.Path()));
    const std::string lockPath = dir.PathOf(kLockFileName);
    if (renamed)
      ASSERT_EQ(::rename(lockPath.c_str(), dir.PathOf("x").c_str()), 0);
    else
      ASSERT_EQ(::unlink(lockPath.c_str()), 0);
    // The open descriptor outlives the removal or renaming of its file, so only a comparison with
    // what the name now leads to can show the loss.
    EXPECT_FALSE(first.StillAt(dir.Path())) << renamed;
    EXPECT_THROW(CheckLockIsOurs(dir.Path(), first), LeagueReplaced);
    // The next writer locks a new file, and the first one knows it.
    LeagueLock second;
    EXPECT_EQ(second.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
    EXPECT_FALSE(first.StillAt(dir.Path()));
    EXPECT_TRUE(second.StillAt(dir.Path()));
  }
}

TEST_F(LockTest, AWriterRefusesAChangeOnceTheDataFileByNameIsAnotherFile) {
  LeagueLock lock;
  ASSERT_EQ(lock.Take(dir.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  const std::string data = dir.PathOf(kDataFileName);
  // A new league: none, and none it must stay.
  EXPECT_NO_THROW(CheckLeagueIsOurs(dir.Path(), lock, IdOfPath(data)));
  WriteFile(data, "");
  // An empty FileId says there was no data file at opening, so one that has appeared since counts
  // as a replacement.
  EXPECT_THROW(CheckLeagueIsOurs(dir.Path(), lock, FileId{}), LeagueReplaced);
  const FileId opened = IdOfPath(data);
  EXPECT_NO_THROW(CheckLeagueIsOurs(dir.Path(), lock, opened));
  // cp and mv: the same bytes, another file.
  WriteFile(data + ".copy", "");
  ASSERT_EQ(::rename((data + ".copy").c_str(), data.c_str()), 0);
  try {
    CheckLeagueIsOurs(dir.Path(), lock, opened);
    ADD_FAILURE() << "not refused";
  } catch (const LeagueReplaced& e) {
    EXPECT_EQ(std::string(e.what()), "The league's files in " + dir.Path() +
                                         " were moved or replaced by something outside Fairlog; nothing was "
                                         "changed. Start the program again.");
  }
}

TEST_F(LockTest, ADescriptorThatIsNotThisLeaguesLockIsNotAdopted) {
  TempFolder other;
  LeagueLock elsewhere;
  ASSERT_EQ(elsewhere.Take(other.Path(), "Scorbox1", at1042).outcome, LeagueLock::Outcome::Taken);
  elsewhere.PassOn();  // another league's lock
  LeagueLock lock;
  EXPECT_FALSE(lock.Adopt(dir.Path(), "Scorbox1", at1042).has_value());
  EXPECT_EQ(std::getenv(kLockFdVariable), nullptr);
  // 0 is normally open but no lock file, -1 can never be a descriptor, 999999 is far above those
  // in use, and 12x is a number only at its start.
  for (const char* value : {"0", "-1", "999999", "12x", ""}) {
    ::setenv(kLockFdVariable, value, 1);
    EXPECT_FALSE(lock.Adopt(dir.Path(), "Scorbox1", at1042).has_value()) << value;
    EXPECT_FALSE(lock.Held()) << value;
  }
}

}  // namespace
}  // namespace fairlog::test
