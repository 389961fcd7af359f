#pragma once
// The purge: every golfer marked "*" leaves LeagData.Ran, which is rebuilt in
// key-name order through GolfDele.DAT; each leaver gets a line in DELETED.seq.
// Killed at any instant, it loses no golfer that was not being deleted
// (RecoverPurge finishes or undoes it).
#include <unistd.h>

#include <string>

#include "records/golfer_file.h"
#include "records/key_index.h"
#include "system/files.h"

namespace fairlog {

// The archive line of a leaver: five full-width fields in quotes, CR LF.
std::string DeletedLine(const GolferRecord& golfer);

struct PurgeObserver {
  virtual ~PurgeObserver() = default;
  virtual void Checking(int position) = 0;
  virtual void Archived(int count) = 0;
  // Called after each write, flush and rename, for the fault tests.
  virtual void After(const std::string& step) { (void)step; }
};

// The purge could not be made; newFileInForce says whether the rebuilt file
// had already taken the old one's place (the deletion is then complete).
struct PurgeFailed : FileError {
  PurgeFailed(const std::string& message, bool completed) : FileError(message), newFileInForce(completed) {}
  bool newFileInForce;
};

struct PurgeResult {
  int kept = 0;
  int archived = 0;
};

// Copies the kept golfers (by the record number of each index entry, in index
// order) and hands the new file over as LeagData.Ran. The data file is closed
// on return; a failure throws PurgeFailed, which says which file is in force,
// and leaves no copy behind.
// The link call is given so that the tests can take hard links away.
using LinkFunction = int (*)(const char* from, const char* to);
PurgeResult PurgeMarked(const std::string& folder, GolferFile& file, const KeyIndex& index, PurgeObserver& observer,
                        LinkFunction link = ::link);

}  // namespace fairlog
