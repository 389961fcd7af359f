#pragma once
// The answer to a tees prompt of the score screens.
#include <string>
#include <string_view>

namespace fairlog {

class Console;

// The tee code of an answer: its first character once the blanks around it
// are gone (BLUE is B), upper-cased; a blank for an empty answer.
char TeeCode(std::string_view answer);
// Asks for the tees; an answer starting with "*", the deletion mark, is asked
// again, so that no golfer is marked for deletion by a score entry.
std::string AskTees(Console& con, int row, int col, std::string_view prompt);

}  // namespace fairlog
