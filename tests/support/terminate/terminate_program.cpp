// For the end-to-end tests only: a program on the suite's own start-up that
// takes the terminal, says so, and at the first key calls std::terminate, as
// an exception that nothing catches would.
// Usage: fairlog_terminate
#include <exception>

#include "terminal/app.h"
#include "terminal/console.h"

namespace {

constexpr fairlog::ProgramInfo kInfo{
    "fairlog_terminate", "ends by std::terminate at the first key, for the tests.", "  none\n", "", false,
};

}  // namespace

int main(int argc, char** argv) {
  return fairlog::RunProgram(kInfo, argc, argv, [](fairlog::Services& s) {
    s.console.Write(1, 1, "Any key calls std::terminate");
    s.console.Flush();
    while (!s.console.WaitKey(1000)) {
    }
    std::terminate();
  });
}
