#pragma once
// Replaces the running program by another program of the suite.
#include <string>

namespace fairlog {

class Terminal;

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Returns only when the program could not be started, with the reason.
  virtual std::string Start(const std::string& name) = 0;
};

// Looks for the program in the current folder, then beside the running
// program, gives the terminal back and replaces this process with it.
class ExecStarter : public ProgramStarter {
 public:
  explicit ExecStarter(Terminal& terminal) : terminal_(terminal) {}
  std::string Start(const std::string& name) override;
  // The path that Start would run, or empty when there is none.
  static std::string Locate(const std::string& name);

 private:
  Terminal& terminal_;
};

// Records the requests, for tests.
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
