#include "handicap/handicap_log.h"

#include <charconv>
#include <chrono>

#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"

namespace fairlog {
namespace {

constexpr int kWindowDays = 365;

std::string TenthsText(Tenths t) {
  const int a = t < 0 ? -t : t;
  return (t < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

std::string IndexText(const std::optional<Tenths>& t) { return t ? TenthsText(*t) : "NH"; }

std::optional<Tenths> ParseTenths(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  const auto point = s.find('.');
  if (point == std::string_view::npos || point == 0 || point + 2 != s.size()) return std::nullopt;
  int whole = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + point, whole);
  if (ec != std::errc{} || end != s.data() + point || s[point + 1] < '0' || s[point + 1] > '9') return std::nullopt;
  const Tenths t = whole * 10 + (s[point + 1] - '0');
  return negative ? -t : t;
}

// "NH" is no index; ok is false for text that is neither.
struct ParsedIndex {
  bool ok = false;
  std::optional<Tenths> value;
};
ParsedIndex ParseIndex(std::string_view s) {
  if (s == "NH") return {true, std::nullopt};
  const auto t = ParseTenths(s);
  return {t.has_value(), t};
}

std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const auto next = s.find(by, at);
    parts.push_back(s.substr(at, next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

std::optional<std::chrono::sys_days> DayNumber(std::string_view day) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  if (std::from_chars(day.data(), day.data() + 4, y).ptr != day.data() + 4 ||
      std::from_chars(day.data() + 5, day.data() + 7, m).ptr != day.data() + 7 ||
      std::from_chars(day.data() + 8, day.data() + 10, d).ptr != day.data() + 10)
    return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days{ymd};
}

std::optional<std::vector<ReducedDifferential>> ParseTwenty(std::string_view s) {
  std::vector<ReducedDifferential> twenty;
  if (s.empty()) return twenty;
  for (const std::string_view pair : Split(s, ' ')) {
    const auto parts = Split(pair, '/');
    if (parts.size() != 2) return std::nullopt;
    const auto value = ParseTenths(parts[0]), reduction = ParseTenths(parts[1]);
    if (!value || !reduction) return std::nullopt;
    twenty.push_back({*value, *reduction});
  }
  if (twenty.size() > 20) return std::nullopt;
  return twenty;
}

}  // namespace

std::string FormatHistoryLine(const HistoryLine& line) {
  std::string twenty;
  for (const ReducedDifferential& d : line.twenty)
    twenty += (twenty.empty() ? "" : " ") + TenthsText(d.value) + "/" + TenthsText(d.reduction);
  return line.day + "\t" + line.key + "\t" + std::to_string(line.date) + "\t" +
         (line.start ? "-" : IndexText(line.before)) + "\t" + IndexText(line.after) + "\t" + twenty + "\n";
}

std::optional<HistoryLine> ParseHistoryLine(std::string_view text) {
  const auto f = Split(text, '\t');
  if (f.size() != 6 || !DayNumber(f[0]) || f[1].empty()) return std::nullopt;
  HistoryLine line;
  line.day = std::string(f[0]);
  line.key = std::string(f[1]);
  int date = 0;
  const auto [end, ec] = std::from_chars(f[2].data(), f[2].data() + f[2].size(), date);
  if (ec != std::errc{} || end != f[2].data() + f[2].size() || date < -32768 || date > 32767) return std::nullopt;
  line.date = static_cast<std::int16_t>(date);
  line.start = f[3] == "-";
  const auto before = line.start ? ParsedIndex{true, std::nullopt} : ParseIndex(f[3]), after = ParseIndex(f[4]);
  const auto twenty = ParseTwenty(f[5]);
  if (!before.ok || !after.ok || !twenty) return std::nullopt;
  line.before = before.value;
  line.after = after.value;
  line.twenty = *twenty;
  return line;
}

HandicapLog HandicapLog::Read(const std::string& folder) {
  const std::string path = folder + "/" + kHandicapLogFile;
  const FileContents f = ReadEntry(folder, kHandicapLogFile);
  HandicapLog log;
  std::string_view rest(f.bytes);
  for (int number = 1; !rest.empty(); ++number) {
    const auto end = rest.find('\n');
    const std::string_view text = rest.substr(0, end);
    const auto line = end == std::string_view::npos ? std::nullopt : ParseHistoryLine(text);
    if (line) {
      log.lines_.push_back(*line);
    } else {
      log.problems_.push_back(path + " line " + std::to_string(number) + ": cannot be read" +
                              (end == std::string_view::npos ? " (no line end: cut short)" : ""));
    }
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  return log;
}

const HistoryLine* HandicapLog::Last(std::string_view key) const {
  for (auto it = lines_.rbegin(); it != lines_.rend(); ++it)
    if (it->key == key) return &*it;
  return nullptr;
}

std::optional<Tenths> HandicapLog::LowIndex(std::string_view key, std::string_view day) const {
  const auto today = DayNumber(day);
  if (!today) return std::nullopt;
  std::optional<Tenths> low;
  std::size_t from = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].key == key && lines_[i].start) from = i;
  for (std::size_t i = from; i < lines_.size(); ++i) {
    const HistoryLine& line = lines_[i];
    if (line.key != key || !line.after) continue;
    const auto d = DayNumber(line.day);
    if (!d || *d >= *today || *d < *today - std::chrono::days{kWindowDays}) continue;
    if (!low || *line.after < *low) low = line.after;
  }
  return low;
}

void HandicapLog::Append(const std::string& folder, const HistoryLine& line) {
  AppendToEntry(folder, kHandicapLogFile, FormatHistoryLine(line));
  lines_.push_back(line);
}

}  // namespace fairlog
