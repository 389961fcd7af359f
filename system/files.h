#pragma once
// Small file services: whole-file reads, replacement that never leaves a
// half-written file (write aside, flush, rename), and errors that name the file.
#include <sys/types.h>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <string_view>

#include "system/unique_fd.h"

namespace fairlog {

// A file operation failed; what() names the file and the system's reason.
struct FileError : std::runtime_error {
  explicit FileError(const std::string& message) : std::runtime_error(message) {}
};

// "<name>: <strerror(err)>"
std::string DescribeError(const std::string& name, int err);
[[noreturn]] void ThrowFileError(const std::string& name, int err);

// The whole file, or nullopt-like empty result with found=false when missing.
struct FileContents {
  bool found = false;
  std::string bytes;
};
FileContents ReadWholeFile(const std::string& path);
// The same from a file just opened (not valid, with errno as the open left
// it, when it could not be): path names it in an error.
FileContents ReadWholeOpenFile(UniqueFd fd, const std::string& path);

// Creates or empties path, writes bytes and flushes them to disk.
void WriteFileSynced(const std::string& path, const std::string& bytes);

// Replaces path with bytes: a temporary file in the same folder, fsync, rename.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// A write call as pwrite(2) has it; tests put in one that fails part way, as
// a full disk does.
using WriteCall = ssize_t (*)(int fd, const void* bytes, std::size_t size, off_t offset);

// Writes bytes at offset of the open file, whole or not at all: when a write
// fails, the file is cut back to oldSize (and that checked), so that no
// fragment stays; FileError names the file and the error.
void WriteWholeAt(int fd, std::string_view bytes, off_t offset, off_t oldSize, const std::string& name,
                  WriteCall write = ::pwrite);
// After a failed write or flush: cuts the file back to oldSize, or throws
// FileError saying failure and that it could not be.
void CutBack(int fd, off_t oldSize, const std::string& failure);
// Appends bytes to path (created when absent) whole or not at all, then
// flushes them to disk.
void AppendWhole(const std::string& path, std::string_view bytes, WriteCall write = ::pwrite);
// The same to a file just opened for writing (not valid, with errno as the
// open left it, when it could not be): path names it in an error.
void AppendWholeTo(UniqueFd fd, const std::string& path, std::string_view bytes, WriteCall write = ::pwrite);

// A change that is in place but whose flush to disk failed: its durability is
// unknown. what(): "FILE was written but could not be made durable: ERROR".
struct NotDurable : FileError {
  NotDurable(const std::string& name, int err);
};

// Flushes the folder holding path, so that a rename or removal in it is on
// disk; NotDurable names path when that fails (a file system that cannot
// flush folders, EINVAL, is no failure).
void SyncFolderOf(const std::string& path);
// Flushes the folder itself (after an entry was made or removed in it).
void SyncFolder(const std::string& folder);
// Makes the folder (mode 0755) and flushes its parent, so that it is there
// after a power loss before anything is put into it. False when it was
// already there.
bool MakeFolderSynced(const std::string& folder);

// Renames from to to and flushes the folder; FileError names both.
void RenameFile(const std::string& from, const std::string& to);
// Removes path; a path that is not there is no error.
void RemoveFile(const std::string& path);

// Writes all of bytes to fd (which stays open), going on after interrupted
// and short writes; FileError names the file.
void WriteAll(int fd, std::string_view bytes, const std::string& name);
// The same without a name or an exception: 0, or the error that stopped it
// (ENOSPC for a write that took nothing). It calls only write(), so a signal
// handler may use it.
int WriteEveryByte(int fd, const char* bytes, std::size_t size) noexcept;

bool FileExists(const std::string& path);

// The path made absolute against the current folder, without "." steps or a
// trailing slash, ".." kept as it is; the path as given when the current
// folder is unknown. Messages name folders so ("." is no help on a screen).
std::string AbsolutePath(const std::string& path);

}  // namespace fairlog
