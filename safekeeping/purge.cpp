#include "safekeeping/purge.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <vector>

#include "records/record_journal.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "system/signals.h"

namespace fairlog {
namespace {

std::string Quoted(const std::string& field) { return "\"" + field + "\""; }

// A work name taken away on the way out of a failure, as far as it can be.
void Drop(const std::string& folder, const char* entry) {
  try {
    RemoveEntry(folder, entry);
  } catch (const FileError&) {
  }
}

void PutBack(const std::string& folder) { RenameEntryCall(folder, kPurgeBackupFile, kDataFileName); }

// Writes the kept golfers into the copy file and flushes it to disk; returns
// the archive lines of the leavers.
std::string CopyKept(const std::string& folder, GolferFile& file, const KeyIndex& index, PurgeObserver& observer,
                     PurgeResult& result) {
  std::string kept, archive;
  for (int i = 1; i <= index.Count(); ++i) {
    observer.Checking(i);
    const GolferRecord golfer = file.Read(index.Entry(i).recordNumber);
    if (golfer.teeType == '*') {
      archive += DeletedLine(golfer);
      observer.Archived(++result.archived);
    } else {
      const auto bytes = golfer.Encode();
      kept.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      ++result.kept;
    }
  }
  WriteEntrySynced(folder, kPurgeCopyFile, kept);
  SyncEntryParent(folder, kPurgeCopyFile);
  observer.After("copy written");
  return archive;
}

}  // namespace

std::string DeletedLine(const GolferRecord& g) {
  return Quoted(g.keyName) + "," + Quoted(g.street) + "," + Quoted(g.cityStateZip) + "," + Quoted(g.phone) + "," +
         Quoted(g.totalScores) + "\r\n";
}

PurgeResult PurgeMarked(const std::string& folder, GolferFile& file, const KeyIndex& index, PurgeObserver& observer,
                        LinkFunction link) {
  const std::string data = folder + "/" + kDataFileName;
  const std::string backup = folder + "/" + kPurgeBackupFile;
  // The start-up recovery has taken away every leftover it could prove to
  // be one; a LeagData.Bak still here is somebody's own file.
  if (EntryExists(folder, kPurgeBackupFile))
    throw PurgeFailed(backup + ": in the way of the deletion; move it aside first", false);
  // A journal entry left by a failed write belongs to the record numbers of
  // the file as it is; the rebuilt file numbers them anew.
  if (EntryExists(folder, kJournalFile))
    throw PurgeFailed(folder + "/" + kJournalFile + ": a record write is unfinished; start the program again first",
                      false);
  PurgeResult result;
  try {
    // A stale copy must not mix with this one's, nor be written through.
    RemoveEntry(folder, kPurgeCopyFile);
    const std::string archive = CopyKept(folder, file, index, observer, result);
    file.Close();
    if (!archive.empty()) {
      AppendToEntry(folder, kArchiveFile, archive);
      observer.After("archive");
    }
  } catch (const FileError& e) {
    Drop(folder, kPurgeCopyFile);
    throw PurgeFailed(e.what(), false);
  }
  SignalHold hold;  // an operator's Ctrl-C cannot land between the renames
  // The old file keeps a second name while the copy takes the first, so the
  // name LeagData.Ran never goes missing.
  const bool linked = link(data.c_str(), backup.c_str()) == 0;
  try {
    if (linked)
      SyncEntryParent(folder, kPurgeBackupFile);
    else
      RenameEntry(folder, kDataFileName, kPurgeBackupFile);  // a file system without hard links
  } catch (const FileError& e) {
    // Back as it was: without the second name, or (the rename made, its
    // flush failed) under the first name again.
    if (linked)
      Drop(folder, kPurgeBackupFile);
    else if (!EntryExists(folder, kDataFileName))
      PutBack(folder);
    Drop(folder, kPurgeCopyFile);
    throw PurgeFailed(e.what(), false);
  }
  observer.After("backup");
  try {
    RenameEntry(folder, kPurgeCopyFile, kDataFileName);
  } catch (const NotDurable& e) {
    // The new file has the name; only its flush is in doubt.
    throw PurgeFailed(e.what(), true);
  } catch (const FileError& e) {
    // The old file stays in force: without the backup name, the copy left
    // behind is an unfinished one that the next opening removes.
    if (linked)
      Drop(folder, kPurgeBackupFile);
    else
      PutBack(folder);
    SyncEntryParent(folder, kDataFileName);
    throw PurgeFailed(e.what(), false);
  }
  observer.After("rename");
  try {
    RemoveEntry(folder, kPurgeBackupFile);
    SyncEntryParent(folder, kPurgeBackupFile);
  } catch (const FileError& e) {
    throw PurgeFailed(e.what(), true);  // the next opening takes the old name away
  }
  observer.After("backup removed");
  return result;
}

}  // namespace fairlog
