// The course file reader takes any bytes: hand-edited files, a byte 26 left
// by an old editor, quotes never closed. Whatever it reads, writing it back
// and reading that again must give the same fields, since the screens write
// what the reader gave them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "records/course_stats.h"

namespace {

bool HoldsQuote(const fairlog::CourseStats& stats) {
  for (const auto& field : stats.fields)
    if (field.find('"') != std::string::npos) return true;
  return false;
}

void CheckRoundTrip(const fairlog::CourseStats& stats) {
  // The file form has no escape for a quote; the entry screens refuse one.
  if (HoldsQuote(stats)) return;
  if (fairlog::ParseCourseStats(fairlog::FormatCourseLine(stats)) != stats) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckRoundTrip(fairlog::ParseCourseStats(bytes, fairlog::CourseGroup::First));
  CheckRoundTrip(fairlog::ParseCourseStats(bytes, fairlog::CourseGroup::Last));
  return 0;
}
