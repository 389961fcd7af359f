// The key parser takes any bytes a terminal, a paste or line noise may send.
// Whatever they are, it never fails, never holds more of a paste than it
// keeps, and every event it gives is one the programs know: a key of the
// key type (a character, an extended key, never an empty key or a paste mark
// outside a paste), a refused character, or a paste. The first byte says
// after how many bytes the Esc wait runs out, and the input is read in the C
// locale and in UTF-8, where characters are decoded.
#include <locale.h>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "terminal/key_parser.h"

namespace {

void Check(const fairlog::KeyEvent& e) {
  using Kind = fairlog::KeyEvent::Kind;
  switch (e.kind) {
    case Kind::Key:
      if (!e.key.IsChar() && !e.key.IsExtended()) std::abort();
      if (!e.key.IsScan() && e.key.IsExtended() && e.key.Code() != 0) std::abort();
      if (!e.text.empty()) std::abort();
      break;
    case Kind::Paste:
      if (!e.key.IsPaste() || e.text.size() > fairlog::KeyParser::kPasteLimit) std::abort();
      break;
    case Kind::Refused: break;
    default: std::abort();
  }
}

void Drain(fairlog::KeyParser& parser) {
  while (parser.HasEvent()) Check(parser.Next());
}

void Parse(const std::uint8_t* data, std::size_t size) {
  fairlog::KeyParser parser;
  const std::size_t every = size > 0 ? data[0] % 16 : 0;  // 0: the wait never runs out between bytes
  for (std::size_t i = 1; i < size; ++i) {
    parser.Feed(data[i]);
    if (every != 0 && i % every == 0) parser.Timeout();
    Drain(parser);
  }
  parser.Timeout();
  parser.EndPaste();
  parser.Timeout();
  Drain(parser);
  if (parser.Pending()) std::abort();  // after the wait and the paste's end nothing is left half-read
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  Parse(data, size);
  if (utf8 != static_cast<locale_t>(nullptr)) {
    const locale_t previous = ::uselocale(utf8);
    Parse(data, size);
    ::uselocale(previous);
  }
  return 0;
}
