/*
 * Defines the columns of the golfer, score and history exports as constant tables, together with
 * the small functions that turn a record's value into a cell. A golfer or score column carries a
 * pointer to its function, so the exporter walks the table and calls each in turn. The golfer
 * table holds every handicap a column exists for, and the rule decides which of them are used and
 * in what order. The history table has names and flags only, since its values are cut from the
 * log's lines.
 */
#include "cli/export_columns.h"

#include <algorithm>
#include <cmath>

#include "text/cp437.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog::cli {
namespace {

// A value in the free form of the roster and the cards, or a template of the
// screens, without the padding and the "%" of a value too wide; NaN shows
// as nothing.
Cell NumberCell(double value, const std::string& shown) {
  // The value itself is used only for this test; what the cell shows comes from the formatted
  // text.
  if (std::isnan(value)) return {};
  std::string text = Trim(shown);
  // The blanks have to be trimmed first, or a percent sign behind them would not be at the start:
  // "%123.4" becomes "123.4".
  if (text.starts_with("%")) text.erase(0, 1);
  return {Cell::Kind::Number, text};
}

// The field is a template argument, so each one yields a plain function whose address fits in the
// constant table, where a capturing lambda would not.
template <std::string GolferRecord::*Field>
Cell TextOf(const GolferRecord& g, const GolferValues&) {
  return TextCell(g.*Field);
}

// A blank tee becomes an empty text cell, not a null one, as TextCell trims it away.
Cell TeeOf(const GolferRecord& g, const GolferValues&) { return TextCell(std::string(1, g.teeType)); }
Cell CountOf(const GolferRecord& g, const GolferValues&) { return WholeCell(g.ScoreCount()); }
Cell IndexOf(const GolferRecord&, const GolferValues& v) { return IndexCell(v, "##.#"); }

// A handicap at its full value, as a whole number; empty for a golfer
// without an index.
template <double GolferValues::*Value>
Cell HandicapOf(const GolferRecord&, const GolferValues& v) {
  return v.hasIndex ? NumberCell(v.*Value, FreeWhole(v.*Value)) : Cell{};
}

using G = GolferRecord;
// The plain columns are exported in this order. The handicaps are not: they are looked up through
// ColumnOf and follow the rule's order. Tee has no text field to point to because the record holds
// it as a single character.
constexpr GolferColumn kGolferColumns[] = {
    {"key", TextOf<&G::keyName>, false, {}, &G::keyName, G::kKeyNameWidth, true},
    {"entry_date", TextOf<&G::entryDate>, false, {}, &G::entryDate, G::kEntryDateWidth, true},
    {"last_name", TextOf<&G::lastName>, false, {}, &G::lastName, G::kLastNameWidth, true},
    {"first_name", TextOf<&G::firstName>, false, {}, &G::firstName, G::kFirstNameWidth, true},
    {"street", TextOf<&G::street>, false, {}, &G::street, G::kStreetWidth, true},
    {"city_state_zip", TextOf<&G::cityStateZip>, false, {}, &G::cityStateZip, G::kCityStateZipWidth, true},
    {"phone", TextOf<&G::phone>, false, {}, &G::phone, G::kPhoneWidth, true},
    {"tee", TeeOf, false, {}, nullptr, 0, true},
    {"score_count", CountOf, false, {}, nullptr, 0, false},
    {"index", IndexOf, true, {}, nullptr, 0, false},
    {"home_course_handicap", HandicapOf<&GolferValues::homeCourse>, true, ExportedHandicap::HomeCourse},
    {"away_course_handicap", HandicapOf<&GolferValues::awayCourse>, true, ExportedHandicap::AwayCourse},
    {"home_playing_handicap", HandicapOf<&GolferValues::homePlaying>, true, ExportedHandicap::HomePlaying},
    {"away_playing_handicap", HandicapOf<&GolferValues::awayPlaying>, true, ExportedHandicap::AwayPlaying},
};

// The pointer is into the constant table, so it stays valid for the whole run and callers may keep
// it.
const GolferColumn* ColumnOf(ExportedHandicap handicap) {
  for (const GolferColumn& c : kGolferColumns)
    if (c.handicap == handicap) return &c;
  return nullptr;
}

Cell KeyOfSlot(const GolferRecord& g, int, const DateTime&) { return TextCell(g.keyName); }
Cell SlotOf(const GolferRecord&, int slot, const DateTime&) { return WholeCell(slot); }
// The text stays the stored number, while the day is worked out relative to today, so the same
// record can give another day when today differs.
Cell DateOf(const GolferRecord& g, int slot, const DateTime& today) {
  const std::int16_t date = g.Entry(slot).date;
  return {Cell::Kind::Date, std::to_string(date), StoredDateDay(date, today)};
}
Cell ScoreOf(const GolferRecord& g, int slot, const DateTime&) { return WholeCell(g.Entry(slot).score); }
// A single in its shortest text that reads back as the same single.
Cell RatingOf(const GolferRecord& g, int slot, const DateTime&) {
  return {Cell::Kind::Number, ShortestSingle(g.Entry(slot).courseRating)};
}
Cell SlopeOf(const GolferRecord& g, int slot, const DateTime&) {
  return {Cell::Kind::Number, ShortestSingle(g.Entry(slot).slope)};
}

constexpr ScoreColumn kScoreColumns[] = {
    {"key", KeyOfSlot, {}, true},
    {"slot", SlotOf, {}, false},
    {"date", DateOf, ScoreValue::Date, true},
    {"score", ScoreOf, ScoreValue::Score, true},
    {"course_rating", RatingOf, ScoreValue::CourseRating, false},
    {"slope_rating", SlopeOf, ScoreValue::Slope, false},
};

// In the order of the fields of a line of Handicap.Log.
constexpr HistoryColumn kHistoryColumns[] = {
    {"mark"},   {"written"},      {"key", false, true}, {"history", true}, {"kind"},        {"number", true},
    {"scores"}, {"index_before"}, {"index_after"},      {"differentials"}, {"year_before"},
};

}  // namespace

// A record's text must still be in code page 437 when it comes here, as it is converted on the
// way.
Cell TextCell(const std::string& cp437) { return {Cell::Kind::Text, TrimRight(Cp437ToUtf8(cp437))}; }
Cell WholeCell(long long n) { return {Cell::Kind::Number, std::to_string(n)}; }
// The caller's pattern sets the decimals: the golfers' export asks for one, the handicap list for
// two. Without an index the cell is null, so it cannot be mistaken for an index of 0.
Cell IndexCell(const GolferValues& v, const char* pattern) {
  return v.hasIndex ? NumberCell(v.index, Template(pattern, v.index)) : Cell{};
}

std::span<const GolferColumn> GolferColumns() { return kGolferColumns; }

// A handicap that has no column in the table is passed over without an error, so one newly added
// to a rule needs a row in kGolferColumns before it is exported.
std::vector<const GolferColumn*> HandicapColumns(const HandicapRule& rule) {
  std::vector<const GolferColumn*> out;
  for (const ExportedHandicap h : rule.ExportedHandicaps())
    if (const GolferColumn* c = ColumnOf(h)) out.push_back(c);
  return out;
}

std::vector<const GolferColumn*> ExportedGolferColumns(const HandicapRule& rule) {
  std::vector<const GolferColumn*> out;
  for (const GolferColumn& c : kGolferColumns)
    if (!c.handicap) out.push_back(&c);
  const auto handicaps = HandicapColumns(rule);
  out.insert(out.end(), handicaps.begin(), handicaps.end());
  return out;
}

std::span<const ScoreColumn> ScoreColumns() { return kScoreColumns; }

// HistoryTable matches these to a line's fields by position, so moving or inserting an entry puts
// the names over the wrong fields.
std::span<const HistoryColumn> HistoryColumns() { return kHistoryColumns; }

}  // namespace fairlog::cli
