#pragma once
// League.toml, the league's own settings, read with toml++. This is the one
// reader of the file: each feature reads its own table ([handicap], and what
// later features add) from the SettingsTable it is handed, and the tables no
// feature knows are reported by fairlog check.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/files.h"

namespace fairlog {

// A setting that cannot be used: the message names the file, the line and
// the key ("League.toml line 3, handicap.rule: ...").
struct SettingsError : FileError {
  using FileError::FileError;
};

class SettingsTable;

class LeagueSettings {
 public:
  // The league folder's League.toml; a missing file is an empty one. A file
  // that is not TOML throws SettingsError naming the file and the line.
  static LeagueSettings Read(const std::string& folder);
  // Another TOML file of the league folder (a course's holes), read the same
  // way; a missing file is an empty one.
  static LeagueSettings ReadFile(const std::string& folder, const std::string& name);
  // The text of a League.toml (for the tests and the rewriting of a key).
  static LeagueSettings Parse(std::string text, const std::string& path);

  LeagueSettings(LeagueSettings&&) noexcept;
  LeagueSettings& operator=(LeagueSettings&&) noexcept;
  ~LeagueSettings();

  bool Exists() const { return exists_; }
  const std::string& Path() const { return path_; }
  const std::string& Text() const { return text_; }
  bool Has(std::string_view table) const;
  // The table of that name; an absent table is an empty one.
  SettingsTable Table(std::string_view name) const;
  // The top-level names that are not among known, with their lines.
  struct Unknown {
    std::string name;
    int line = 0;
  };
  std::vector<Unknown> Outside(std::span<const std::string_view> known) const;
  // The file's text with the key of the table set to value (its TOML form,
  // "\"current\"" or "95"): only that key's value is rewritten, or its line
  // added at the end of its table, or the table at the end of the file;
  // every other line, comments and order stay. A table written inline or
  // by dotted keys is a SettingsError (it is edited by hand).
  std::string WithValue(std::string_view table, std::string_view key, const std::string& value) const;

 private:
  struct Doc;
  LeagueSettings() = default;
  std::string path_, text_;
  bool exists_ = false;
  std::unique_ptr<Doc> doc_;
};

// One table of the file, as handed to the reader of its feature.
class SettingsTable {
 public:
  const std::string& Name() const { return name_; }
  // Whether the file has the table at all (it may have no keys).
  bool Exists() const { return table_ != nullptr; }
  bool Has(std::string_view key) const;
  // The key's value as a string, or nullopt when absent; a value of another
  // type is a SettingsError.
  std::optional<std::string> Text(std::string_view key) const;
  // The key's value as a whole number, or nullopt when absent.
  std::optional<long> Whole(std::string_view key) const;
  // The key's value as a list of whole numbers, or nullopt when absent.
  std::optional<std::vector<long>> WholeList(std::string_view key) const;
  // The key's value as a list of numbers with or without decimals, or
  // nullopt when absent.
  std::optional<std::vector<double>> NumberList(std::string_view key) const;
  // The key's value as a number with or without decimals (36 or 36.4), or
  // nullopt when absent.
  std::optional<double> Number(std::string_view key) const;
  // The key's value as true or false, or nullopt when absent.
  std::optional<bool> Flag(std::string_view key) const;
  // A key outside known is a SettingsError naming the first one.
  void OnlyKeys(std::span<const std::string_view> known) const;
  // Where a key's value is in the file: its line and its columns (1-based,
  // end one past the value); line 0 for an absent key.
  struct Place {
    int line = 0, begin = 0, end = 0;
  };
  Place PlaceOf(std::string_view key) const;
  // The last line of the table's header or keys; 0 when the file has no
  // such table, or it is written in a form other than a [header].
  int LastLine() const;
  bool HasHeader() const { return headerLine_ > 0; }
  [[noreturn]] void Fail(std::string_view key, const std::string& what) const;

 private:
  friend class LeagueSettings;
  const void* table_ = nullptr;  // the toml::table, when the file has one
  std::string name_, path_;
  int headerLine_ = 0;
};

// The tables the suite knows; fairlog check reports any other one.
inline constexpr std::string_view kKnownSettingsTables[] = {"handicap", "nines", "results", "round", "skins"};

}  // namespace fairlog
