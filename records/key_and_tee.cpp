/*
 * Applies the key and tee rules to text without touching any record.
 */
#include "records/key_and_tee.h"

#include "records/course_stats.h"
#include "text/text.h"

namespace fairlog {

std::string KeyAsStored(std::string_view typed) { return UpperCase(typed); }

std::optional<KeyFault> KeyFaultOf(std::string_view key) {
  if (key.empty()) return KeyFault::Empty;
  // front() needs a non-empty key, hence the order of the tests.
  if (key.front() == ' ') return KeyFault::BlankFirst;
  return std::nullopt;
}

// " blue " gives B; an unknown letter is returned as it is, for IsTees to judge.
char TeeCode(std::string_view answer) {
  const std::string t = Trim(UpperCase(answer));
  return t.empty() ? kNoTees : t[0];
}

bool IsTees(char code) { return TeeNumber(code) >= 0; }

}  // namespace fairlog
