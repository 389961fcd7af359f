#pragma once
// Helpers for reading the in-memory screen in tests.
#include <string>

#include "terminal/console.h"
#include "text/cp437.h"

namespace fairlog::test {

// Row r as UTF-8, trailing blanks removed, for readable assertions.
std::string Row(const ScreenBuffer& screen, int row);
std::string Row(const Console& con, int row);
// The text at (row, col) of the given length, as UTF-8.
std::string At(const ScreenBuffer& screen, int row, int col, int length);
std::string At(const Console& con, int row, int col, int length);
// The whole screen, one line a row, for failure messages.
std::string Dump(const ScreenBuffer& screen);

}  // namespace fairlog::test
