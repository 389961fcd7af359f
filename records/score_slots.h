#pragma once
// The main program's working arrays of the current golfer's twenty scores,
// slots 1 to 20 (slot 0 unused).
#include <array>
#include <cstdint>

#include "records/golfer_record.h"

namespace fairlog {

struct ScoreSlots {
  static constexpr int kSlots = 20;
  std::array<std::int16_t, kSlots + 1> date{};
  std::array<std::int16_t, kSlots + 1> score{};
  std::array<float, kSlots + 1> courseRating{};
  std::array<float, kSlots + 1> slope{};
  std::array<float, kSlots + 1> differential{};

  void LoadFrom(const GolferRecord& record);
  void StoreTo(GolferRecord& record) const;
  void Clear(int slot);
};

}  // namespace fairlog
