#pragma once
// LeagData.Lck: one writer of a league at a time. A writer takes an
// exclusive flock on the file before it reads anything and holds it until
// it ends; the kernel drops it when the process dies, so no lock is ever
// stale. The file is never renamed, so a deletion's renames of the data file
// do not touch it. After taking the lock the writer writes one line naming
// itself into the file; that line only serves the messages of programs that
// find the lock held, never the decision.
// A lock is only the lock while the name LeagData.Lck leads to the file
// locked: a lock file removed or renamed (by a tidying tool, rsync, a
// folder-sync program) would let the next writer lock a new file. So the
// lock is taken anew when the name moved away while it was taken, and a
// writer asks StillAt before each change.
#include <optional>
#include <string>

#include "records/league_files.h"
#include "system/clock.h"
#include "system/unique_fd.h"

namespace fairlog {

// The one program of the suite that writes the league.
inline constexpr const char* kWriterProgram = "Scorbox1";
// The round of the week writes the league too, handed the lock by Scorbox1.
inline constexpr const char* kRoundProgram = "Scorrnd1";
// The environment variable that carries the lock across a hand-over.
inline constexpr const char* kLockFdVariable = "FAIRLOG_LOCK_FD";

class LeagueLock {
 public:
  enum class Outcome {
    Taken,
    HeldByOther,  // another program of the suite has the league open
    NotWritable,  // the folder (or medium) cannot be written
    NoLocks,      // the file system cannot lock the file
  };
  struct Attempt {
    Outcome outcome = Outcome::Taken;
    std::string refusal;  // what the operator is told when not taken
  };

  bool Held() const { return fd_.Valid(); }

  // Takes the lock of the league folder without waiting, for the program
  // named, and writes the holder line.
  Attempt Take(const std::string& folder, const std::string& program, const DateTime& now);
  // Takes over the lock that the program before this one handed over in
  // FAIRLOG_LOCK_FD, when that descriptor is this folder's lock file; the
  // variable is then removed. The handed descriptor is closed and the lock
  // taken on a descriptor of this program's own: a flock belongs to the open
  // file description, which an inherited descriptor may share with a process
  // still running. nullopt when nothing of this league was handed over (and
  // nothing is taken); else Take's outcome.
  std::optional<Attempt> Adopt(const std::string& folder, const std::string& program, const DateTime& now);
  void Release() { fd_.Reset(); }

  // Whether the name LeagData.Lck in folder still leads to the file locked.
  bool StillAt(const std::string& folder) const;

  // Around the start of the next program: the descriptor is kept open
  // across execv and named in FAIRLOG_LOCK_FD; when the start fails it goes
  // back to being closed on exec, so that no printer command inherits it.
  void PassOn();
  void TakeBack();

  // Whether a writer holds the league's lock now, found without taking it
  // and without writing anything: the refusal naming the holder, or empty
  // when no writer runs (or the folder has no lock file).
  static std::string HeldBy(const std::string& folder);

  // The refusal for a holder line as written in the lock file.
  static std::string HolderRefusal(const std::string& holderLine);

 private:
  void WriteHolder(const std::string& program, const DateTime& now);
  UniqueFd fd_;
};

}  // namespace fairlog
