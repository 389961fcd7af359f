#pragma once
// The services that tests and benchmarks run programs on in place of the
// real ones: a clock set by hand, a printer that keeps what it gets and a
// starter that starts nothing. Never linked into a shipped program.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/program_start.h"

namespace fairlog {

class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime t = {1993, 7, 4, 14, 5, 9, 0}) : now(t) {}
  DateTime Now() override { return now; }
  DateTime now;
};

class MemoryPrinter : public Printer {
 public:
  void Raw(std::string_view bytes) override { output.append(bytes); }
  void EndReport() override { ++reports; }
  std::string output;
  int reports = 0;
};

// Records the requests.
class RecordingStarter : public ProgramStarter {
 public:
  std::string Start(const std::string& name) override {
    started += name + ";";
    return failure;
  }
  std::string started;
  std::string failure = "not started in a test";
};

}  // namespace fairlog
