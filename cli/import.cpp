#include "cli/import.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>

#include "cli/csv_io.h"
#include "cli/export_columns.h"
#include "cli/messages.h"
#include "handicap/current_rule.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap.h"
#include "handicap/handicap_rule.h"
#include "records/key_and_tee.h"
#include "records/league_files.h"
#include "handicap/score_entry.h"
#include "handicap/score_rule.h"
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

// Reports problems as "FILE line N, COLUMN: reason".
class Problems {
 public:
  explicit Problems(const std::string& source) : source_(ShownPath(source)) {}
  void Add(int line, const std::string& column, const std::string& reason) {
    list_.push_back(source_ + " line " + std::to_string(line) + (column.empty() ? "" : ", " + Shown(column)) + ": " +
                    reason);
  }
  void AddWhole(const std::string& reason) { list_.push_back(source_ + ": " + reason); }
  std::vector<std::string>& List() { return list_; }
  bool Any() const { return !list_.empty(); }

 private:
  std::string source_;
  std::vector<std::string> list_;
};

// One data row by column name.
class Row {
 public:
  Row(const CsvRow& row, const std::map<std::string, std::size_t>& columns) : row_(row), columns_(columns) {}
  int Line() const { return row_.line; }
  bool Has(const std::string& column) const { return columns_.count(column) > 0; }
  const std::string& operator[](const std::string& column) const {
    static const std::string kNone;
    auto it = columns_.find(column);
    return it == columns_.end() ? kNone : row_.fields[it->second];
  }

 private:
  const CsvRow& row_;
  const std::map<std::string, std::size_t>& columns_;
};

// A UTF-8 field as the record's code page 437 bytes, or the reason it cannot
// be stored. The glyphs of the control codes (smileys to triangles, the
// house) are refused along with the codes themselves: on a raw printer they
// would be control bytes.
std::optional<std::string> ToCp437(const std::string& utf8, std::string& reason) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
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
  const auto text = ToCp437(std::string(FromCsvText(row[name])), reason);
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
  const std::string tee = Trim(UpperCase(std::string(FromCsvText(row["tee"]))));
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
  if (!v || *v != std::floor(*v) || *v < -32768.0 || *v > 32767.0) {
    problems.Add(row.Line(), column, QuotedShown(text) + " is not a whole number from -32768 to 32767");
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*v);
}

std::string KeyOf(const GolferRecord& g) { return TrimRight(g.keyName); }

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

double& ValueOf(RowValues& v, ScoreValue which) { return v[static_cast<std::size_t>(which)]; }

std::string NumberText(double v) {
  return v == std::floor(v) && std::fabs(v) < 1e9 ? std::to_string(static_cast<long>(v))
                                                  : ShortestSingle(static_cast<float>(v));
}

// The date, score, course rating and slope of a scores row as numbers, each
// problem said; an empty date, course rating or slope is 0.
std::optional<RowValues> NumberFields(const Row& row, Problems& problems) {
  RowValues values{};
  bool ok = true;
  for (const ValueColumn& c : kValueColumns) {
    const std::string& text = row[c.name];
    if (Trim(text).empty()) {
      if (c.which != ScoreValue::Score) continue;
      problems.Add(row.Line(), c.name, "is empty");
      ok = false;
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
    for (std::size_t i = 0; i < league_.size(); ++i) byKey_.emplace(KeyOf(league_[i]), i);
  }

  ImportResult Run(ImportKind kind, std::string_view csv) {
    std::vector<CsvRow> rows;
    try {
      rows = ReadCsv(csv);
    } catch (const CsvError& e) {
      problems_.AddWhole(std::string("cannot be read as CSV: ") + e.what());
      return Result();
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
    r.history = history_;
    return r;
  }

  // The home course rating and slope of the tees; false (said) when they
  // cannot be had.
  bool HomeValues(int line, const std::string& column, char tee, const std::string& need, float& rating, float& slope) {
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
      const Row row(rows[i], header.columns);
      GolferRecord g;
      bool ok = true;
      const auto key = KeyField(row, problems_);
      if (key) {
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
        const auto text = TextField(row, *c, problems_);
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
        int count = 0;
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
        g.SetScoreCount(count);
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
    if (!key) return nullptr;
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
    const Header header = ReadHeader(rows[0], known, required, problems_);
    if (!header.usable) return;
    if (slotForm) return SlotScores(rows, header);
    int added = 0;
    std::set<std::string> golfers;
    for (std::size_t i = 1; i < rows.size(); ++i) {
      if (!RowFits(rows[i], rows[0], problems_)) continue;
      const Row row(rows[i], header.columns);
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
      AddScore(*g, *entry, entry->courseRating, entry->slope);
      Recompute(*g, ScoreChange::NewScore);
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
      const Row row(rows[i], header.columns);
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

  // The index by the rule, from the golfer's history where it keeps one,
  // and the line it gets; later rows of the same golfer build on it.
  void Recompute(GolferRecord& g, ScoreChange change) {
    const auto line = rule_.rule.ComputeIndex(g, rule_.log, change, rule_.day);
    if (!line) return;
    rule_.log.Keep(*line);
    history_ += FormatHistoryLine(*line);
  }

  Problems problems_;
  std::vector<GolferRecord> league_;
  std::map<std::string, std::size_t> byKey_;
  const CourseStats& home_;
  bool homeFound_;
  ImportRule rule_;
  std::string history_;
  std::string summary_;
};

}  // namespace

ImportResult PlanImport(ImportKind kind, std::string_view csv, const std::string& source,
                        std::vector<GolferRecord> league, const CourseStats& home, bool homeFound, ImportRule rule) {
  return Importer(source, std::move(league), home, homeFound, std::move(rule)).Run(kind, csv);
}

}  // namespace fairlog::cli
