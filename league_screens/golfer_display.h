#pragma once
// One golfer's handicap data and twenty score slots on rows 4 to 19 of the
// frame: the score display of Scorbox1 and the record screen of Scorprn1.
// It draws what it is given and reads no file.
#include <string>

#include "handicap/golfer_values.h"
#include "records/golfer_record.h"

namespace fairlog {

class Console;

// A slot's number in two places: " 1", "10".
std::string SlotNumber(int slot);

// Clears the work area and draws the golfer at `position` of `count`. Every
// value stays inside its place: none reaches the next value on its row or
// the frame at column 80.
void DrawGolferRecord(Console& con, const GolferRecord& golfer, const GolferValues& values, int position, int count);

}  // namespace fairlog
