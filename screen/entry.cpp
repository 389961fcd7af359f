#include "screen/entry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "terminal/console.h"
#include "screen/screen.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {

std::string ReadLine(Console& con, int row, int col, std::string_view prompt, EscMode esc, PasteUse pastes) {
  con.Write(row, col, prompt);
  const int start = col + static_cast<int>(prompt.size());
  // Inside the frame the answer stops short of its right side, which stays whole.
  const int last = con.Screen().At(row, Console::kCols).ch == kFrameSide ? Console::kCols - 1 : Console::kCols;
  std::string typed;
  con.SetCursorShape(11, 13);
  auto place = [&] {
    con.MoveCursor(row, start + static_cast<int>(typed.size()));
    con.ShowCursor(start + static_cast<int>(typed.size()) <= Console::kCols);
  };
  auto erase = [&](std::size_t from) {
    for (std::size_t i = from; i < typed.size(); ++i) con.Write(row, start + static_cast<int>(i), " ");
    typed.resize(from);
  };
  // Echoes a character of the answer; false when it is refused.
  auto type = [&](std::uint8_t c) {
    if (c < 32 || c == 127 || start + static_cast<int>(typed.size()) > last) return false;
    const std::string typedChar(1, static_cast<char>(c));
    con.Write(row, start + static_cast<int>(typed.size()), typedChar);
    typed += typedChar;
    return true;
  };
  for (;;) {
    place();
    const Key key = *con.WaitKey(-1, pastes);
    if (key.IsPaste()) {  // typed as it stands up to its line end, which does not end the entry
      const PastedLine line = FirstLineOf(con.Pasted());
      bool refused = line.cut;
      for (char c : line.text)
        if (!type(static_cast<std::uint8_t>(c))) refused = true;
      if (refused) con.Bell();  // once for the whole paste
      continue;
    }
    if (key.IsExtended()) {  // no extended key has a meaning on a line
      con.Bell();
      continue;
    }
    const std::uint8_t c = key.Code();
    if (c == 13) break;
    if (c == 27) {
      if (esc == EscMode::Answer) {
        typed = "\x1b";
        break;
      }
      erase(0);
    } else if (c == 8) {
      if (!typed.empty()) erase(typed.size() - 1);
    } else if (!type(c)) {
      con.Bell();
    }
  }
  con.ShowCursor(false);
  return typed;
}

namespace {

// What a check makes of a typed line: the value taken, or the reason it was
// refused (empty: "Redo from start" alone).
template <typename T>
using Accept = std::function<std::optional<T>(const std::string& line, std::string& why)>;

constexpr int kMessageRow = 24;

// Asks until accept() takes the line; a refused line shows "Redo from start",
// and the reason after a blank, on row 24, and the same prompt is asked again
// in place. The row is cleared once an answer is taken.
template <typename T>
T AskUntil(Console& con, int row, int col, std::string_view prompt, const Accept<T>& accept,
           EscMode esc = EscMode::ClearLine, PasteUse pastes = PasteUse::Take) {
  std::size_t shown = 0;  // how much of row 24 the last refusal wrote
  for (;;) {
    std::string line = ReadLine(con, row, col, prompt, esc, pastes);
    std::string why;
    if (auto value = accept(line, why)) {
      if (shown > 0) con.Write(kMessageRow, 1, std::string(shown, ' '));
      return *value;
    }
    std::string message = "Redo from start";
    if (!why.empty()) message += " " + why;
    message.resize(std::min<std::size_t>(std::max(message.size(), shown), Console::kCols), ' ');
    con.Write(kMessageRow, 1, message);
    shown = message.size();
    con.Write(row, col + static_cast<int>(prompt.size()), std::string(line.size(), ' '));
  }
}

bool HasComma(const std::string& line) { return line.find(',') != std::string::npos; }

}  // namespace

std::string ReadAccepted(Console& con, int row, int col, std::string_view prompt,
                         const std::function<bool(const std::string&)>& accept, EscMode esc) {
  return ReadChecked(
      con, row, col, prompt,
      [&accept](const std::string& line) { return accept(line) ? std::nullopt : std::optional<std::string>(""); }, esc);
}

std::string ReadChecked(Console& con, int row, int col, std::string_view prompt, const LineCheck& check, EscMode esc) {
  return AskUntil<std::string>(
      con, row, col, prompt,
      [&check](const std::string& line, std::string& why) -> std::optional<std::string> {
        if (auto refusal = check(line)) {
          why = *refusal;
          return std::nullopt;
        }
        return line;
      },
      esc);
}

std::string ReadText(Console& con, int row, int col, std::string_view prompt, TextRule rule) {
  return ReadChecked(con, row, col, prompt, [rule](const std::string& line) -> std::optional<std::string> {
    if (HasComma(line)) return "";
    if (rule == TextRule::RefuseCommaAndQuote && line.find('"') != std::string::npos) return "";
    return std::nullopt;
  });
}

std::string ReadAnswer(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<std::string>(
      con, row, col, prompt,
      [](const std::string& line, std::string&) -> std::optional<std::string> {
        if (HasComma(line)) return std::nullopt;
        return line;
      },
      EscMode::ClearLine, PasteUse::Refuse);
}

double ReadCheckedNumber(Console& con, int row, int col, std::string_view prompt, const NumberCheck& check) {
  return AskUntil<double>(con, row, col, prompt, [&check](const std::string& line, std::string& why) {
    auto v = ParseNumberEntry(line);
    if (v) {
      if (auto refusal = check(*v)) {
        why = *refusal;
        v.reset();
      }
    }
    return v;
  });
}

double ReadNumber(Console& con, int row, int col, std::string_view prompt) {
  return ReadCheckedNumber(con, row, col, prompt, [](double) { return std::nullopt; });
}

std::int16_t ReadInt16(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<std::int16_t>(con, row, col, prompt,
                                [](const std::string& line, std::string&) -> std::optional<std::int16_t> {
                                  const auto v = ParseNumberEntry(line);
                                  if (!v) return std::nullopt;
                                  return ToInt16(*v);
                                });
}

float ReadSingle(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<float>(con, row, col, prompt, [](const std::string& line, std::string&) -> std::optional<float> {
    const auto v = ParseNumberEntry(line);
    return v ? ToStoredSingle(*v) : std::nullopt;
  });
}

}  // namespace fairlog
