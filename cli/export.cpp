/*
 * Gathers a league's golfers, scores, handicaps and history into tables, and renders them as CSV,
 * JSON or standalone web pages. The table builders read the league folder and fill cells with
 * finished text; TableCsv and TableJson then look only at a cell's kind and text. Headings and
 * cells are matched by position alone, so both have to be produced in the same column order.
 * HandicapPage draws from a table with the layout of HandicapsTable, while ScoringRecordPage reads
 * the folder itself. The code here holds no state between calls.
 */
#include "cli/export.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>

#include "cli/csv_io.h"
#include "cli/export_columns.h"
#include "cli/league_access.h"
#include "handicap/golfer_values.h"
#include "handicap/handicap_log.h"
#include "handicap/handicap_order.h"
#include "handicap/handicap_rule.h"
#include "handicap/scoring_record.h"
#include "records/golfer_file.h"
#include "records/key_index.h"
#include "records/league_files.h"
#include "records/schedule_config.h"
#include "text/cp437.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

// BuildHandicapOrder wants an observer to report to; this one overrides nothing, which leaves the
// base's own behaviour in place.
struct NoProgress : BuildObserver {};

// Tells an unused slot from a stored score. The two singles are compared by their bytes because ==
// would take a negative zero for zero, and a slot holding one is not all zeros.
bool AllZeroBytes(const ScoreEntry& e) {
  const ScoreEntry zero{};
  return e.date == 0 && e.score == 0 && std::memcmp(&e.courseRating, &zero.courseRating, sizeof(float)) == 0 &&
         std::memcmp(&e.slope, &zero.slope, sizeof(float)) == 0;
}

}  // namespace

// Works in one pass over the input and never looks at its own output, so the ampersand of an
// entity just written is not escaped again. Bytes above ASCII pass through unchanged, which keeps
// UTF-8 text whole.
std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

namespace {

// Picks the JSON type from the cell's kind and, for numbers and dates, from the text. A Date takes
// the number path, so JSON shows the stored number and not the calendar day.
nlohmann::ordered_json JsonValue(const Cell& cell) {
  switch (cell.kind) {
    case Cell::Kind::Null: return nullptr;
    case Cell::Kind::Text: return cell.text;
    case Cell::Kind::Number:
    case Cell::Kind::Date: break;
  }
  const char* first = cell.text.data();
  const char* last = first + cell.text.size();
  long long whole = 0;
  // Requiring the parse to reach the end of the text is what separates the two number types: "113"
  // becomes a whole number, while for "5.3" the parse stops at the point and the text goes on to
  // the real number below. A whole number too large for long long goes on in the same way.
  if (auto r = std::from_chars(first, last, whole); r.ec == std::errc() && r.ptr == last) return whole;
  // From the shortest text, so that a single's 5.3 is 5.3 and not the
  // double nearest to the single.
  double real = 0;
  if (auto r = std::from_chars(first, last, real); r.ec == std::errc() && r.ptr == last && std::isfinite(real))
    return real;
  // Reached by "inf", which parses but is not finite, and by text that is no complete number, the
  // empty text included. JSON has no way to write an infinity.
  return nullptr;
}

}  // namespace

namespace {

// Copies the names in the order of the list; AddCells walks the same list, which is what keeps
// each heading over its own values.
std::vector<std::string> NamesOf(const std::vector<const GolferColumn*>& columns) {
  std::vector<std::string> names;
  for (const GolferColumn* c : columns) names.emplace_back(c->name);
  return names;
}

// Appends to the row and leaves what is already there, so that HandicapsTable can put its fixed
// cells first.
void AddCells(std::vector<Cell>& row, const std::vector<const GolferColumn*>& columns, const GolferRecord& g,
              const GolferValues& v) {
  for (const GolferColumn* c : columns) row.push_back(c->made(g, v));
}

}  // namespace

Table GolfersTable(const std::string& folder) {
  const HandicapRule rule = ReadHandicapRule(folder);
  const auto columns = ExportedGolferColumns(rule);
  // The headings and every row come from this one list, so a rule that adds more handicaps widens
  // both together.
  Table t{NamesOf(columns), {}};
  const CourseFiles courses = ReadCourseFiles(folder);
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    t.rows.emplace_back();
    AddCells(t.rows.back(), columns, g, ComputeGolferValues(g, courses, rule));
  }
  return t;
}

Table ScoresTable(const std::string& folder, const DateTime& today) {
  Table t;
  for (const ScoreColumn& c : ScoreColumns()) t.columns.emplace_back(c.name);
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    for (int k = 1; k <= GolferRecord::kScoreEntries; ++k) {
      // A skipped slot leaves a gap in the numbers and moves nothing up: with slots 1 and 3
      // filled, the rows still say 1 and 3.
      if (AllZeroBytes(g.Entry(k))) continue;
      t.rows.emplace_back();
      for (const ScoreColumn& c : ScoreColumns()) t.rows.back().push_back(c.made(g, k, today));
    }
  }
  return t;
}

Table HandicapsTable(const std::string& folder) {
  const HandicapRule rule = ReadHandicapRule(folder);
  const auto handicaps = HandicapColumns(rule);
  // The page code reads these six columns and the first two handicaps after them by fixed
  // position, through the enum that starts with kPosition. A change of order here has to be made
  // there too.
  Table t{{"position", "group", "key", "last_name", "first_name", "index"}, {}};
  for (const std::string& name : NamesOf(handicaps)) t.columns.push_back(name);
  GolferFile file;
  HandicapOrder order;
  // One record serves as the buffer for both the build and the loop: LoadPosition overwrites it,
  // so whatever is needed of a golfer must be taken before the next position is loaded.
  GolferRecord g;
  NoProgress quiet;
  BuildHandicapOrder(file, folder + "/" + kDataFileName, order, g, quiet, FileAccess::ReadOnly, rule);
  const CourseFiles courses = ReadCourseFiles(folder);
  // Each end is the last position, counted from 1, of one of the first three groups; what remains
  // of the indexed golfers is group D. With ends of 5, 10 and 15, position 5 is in A, 6 in B and
  // 16 in D.
  const auto ends = GroupEnds(order.indexed);
  for (int k = 1; k <= order.count; ++k) {
    // A position that does not load gives no row, and the later golfers keep their own position
    // numbers.
    if (!LoadPosition(order, k, file, g)) continue;
    // A golfer without an index is in no group.
    const char group = static_cast<char>('A' + (k <= ends[0] ? 0 : k <= ends[1] ? 1 : k <= ends[2] ? 2 : 3));
    const Cell groupCell = k <= order.indexed ? Cell{Cell::Kind::Text, std::string(1, group)} : Cell{};
    const GolferValues v = ComputeGolferValues(g, courses, rule);
    // The index as the handicap lists print it.
    t.rows.push_back({WholeCell(k), groupCell, TextCell(g.keyName), TextCell(g.lastName), TextCell(g.firstName),
                      IndexCell(v, "###.##")});
    AddCells(t.rows.back(), handicaps, g, v);
  }
  return t;
}

namespace {

// For text that is UTF-8 already. TextCell would convert it from code page 437 a second time and
// spoil any character beyond ASCII.
Cell PlainText(const std::string& utf8) { return {Cell::Kind::Text, utf8}; }
Cell TenthsCell(const std::optional<Tenths>& t) { return t ? Cell{Cell::Kind::Number, TenthsText(*t)} : Cell{}; }
Cell YesNo(bool yes) { return PlainText(yes ? "yes" : "no"); }

// A number of the record's text ("13.5", "-1.4"); none for an empty one.
Cell NumberText(const std::string& text) { return text.empty() ? Cell{} : Cell{Cell::Kind::Number, text}; }

}  // namespace

// Gives a flat table: the golfer's index, low index and caps are repeated on each of his rows, and
// the row column tells his current scores from the replaced ones. A golfer with neither has no row
// at all.
Table ScoringRecordTable(const std::string& folder, const DateTime& today) {
  const HandicapRule rule = ReadHandicapRule(folder);
  const LeagueHistory history = rule.ReadHistory(folder);
  const CourseFiles courses = ReadCourseFiles(folder);
  Table t{{"key", "last_name", "first_name", "index", "low_index", "soft_cap", "hard_cap", "row", "slot", "number",
           "played", "date_stored", "course", "course_rating", "slope_rating", "score", "differential", "adjustment",
           "counts"},
          {}};
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    const ScoringRecord r = rule.Record(g, history, courses, today);
    const GolferValues v = ComputeGolferValues(g, courses, rule);
    // Slots and numbers count from 1, so a value of zero or less means that the row has none and
    // becomes an empty cell, not a 0.
    const auto add = [&](const ScoringRow& row, const char* kind) {
      t.rows.push_back({TextCell(g.keyName), TextCell(g.lastName), TextCell(g.firstName), IndexCell(v, "##.#"),
                        TenthsCell(r.low), YesNo(r.softCap), YesNo(r.hardCap), PlainText(kind),
                        row.slot > 0 ? WholeCell(row.slot) : Cell{}, row.seq > 0 ? WholeCell(row.seq) : Cell{},
                        row.played.empty() ? Cell{} : PlainText(row.played), WholeCell(row.entry.date),
                        TextCell(row.course), Cell{Cell::Kind::Number, ShortestSingle(row.entry.courseRating)},
                        Cell{Cell::Kind::Number, ShortestSingle(row.entry.slope)}, WholeCell(row.entry.score),
                        NumberText(row.differential), Cell{Cell::Kind::Number, TenthsText(row.adjustment)},
                        YesNo(row.counts)});
    };
    for (const ScoringRow& row : r.rows) add(row, "score");
    for (const ScoringRow& row : r.replaced) add(row, "replaced");
  }
  return t;
}

Table HistoryTable(const std::string& folder) {
  const HandicapLog log = HandicapLog::Read(folder);
  // Checked before any row is made, so the caller gets either the entire history or an exception,
  // never a part of it.
  if (!log.Problems().empty())
    throw Failure(log.Problems().front() + "; the history is exported whole: run fairlog history repair first");
  Table t;
  for (const HistoryColumn& c : HistoryColumns()) t.columns.emplace_back(c.name);
  // The lines as the file holds them, field by field.
  std::string_view rest(log.WholeText());
  // The parsed lines and the raw text advance together, one line break for each entry, so the
  // entries have to match the file's lines one for one and in order. The parsed line supplies the
  // form and the number for the message; the cells come from the raw text.
  for (const HistoryLine& line : log.Lines()) {
    const auto end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    // For a last line without a line break, end is npos, and npos + 1 wraps to 0: nothing is
    // removed, and substr above has already taken all that was left.
    rest.remove_prefix(end + 1);
    if (line.firstForm)
      throw Failure(std::string(kHandicapLogFile) + " line " + std::to_string(line.number) +
                    " is of the first form, which the export does not carry: run fairlog history repair first");
    std::vector<Cell> row;
    for (const HistoryColumn& c : HistoryColumns()) {
      const auto tab = text.find('\t');
      const std::string field(text.substr(0, tab));
      // At the last field there is no tab, so the rest of the line is used up; a column beyond
      // that gets an empty field.
      text.remove_prefix(tab == std::string_view::npos ? text.size() : tab + 1);
      row.push_back(c.key      ? TextCell(field)
                    : c.number ? Cell{Cell::Kind::Number, field}
                               : Cell{Cell::Kind::Text, field});
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::string TableCsv(const Table& table) {
  std::string out = CsvLine(table.columns);
  std::vector<std::string> fields;
  for (const auto& row : table.rows) {
    fields.clear();
    // Only text goes through the formula guard. A number such as "-1.4" begins with a sign too,
    // and an apostrophe before it would turn it into text. An empty cell has empty text and
    // becomes an empty field.
    for (const Cell& c : row) fields.push_back(c.kind == Cell::Kind::Text ? CsvTextValue(c.text) : c.text);
    out += CsvLine(fields);
  }
  return out;
}

// Uses the ordered JSON type so that the keys keep the column order; the plain one would sort them
// by name. A row must not have more cells than there are columns. The cells' text has to be valid
// UTF-8, since dump throws on anything else.
std::string TableJson(const Table& table) {
  nlohmann::ordered_json rows = nlohmann::ordered_json::array();
  for (const auto& row : table.rows) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < row.size(); ++i) object[table.columns[i]] = JsonValue(row[i]);
    rows.push_back(std::move(object));
  }
  return rows.dump(2) + "\n";
}

namespace {

// The fixed table layout takes its widths from the col classes PageTable writes, and the name
// column, which has no class, gets the remaining width. In print a row is not split across pages.
constexpr const char* kPageStyle = R"(
  * { box-sizing: border-box; }
  body { margin: 0 auto; padding: 12px; max-width: 760px; font: 16px/1.4 system-ui, sans-serif; color: #111; background: #fff; }
  h1 { font-size: 1.4em; margin: 0 0 4px; overflow-wrap: anywhere; }
  h2 { font-size: 1.15em; margin: 24px 0 6px; }
  .date { margin: 0 0 12px; color: #444; }
  table { width: 100%; border-collapse: collapse; table-layout: fixed; }
  th, td { padding: 4px 4px; border-bottom: 1px solid #ccc; text-align: left; vertical-align: top; overflow-wrap: anywhere; }
  th { border-bottom: 2px solid #444; white-space: nowrap; overflow-wrap: normal; }
  .num { text-align: right; font-variant-numeric: tabular-nums; }
  col.pos { width: 3.4em; } col.hcp { width: 4em; } col.course { width: 3.6em; } col.tally { width: 4.8em; }
  td:first-child { white-space: nowrap; overflow-wrap: normal; }
  @media print {
    body { max-width: none; padding: 0; font-size: 11pt; }
    h2 { break-after: avoid; }
    tr { break-inside: avoid; }
    section.group { break-before: page; }
    section.group:first-of-type { break-before: auto; }
  }
)";

// Columns of a row of the handicaps table.
enum { kPosition, kGroup, kKey, kLast, kFirst, kIndex, kHome, kAway };

// Draws the rows from "from" up to but not including "to", counted from 0; an empty range gives a
// table with its heading only. The rows need all eight columns of the enum above. The id is
// written unescaped, so it must be plain text fit for an attribute.
std::string PageTable(const Table& t, int from, int to, const char* id) {
  std::string out = std::string("<table id=\"") + id +
                    "\">\n<colgroup><col class=\"pos\"><col><col class=\"hcp\"><col class=\"course\">"
                    "<col class=\"course\"></colgroup>\n"
                    "<thead><tr><th class=\"num\">#</th><th>Name</th><th class=\"num\">Index</th>"
                    "<th class=\"num\">Home</th><th class=\"num\">Away</th></tr></thead>\n<tbody>\n";
  for (int i = from; i < to; ++i) {
    const auto& r = t.rows[static_cast<std::size_t>(i)];
    std::string name = r[kLast].text;
    if (!r[kFirst].text.empty()) name += name.empty() ? r[kFirst].text : ", " + r[kFirst].text;
    // A golfer in no group has no index yet.
    const bool noIndex = r[kGroup].kind == Cell::Kind::Null;
    auto shown = [&](int column) { return noIndex ? std::string("NH") : Escape(r[column].text); };
    out += "<tr><td class=\"num\">" + Escape(r[kPosition].text) + "</td><td>" + Escape(name) +
           "</td><td class=\"num\">" + shown(kIndex) + "</td><td class=\"num\">" + shown(kHome) +
           "</td><td class=\"num\">" + shown(kAway) + "</td></tr>\n";
  }
  return out + "</tbody>\n</table>\n";
}

}  // namespace

// The title is escaped here, in both places it appears, so callers pass it plain; escaping it
// beforehand would show the entities to the reader.
std::string PageStart(const std::string& title, const std::string& subline) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Escape(title) + "</title>\n<style>" + kPageStyle + "</style>\n</head>\n<body>\n<h1>" + Escape(title) +
         "</h1>\n<p class=\"date\">" + subline + "</p>\n";
}

std::string PageEnd() { return "</body>\n</html>\n"; }

namespace {

// The golfer's index over the season of his latest revision, as a line,
// with his low index marked; nothing without a history of his own.
std::string IndexLine(const std::vector<Revision>& revisions, const std::optional<Tenths>& low) {
  const std::optional<IndexSeason> season = SeasonOf(revisions, low);
  if (!season) return "";
  const auto& points = season->points;
  const std::string& year = season->year;
  const long first = season->firstDay, last = season->lastDay;
  // The range starts from the first point, so a season has to hold at least one.
  Tenths lowest = points.front().second, highest = lowest;
  for (const auto& [day, index] : points) lowest = std::min(lowest, index), highest = std::max(highest, index);
  // The low index may lie outside the season's points; the range is widened to keep its dashed
  // line inside the picture.
  if (low) lowest = std::min(lowest, *low), highest = std::max(highest, *low);
  // A margin of one whole stroke on each side, in tenths. It also keeps the range at 20 or more,
  // so the division in y is never by zero, even when the index did not change all season.
  lowest -= 10;
  highest += 10;
  constexpr int kWidth = 600, kHeight = 150;
  // Spreads the season over x from 40 to 590: day 50 of a span of 100 lands at 40 + 50 * 550 / 100
  // = 315. The division is by the span, so the last day must differ from the first.
  const auto x = [&](long day) { return 40 + static_cast<int>((day - first) * (kWidth - 50) / (last - first)); };
  // SVG counts y downwards, hence the subtraction from the highest value. For indexes from 9.2 to
  // 13.2 the widened range is 82 to 142, so 13.2 is drawn at 10 + 10 * 120 / 60 = 30 and 9.2 at
  // 110.
  const auto y = [&](Tenths t) { return 10 + (highest - t) * (kHeight - 30) / (highest - lowest); };
  std::string line;
  for (const auto& [day, index] : points) line += std::to_string(x(day)) + "," + std::to_string(y(index)) + " ";
  std::string svg = "<svg class=\"season\" viewBox=\"0 0 " + std::to_string(kWidth) + " " + std::to_string(kHeight) +
                    "\" role=\"img\" aria-label=\"The index over " + year + "\">\n";
  svg += "<text x=\"0\" y=\"" + std::to_string(kHeight - 4) + "\">" + year + "</text>\n";
  svg += "<polyline fill=\"none\" stroke=\"#036\" stroke-width=\"2\" points=\"" + line + "\"/>\n";
  if (low) {
    const std::string at = std::to_string(y(*low));
    svg += "<line class=\"low\" x1=\"40\" x2=\"" + std::to_string(kWidth - 10) + "\" y1=\"" + at + "\" y2=\"" + at +
           "\" stroke=\"#a00\" stroke-dasharray=\"6 4\"/>\n<text x=\"42\" y=\"" + std::to_string(y(*low) - 3) +
           "\" fill=\"#a00\">Low index " + TenthsText(*low) + "</text>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace

std::string ScoringRecordPage(const std::string& folder, const DateTime& today) {
  const HandicapRule rule = ReadHandicapRule(folder);
  const LeagueHistory history = rule.ReadHistory(folder);
  const CourseFiles courses = ReadCourseFiles(folder);
  const HandicapLabels labels = LabelsOf(rule);
  std::string out = PageStart("Handicap records", "Date: " + CardDate(today));
  for (const GolferRecord& g : ReadLeagueRecords(folder)) {
    const ScoringRecord r = rule.Record(g, history, courses, today);
    out += "<section>\n<h2>" + Escape(Cp437ToUtf8(TrimRight(g.keyName))) + " &middot; " +
           Escape(Cp437ToUtf8(Trim(g.lastName) + ", " + Trim(g.firstName))) + " &middot; " +
           Escape(Trim(labels.index)) + " " + Escape(Trim(r.index)) + "</h2>\n";
    // Only a rule that keeps a history has revisions to draw; otherwise, or when this golfer has
    // none, the section goes straight on to the table.
    if (const auto h = history.Kept() ? history.Of(g, today) : std::nullopt) out += IndexLine(h->Revise(), r.low);
    out +=
        "<table>\n<thead><tr><th></th><th>Played</th><th>Course</th><th class=\"num\">Rating</th>"
        "<th class=\"num\">Slope</th><th class=\"num\">Score</th><th class=\"num\">Diff.</th>"
        "<th class=\"num\">Adj.</th></tr></thead>\n<tbody>\n";
    // Serves both the current and the replaced scores. A star marks a score that counts towards
    // the index, the stored date number stands in when there is no played date, and an adjustment
    // is shown with a minus, or left blank when it is zero.
    const auto row = [&out](const ScoringRow& s) {
      out += "<tr><td>" + std::string(s.counts ? "*" : "") + "</td><td>" +
             Escape(s.played.empty() ? std::to_string(s.entry.date) : s.played) + "</td><td>" +
             Escape(Cp437ToUtf8(s.course)) + "</td><td class=\"num\">" + BareSingle(s.entry.courseRating) +
             "</td><td class=\"num\">" + BareSingle(s.entry.slope) + "</td><td class=\"num\">" +
             std::to_string(s.entry.score) + "</td><td class=\"num\">" + Escape(s.differential) +
             "</td><td class=\"num\">" + (s.adjustment > 0 ? "-" + TenthsText(s.adjustment) : "") + "</td></tr>\n";
    };
    for (const ScoringRow& s : r.rows) row(s);
    if (!r.replaced.empty()) out += "<tr><td></td><td colspan=\"7\">Replaced:</td></tr>\n";
    for (const ScoringRow& s : r.replaced) row(s);
    out += "</tbody>\n</table>\n";
    for (const std::string& m : r.made) out += "<p>" + Escape(m) + "</p>\n";
    out += "</section>\n";
  }
  return out + PageEnd();
}

// The table is expected in list order with the golfers without an index at its end, since the
// groups are cut out as ranges of rows and no row is moved.
std::string HandicapPage(const Table& t, const std::string& folder, const DateTime& today) {
  const ScheduleConfig config = ReadScheduleConfig(folder + "/" + kConfigFileName);
  const std::string title =
      config.usable && !Trim(config.title).empty() ? Cp437ToUtf8(Trim(config.title)) : "Handicap list";
  const std::string date = CardDate(today);
  const int n = static_cast<int>(t.rows.size());
  std::string out =
      PageStart(title, "Date: " + date + " &middot; " + std::to_string(n) + (n == 1 ? " golfer" : " golfers")) +
      "<section>\n<h2>All handicaps, lowest first</h2>\n" + PageTable(t, 0, n, "ascending") + "</section>\n";
  // The groups hold the golfers with an index; those without one follow.
  int indexed = n;
  while (indexed > 0 && t.rows[static_cast<std::size_t>(indexed - 1)][kGroup].kind == Cell::Kind::Null) --indexed;
  const auto ends = GroupEnds(indexed);
  // An end counted from 1 is also the excluded bound counted from 0, so the ends serve as they
  // are. With ends 3, 6 and 9 and 10 indexed golfers, the groups are rows 0 to 2, 3 to 5, 6 to 8
  // and row 9.
  const int bounds[] = {0, ends[0], ends[1], ends[2], indexed};
  for (int g = 0; g < 4; ++g) {
    const std::string letter(1, static_cast<char>('A' + g));
    out += "<section class=\"group\">\n<h2>Group " + letter + "</h2>\n" +
           PageTable(t, bounds[g], bounds[g + 1], ("group-" + letter).c_str()) + "</section>\n";
  }
  if (indexed < n)
    out += "<section class=\"group\">\n<h2>No index yet</h2>\n" + PageTable(t, indexed, n, "no-index") + "</section>\n";
  return out + PageEnd();
}

}  // namespace fairlog::cli
