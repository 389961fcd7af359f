#pragma once
// The entries of a folder, reached only from a descriptor of that folder and
// never through a symbolic link. An entry is a name in the folder
// ("Handicap.Log") or a path below it ("Rounds/2027-05-01.json"); each of its
// steps is opened with O_NOFOLLOW from the one before, so a link planted under
// any of the names is refused (LinkRefused names it) and nothing outside the
// folder is read or written through one. The folder itself is the one its
// name leads to: a league kept at the end of a link is the operator's choice.
// Messages name folder + "/" + entry, as the paths of the league are shown
// everywhere else.
#include <sys/stat.h>
#include <sys/types.h>
#include <string>
#include <string_view>
#include <vector>

#include "system/file_id.h"
#include "system/files.h"
#include "system/unique_fd.h"

namespace fairlog {

// A symbolic link where an entry of the folder (or a folder on its way) was
// to be: "<path>: is a symbolic link, which Fairlog does not follow out of
// the league folder".
struct LinkRefused : FileError {
  explicit LinkRefused(const std::string& path);
};

// The path an entry is shown by: folder + "/" + entry.
std::string EntryPath(const std::string& folder, std::string_view entry);
// The folder and the name of a path ("." for a bare name): the path of a
// file of the folder split the way the functions below take it.
std::string FolderPart(const std::string& path);
std::string NamePart(const std::string& path);

// Opens the entry with flags (O_NOFOLLOW and O_CLOEXEC added); mode when it
// is made. A descriptor, or an invalid one with errno set (ENOENT also when a
// folder on its way is missing); a link throws LinkRefused.
UniqueFd OpenEntry(const std::string& folder, std::string_view entry, int flags, mode_t mode = 0644);

// What the name is now, the link itself when it is one; false when nothing
// (or no folder on its way) is there.
bool StatEntry(const std::string& folder, std::string_view entry, struct stat& st);
bool EntryExists(const std::string& folder, std::string_view entry);
// The file the name is (a link is a file of its own: never the one it names).
FileId IdOfEntry(const std::string& folder, std::string_view entry);

// ReadWholeFile, WriteFileSynced, ReplaceFileAtomically (aside as
// NAME.new), AppendWhole and MakeFolderSynced for an entry.
FileContents ReadEntry(const std::string& folder, std::string_view entry);
void WriteEntrySynced(const std::string& folder, std::string_view entry, std::string_view bytes);
void ReplaceEntry(const std::string& folder, std::string_view entry, std::string_view bytes);
void AppendToEntry(const std::string& folder, std::string_view entry, std::string_view bytes,
                   WriteCall write = ::pwrite);
// flush false: the folder holding it is flushed later, with what else goes in.
bool MakeEntryFolder(const std::string& folder, std::string_view entry, bool flush = true);
// A new folder named prefix and six characters no other entry has; returns
// its entry. FileError names prefix.
std::string MakeUniqueEntryFolder(const std::string& folder, std::string_view prefix);

// Renames one entry to another (flags as renameat2's: RENAME_NOREPLACE);
// 0 or the error, and nothing flushed.
int RenameEntryCall(const std::string& folder, std::string_view from, std::string_view to, unsigned flags = 0);
// RenameFile for entries: renamed and the folder of to flushed; FileError
// names both.
void RenameEntry(const std::string& folder, std::string_view from, std::string_view to);
// A second name for the file of from (never for a link's target); 0 or the error.
int LinkEntryCall(const std::string& folder, std::string_view from, std::string_view to);
// Removes the entry (a link goes, never what it names); one not there is no
// error.
void RemoveEntry(const std::string& folder, std::string_view entry);
// Removes the entry and, when it is a folder, everything in it, going into
// no link.
void RemoveEntryTree(const std::string& folder, std::string_view entry);

// Flushes the folder that holds the entry (SyncFolderOf), or the entry
// itself, a folder (SyncFolder).
void SyncEntryParent(const std::string& folder, std::string_view entry);
void SyncEntryFolder(const std::string& folder, std::string_view entry);

// The names in a folder entry ("" for the folder itself), without "." and
// "..", each with what it is (a link is a link, never what it names); none
// when the folder is not there.
struct FolderItem {
  std::string name;
  enum class Kind { File, Folder, Link, Other } kind = Kind::File;
};
std::vector<FolderItem> ListEntryFolder(const std::string& folder, std::string_view entry);

}  // namespace fairlog
