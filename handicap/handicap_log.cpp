/*
 * Reads and writes the lines of the handicap log. HandicapLog::Read takes the file's bytes and
 * Parse cuts them into lines, giving each to ParseHistoryLine, which knows the present form of
 * eleven tab-separated fields and the first form of six. Whole lines are kept with their place in
 * the file, damaged ones are numbered and reported, and reading goes on after them.
 * FormatHistoryLine writes the present form, so its field order and the parser's must change
 * together.
 */
#include "handicap/handicap_log.h"

#include <algorithm>
#include <charconv>
#include <chrono>

#include "records/league_files.h"
#include "system/files.h"
#include "system/folder_entries.h"
#include "text/numform.h"

namespace fairlog {
namespace {

// The problems named one by one; beyond them, how many more there are.
constexpr std::size_t kProblemsNamed = 20;

std::string IndexText(const std::optional<Tenths>& t) { return t ? TenthsText(*t) : "NH"; }

// Reads a figure with exactly one digit after the point into whole tenths: "12.3" gives 123. The
// minus is taken off first and put back at the end, so that "-0.4" gives -4 although its whole
// part is 0.
std::optional<Tenths> ParseTenths(std::string_view s) {
  const bool negative = !s.empty() && s[0] == '-';
  if (negative) s.remove_prefix(1);
  const auto point = s.find('.');
  if (point == std::string_view::npos || point == 0 || point + 2 != s.size()) return std::nullopt;
  int whole = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + point, whole);
  // The bound on the whole part keeps the multiplication by ten within an int.
  if (ec != std::errc{} || end != s.data() + point || s[point + 1] < '0' || s[point + 1] > '9' || whole > 100000)
    return std::nullopt;
  const Tenths t = whole * 10 + (s[point + 1] - '0');
  return negative ? -t : t;
}

// "NH" is no index; ok is false for text that is neither.
struct ParsedIndex {
  bool ok = false;
  std::optional<Tenths> value;
};
// The ok flag keeps two cases apart that both have no value: "NH", which is a valid answer, and
// text that cannot be read.
ParsedIndex ParseIndex(std::string_view s) {
  if (s == "NH") return {true, std::nullopt};
  const auto t = ParseTenths(s);
  return {t.has_value(), t};
}

// Empty parts are kept, so there is always one part more than there are separators. The callers'
// field counts rest on this: an empty list at the end of a line still counts as a field, and empty
// text gives one empty part.
std::vector<std::string_view> Split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0;;) {
    const auto next = s.find(by, at);
    parts.push_back(s.substr(at, next - at));
    if (next == std::string_view::npos) return parts;
    at = next + 1;
  }
}

template <typename T>
bool Whole(std::string_view s, T& out) {
  // The number must take up the whole text and fit the type, so "12x" or a value too large for the
  // field is refused instead of being cut.
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
}

bool Single(std::string_view s, float& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc{} && end == s.data() + s.size() && !s.empty();
}

bool IsDay(std::string_view s) { return DayNumber(s).has_value(); }

// These words are what stands in the file. KindOf compares against them, so changing one would
// make lines already written unreadable.
const char* KindName(LineKind k) {
  switch (k) {
    case LineKind::Start: return "start";
    case LineKind::Base: return "base";
    case LineKind::Score: break;
    case LineKind::End: return "end";
  }
  return "score";
}

std::optional<LineKind> KindOf(std::string_view s) {
  for (LineKind k : {LineKind::Start, LineKind::Base, LineKind::Score, LineKind::End})
    if (s == KindName(k)) return k;
  return std::nullopt;
}

// Written as number@play day@stored date/score/rating/slope. ParseFact cuts at the same signs, and
// FormatHistoryLine puts blanks between facts, so no part may hold a blank, "@" or "/".
std::string FactText(const ScoreFact& f) {
  return std::to_string(f.seq) + "@" + f.played + "@" + std::to_string(f.entry.date) + "/" +
         std::to_string(f.entry.score) + "/" + ShortestSingle(f.entry.courseRating) + "/" +
         ShortestSingle(f.entry.slope);
}

std::optional<ScoreFact> ParseFact(std::string_view s) {
  const auto parts = Split(s, '@');
  if (parts.size() != 3) return std::nullopt;
  ScoreFact f;
  const auto values = Split(parts[2], '/');
  if (!Whole(parts[0], f.seq) || f.seq < 1 || !IsDay(parts[1]) || values.size() != 4) return std::nullopt;
  f.played = std::string(parts[1]);
  if (!Whole(values[0], f.entry.date) || !Whole(values[1], f.entry.score) || !Single(values[2], f.entry.courseRating) ||
      !Single(values[3], f.entry.slope))
    return std::nullopt;
  return f;
}

// A list of items separated by blanks; empty text is none.
template <typename T, typename Parse>
std::optional<std::vector<T>> ParseList(std::string_view s, Parse parse) {
  std::vector<T> out;
  // Split would give one empty part for empty text, which the item parsers refuse, so an empty
  // list has to be answered here.
  if (s.empty()) return out;
  for (const std::string_view part : Split(s, ' ')) {
    auto item = parse(part);
    // One unreadable item fails the whole list, and with it the line.
    if (!item) return std::nullopt;
    out.push_back(*item);
  }
  return out;
}

// Reads number:value/reduction: "12:10.4/1.0" gives score 12, a value of 104 tenths and a
// reduction of 10.
std::optional<HistoryItem> ParseItem(std::string_view s) {
  const auto colon = s.find(':');
  const auto slash = s.find('/');
  // The colon must come before the slash, or the length worked out for the value below would wrap.
  if (colon == std::string_view::npos || slash == std::string_view::npos || slash < colon) return std::nullopt;
  HistoryItem item;
  const auto value = ParseTenths(s.substr(colon + 1, slash - colon - 1)), reduction = ParseTenths(s.substr(slash + 1));
  if (!Whole(s.substr(0, colon), item.seq) || !value || !reduction) return std::nullopt;
  item.value = *value;
  item.reduction = *reduction;
  return item;
}

// A differential of the first form: value/reduction, no number.
std::optional<HistoryItem> ParseFirstFormItem(std::string_view s) {
  const auto parts = Split(s, '/');
  if (parts.size() != 2) return std::nullopt;
  const auto value = ParseTenths(parts[0]), reduction = ParseTenths(parts[1]);
  if (!value || !reduction) return std::nullopt;
  return HistoryItem{0, *value, *reduction};
}

std::optional<DatedIndex> ParsePrior(std::string_view s) {
  const auto parts = Split(s, '=');
  if (parts.size() != 2 || !IsDay(parts[0])) return std::nullopt;
  const auto t = ParseTenths(parts[1]);
  if (!t) return std::nullopt;
  return DatedIndex{std::string(parts[0]), *t};
}

// The six fields are the day of writing, key, stored date, index before, index after and the
// differentials. Score numbers, history number and priors are not in this form and keep their
// defaults.
std::optional<HistoryLine> ParseFirstForm(const std::vector<std::string_view>& f) {
  if (f.size() != 6 || !IsDay(f[0]) || f[1].empty()) return std::nullopt;
  HistoryLine line;
  line.firstForm = true;
  line.written = std::string(f[0]);
  line.key = std::string(f[1]);
  ScoreFact fact;
  if (!Whole(f[2], fact.entry.date)) return std::nullopt;
  // This form holds no play day, so the day of writing stands in for it.
  fact.played = line.written;
  // A "-" in place of the index before is the only mark of a start here, as there is no field for
  // the kind.
  const bool start = f[3] == "-";
  line.kind = start ? LineKind::Start : LineKind::Score;
  const auto before = start ? ParsedIndex{true, std::nullopt} : ParseIndex(f[3]), after = ParseIndex(f[4]);
  const auto twenty = ParseList<HistoryItem>(f[5], ParseFirstFormItem);
  if (!before.ok || !after.ok || !twenty || twenty->size() > 20) return std::nullopt;
  line.before = before.value;
  line.after = after.value;
  line.twenty = *twenty;
  line.facts = {fact};
  return line;
}

}  // namespace

std::string TenthsText(Tenths t) {
  // The sign is written apart because -4 / 10 is 0 and would lose it; -4 tenths comes out as
  // "-0.4".
  const int a = t < 0 ? -t : t;
  return (t < 0 ? "-" : "") + std::to_string(a / 10) + "." + std::to_string(a % 10);
}

// Counts days from the start of 1970, so that days can be subtracted. Only YYYY-MM-DD is taken,
// and a day the calendar lacks, such as a 30th of February, gives none; IsDay uses this as the
// check for every day in the file.
std::optional<long> DayNumber(std::string_view day) {
  int y = 0;
  unsigned m = 0, d = 0;
  if (day.size() != 10 || day[4] != '-' || day[7] != '-') return std::nullopt;
  if (!Whole(day.substr(0, 4), y) || !Whole(day.substr(5, 2), m) || !Whole(day.substr(8, 2), d)) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
  if (!ymd.ok()) return std::nullopt;
  return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

std::string DayText(long dayNumber) {
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{dayNumber}}};
  return DayOf(DateTime{static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
                        static_cast<int>(static_cast<unsigned>(ymd.day())), 0, 0, 0, 0});
}

// Gives the latest play day among the line's scores. Comparing as text is enough, since YYYY-MM-DD
// sorts in calendar order. A line without scores, or of the first form, has only its day of
// writing.
std::string HistoryLine::Day() const {
  std::string day;
  for (const ScoreFact& f : facts)
    if (f.played > day) day = f.played;
  return day.empty() || firstForm ? written : day;
}

// The day of writing, the superseded mark and the place in the file are left out, so a revision
// worked out again equals the line that already holds it, whenever that was written.
bool HistoryLine::SameRevision(const HistoryLine& o) const {
  return key == o.key && history == o.history && kind == o.kind && seq == o.seq && facts == o.facts &&
         before == o.before && after == o.after && twenty == o.twenty && priors == o.priors;
}

std::string FormatHistoryLine(const HistoryLine& line) {
  std::string facts, twenty, priors;
  for (const ScoreFact& f : line.facts) facts += (facts.empty() ? "" : " ") + FactText(f);
  for (const HistoryItem& d : line.twenty)
    twenty +=
        (twenty.empty() ? "" : " ") + std::to_string(d.seq) + ":" + TenthsText(d.value) + "/" + TenthsText(d.reduction);
  for (const DatedIndex& p : line.priors) priors += (priors.empty() ? "" : " ") + p.day + "=" + TenthsText(p.index);
  // Both marks are one character, so a line is equally long whether in force or superseded. A
  // start gets "-" whatever its index before holds, as the parser demands.
  return std::string(line.superseded ? "S" : "L") + "\t" + line.written + "\t" + line.key + "\t" +
         std::to_string(line.history) + "\t" + KindName(line.kind) + "\t" + std::to_string(line.seq) + "\t" + facts +
         "\t" + (line.kind == LineKind::Start ? "-" : IndexText(line.before)) + "\t" + IndexText(line.after) + "\t" +
         twenty + "\t" + priors + "\n";
}

std::optional<HistoryLine> ParseHistoryLine(std::string_view text) {
  const auto f = Split(text, '\t');
  // The number of fields alone tells the two forms apart.
  if (f.size() == 6) return ParseFirstForm(f);
  if (f.size() != 11 || (f[0] != "L" && f[0] != "S") || !IsDay(f[1]) || f[2].empty()) return std::nullopt;
  HistoryLine line;
  line.superseded = f[0] == "S";
  line.written = std::string(f[1]);
  line.key = std::string(f[2]);
  const auto kind = KindOf(f[4]);
  if (!Whole(f[3], line.history) || line.history < 0 || !kind || !Whole(f[5], line.seq) || line.seq < 0)
    return std::nullopt;
  line.kind = *kind;
  const auto facts = ParseList<ScoreFact>(f[6], ParseFact);
  const bool start = line.kind == LineKind::Start;
  // "-" must stand on a start line and nowhere else; "NH" is how the other kinds say there was no
  // index before.
  if (start != (f[7] == "-")) return std::nullopt;
  const auto before = start ? ParsedIndex{true, std::nullopt} : ParseIndex(f[7]), after = ParseIndex(f[8]);
  const auto twenty = ParseList<HistoryItem>(f[9], ParseItem);
  const auto priors = ParseList<DatedIndex>(f[10], ParsePrior);
  if (!facts || !before.ok || !after.ok || !twenty || twenty->size() > 20 || !priors) return std::nullopt;
  // A score line stands for a single posted score, while the other kinds may hold several or none.
  if (line.kind == LineKind::Score && facts->size() != 1) return std::nullopt;
  line.facts = *facts;
  line.before = before.value;
  line.after = after.value;
  line.twenty = *twenty;
  line.priors = *priors;
  return line;
}

HandicapLog HandicapLog::Read(const std::string& folder) {
  const std::string path = folder + "/" + kHandicapLogFile;
  const FileContents f = ReadEntry(folder, kHandicapLogFile);
  HandicapLog log = Parse(f.bytes, path);
  // Parse marks its log as found, so the true answer for the file must be set after it.
  log.found_ = f.found;
  return log;
}

HandicapLog HandicapLog::Parse(const std::string& bytes, const std::string& path) {
  HandicapLog log;
  log.found_ = true;
  log.size_ = bytes.size();
  std::size_t damaged = 0;
  std::string_view rest(bytes);
  std::size_t at = 0;
  for (std::size_t number = 1; !rest.empty(); ++number) {
    const auto end = rest.find('\n');
    const std::string_view text = rest.substr(0, end);
    std::string problem;
    std::optional<HistoryLine> line;
    // The last line counts as damaged without its line end even if its text would read, since a
    // cut number can still look whole.
    if (end == std::string_view::npos)
      problem = "cut short (no line end)";
    else if (text.find('\0') != std::string_view::npos)
      problem = "holds NUL bytes";
    else if (!(line = ParseHistoryLine(text)))
      problem = "cannot be read";
    if (line) {
      // The offset is the byte where the line begins. The number counts damaged lines too, so it
      // matches the line's place in the file, not in lines_.
      line->offset = at;
      line->number = number;
      log.lines_.push_back(std::move(*line));
      // Whole lines are gathered with their text as read, not formatted anew, so lines of the
      // first form stay in that form.
      log.whole_.append(text).append("\n");
    } else {
      // Line numbers begin at 1, which leaves 0 to mean no damaged line.
      if (log.firstDamaged_ == 0) log.firstDamaged_ = number;
      log.damaged_.push_back(number);
      if (++damaged <= kProblemsNamed)
        log.problems_.push_back(path + " line " + std::to_string(number) + ": " + problem);
    }
    const std::size_t used = end == std::string_view::npos ? rest.size() : end + 1;
    at += used;
    rest.remove_prefix(used);
  }
  // With 25 damaged lines, 20 are named and this adds one entry for the other 5; damaged_ still
  // holds all 25 numbers.
  if (damaged > kProblemsNamed)
    log.problems_.push_back(path + ": " + std::to_string(damaged - kProblemsNamed) + " more lines that cannot be read");
  return log;
}

}  // namespace fairlog
