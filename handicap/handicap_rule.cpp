#include "handicap/handicap_rule.h"

namespace fairlog {
namespace {

constexpr long kMinAllowance = 1, kMaxAllowance = 100;

HandicapRule::Kind KindOf(const SettingsTable& t) {
  const auto text = t.Text("rule");
  if (!text || *text == "league") return HandicapRule::Kind::League;
  if (*text == "current") return HandicapRule::Kind::Current;
  t.Fail("rule", "\"" + *text + "\" is no rule; it is \"league\" or \"current\"");
}

HandicapRule::Shown ShownOf(const SettingsTable& t) {
  const auto text = t.Text("show");
  if (!text || *text == "course") return HandicapRule::Shown::Course;
  if (*text == "playing") return HandicapRule::Shown::Playing;
  t.Fail("show", "\"" + *text + "\" cannot be shown; it is \"course\" or \"playing\"");
}

int AllowanceOf(const SettingsTable& t) {
  const auto value = t.Whole("allowance");
  if (!value) return 100;
  if (*value < kMinAllowance || *value > kMaxAllowance)
    t.Fail("allowance", "is a percentage from 1 to 100 (95 for individual stroke play)");
  return static_cast<int>(*value);
}

}  // namespace

HandicapRule ReadHandicapRule(const SettingsTable& table) {
  table.OnlyKeys(kHandicapKeys);
  HandicapRule rule;
  rule.kind = KindOf(table);
  rule.allowance = AllowanceOf(table);
  rule.show = ShownOf(table);
  return rule;
}

HandicapRule ReadHandicapRule(const std::string& folder) {
  return ReadHandicapRule(LeagueSettings::Read(folder).Table(kHandicapTable));
}

std::string SettingValue(const HandicapRule& rule, std::string_view key) {
  if (key == "rule") return rule.IsCurrent() ? "\"current\"" : "\"league\"";
  if (key == "allowance") return std::to_string(rule.allowance);
  return rule.show == HandicapRule::Shown::Playing ? "\"playing\"" : "\"course\"";
}

}  // namespace fairlog
