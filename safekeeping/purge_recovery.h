#pragma once
// Finishes or undoes a deletion purge that was stopped part way (power cut,
// kill), before any program opens LeagData.Ran. It acts only on what it can
// prove to be a purge's leftovers; anything else it leaves as it is.
#include <optional>
#include <string>
#include <vector>

#include "system/clock.h"

namespace fairlog {

struct RecoveryResult {
  // What was done or found, in a line of the PressAnyKey box; empty when
  // nothing was to do.
  std::string message;
  // The folder cannot be used safely: the program ends, nothing touched.
  bool mustEnd = false;
  // The deletion was undone: golfers marked for it may still be in the file.
  bool undone = false;
  // When the program must end: which files it found and what to do by hand.
  std::string advice;
};

// Whether a purge's work files are in the folder at all.
bool HasPurgeLeftovers(const std::string& folder);

RecoveryResult RecoverPurge(const std::string& folder);

// Whether a stopped deletion or a stopped restore left anything behind.
bool HasLeagueLeftovers(const std::string& folder);
// Everything a writer holding the lock finishes or undoes before it reads
// the league: a stopped restore, then a stopped deletion.
RecoveryResult RecoverLeague(const std::string& folder);

// Recovery by a program that does not hold the writer's lock: only when it
// can take the lock at once (and lets it go again). While a writer holds it
// the work files are that writer's deletion at work and are left alone
// (nullopt, as when there are none). Throws FileError when a stopped
// deletion waits on a folder that cannot be written.
std::optional<RecoveryResult> RecoverWhenFree(const std::string& folder, const std::string& program,
                                              const DateTime& now);
// What RecoverPurge would do in the folder as it is now, touching nothing:
// the message says it in the future ("recovery would complete ...").
RecoveryResult ForeseeRecovery(const std::string& folder);

// The key names (without trailing blanks) of the golfers of the data file
// marked "*" for deletion.
std::vector<std::string> MarkedForDeletion(const std::string& dataPath);

}  // namespace fairlog
