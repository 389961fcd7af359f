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

namespace {

// Where a line typed after a prompt is shown: from its start up to the
// row's end, or inside the frame up to its right side, which stays whole.
int RoomAfter(const Console& con, int row, int start) {
  const int last = con.Screen().At(row, Console::kCols).ch == kFrameSide ? Console::kCols - 1 : Console::kCols;
  return std::max(0, last - start + 1);
}

}  // namespace

std::string ReadLine(Console& con, int row, int col, std::string_view prompt, EscMode esc, PasteUse pastes) {
  con.Write(row, col, prompt);
  const int start = col + static_cast<int>(prompt.size());
  const auto room = static_cast<std::size_t>(RoomAfter(con, row, start));
  std::string typed;
  std::size_t drawn = 0;  // the cells the answer covers on its row
  con.SetCursorShape(11, 13);
  // A line longer than its room scrolls in it: its start hidden, the cursor
  // in the last cell, after the end of the line.
  auto show = [&] {
    std::string_view visible = typed;
    if (room == 0)
      visible = {};
    else if (typed.size() >= room)
      visible.remove_prefix(typed.size() - (room - 1));
    std::string cells(visible);
    if (cells.size() < drawn) cells.resize(drawn, ' ');
    con.Write(row, start, cells);
    drawn = visible.size();
    con.MoveCursor(row, start + static_cast<int>(visible.size()));
    con.ShowCursor(room > 0);
  };
  // Takes a character into the answer; false when it is refused.
  auto type = [&](std::uint8_t c) {
    if ((c < 32 && !(c == 27 && esc == EscMode::Answer)) || c == 127 || typed.size() >= kLineLimit) return false;
    typed += static_cast<char>(c);
    return true;
  };
  for (;;) {
    show();
    const Key key = *con.WaitKey(-1, pastes);
    if (key.IsPaste()) {  // typed as it stands up to its line end, which does not end the entry
      const PastedLine line = FirstLineOf(con.Pasted());
      bool refused = line.cut;
      for (char c : line.text)
        if (c == 27 || !type(static_cast<std::uint8_t>(c))) refused = true;  // a pasted Esc asks nothing
      if (refused) con.Bell();                                               // once for the whole paste
      continue;
    }
    if (key.IsExtended()) {  // no extended key has a meaning on a line
      con.Bell();
      continue;
    }
    const std::uint8_t c = key.Code();
    if (c == 13) break;
    if (c == 27 && esc == EscMode::ClearLine) {
      typed.clear();
    } else if (c == 8) {
      if (!typed.empty()) typed.pop_back();
    } else if (!type(c)) {
      con.Bell();
    }
  }
  con.ShowCursor(false);
  return typed;
}

namespace {

// Asks until accept() takes the line; a refused line shows "Redo from start"
// on row 24 and the same prompt is asked again in place.
template <typename T>
T AskUntil(Console& con, int row, int col, std::string_view prompt,
           const std::function<std::optional<T>(const std::string&)>& accept, EscMode esc = EscMode::ClearLine,
           PasteUse pastes = PasteUse::Take) {
  bool refused = false;
  for (;;) {
    std::string line = ReadLine(con, row, col, prompt, esc, pastes);
    if (auto value = accept(line)) {
      if (refused) con.Write(24, 1, std::string(15, ' '));
      return *value;
    }
    con.Write(24, 1, "Redo from start");
    const int start = col + static_cast<int>(prompt.size());
    con.Write(row, start,
              std::string(std::min(line.size(), static_cast<std::size_t>(RoomAfter(con, row, start))), ' '));
    refused = true;
  }
}

}  // namespace

std::string ReadAccepted(Console& con, int row, int col, std::string_view prompt,
                         const std::function<bool(const std::string&)>& accept, EscMode esc) {
  return AskUntil<std::string>(
      con, row, col, prompt,
      [&accept](const std::string& line) -> std::optional<std::string> {
        if (!accept(line)) return std::nullopt;
        return line;
      },
      esc);
}

std::string ReadText(Console& con, int row, int col, std::string_view prompt, TextRule rule) {
  return AskUntil<std::string>(con, row, col, prompt, [rule](const std::string& line) -> std::optional<std::string> {
    if (line.find(',') != std::string::npos) return std::nullopt;
    if (rule == TextRule::RefuseCommaAndQuote && line.find('"') != std::string::npos) return std::nullopt;
    return line;
  });
}

std::string ReadAnswer(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<std::string>(
      con, row, col, prompt,
      [](const std::string& line) -> std::optional<std::string> {
        if (line.find(',') != std::string::npos) return std::nullopt;
        return line;
      },
      EscMode::ClearLine, PasteUse::Refuse);
}

double ReadNumber(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<double>(con, row, col, prompt, [](const std::string& line) { return ParseNumberEntry(line); });
}

std::int16_t ReadInt16(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<std::int16_t>(con, row, col, prompt, [](const std::string& line) -> std::optional<std::int16_t> {
    const auto v = ParseNumberEntry(line);
    if (!v) return std::nullopt;
    return ToInt16(*v);
  });
}

float ReadSingle(Console& con, int row, int col, std::string_view prompt) {
  return AskUntil<float>(con, row, col, prompt, [](const std::string& line) -> std::optional<float> {
    const auto v = ParseNumberEntry(line);
    return v ? ToStoredSingle(*v) : std::nullopt;
  });
}

}  // namespace fairlog
