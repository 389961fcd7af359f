/*
 * Gives the tee schedule its title, starting times and tees. A config file that cannot be read, is
 * absent or is too short comes back as a problem text with usable left unset, so callers test that
 * flag first. ScheduleTimes counts its own calls, so Next must be called once per foursome, in
 * order.
 */
#include "print/schedule.h"

#include "data/course_stats.h"
#include "platform/files.h"
#include "screen/numform.h"
#include "screen/numtext.h"
#include "screen/screen.h"

namespace fairlog {

ScheduleConfig ReadScheduleConfig(const std::string& path) {
  constexpr std::size_t kItems = 5;
  ScheduleConfig config;
  FileContents contents;
  try {
    contents = ReadWholeFile(path);
  } catch (const FileError& e) {
    std::string reason = e.what();
    // The message shown names the file already, so a leading path goes, with the 2 characters of
    // its ": ".
    if (reason.starts_with(path + ": ")) reason.erase(0, path.size() + 2);
    config.problem = std::string(kConfigFileName) + " cannot be read: " + reason;
    return config;
  }
  if (!contents.found) {
    config.problem = std::string(kConfigFileName) + " was not found";
    return config;
  }
  const auto items = ParseItems(contents.bytes, kItems);
  if (items.size() < kItems) {
    config.problem = std::string(kConfigFileName) + " holds " + std::to_string(items.size()) +
                     " items; five are needed";
    return config;
  }
  config.usable = true;
  config.title = items[0];
  return config;
}

// Adds to a time written as hhmm. 755 plus 8 is 763; its minutes passed 59, so 40 more makes 803.
// The single carry holds for steps of up to 40 minutes.
long AddMinutes(long hhmm, int minutes) {
  long t = hhmm + minutes;
  if (t % 100 >= 60) t += 40;
  return t;
}

ScheduleTimes::ScheduleTimes(ScheduleKind kind, const std::string& typed)
    : kind_(kind), typed_(TrimLeft(typed)), value_(ToInt16(NumericValue(typed)).value_or(0)) {}

// From a typed 0800, FirstTee gives 0800, 807, 815, 822 and FirstAndTenthTee gives 0800, 0800,
// 808, 808.
std::string ScheduleTimes::Next() {
  ++count_;
  const int n = count_;
  switch (kind_) {
    case ScheduleKind::Shotgun: return typed_;
    case ScheduleKind::FirstTee:
      if (n == 1) return typed_;
      // Foursomes go off 7 and 8 minutes apart in turn.
      value_ = AddMinutes(value_, n % 2 == 0 ? 7 : 8);
      return std::to_string(value_);
    case ScheduleKind::FirstAndTenthTee:
      if (n <= 2) return typed_;
      // A pair starts together, one on each tee, 8 minutes after the last.
      if (n % 2 == 1) value_ = AddMinutes(value_, 8);
      return std::to_string(value_);
  }
  return typed_;
}

std::string TeeOfFoursome(ScheduleKind kind, int n, const std::string& typedTee) {
  switch (kind) {
    case ScheduleKind::FirstTee: return Trim(typedTee).empty() ? "1" : typedTee;
    case ScheduleKind::FirstAndTenthTee: return n % 2 == 1 ? "1" : "10";
    // Three foursomes share a tee: 1 to 3 get tee 1, 4 to 6 get tee 2.
    case ScheduleKind::Shotgun: return std::to_string(1 + (n - 1) / 3);
  }
  return "1";
}

}  // namespace fairlog
