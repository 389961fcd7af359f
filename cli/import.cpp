#include "cli/import.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "cli/csv_io.h"
#include "cli/export_columns.h"
#include "cli/messages.h"
#include "cli/xlsx_reader.h"
#include "cli/xlsx_table.h"
#include "handicap/current_rule.h"
#include "handicap/golfer_history.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap.h"
#include "handicap/handicap_by_rule.h"
#include "handicap/handicap_log.h"
#include "handicap/handicap_rule.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
#include "records/key_and_tee.h"
#include "records/league_files.h"
#include "records/score_date.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/numtext.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

// The columns of every export, whatever its rule, that are worked out from
// the rest: an import reads past them.
std::set<std::string> ComputedColumns() {
  std::set<std::string> names;
  for (const GolferColumn& c : GolferColumns())
    if (c.computed) names.emplace(c.name);
  return names;
}

// The golfers' columns that are a text field of the record, the key first.
std::vector<const GolferColumn*> TextColumns() {
  std::vector<const GolferColumn*> out;
  for (const GolferColumn& c : GolferColumns())
    if (c.text != nullptr) out.push_back(&c);
  return out;
}

std::string Counted(std::size_t n, const std::string& what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Reports problems as "FILE line N, COLUMN: reason" ("row N" of a
// spreadsheet's sheet).
class Problems {
 public:
  explicit Problems(const std::string& source) : source_(ShownPath(source)) {}
  void CountRows() { unit_ = " row "; }
  void Add(int line, const std::string& column, const std::string& reason) {
    list_.push_back(source_ + unit_ + std::to_string(line) + (column.empty() ? "" : ", " + Shown(column)) + ": " +
                    reason);
  }
  void AddWhole(const std::string& reason) { list_.push_back(source_ + ": " + reason); }
  std::vector<std::string>& List() { return list_; }
  bool Any() const { return !list_.empty(); }

 private:
  std::string source_;
  std::string unit_ = " line ";
  std::vector<std::string> list_;
};

// One data row by column name.
class Row {
 public:
  Row(const CsvRow& row, const std::map<std::string, std::size_t>& columns, bool fromSheet)
      : row_(row), columns_(columns), fromSheet_(fromSheet) {}
  int Line() const { return row_.line; }
  bool FromSheet() const { return fromSheet_; }
  bool Has(const std::string& column) const { return columns_.count(column) > 0; }
  const std::string& operator[](const std::string& column) const {
    static const std::string kNone;
    auto it = columns_.find(column);
    return it == columns_.end() ? kNone : row_.fields[it->second];
  }
  // Whether the column's cell of a sheet held a number (not text).
  bool FromNumber(const std::string& column) const {
    auto it = columns_.find(column);
    return it != columns_.end() && it->second < row_.fromNumbers.size() && row_.fromNumbers[it->second];
  }
  // A text column's value: a CSV's with the apostrophe of CsvTextValue
  // taken off; a sheet's text cell as it stands.
  std::string Text(const std::string& column) const {
    return fromSheet_ ? (*this)[column] : std::string(FromCsvText((*this)[column]));
  }

 private:
  const CsvRow& row_;
  const std::map<std::string, std::size_t>& columns_;
  bool fromSheet_;
};

// A UTF-8 field as the record's code page 437 bytes, or the reason it cannot
// be stored. The glyphs of the control codes (smileys to triangles, the
// house) are refused along with the codes themselves: on a raw printer they
// would be control bytes.
std::optional<std::string> ToCp437(const std::string& utf8, std::string& reason) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    // NextUtf8 moves i past the character, so its start is kept to quote exactly those bytes in a
    // message.
    const std::size_t start = i;
    const auto cp = NextUtf8(utf8, i);
    if (!cp) {
      reason = "is not UTF-8 text";
      return std::nullopt;
    }
    const std::string character = utf8.substr(start, i - start);
    const std::size_t size = character.size();
    const auto code = UnicodeToCp437(*cp);
    if (!code) {
      reason = "holds " + QuotedShown(character) + ", which code page 437 cannot hold";
      return std::nullopt;
    }
    // One byte in UTF-8 means a real control code, such as a tab. A longer sequence is a glyph
    // whose code falls in that range: the smiley U+263A takes three bytes and maps to code 1.
    if (*code < 32 || *code == 127) {
      reason = size == 1 ? "holds a control character"
                         : "holds " + QuotedShown(character) + ", which a printer would take as a control code";
      return std::nullopt;
    }
    out += static_cast<char>(*code);
  }
  return out;
}

// A text field as Scorbox1's field editor would take it: code page 437
// characters, no double quote (the editor refuses it, and the archive line
// of a deletion has no escape for it), at most the field's width once the
// trailing blanks are gone.
std::optional<std::string> TextField(const Row& row, const GolferColumn& column, Problems& problems) {
  const std::string name(column.name);
  std::string reason;
  const auto text = ToCp437(row.Text(name), reason);
  if (!text) {
    problems.Add(row.Line(), name, reason);
    return std::nullopt;
  }
  if (text->find('"') != std::string::npos) {
    problems.Add(row.Line(), name, "a double quote cannot be stored");
    return std::nullopt;
  }
  const std::string trimmed = TrimRight(*text);
  if (trimmed.size() > column.width) {
    problems.Add(row.Line(), name,
                 std::to_string(trimmed.size()) + " characters where the field holds " + std::to_string(column.width));
    return std::nullopt;
  }
  return trimmed;
}

// The key as the entry screen takes it (records/key_and_tee.h); trailing
// blanks do not count.
std::optional<std::string> KeyField(const Row& row, Problems& problems) {
  auto key = TextField(row, *TextColumns().front(), problems);
  if (!key) return std::nullopt;
  *key = KeyAsStored(*key);
  if (const auto fault = KeyFaultOf(*key)) {
    problems.Add(row.Line(), "key", *fault == KeyFault::Empty ? "is empty" : "starts with a blank");
    return std::nullopt;
  }
  return key;
}

// The tee column: one of the tees (either case) or empty.
std::optional<char> TeeField(const Row& row, Problems& problems) {
  const std::string tee = Trim(UpperCase(row.Text("tee")));
  if (tee.empty()) return kNoTees;
  if (tee.size() == 1 && IsTees(TeeCode(tee))) return TeeCode(tee);
  if (tee.size() == 1 && TeeCode(tee) == kDeletionMark)
    problems.Add(row.Line(), "tee",
                 "\"*\" marks a golfer for deletion and is refused; finish the deletion in Scorbox1");
  else
    problems.Add(row.Line(), "tee", QuotedShown(row["tee"]) + " is not B, W, R or empty");
  return std::nullopt;
}

// A whole number of a 16-bit field; an empty field is 0 where allowed.
std::optional<std::int16_t> WholeField(const Row& row, const std::string& column, Problems& problems,
                                       bool emptyIsZero) {
  const std::string& text = row[column];
  if (Trim(text).empty()) {
    if (emptyIsZero) return std::int16_t{0};
    problems.Add(row.Line(), column, "is empty");
    return std::nullopt;
  }
  const auto v = ParseNumberEntry(text);
  // The range is tested before the cast, since converting a double outside sixteen bits is
  // undefined. 12.5 fails the floor test and 40000 the range; a NaN fails too, as it is unequal to
  // itself.
  if (!v || *v != std::floor(*v) || *v < -32768.0 || *v > 32767.0) {
    problems.Add(row.Line(), column, QuotedShown(text) + " is not a whole number from -32768 to 32767");
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*v);
}

// Trailing blanks are dropped so that a stored key equals the trimmed one KeyField returns; byKey_
// and the maps of SlotScores depend on that match.
std::string KeyOf(const GolferRecord& g) { return TrimRight(g.keyName); }

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// An all-digit key as a spreadsheet shows it once it took it for a number:
// without its leading zeros ("007" is 7, "000" 0).
std::string WithoutLeadingZeros(const std::string& key) {
  const auto first = key.find_first_not_of('0');
  return first == std::string::npos ? "0" : key.substr(first);
}

// An entry date of four digits is one whose leading zero a spreadsheet
// dropped (08205 read as the number 8205): it is stored as the export
// wrote it.
std::string EntryDateAsExported(const std::string& date) {
  return date.size() == 4 && AllDigits(date) ? "0" + date : date;
}

// The four values of a scores row as numbers, in the order of ScoreValue.
using RowValues = std::array<double, 4>;

struct ValueColumn {
  ScoreValue which;
  std::string name;
};
// The scores' columns that hold a value of the entry, in the order of
// ScoreValue.
std::vector<ValueColumn> ValueColumns() {
  std::vector<ValueColumn> out;
  for (const ScoreColumn& c : ScoreColumns())
    if (c.value) out.push_back({*c.value, std::string(c.name)});
  std::sort(out.begin(), out.end(), [](const ValueColumn& a, const ValueColumn& b) { return a.which < b.which; });
  return out;
}
const std::vector<ValueColumn> kValueColumns = ValueColumns();

// The enumerator's number is the array index, so the four members of ScoreValue used in
// kValueColumns must number 0 to 3.
double& ValueOf(RowValues& v, ScoreValue which) { return v[static_cast<std::size_t>(which)]; }

// For messages: 113.0 reads "113", while 71.3 goes through a single and reads as its shortest
// form. The 1e9 limit keeps the cast within a long of 32 bits.
std::string NumberText(double v) {
  return v == std::floor(v) && std::fabs(v) < 1e9 ? std::to_string(static_cast<long>(v))
                                                  : ShortestSingle(static_cast<float>(v));
}

// The digits of text as a number, when it is one to four (or more) digits.
std::optional<int> Digits(std::string_view text, std::size_t most = 4) {
  if (text.empty() || text.size() > most) return std::nullopt;
  int n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

// "Aug", "august" as 8.
std::optional<int> MonthName(std::string_view text) {
  static const char* const kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                        "jul", "aug", "sep", "oct", "nov", "dec"};
  if (text.size() < 3) return std::nullopt;
  std::string lower;
  for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  for (int m = 0; m < 12; ++m)
    if (lower.compare(0, 3, kMonths[m]) == 0 && std::string_view(kMonths[m]).size() <= lower.size()) return m + 1;
  return std::nullopt;
}

// A day as a spreadsheet writes one into a CSV: 2026-08-02 (a time after
// it left off), 8/2/2026 or 8/2/26 (month first, as the league's dates),
// 2.8.2026 (day first), 08-02-2026 (as the cards print it), 2-Aug-2026.
// Nothing when the text is none of these; a day that does not exist is no day.
std::optional<CalendarDay> WrittenDay(const std::string& written) {
  std::string text = Trim(written);
  if (const auto cut = text.find_first_of(" T"); cut != std::string::npos) text.erase(cut);
  const auto sep = text.find_first_of("-/.");
  if (sep == std::string::npos) return std::nullopt;
  const char by = text[sep];
  const auto second = text.find(by, sep + 1);
  if (second == std::string::npos || text.find(by, second + 1) != std::string::npos) return std::nullopt;
  const std::string a = text.substr(0, sep), b = text.substr(sep + 1, second - sep - 1), c = text.substr(second + 1);
  std::optional<int> year, month, day;
  auto fullYear = [](const std::string& y) -> std::optional<int> {
    const auto n = y.size() == 4 || y.size() == 2 ? Digits(y) : std::nullopt;
    if (n && y.size() == 2) return 2000 + *n;  // only the last digit is kept
    return n;
  };
  if (a.size() == 4 && by != '.') {  // 2026-08-02, 2026/08/02
    year = Digits(a), month = Digits(b, 2), day = Digits(c, 2);
  } else if (by == '.') {  // 2.8.2026
    day = Digits(a, 2), month = Digits(b, 2), year = fullYear(c);
  } else if (by == '-' && MonthName(b)) {  // 2-Aug-2026
    day = Digits(a, 2), month = MonthName(b), year = fullYear(c);
  } else {  // 8/2/2026, 08-02-2026
    month = Digits(a, 2), day = Digits(b, 2), year = fullYear(c);
  }
  if (!year || !month || !day) return std::nullopt;
  using namespace std::chrono;
  const year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                           std::chrono::day{static_cast<unsigned>(*day)}};
  if (!ymd.ok()) return std::nullopt;
  return CalendarDay{*year, *month, *day};
}

// The column of a date's stored number in an export's spreadsheet, beside
// the day.
const std::string kDateStoredColumn = std::string("date") + kStoredDateSuffix;

// The date of a scores row as the stored number: the spreadsheet's
// date_stored beside it when the row has one, else the date as a stored
// number (8026) or as a day written out (2026-08-02).
std::optional<double> DateValue(const Row& row, Problems& problems) {
  const bool stored = !Trim(row[kDateStoredColumn]).empty();
  const std::string column = stored ? kDateStoredColumn : "date";
  const std::string& text = row[column];
  if (const auto v = ParseNumberEntry(text); v && std::isfinite(*v)) return *v;
  if (!stored)
    if (const auto day = WrittenDay(text)) return StoredDate(*day);
  problems.Add(row.Line(), column,
               QuotedShown(text) + (stored ? " is not a number"
                                           : " is not a date: the stored MMDDY (8026), 2026-08-02, 8/2/2026 "
                                             "(month first) or 2.8.2026 (day first)"));
  return std::nullopt;
}

// The day a scores row's date names in full, written out in its date
// column (and the stored date it gives, where one stands beside it): the
// play day the history dates the score by.
std::optional<std::string> PlayedDay(const Row& row, double stored) {
  const auto day = WrittenDay(row["date"]);
  if (!day || StoredDate(*day) != stored) return std::nullopt;
  return DayOf(DateTime{day->year, day->month, day->day, 0, 0, 0, 0});
}

// The date, score, course rating and slope of a scores row as numbers, each
// problem said; an empty date, course rating or slope is 0.
std::optional<RowValues> NumberFields(const Row& row, Problems& problems) {
  RowValues values{};
  bool ok = true;
  for (const ValueColumn& c : kValueColumns) {
    const std::string& text =
        c.which == ScoreValue::Date && !Trim(row[kDateStoredColumn]).empty() ? row[kDateStoredColumn] : row[c.name];
    if (Trim(text).empty()) {
      if (c.which != ScoreValue::Score) continue;
      problems.Add(row.Line(), c.name, "is empty");
      ok = false;
      continue;
    }
    if (c.which == ScoreValue::Date) {
      const auto date = DateValue(row, problems);
      if (date) ValueOf(values, c.which) = *date;
      ok = ok && date.has_value();
      continue;
    }
    const auto v = ParseNumberEntry(text);
    if (!v || !std::isfinite(*v)) {
      problems.Add(row.Line(), c.name, QuotedShown(text) + " is not a number");
      ok = false;
    } else {
      ValueOf(values, c.which) = *v;
    }
  }
  if (!ok) return std::nullopt;
  return values;
}

// Says, at its column, every value that the score rule refuses; true when
// there is none. A value that stood empty or zero and took the home course's
// is said as such.
bool RuleTakes(int line, RowValues values, Problems& problems, const HandicapRule& handicapRule,
               const std::set<ScoreValue>& fromHome = {}) {
  // Each column is tested even after a refusal. The values in fromHome get a longer message,
  // because the number refused is one the user did not type in this file.
  bool ok = true;
  for (const ValueColumn& c : kValueColumns) {
    const double v = ValueOf(values, c.which);
    const auto rule = ValueRefusal(c.which, v, handicapRule);
    if (!rule) continue;
    ok = false;
    if (fromHome.count(c.which))
      problems.Add(line, c.name,
                   "an empty or zero " + std::string(ValueName(c.which)) + " takes the home course's, " +
                       NumberText(v) + ", which is refused (" + *rule + "); set the home course in Scorbox1 first");
    else
      problems.Add(line, c.name, QuotedShown(NumberText(v)) + " is refused: " + *rule);
  }
  return ok;
}

// The values as a record stores them: a date and a score whole numbers of
// sixteen bits, a rating and a slope singles; each problem said.
std::optional<ScoreEntry> Storable(int line, RowValues values, Problems& problems) {
  // A score of 71.5 is refused here, while a course rating of 71.5 is stored as a single. The
  // range test guards the cast to sixteen bits, and the entry is returned only when the four
  // values fit.
  ScoreEntry e;
  bool ok = true;
  for (const ValueColumn& c : kValueColumns) {
    const double v = ValueOf(values, c.which);
    if (c.which == ScoreValue::Date || c.which == ScoreValue::Score) {
      const bool whole = v == std::floor(v) && v >= -32768.0 && v <= 32767.0;
      if (!whole)
        problems.Add(line, c.name, QuotedShown(NumberText(v)) + " is not a whole number from -32768 to 32767");
      ok = ok && whole;
      if (whole) (c.which == ScoreValue::Date ? e.date : e.score) = static_cast<std::int16_t>(v);
    } else {
      const auto single = ToStoredSingle(v);
      if (!single) problems.Add(line, c.name, QuotedShown(NumberText(v)) + " is not a number");
      ok = ok && single.has_value();
      if (single) (c.which == ScoreValue::CourseRating ? e.courseRating : e.slope) = *single;
    }
  }
  if (!ok) return std::nullopt;
  return e;
}

// Maps each accepted column name to its position in the row. When usable is false the callers stop
// before the first data row, since fields could not be matched to names.
struct Header {
  std::map<std::string, std::size_t> columns;
  bool usable = true;
};

// Columns are matched by name in any order; the computed columns of an
// export are read past, any other unknown one is a problem.
Header ReadHeader(const CsvRow& header, const std::set<std::string>& known, const std::set<std::string>& required,
                  Problems& problems) {
  static const std::set<std::string> computed = ComputedColumns();
  Header h;
  for (std::size_t i = 0; i < header.fields.size(); ++i) {
    const std::string name = Trim(header.fields[i]);
    if (computed.count(name)) continue;
    if (!known.count(name)) {
      problems.Add(header.line, name.empty() ? "column " + std::to_string(i + 1) : name,
                   "is not a column of this import");
      h.usable = false;
    } else if (!h.columns.emplace(name, i).second) {
      problems.Add(header.line, name, "stands twice in the header");
      h.usable = false;
    }
  }
  for (const auto& name : required) {
    if (!h.columns.count(name)) {
      problems.Add(header.line, name, "the column is missing");
      h.usable = false;
    }
  }
  return h;
}

// A row must be as long as the header, computed columns included, before a Row may read it. The
// callers skip a row that is not and go on with the next.
bool RowFits(const CsvRow& row, const CsvRow& header, Problems& problems) {
  if (row.fields.size() == header.fields.size()) return true;
  problems.Add(
      row.line, "",
      std::to_string(row.fields.size()) + " fields where the header has " + std::to_string(header.fields.size()));
  return false;
}

class Importer {
 public:
  Importer(const std::string& source, std::vector<GolferRecord> league, const CourseStats& home, bool homeFound,
           ImportRule rule)
      : problems_(source), league_(std::move(league)), home_(home), homeFound_(homeFound), rule_(std::move(rule)) {
    for (std::size_t i = 0; i < league_.size(); ++i) {
      const std::string key = KeyOf(league_[i]);
      byKey_.emplace(key, i);
      if (AllDigits(key) && WithoutLeadingZeros(key) != key) withZeros_[WithoutLeadingZeros(key)].push_back(key);
    }
  }

  ImportResult Run(ImportKind kind, std::string_view csv) {
    std::vector<CsvRow> rows;
    if (IsZipArchive(csv)) {
      // A spreadsheet file: its first sheet, row by row.
      fromSheet_ = true;
      problems_.CountRows();
      try {
        rows = ReadXlsxRows(csv);
      } catch (const XlsxError& e) {
        problems_.AddWhole(std::string("cannot be read as a spreadsheet (xlsx): ") + e.what());
        return Result();
      }
    } else {
      try {
        rows = ReadCsv(csv);
      } catch (const CsvError& e) {
        problems_.AddWhole(std::string("cannot be read as CSV: ") + e.what());
        return Result();
      }
    }
    if (rows.empty()) {
      problems_.AddWhole("holds no header row");
      return Result();
    }
    if (kind == ImportKind::Golfers)
      Golfers(rows);
    else
      Scores(rows);
    return Result();
  }

 private:
  ImportResult Result() {
    ImportResult r;
    r.problems = std::move(problems_.List());
    r.league = std::move(league_);
    r.summary = summary_;
    r.historyChanges = rule_.history.Changes();
    return r;
  }

  // An all-digit key that is a key of the league without its leading zeros
  // may be one a spreadsheet changed (007 saved as 7): refused, said with
  // the way round it; true when it is one. A CSV cannot tell 7 typed from 7
  // made of 007; a sheet's text cell can, and only a number cell is such.
  bool ZerosDropped(const Row& row, const std::string& key) {
    if (!AllDigits(key) || (row.FromSheet() && !row.FromNumber("key"))) return false;
    const auto it = withZeros_.find(key);
    if (it == withZeros_.end()) return false;
    std::string theirs;
    for (std::size_t i = 0; i < it->second.size(); ++i)
      theirs += (i == 0 ? "" : i + 1 == it->second.size() ? " or " : ", ") + ShownStored(it->second[i]);
    const std::string is = ShownStored(key) + " is the league's " + theirs + " without its leading zeros";
    problems_.Add(row.Line(), "key",
                  row.FromSheet() ? is + ", as a cell that holds a number shows it; make the key a text cell"
                                  : is + ", as a spreadsheet writes a key it took for a number into a CSV; import the "
                                         "spreadsheet's .xlsx file itself, which keeps keys as typed");
    return true;
  }

  // The home course rating and slope of the tees; false (said) when they
  // cannot be had.
  bool HomeValues(int line, const std::string& column, char tee, const std::string& need, float& rating, float& slope) {
    // The tee is tested first because ValuesFor is to be asked for B, W or R alone. It may be a
    // stored byte of code page 437, so the message converts it to UTF-8.
    if (TeeNumber(tee) < 0) {
      problems_.Add(line, column,
                    need + " needs the golfer's tee B, W or R" +
                        (tee == ' ' ? std::string(", and he has none")
                                    : ", not " + QuotedShown(Cp437ToUtf8(std::string(1, tee)))));
      return false;
    }
    if (!homeFound_) {
      problems_.Add(line, column,
                    need + " needs the home course file " + std::string(kHomeCourseFile) +
                        "; set the home course in Scorbox1 first");
      return false;
    }
    const TeeValues v = ValuesFor(home_, tee);
    rating = v.rating;
    slope = v.slope;
    return true;
  }

  // The home course rating and slope of a handicap's scores must be ones the
  // score rule takes; false (said) when not.
  bool HomeValuesTaken(int line, char tee, float rating, float slope) {
    bool ok = true;
    // Rating and slope are both tested before returning, so a home course with two bad values is
    // reported in full for the row.
    for (auto [which, value] : {std::pair{ScoreValue::CourseRating, rating}, std::pair{ScoreValue::Slope, slope}}) {
      if (auto rule = ValueRefusal(which, value, rule_.rule)) {
        problems_.Add(line, "handicap",
                      "a handicap takes the home course's " + std::string(ValueName(which)) + " of tee " +
                          std::string(1, tee) + ", " + NumberText(value) + ", which is refused (" + *rule +
                          "); set the home course in Scorbox1 first");
        ok = false;
      }
    }
    return ok;
  }

  void Golfers(const std::vector<CsvRow>& rows) {
    // "handicap", which no export has: one the golfer already has, made
    // into his first scores.
    std::set<std::string> known = {"handicap"}, required;
    for (const GolferColumn& c : GolferColumns()) {
      if (c.computed) continue;
      known.emplace(c.name);
      if (c.required) required.emplace(c.name);
    }
    const Header header = ReadHeader(rows[0], known, required, problems_);
    if (!header.usable) return;
    std::map<std::string, int> firstLine;
    const std::size_t before = league_.size();
    int withScores = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (!RowFits(rows[i], rows[0], problems_)) continue;
      const Row row(rows[i], header.columns, fromSheet_);
      GolferRecord g;
      bool ok = true;
      auto key = KeyField(row, problems_);
      if (key && ZerosDropped(row, *key)) {
        key.reset();
      } else if (key) {
        if (byKey_.count(*key)) {
          problems_.Add(row.Line(), "key", ShownStored(*key) + " is already in the league");
          ok = false;
        } else if (auto seen = firstLine.find(*key); seen != firstLine.end()) {
          problems_.Add(
              row.Line(), "key",
              ShownStored(*key) + " stands twice in the file (first on line " + std::to_string(seen->second) + ")");
          ok = false;
        } else {
          firstLine.emplace(*key, row.Line());
          g.keyName = FitField(*key, GolferRecord::kKeyNameWidth);
        }
      }
      ok = ok && key.has_value();
      for (const GolferColumn* c : TextColumns()) {
        if (c == TextColumns().front()) continue;  // the key, taken above
        auto text = TextField(row, *c, problems_);
        if (text && c->text == &GolferRecord::entryDate) text = EntryDateAsExported(*text);
        if (text) g.*(c->text) = FitField(*text, c->width);
        ok = ok && text.has_value();
      }
      const auto tee = TeeField(row, problems_);
      ok = ok && tee.has_value();
      const std::string handicap = Trim(row["handicap"]);
      if (!handicap.empty()) {
        const auto h = ParseNumberEntry(handicap);
        if (!h || !std::isfinite(*h)) {
          problems_.Add(row.Line(), "handicap", QuotedShown(row["handicap"]) + " is not a number");
          ok = false;
        } else if (auto tooHigh = rule_.rule.ExistingHandicapRefusal(*h)) {
          problems_.Add(row.Line(), "handicap", QuotedShown(handicap) + " is refused: " + *tooHigh);
          ok = false;
        } else if (tee) {
          float rating = 0, slope = 0;
          if (HomeValues(row.Line(), "handicap", *tee, "a handicap", rating, slope) &&
              HomeValuesTaken(row.Line(), *tee, rating, slope)) {
            const double score = rule_.rule.ScoreForHandicap(*h, slope, rating);
            if (auto refusal = HandicapScoreRefusal(score)) {
              problems_.Add(row.Line(), "handicap", QuotedShown(handicap) + " is refused: " + *refusal);
              ok = false;
            } else if (ok) {
              g.teeType = *tee;
              GiveExistingHandicap(rule_.rule, g, *tee, static_cast<std::int16_t>(score), rating, slope);
              Recompute(g, ScoreChange::Start);
              ++withScores;
            }
          } else {
            ok = false;
          }
        }
      } else if (tee) {
        g.teeType = *tee;
        int count = -1;
        if (row.Has("score_count") && !Trim(row["score_count"]).empty()) {
          // Kept for the scores in slot form that complete the golfer.
          const auto n = ParseNumberEntry(row["score_count"]);
          if (!n || *n != std::floor(*n) || *n < 0 || *n > GolferRecord::kScoreEntries) {
            problems_.Add(row.Line(), "score_count",
                          QuotedShown(row["score_count"]) + " is not a whole number from 0 to 20");
            ok = false;
          } else {
            count = static_cast<int>(*n);
          }
        }
        g.SetScoreCount(std::max(count, 0));
        // His history starts here; one with a count waits for his scores.
        if (ok && count <= 0) Recompute(g, ScoreChange::Start);
      }
      if (ok) league_.push_back(g);
    }
    const std::size_t added = rows.size() - 1;
    if (before + added > static_cast<std::size_t>(kMaxGolfers))
      problems_.AddWhole("the league would hold " + std::to_string(before + added) + " golfers; it keeps at most " +
                         std::to_string(kMaxGolfers));
    summary_ = Counted(league_.size() - before, "golfer") + " added (" + std::to_string(withScores) +
               " with five scores from a handicap)";
  }

  // The golfer of a scores row, when he is in the league and not marked.
  GolferRecord* Golfer(const Row& row) {
    const auto key = KeyField(row, problems_);
    if (!key || ZerosDropped(row, *key)) return nullptr;
    auto it = byKey_.find(*key);
    if (it == byKey_.end()) {
      problems_.Add(row.Line(), "key", "no golfer " + ShownStored(*key) + " in the league");
      return nullptr;
    }
    GolferRecord& g = league_[it->second];
    if (g.teeType == '*') {
      problems_.Add(row.Line(), "key", ShownStored(*key) + " is marked for deletion; finish the deletion in Scorbox1");
      return nullptr;
    }
    return &g;
  }

  void Scores(const std::vector<CsvRow>& rows) {
    const bool slotForm = std::any_of(rows[0].fields.begin(), rows[0].fields.end(),
                                      [](const std::string& f) { return Trim(f) == "slot"; });
    std::set<std::string> known, required;
    for (const ScoreColumn& c : ScoreColumns()) {
      known.emplace(c.name);
      if (slotForm || c.requiredWithoutSlot) required.emplace(c.name);
    }
    // date_stored: the stored number beside a spreadsheet's day.
    known.insert(kDateStoredColumn);
    const Header header = ReadHeader(rows[0], known, required, problems_);
    if (!header.usable) return;
    if (slotForm) return SlotScores(rows, header);
    int added = 0;
    std::set<std::string> golfers;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (!RowFits(rows[i], rows[0], problems_)) continue;
      const Row row(rows[i], header.columns, fromSheet_);
      GolferRecord* g = Golfer(row);
      auto values = NumberFields(row, problems_);
      if (!g || !values) continue;
      // An empty or zero rating or slope stands for the home course's.
      std::set<ScoreValue> fromHome;
      for (ScoreValue which : {ScoreValue::CourseRating, ScoreValue::Slope})
        if (ValueOf(*values, which) == 0.0) fromHome.insert(which);
      if (!fromHome.empty()) {
        const std::string column = fromHome.count(ScoreValue::CourseRating) ? "course_rating" : "slope_rating";
        float homeRating = 0, homeSlope = 0;
        if (!HomeValues(row.Line(), column, g->teeType, "an empty or zero rating or slope", homeRating, homeSlope))
          continue;
        if (fromHome.count(ScoreValue::CourseRating)) ValueOf(*values, ScoreValue::CourseRating) = homeRating;
        if (fromHome.count(ScoreValue::Slope)) ValueOf(*values, ScoreValue::Slope) = homeSlope;
      }
      if (!RuleTakes(row.Line(), *values, problems_, rule_.rule, fromHome)) continue;
      const auto entry = Storable(row.Line(), *values, problems_);
      if (!entry) continue;
      // The history dates the score by its play day, which cannot lie ahead.
      const std::optional<std::string> played = PlayedDay(row, ValueOf(*values, ScoreValue::Date));
      if (rule_.history.Kept() && (played ? *played > DayOf(rule_.now) : PlayedAfter(entry->date, rule_.now))) {
        problems_.Add(row.Line(), "date",
                      QuotedShown(row["date"]) + " is after today (" + DayOf(rule_.now) +
                          "); a score cannot be posted before it is played");
        continue;
      }
      AddScore(*g, *entry, entry->courseRating, entry->slope);
      if (!Recompute(*g, ScoreChange::NewScore, row.Line(), played)) continue;
      ++added;
      golfers.insert(KeyOf(*g));
    }
    summary_ = Counted(static_cast<std::size_t>(added), "score") + " added to " + Counted(golfers.size(), "golfer");
  }

  // Slots as given, for golfers who have none yet (as the golfers import
  // leaves them): the count the golfers import kept, else the number of
  // rows; the index from them. The slots that count hold scores the rule
  // must take; a slot beyond it is kept as it stands.
  void SlotScores(const std::vector<CsvRow>& rows, const Header& header) {
    std::map<std::string, std::map<int, int>> slotLines;  // key: slot -> line
    std::map<std::string, std::map<int, RowValues>> slotValues;
    std::map<std::string, GolferRecord*> touched;
    std::map<std::string, ScoreSlots> slots;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (!RowFits(rows[i], rows[0], problems_)) continue;
      const Row row(rows[i], header.columns, fromSheet_);
      GolferRecord* g = Golfer(row);
      const auto slot = WholeField(row, "slot", problems_, false);
      const auto values = NumberFields(row, problems_);
      const auto entry = values ? Storable(row.Line(), *values, problems_) : std::nullopt;
      if (slot && (*slot < 1 || *slot > GolferRecord::kScoreEntries)) {
        problems_.Add(row.Line(), "slot", QuotedShown(row["slot"]) + " is not a slot from 1 to 20");
        continue;
      }
      if (!g || !slot || !entry) continue;
      const std::string key = KeyOf(*g);
      if (!touched.count(key) &&
          !std::all_of(g->scores.begin(), g->scores.end(), [](const ScoreEntry& e) { return e == ScoreEntry{}; })) {
        problems_.Add(row.Line(), "key",
                      ShownStored(key) +
                          " has scores already; a file with a slot column only fills golfers "
                          "without scores (add scores without the slot column)");
        continue;
      }
      auto [at, fresh] = slotLines[key].emplace(*slot, row.Line());
      if (!fresh) {
        problems_.Add(row.Line(), "slot",
                      "slot " + std::to_string(*slot) + " of " + ShownStored(key) + " stands twice (first on line " +
                          std::to_string(at->second) + ")");
        continue;
      }
      touched[key] = g;
      slotValues[key][*slot] = *values;
      ScoreSlots& s = slots[key];
      s.date[*slot] = entry->date;
      s.score[*slot] = entry->score;
      s.courseRating[*slot] = entry->courseRating;
      s.slope[*slot] = entry->slope;
    }
    int given = 0;
    for (auto& [key, g] : touched) {
      ScoreSlots& s = slots[key];
      s.StoreTo(*g);
      const int rowsGiven = static_cast<int>(slotLines[key].size());
      given += rowsGiven;
      if (g->ScoreCount() <= 0) g->SetScoreCount(rowsGiven);
      const int count = std::min(g->ScoreCount(), GolferRecord::kScoreEntries);
      for (int slot = 1; slot <= count; ++slot) {
        if (auto at = slotLines[key].find(slot); at != slotLines[key].end())
          RuleTakes(at->second, slotValues[key][slot], problems_, rule_.rule);
        else  // said on the golfer's first row
          problems_.Add(std::min_element(slotLines[key].begin(), slotLines[key].end(),
                                         [](const auto& x, const auto& y) { return x.second < y.second; })
                            ->second,
                        "slot",
                        ShownStored(key) + " has " + Counted(static_cast<std::size_t>(count), "score") +
                            ", but no row for slot " + std::to_string(slot));
      }
      Recompute(*g, ScoreChange::Start);
    }
    summary_ = Counted(static_cast<std::size_t>(given), "score") + " put into their slots for " +
               Counted(touched.size(), "golfer");
  }

  // The index by the rule; under a rule that keeps a history, from the
  // golfer's history, which the change revises; later rows of the same
  // golfer build on it. False (said at the line) when the history cannot
  // take the change.
  bool Recompute(GolferRecord& g, ScoreChange change, int line = 0,
                 const std::optional<std::string>& played = std::nullopt) {
    try {
      rule_.rule.ComputeIndex(g, rule_.history, change, rule_.now, true, played);
    } catch (const FileError& e) {
      if (line > 0)
        problems_.Add(line, "key", e.what());
      else
        problems_.AddWhole(e.what());
      return false;
    }
    return true;
  }

  Problems problems_;
  std::vector<GolferRecord> league_;
  std::map<std::string, std::size_t> byKey_;
  // The league's all-digit keys with leading zeros, by the key without them.
  std::map<std::string, std::vector<std::string>> withZeros_;
  bool fromSheet_ = false;
  const CourseStats& home_;
  bool homeFound_;
  ImportRule rule_;
  std::string summary_;
};

}  // namespace

// Each call has its own Importer, so no problem, key or log line carries over to the next. The
// league is moved through and comes back in the result.
ImportResult PlanImport(ImportKind kind, std::string_view csv, const std::string& source,
                        std::vector<GolferRecord> league, const CourseStats& home, bool homeFound, ImportRule rule) {
  return Importer(source, std::move(league), home, homeFound, std::move(rule)).Run(kind, csv);
}

}  // namespace fairlog::cli
