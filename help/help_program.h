#pragma once
// Scordoc1, the help program: a menu of help topics, each a fixed run of
// screens, and the way back to the main program. It opens no file.
#include <string>

#include "terminal/key.h"

namespace fairlog {

class Console;
class ProgramStarter;

struct HelpState {
  Key menuKey;
};

struct HelpProgram {
  HelpProgram(Console& console, ProgramStarter& starterRef) : con(console), starter(starterRef) {}

  Console& con;
  ProgramStarter& starter;
  HelpState state;

  // Waits for a key without date or time and keeps it in menuKey.
  const Key& MenuKey();

  void Run();
  void StartUp();
  // Returns false when the operator ends the program.
  bool TopicMenu();
  void ShowTopic(int topic);
  void HandOver(const std::string& program);
  void End();
};

}  // namespace fairlog
