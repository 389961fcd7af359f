// League.toml: the one reader of the file, the [handicap] table and the
// messages that name the file, the line and the key.
#include <gtest/gtest.h>

#include <fstream>

#include "handicap/handicap_rule.h"
#include "handicap/league_settings.h"
#include "support/temp_folder.h"

namespace fairlog::test {
namespace {

// Parses under the name League.toml, which is how that name gets into the messages checked below.
// A SettingsError passes through to the caller.
HandicapRule RuleOf(const std::string& text) {
  return ReadHandicapRule(LeagueSettings::Parse(text, "League.toml").Table(kHandicapTable));
}

// Gives an empty string when the text is accepted, so a bad value that slips through fails the
// search for its message. Exceptions of other types are not caught and fail the test.
std::string ErrorOf(const std::string& text) {
  try {
    RuleOf(text);
  } catch (const SettingsError& e) {
    return e.what();
  }
  return "";
}

TEST(LeagueSettings, MissingFileOrKeysAreTheLeaguesRule) {
  TempFolder dir;
  EXPECT_EQ(ReadHandicapRule(dir.Path()), HandicapRule{});
  EXPECT_FALSE(LeagueSettings::Read(dir.Path()).Exists());
  EXPECT_EQ(RuleOf(""), HandicapRule{});
  EXPECT_EQ(RuleOf("[handicap]\n"), HandicapRule{});
  // A file that holds only other tables still gives the default rule, the same as no file at all.
  EXPECT_EQ(RuleOf("# a comment\n[results]\npoints = [3, 2, 1]\n"), HandicapRule{});
}

TEST(LeagueSettings, HandicapTableIsRead) {
  const HandicapRule rule = RuleOf("[handicap]\nrule = \"current\"\nallowance = 95\nshow = \"playing\"\n");
  EXPECT_EQ(rule.Name(), "current");
  EXPECT_EQ(rule.Settings().allowance, 95);
  EXPECT_TRUE(rule.Settings().showPlaying);
  EXPECT_EQ(RuleOf("[handicap]\nrule = \"league\"\n"), HandicapRule{});
  // The inline form of the table is read like the one with a header, though it cannot be rewritten
  // (see the last check of this file).
  EXPECT_EQ(RuleOf("handicap = { rule = \"current\" }\n").Name(), "current");
}

TEST(LeagueSettings, BadValuesNameFileLineAndKey) {
  struct Case {
    const char* text;
    const char* message;
  } const cases[] = {
      {"[handicap]\nrule = \"usga\"\n", "League.toml line 2, handicap.rule: \"usga\" is no rule"},
      {"[handicap]\n\nrules = \"current\"\n", "League.toml line 3, handicap.rules: unknown key"},
      {"[handicap]\nallowance = 0\n", "League.toml line 2, handicap.allowance: is a percentage"},
      {"[handicap]\nallowance = 95.5\n", "League.toml line 2, handicap.allowance: must be a whole number"},
      {"[handicap]\nallowance = \"95\"\n", "League.toml line 2, handicap.allowance: must be a whole number"},
      {"[handicap]\nshow = \"both\"\n", "League.toml line 2, handicap.show: \"both\" cannot be shown"},
      {"[handicap]\nrule = current\n", "League.toml line 2"},
      {"handicap = 3\n", "League.toml line 1, handicap: \"handicap\" must be a table"},
  };
  for (const Case& c : cases) EXPECT_NE(ErrorOf(c.text).find(c.message), std::string::npos) << ErrorOf(c.text);
}

TEST(LeagueSettings, TablesOutsideTheKnownOnesAreListed) {
  const auto s =
      LeagueSettings::Parse("[handicap]\nrule = \"league\"\n\n[scoring]\npoints = 1\n[results]\n[colours]\n", "x");
  // Tables come back in file order with the line of their header. The known table results is left
  // out although nothing here reads it.
  const auto unknown = s.Outside(kKnownSettingsTables);
  ASSERT_EQ(unknown.size(), 2u);
  EXPECT_EQ(unknown[0].name, "scoring");
  EXPECT_EQ(unknown[0].line, 4);
  EXPECT_EQ(unknown[1].name, "colours");
  // A feature that reads a table gets it handed to it.
  EXPECT_EQ(s.Table("scoring").Whole("points"), 1);
}

TEST(LeagueSettings, PlacesOfKeysForRewriting) {
  const auto s = LeagueSettings::Parse("# league\n[handicap]\nrule = \"league\"  # ours\nallowance = 95\n\n", "x");
  const SettingsTable t = s.Table(kHandicapTable);
  EXPECT_TRUE(t.HasHeader());
  EXPECT_EQ(t.LastLine(), 4);
  const auto place = t.PlaceOf("rule");
  EXPECT_EQ(place.line, 3);
  EXPECT_EQ(place.begin, 8);
  EXPECT_EQ(place.end, 16);
  EXPECT_EQ(t.PlaceOf("show").line, 0);
}

// The value is TOML text put in as it stands, so a string brings its own quotes. A missing key
// goes after the last key of its table, before the blank line, or straight after the header if the
// table has no keys. A new table is set off by a blank line, except in an empty file.
TEST(LeagueSettings, OneKeyRewrittenKeepingCommentsAndOrder) {
  struct Case {
    const char* what;
    const char* before;
    const char* key;
    const char* value;
    const char* after;
  } const cases[] = {
      {"a key's value in place", "# ours\n[handicap]\nrule = \"league\"  # was\nshow = \"course\"\n", "rule",
       "\"current\"", "# ours\n[handicap]\nrule = \"current\"  # was\nshow = \"course\"\n"},
      {"a missing key at the end of its table", "[handicap]\nrule = \"league\"\n\n[results]\npoints = 1\n", "allowance",
       "95", "[handicap]\nrule = \"league\"\nallowance = 95\n\n[results]\npoints = 1\n"},
      {"an empty table", "[handicap]\n# nothing yet\n", "rule", "\"current\"",
       "[handicap]\nrule = \"current\"\n# nothing yet\n"},
      {"a missing table at the end", "[results]\npoints = 1", "rule", "\"current\"",
       "[results]\npoints = 1\n\n[handicap]\nrule = \"current\"\n"},
      {"an empty file", "", "rule", "\"current\"", "[handicap]\nrule = \"current\"\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeagueSettings::Parse(c.before, "x").WithValue(kHandicapTable, c.key, c.value), c.after) << c.what;
  // An inline table has no header line or lines of its own to add a key to, so the rewrite throws.
  EXPECT_THROW(LeagueSettings::Parse("handicap = { rule = \"league\" }\n", "x").WithValue("handicap", "show", "1"),
               SettingsError);
}

}  // namespace
}  // namespace fairlog::test
