#pragma once
// The services that tests and benchmarks run programs on in place of the
// real ones: a clock set by hand, a printer that keeps what it gets and a
// starter that starts nothing. Never linked into a shipped program.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printer/print_forms.h"
#include "printer/printer.h"
#include "system/clock.h"
#include "system/program_start.h"

namespace fairlog {

class FakeClock : public Clock {
 public:
  explicit FakeClock(DateTime t = {1993, 7, 4, 14, 5, 9, 0}) : now(t) {}
  DateTime Now() override { return now; }
  DateTime now;
};

// Keeps every report it is sent, and the raw stream they make together.
class MemoryPrinter : public Printer {
 public:
  std::optional<std::string> Problem() const override { return problem; }
  std::string output;
  int reports = 0;
  std::vector<PrintedReport> documents;
  std::optional<std::string> problem;  // what Problem() says

 protected:
  void Deliver(const PrintedReport& report) override {
    output += RenderRaw(report);
    documents.push_back(report);
    ++reports;
  }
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
