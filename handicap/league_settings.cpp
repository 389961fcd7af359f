/*
 * Reads a TOML file of the league folder, keeps its raw text beside the parsed tree, and hands out
 * one table at a time for typed lookups. A SettingsTable holds a bare pointer into the tree that
 * LeagueSettings owns, so it must not be used once those settings are destroyed or assigned over.
 * Lookups give nullopt for an absent key and throw SettingsError for a value of the wrong type.
 * Edits are made on the text, at the lines and columns the parser recorded; the result is returned
 * and the object keeps its old text.
 */
#include "handicap/league_settings.h"

#include <toml++/toml.h>
#include <algorithm>

#include "records/league_files.h"
#include "system/folder_entries.h"

namespace fairlog {

// Defined here so that the header needs no toml++; the moves and the destructor are defaulted
// further down because unique_ptr must see the whole type to delete it.
struct LeagueSettings::Doc {
  toml::table root;
};

namespace {

std::string Where(const std::string& path, int line) {
  return path + (line > 0 ? " line " + std::to_string(line) : "");
}

// The header keeps the table as an untyped pointer; callers make sure it is not null before they
// come here.
const toml::table& AsTable(const void* t) { return *static_cast<const toml::table*>(t); }

// The line of the file, 1-based; empty past its end.
std::string_view LineOf(std::string_view text, int line) {
  std::size_t at = 0;
  for (int k = 1; k < line; ++k) {
    at = text.find('\n', at);
    if (at == std::string_view::npos) return {};
    ++at;
  }
  // On a last line without a line end, find gives npos and the count is huge; substr cuts it to
  // what is left.
  return text.substr(at, text.find('\n', at) - at);
}

bool IsHeaderLine(std::string_view line) {
  const auto first = line.find_first_not_of(" \t");
  return first != std::string_view::npos && line[first] == '[';
}

}  // namespace

LeagueSettings::LeagueSettings(LeagueSettings&&) noexcept = default;
LeagueSettings& LeagueSettings::operator=(LeagueSettings&&) noexcept = default;
LeagueSettings::~LeagueSettings() = default;

LeagueSettings LeagueSettings::Read(const std::string& folder) { return ReadFile(folder, kSettingsFile); }

LeagueSettings LeagueSettings::ReadFile(const std::string& folder, const std::string& name) {
  const std::string path = folder + "/" + name;
  FileContents f;
  try {
    f = ReadEntry(folder, name);
  } catch (const FileError& e) {
    // Rethrown so that an unreadable file and a wrong setting reach the caller as the same type.
    throw SettingsError(e.what());
  }
  LeagueSettings s = Parse(std::move(f.bytes), path);
  // Parse sets exists_ to true for whatever text it gets, so this has to follow it.
  s.exists_ = f.found;
  return s;
}

LeagueSettings LeagueSettings::Parse(std::string text, const std::string& path) {
  LeagueSettings s;
  s.path_ = path;
  s.text_ = std::move(text);
  s.exists_ = true;
  s.doc_ = std::make_unique<Doc>();
  try {
    // The tree is parsed from the very text that is kept, so its line numbers fit text_ when
    // WithValue cuts into it.
    s.doc_->root = toml::parse(s.text_, path);
  } catch (const toml::parse_error& e) {
    throw SettingsError(Where(path, static_cast<int>(e.source().begin.line)) + ": " + std::string(e.description()));
  }
  return s;
}

SettingsTable LeagueSettings::Table(std::string_view name) const {
  SettingsTable t;
  t.name_ = std::string(name);
  t.path_ = path_;
  // The name and path are already set, so even an empty table can name itself in Fail. doc_ is
  // null once the settings have been moved from.
  if (!doc_) return t;
  const toml::node* node = doc_->root.get(name);
  if (node == nullptr) return t;
  const toml::table* table = node->as_table();
  if (table == nullptr)
    throw SettingsError(Where(path_, static_cast<int>(node->source().begin.line)) + ", " + t.name_ + ": \"" + t.name_ +
                        "\" must be a table ([" + t.name_ + "])");
  t.table_ = table;
  const int line = static_cast<int>(table->source().begin.line);
  // Stays 0 for an inline table or one made by dotted keys, which tells WithValue that there is no
  // header to add a key under.
  if (!table->is_inline() && IsHeaderLine(LineOf(text_, line))) t.headerLine_ = line;
  return t;
}

std::vector<LeagueSettings::Unknown> LeagueSettings::Outside(std::span<const std::string_view> known) const {
  std::vector<Unknown> out;
  if (!doc_) return out;
  for (auto&& [key, node] : doc_->root) {
    if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
    out.push_back({std::string(key.str()), static_cast<int>(key.source().begin.line)});
  }
  // toml++ walks a table in the order of its key names; sorting by line gives the order of the
  // file.
  std::sort(out.begin(), out.end(), [](const Unknown& a, const Unknown& b) { return a.line < b.line; });
  return out;
}

namespace {

// Where each line of the text starts; a last line without its end counts.
std::vector<std::size_t> LineStarts(const std::string& text) {
  // A line end that closes the text starts no further line: two lines of one letter, both ended,
  // give 0 and 2.
  std::vector<std::size_t> starts{0};
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    if (at + 1 < text.size()) starts.push_back(at + 1);
  return starts;
}

std::size_t EndOfLine(const std::string& text, std::size_t from) {
  const auto end = text.find('\n', from);
  return end == std::string::npos ? text.size() : end + 1;
}

}  // namespace

std::string LeagueSettings::WithValue(std::string_view tableName, std::string_view key,
                                      const std::string& value) const {
  const std::string line = std::string(key) + " = " + value + "\n";
  std::string text = text_;
  // Looked up before Has is asked, so a plain value under this name throws here instead of being
  // taken for a table.
  const SettingsTable table = Table(tableName);
  if (!Has(tableName)) {
    // An unfinished last line is ended first, then a blank line sets the new table apart; an empty
    // text gets neither.
    if (!text.empty() && text.back() != '\n') text += '\n';
    if (!text.empty()) text += '\n';
    return text + "[" + std::string(tableName) + "]\n" + line;
  }
  const auto starts = LineStarts(text);
  if (const auto place = table.PlaceOf(key); place.line > 0) {
    // Columns count characters; the values rewritten here are ASCII, and so
    // is what stands before them on their line.
    const std::size_t at = starts[static_cast<std::size_t>(place.line - 1)];
    // Columns count from 1 and end is one past the value. In rule = "league" the value has begin 8
    // and end 16, so 8 characters from offset 7 of the line are replaced, quotes included.
    return text.replace(at + static_cast<std::size_t>(place.begin - 1),
                        static_cast<std::size_t>(place.end - place.begin), value);
  }
  if (!table.HasHeader()) table.Fail("", "is not written as a [" + std::string(tableName) + "] table; edit it by hand");
  const std::size_t after = EndOfLine(text, starts[static_cast<std::size_t>(table.LastLine() - 1)]);
  if (after == text.size() && !text.empty() && text.back() != '\n') text += '\n';
  return text.insert(std::min(after, text.size()), line);
}

bool LeagueSettings::Has(std::string_view name) const { return doc_ && doc_->root.contains(name); }

// False for an absent table too, so the typed lookups can use the pointer freely once this has
// said yes.
bool SettingsTable::Has(std::string_view key) const { return table_ != nullptr && AsTable(table_).contains(key); }

// Names the line of the key's value when the key is there, otherwise the header's line; a line of
// 0 is left out of the message. It never returns, and the lookups rely on that when they use a
// value right after the check.
void SettingsTable::Fail(std::string_view key, const std::string& what) const {
  int line = headerLine_;
  if (table_ != nullptr && !key.empty()) {
    if (const toml::node* n = AsTable(table_).get(key)) line = static_cast<int>(n->source().begin.line);
  }
  const std::string name = key.empty() ? name_ : name_ + "." + std::string(key);
  throw SettingsError(Where(path_, line) + ", " + name + ": " + what);
}

std::optional<std::string> SettingsTable::Text(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const auto value = AsTable(table_).get(key)->value<std::string>();
  if (!value) Fail(key, "must be a text in double quotes");
  return *value;
}

// A value written as 36.0 is refused, since TOML makes it a floating-point number.
std::optional<long> SettingsTable::Whole(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const toml::node* n = AsTable(table_).get(key);
  if (!n->is_integer()) Fail(key, "must be a whole number");
  return static_cast<long>(n->as_integer()->get());
}

// An empty list gives an empty vector, not nullopt. One wrong element refuses the whole list, and
// the error names the line where the list begins.
std::optional<std::vector<long>> SettingsTable::WholeList(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const toml::array* list = AsTable(table_).get(key)->as_array();
  if (list == nullptr) Fail(key, "must be a list of whole numbers, such as [10, 8, 6]");
  std::vector<long> values;
  for (const toml::node& n : *list) {
    if (!n.is_integer()) Fail(key, "must be a list of whole numbers, such as [10, 8, 6]");
    values.push_back(static_cast<long>(n.as_integer()->get()));
  }
  return values;
}

std::optional<std::vector<double>> SettingsTable::NumberList(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const toml::array* list = AsTable(table_).get(key)->as_array();
  if (list == nullptr) Fail(key, "must be a list of numbers, such as [0.5, 2.5]");
  std::vector<double> values;
  for (const toml::node& n : *list) {
    if (n.is_integer())
      values.push_back(static_cast<double>(n.as_integer()->get()));
    else if (n.is_floating_point())
      values.push_back(n.as_floating_point()->get());
    else
      Fail(key, "must be a list of numbers, such as [0.5, 2.5]");
  }
  return values;
}

std::optional<double> SettingsTable::Number(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const toml::node* n = AsTable(table_).get(key);
  if (n->is_integer()) return static_cast<double>(n->as_integer()->get());
  if (!n->is_floating_point()) Fail(key, "must be a number, such as 36.4");
  return n->as_floating_point()->get();
}

std::optional<bool> SettingsTable::Flag(std::string_view key) const {
  if (!Has(key)) return std::nullopt;
  const toml::node* n = AsTable(table_).get(key);
  if (!n->is_boolean()) Fail(key, "must be true or false");
  return n->as_boolean()->get();
}

void SettingsTable::OnlyKeys(std::span<const std::string_view> known) const {
  if (table_ == nullptr) return;
  for (auto&& [key, node] : AsTable(table_)) {
    if (std::find(known.begin(), known.end(), key.str()) != known.end()) continue;
    std::string names;
    for (const std::string_view k : known) names += (names.empty() ? "" : ", ") + std::string(k);
    Fail(key.str(), "unknown key; the keys of [" + name_ + "] are " + names);
  }
}

SettingsTable::Place SettingsTable::PlaceOf(std::string_view key) const {
  if (!Has(key)) return {};
  const auto& src = AsTable(table_).get(key)->source();
  return {static_cast<int>(src.begin.line), static_cast<int>(src.begin.column), static_cast<int>(src.end.column)};
}

int SettingsTable::LastLine() const {
  if (headerLine_ == 0) return 0;
  int last = headerLine_;
  // The end line is taken, so a list written over several lines counts down to its closing
  // bracket.
  for (auto&& [key, node] : AsTable(table_)) last = std::max(last, static_cast<int>(node.source().end.line));
  return last;
}

}  // namespace fairlog
