#pragma once
// The answer to a tees prompt of the score screens.
#include <string>
#include <string_view>

#include "records/key_and_tee.h"

namespace fairlog {

class Console;

// The tees of a new golfer, upper-cased: an answer whose tee code is not B, W
// or R, an empty one too, is asked again, so that every new golfer has tees
// whose course values give his course handicaps.
std::string AskNewGolferTees(Console& con, int row, int col, std::string_view prompt);
// The tees of added scores, upper-cased. An empty answer keeps the golfer's
// stored tee type (the answer is then that code) when it is B, W or R and is
// asked again when it is not; an answer starting with "*", the deletion mark,
// is asked again, so that no golfer is marked for deletion by a score entry.
std::string AskScoreTees(Console& con, int row, int col, std::string_view prompt, char stored);

}  // namespace fairlog
