#pragma once
// How the tool meets a league folder: readers (export, check, backup) take
// no lock and leave a stopped deletion to a running writer; writers (import,
// restore) hold the writer's lock for their whole run, as Scorbox1 does.
#include <iosfwd>
#include <stdexcept>
#include <string>

#include <vector>

#include "records/golfer_record.h"
#include "safekeeping/league_lock.h"
#include "system/clock.h"
#include "system/file_id.h"

namespace fairlog::cli {

// The name the tool gives itself in the lock's holder line and messages.
inline constexpr const char* kToolName = "fairlog";

// The work could not be done (status 1); what() says why.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The command line asks for something the tool does not do (status 2).
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The league folder must be there: a mistyped --league is said as such
// rather than read as a league without golfers.
void RequireFolder(const std::string& folder);

// A reader finishes or undoes a stopped deletion only when it can take the
// writer's lock at once (and lets it go again); while a writer runs, the
// work files are that writer's deletion at work and are left alone. What
// was done is said on err.
void RecoverAsReader(const std::string& folder, Clock& clock, std::ostream& err);
// A writer, holding the lock, finishes or undoes one at once.
void RecoverAsWriter(const std::string& folder, std::ostream& err);

// The writer's lock for the rest of a writer's run, taken before anything is
// read; refused with the holder named.
class WriterHold {
 public:
  WriterHold(const std::string& folder, Clock& clock);
  WriterHold(const WriterHold&) = delete;
  WriterHold& operator=(const WriterHold&) = delete;

  // Before each change: the lock file by name is still the one held and
  // LeagData.Ran by name still dataFile, the one read (else LeagueReplaced).
  void Check(const FileId& dataFile) const;

 private:
  std::string folder_;
  LeagueLock lock_;
};

// Makes the backup a change of the league needs first; returns its name.
std::string BackupBeforeChange(const std::string& folder, Clock& clock);
// After the change: the backups that are no longer kept go, but never the
// one named spare.
void PruneAfterChange(const std::string& folder, Clock& clock, const std::string& spare = "");

}  // namespace fairlog::cli
