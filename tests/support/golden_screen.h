#pragma once
// Whole screens compared with golden copies, so that a screen test reads as
// the screen it means. A golden file is tests/<area>/golden/<name>.txt: 25
// lines, each row as UTF-8 with its trailing blanks trimmed (as Row gives it).
// With FAIRLOG_UPDATE_GOLDEN=1 in the environment the files are written from
// the screens instead of compared; look at each one before committing it.
#include <string>

#include "terminal/console.h"
#include "terminal/screen_buffer.h"

namespace fairlog::test {

// Compares with (or, when updating, writes) the golden file of folder/name.
// A failure is reported at the caller's file and line (the builtins give
// them on both GCC and clang, where std::source_location is not on both).
void ExpectScreenIn(const std::string& goldenFolder, const ScreenBuffer& screen, const std::string& name,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE());

#ifdef FAIRLOG_TEST_AREA
// The golden folder of the test program's own area, tests/<area>/golden.
inline std::string GoldenFolder() {
  return std::string(FAIRLOG_SOURCE_DIR) + "/tests/" + FAIRLOG_TEST_AREA + "/golden";
}

inline void ExpectScreen(const ScreenBuffer& screen, const std::string& name, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE()) {
  ExpectScreenIn(GoldenFolder(), screen, name, file, line);
}
inline void ExpectScreen(const Console& con, const std::string& name, const char* file = __builtin_FILE(),
                         int line = __builtin_LINE()) {
  ExpectScreenIn(GoldenFolder(), con.Screen(), name, file, line);
}
#endif

}  // namespace fairlog::test
