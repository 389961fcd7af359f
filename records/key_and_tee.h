#pragma once
// The golfer's key and tee type as every way into the data file takes them:
// the entry and score screens of Scorbox1 and fairlog import.
#include <optional>
#include <string>
#include <string_view>

namespace fairlog {

// The key rule. A key is stored upper-cased (a to z), blank-padded to its
// field, and never starts with a blank; an empty one is no key. The text
// given is the key as typed or as read, trailing blanks and all.
std::string KeyAsStored(std::string_view typed);
enum class KeyFault { Empty, BlankFirst };
// Why the key cannot be a golfer's (checked on KeyAsStored of what came in,
// before its trailing blanks go): empty, or a blank first; nullopt when it
// can.
std::optional<KeyFault> KeyFaultOf(std::string_view key);

// The tee rule. A golfer's tee type selects his values of both course files:
// B, W or R (TeeNumber of records/course_stats.h); a blank while he has
// none; "*" marks him for deletion, and only a deletion sets it.
inline constexpr char kNoTees = ' ';
inline constexpr char kDeletionMark = '*';
// The tee code of an answer or a cell: its first character once the blanks
// around it are gone (BLUE is B), upper-cased; kNoTees for an empty one.
char TeeCode(std::string_view answer);
// Whether a tee code is one of the tees (B, W or R).
bool IsTees(char code);

}  // namespace fairlog
