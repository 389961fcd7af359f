/*
 * Turns text of unknown content into text that can be printed. Escaped does the work for single
 * values: it decodes one character at a time and cuts after a given count, and the Shown functions
 * differ in the limit and in what they do around it. ShownLines applies the same escaping to a
 * whole stream, through a buffer that holds back an unfinished line.
 */
#include "cli/messages.h"

#include <cstdio>

#include "text/cp437.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

std::string Hex(unsigned value) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "\\x%02X", value);
  return buf;
}

bool IsControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

std::string Escaped(std::string_view text, std::size_t most) {
  std::string out;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Tested before the next character is decoded, so a value of exactly 60 characters stays whole
    // and one of 61 becomes 60 and the "…".
    if (characters == most) return out + "…";
    const std::size_t start = i;
    const auto cp = NextUtf8(text, i);
    if (!cp) {
      // Only the first bad byte is escaped; decoding starts again at the byte after it, so a good
      // character there is still found. An escape counts as one character towards the limit,
      // though it prints as four.
      i = start + 1;
      out += Hex(static_cast<unsigned char>(text[start]));
    } else if (IsControl(*cp)) {
      out += Hex(static_cast<unsigned>(*cp));
    } else {
      out.append(text.substr(start, i - start));
    }
    ++characters;
  }
  return out;
}

}  // namespace

std::string Shown(std::string_view text) { return Escaped(text, kShownCharacters); }

std::string ShownPath(std::string_view path) { return Escaped(path, std::string_view::npos); }

std::string QuotedShown(std::string_view text) { return "\"" + Shown(text) + "\""; }

std::string ShownStored(std::string_view cp437) { return Shown(Cp437ToUtf8(TrimRight(std::string(cp437)))); }

// Splits at single blanks and puts each one back, so runs of blanks and a blank at the end
// survive.
std::string ShownMessage(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t blank = text.find(' ', at);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    const std::string_view word = text.substr(at, end - at);
    // A set of choices in braces is the library's own list, never cut.
    const bool choices = word.size() > 1 && word.front() == '{' && word.back() == '}';
    out += Escaped(word, choices ? std::string_view::npos : kShownCharacters);
    if (end == text.size()) break;
    out += ' ';
    at = end + 1;
  }
  return out;
}

class ShownLines::Lines : public std::streambuf {
 public:
  explicit Lines(std::ostream& to) : to_(to) {}

  // The whole lines given, shown, and with all the rest too when the text
  // ends here; false when the stream they go to has failed.
  bool Pass(bool all) {
    std::size_t start = 0;
    for (std::size_t end; (end = pending_.find('\n', start)) != std::string::npos; start = end + 1)
      to_ << ShownPath(std::string_view(pending_).substr(start, end - start)) << '\n';
    // The unfinished line stays pending, so a UTF-8 character split between two writes is not
    // escaped as bad bytes.
    pending_.erase(0, start);
    if (all && !pending_.empty()) to_ << ShownPath(pending_);
    if (all) pending_.clear();
    return to_.good();
  }

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pending_ += traits_type::to_char_type(c);
    if (c == '\n' && !Pass(false)) return traits_type::eof();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.find('\n') != std::string::npos && !Pass(false)) return 0;
    return n;
  }
  int sync() override { return Pass(true) && to_.flush().good() ? 0 : -1; }

 private:
  std::ostream& to_;
  std::string pending_;
};

// The base is constructed before lines_ exists, so it starts with no buffer, which sets badbit;
// rdbuf below installs the buffer and clears that state.
ShownLines::ShownLines(std::ostream& to) : std::ostream(nullptr), lines_(std::make_unique<Lines>(to)) {
  rdbuf(lines_.get());
}

// What is left goes on; the stream it goes to is flushed by its owner, who
// checks it.
ShownLines::~ShownLines() { lines_->Pass(true); }

}  // namespace fairlog::cli
