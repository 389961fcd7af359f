#pragma once
// `fairlog backup` and `fairlog restore`: backups as Scorbox1 makes them,
// and putting one back.
#include <iosfwd>
#include <string>

#include "system/clock.h"

namespace fairlog::cli {

// A backup of the league now; returns its name.
std::string BackupLeague(const std::string& folder, Clock& clock, std::ostream& err);
// The backups, newest first, one a line with what they hold.
void ListLeagueBackups(const std::string& folder, std::ostream& out);
// Puts the backup named back as the league's files, the league as it was
// backed up first; says what it did on out.
void RestoreBackup(const std::string& folder, const std::string& name, Clock& clock, std::ostream& out);

}  // namespace fairlog::cli
