#include "screen/entry.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "screen/screen.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/numtext.h"

namespace fairlog {

namespace {

// Where a line typed after a prompt is shown: from its start up to the
// row's end, or inside the frame up to its right side, which stays whole.
int RoomAfter(const Console& con, int row, int start) {
  const int last = con.Screen().At(row, Console::kCols).ch == kFrameSide ? Console::kCols - 1 : Console::kCols;
  return std::max(0, last - start + 1);
}

}  // namespace

namespace {

constexpr std::uint8_t kEsc = 27, kBackspace = 8, kRubout = 127, kCtrlU = 21, kCtrlW = 23;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where Ctrl-W's erasing begins: the blanks before the cursor, then the
// word before them, as in a shell.
std::size_t WordStartBefore(const std::string& text, std::size_t k) {
  while (k > 0 && IsBlank(text[k - 1])) --k;
  while (k > 0 && !IsBlank(text[k - 1])) --k;
  return k;
}

// One typed line; nothing when Esc was pressed and escLeaves is set.
std::optional<std::string> EditLine(Console& con, int row, int col, std::string_view prompt, EscMode esc,
                                    PasteUse pastes, bool escLeaves) {
  con.Write(row, col, prompt);
  const int start = col + static_cast<int>(prompt.size());
  const auto room = static_cast<std::size_t>(RoomAfter(con, row, start));
  std::string typed;
  std::size_t k = 0;      // the cursor's place in the line
  std::size_t first = 0;  // the first character shown
  std::size_t drawn = 0;  // the cells the answer covers on its row
  con.SetCursorShape(11, 13);
  // A line longer than its room scrolls in it so that the cursor stays in
  // view: at the end of the line its start is hidden and the cursor stands
  // in the last cell, after the end.
  auto show = [&] {
    std::string_view visible;
    if (room > 0) {
      if (k < first) first = k;
      if (k - first > room - 1) first = k - (room - 1);
      first = std::min(first, typed.size() + 1 > room ? typed.size() + 1 - room : 0);
      visible = std::string_view(typed).substr(first, room);
    }
    std::string cells(visible);
    if (cells.size() < drawn) cells.resize(drawn, ' ');
    con.Write(row, start, cells);
    drawn = visible.size();
    con.MoveCursor(row, start + (room > 0 ? static_cast<int>(k - first) : 0));
    con.ShowCursor(room > 0);
  };
  // Takes a character into the answer at the cursor; false when it is refused.
  auto type = [&](std::uint8_t c) {
    if ((c < 32 && !(c == kEsc && esc == EscMode::Answer)) || c == kRubout || typed.size() >= kLineLimit) return false;
    typed.insert(k++, 1, static_cast<char>(c));
    return true;
  };
  for (;;) {
    show();
    const Key key = *con.WaitKey(-1, pastes);
    if (key.IsPaste()) {  // typed as it stands up to its line end, which does not end the entry
      const PastedLine line = FirstLineOf(con.Pasted());
      bool refused = line.cut;
      for (char c : line.text)
        if (c == kEsc || !type(static_cast<std::uint8_t>(c))) refused = true;  // a pasted Esc asks nothing
      if (refused) con.Bell();                                                 // once for the whole paste
      continue;
    }
    // The editing keys of a shell's line.
    if (key == keys::Left || key == keys::Right) {
      const bool left = key == keys::Left;
      if (left ? k == 0 : k == typed.size())
        con.Bell();
      else
        k = left ? k - 1 : k + 1;
      continue;
    }
    if (key == keys::Home || key == keys::End) {
      k = key == keys::Home ? 0 : typed.size();
      continue;
    }
    if (key == keys::Del) {
      if (k < typed.size())
        typed.erase(k, 1);
      else
        con.Bell();
      continue;
    }
    if (key.IsExtended()) {  // no other extended key has a meaning on a line
      con.Bell();
      continue;
    }
    const std::uint8_t c = key.Code();
    if (c == 13) break;
    if (c == kEsc && escLeaves) {
      con.ShowCursor(false);
      return std::nullopt;
    }
    if (c == kEsc && esc == EscMode::ClearLine) {
      typed.clear();
      k = 0;
    } else if (c == kBackspace || c == kRubout) {
      if (k > 0) typed.erase(--k, 1);
    } else if (c == kCtrlU) {
      typed.erase(0, k);
      k = 0;
    } else if (c == kCtrlW) {
      const std::size_t from = WordStartBefore(typed, k);
      typed.erase(from, k - from);
      k = from;
    } else if (!type(c)) {
      con.Bell();
    }
  }
  con.ShowCursor(false);
  return typed;
}

}  // namespace

std::string ReadLine(Console& con, int row, int col, std::string_view prompt, EscMode esc, PasteUse pastes) {
  return *EditLine(con, row, col, prompt, esc, pastes, false);
}

namespace {

// What a check makes of a typed line: the value taken, or the reason it was
// refused (empty: "Redo from start" alone).
template <typename T>
using Accept = std::function<std::optional<T>(const std::string& line, std::string& why)>;

constexpr int kMessageRow = 24;

// Asks until accept() takes the line; a refused line shows "Redo from start",
// and the reason after a blank, on row 24, and the same prompt is asked again
// in place. The row is cleared once an answer is taken, or once Esc has
// left the question (nothing, only where escLeaves is set).
template <typename T>
std::optional<T> AskUntilOrEsc(Console& con, int row, int col, std::string_view prompt, const Accept<T>& accept,
                               EscMode esc, PasteUse pastes, bool escLeaves) {
  std::size_t shown = 0;  // how much of row 24 the last refusal wrote
  for (;;) {
    const std::optional<std::string> typed = EditLine(con, row, col, prompt, esc, pastes, escLeaves);
    if (!typed) {
      if (shown > 0) con.Write(kMessageRow, 1, std::string(shown, ' '));
      return std::nullopt;
    }
    const std::string& line = *typed;
    std::string why;
    if (auto value = accept(line, why)) {
      if (shown > 0) con.Write(kMessageRow, 1, std::string(shown, ' '));
      return value;
    }
    std::string message = "Redo from start";
    if (!why.empty()) message += " " + why;
    message.resize(std::min<std::size_t>(std::max(message.size(), shown), Console::kCols), ' ');
    con.Write(kMessageRow, 1, message);
    shown = message.size();
    const int start = col + static_cast<int>(prompt.size());
    con.Write(row, start,
              std::string(std::min(line.size(), static_cast<std::size_t>(RoomAfter(con, row, start))), ' '));
  }
}

template <typename T>
T AskUntil(Console& con, int row, int col, std::string_view prompt, const Accept<T>& accept,
           EscMode esc = EscMode::ClearLine, PasteUse pastes = PasteUse::Take) {
  return *AskUntilOrEsc<T>(con, row, col, prompt, accept, esc, pastes, false);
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

std::optional<std::string> AskQuestion(Console& con, int row, int col, std::string_view prompt) {
  return AskUntilOrEsc<std::string>(
      con, row, col, prompt,
      [](const std::string& line, std::string&) -> std::optional<std::string> {
        if (HasComma(line)) return std::nullopt;
        return line;
      },
      EscMode::ClearLine, PasteUse::Refuse, true);
}

double ReadCheckedNumber(Console& con, int row, int col, std::string_view prompt, const NumberCheck& check,
                         std::string_view notNumber) {
  return AskUntil<double>(con, row, col, prompt, [&check, notNumber](const std::string& line, std::string& why) {
    auto v = ParseNumberEntry(line);
    if (!v) why = notNumber;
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
