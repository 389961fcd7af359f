#pragma once
// How a message of the tool shows a value it echoes: as UTF-8, on one line
// and short enough to read. Control characters (an escape sequence, a line
// end) and bytes that are not UTF-8 are shown as \xNN; after 60 characters
// the value is cut and ends in "…".
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace fairlog::cli {

inline constexpr std::size_t kShownCharacters = 60;

// A value read from a file or the command line (meant to be UTF-8).
std::string Shown(std::string_view text);
// A file or folder name as given: its control characters shown so, but
// never cut, so that it can be found.
std::string ShownPath(std::string_view path);
// The same in double quotes.
std::string QuotedShown(std::string_view text);
// A value stored in the league (code page 437 bytes, a key name), trailing
// blanks dropped.
std::string ShownStored(std::string_view cp437);
// A message made elsewhere (a library's, with values in it): whole, as
// ShownPath shows a name, but each word of more than 60 characters, which
// can only be a value it echoes, cut as Shown cuts a value. A word of the
// message itself (a set of choices in braces among them) is never cut.
std::string ShownMessage(std::string_view text);

// A stream that hands its text on to another line by line, each line as
// ShownPath shows it: whatever bytes a damaged file put into a message, what
// fairlog says is UTF-8 text with no control character in it. What it is
// given is passed on at each line end, when it is flushed, and when it goes.
class ShownLines : public std::ostream {
 public:
  explicit ShownLines(std::ostream& to);
  ~ShownLines() override;
  ShownLines(const ShownLines&) = delete;
  ShownLines& operator=(const ShownLines&) = delete;

 private:
  class Lines;
  std::unique_ptr<Lines> lines_;
};

}  // namespace fairlog::cli
