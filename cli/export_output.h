#pragma once
// Where every export goes, by one set of rules: standard output ("" or "-"),
// or the file of --output. A regular file, or a name not yet there, is
// written aside, flushed and renamed into place; a FIFO or a character
// device is written through; a symbolic link is followed and its target
// replaced; a folder, and any file of the league folder, is refused.
#include <iosfwd>
#include <string>
#include <string_view>

namespace fairlog::cli {

bool IsStandardOutput(const std::string& output);

// Writes bytes where output says; a binary file (xlsx) is refused when
// standard output is a terminal. Throws Failure naming output (never a
// temporary name) and the reason.
void WriteExport(const std::string& output, const std::string& league, std::string_view bytes, std::ostream& out,
                 bool binary = false);

// Throws Failure when standard output has failed: "standard output: <reason>".
void CheckStandardOutput(std::ostream& out);

// The last of every run: standard output flushed and closed and the result
// checked. A failure not said yet is said on err and makes the status 1; a
// reader that went away (a closed pipe) ends the program by SIGPIPE.
int CloseStandardOutput(int status, std::ostream& out, std::ostream& err);

}  // namespace fairlog::cli
