#pragma once
// Replaces the running program by another program of the suite.
#include <string>

namespace fairlog {

// What a start needs of the screen the running program holds: to give it
// back before the new program takes it, and to take it again when the new
// program could not be started. The terminal implements it.
class ScreenOwner {
 public:
  virtual ~ScreenOwner() = default;
  virtual void Suspend() {}
  virtual void Resume() {}
};

class ProgramStarter {
 public:
  virtual ~ProgramStarter() = default;
  // Returns only when the program could not be started, with the reason.
  virtual std::string Start(const std::string& name) = 0;
};

// Looks for the program beside the running program, then in the league
// folder, gives the terminal back and replaces this process with it. The
// installed suite comes first, so that a program planted in a league folder
// that others can write to (a share, a stick) is never run in its place.
class ExecStarter : public ProgramStarter {
 public:
  ExecStarter(ScreenOwner& terminal, std::string leagueFolder)
      : terminal_(terminal), leagueFolder_(std::move(leagueFolder)) {}
  std::string Start(const std::string& name) override;
  // The path that Start would run, or empty when there is none. selfPath is
  // the running program's own path.
  static std::string Locate(const std::string& name, const std::string& selfPath, const std::string& leagueFolder);
  // The running program's path, from /proc/self/exe; empty when unknown.
  static std::string SelfPath();

 private:
  ScreenOwner& terminal_;
  std::string leagueFolder_;
};

}  // namespace fairlog
