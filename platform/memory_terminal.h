#pragma once
// A scripted terminal for screen tests: keys are queued in advance, and the
// screen as last shown can be captured at chosen points of the script.
#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen_buffer.h"
#include "platform/terminal.h"

namespace fairlog {

// The program waited for a key after the script ran out.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

namespace keys {
inline const std::string Esc = "\x1b", Enter = "\r", Backspace = "\b";
inline const std::string Home = std::string("\0G", 2), Up = std::string("\0H", 2),
                         PgUp = std::string("\0I", 2), Left = std::string("\0K", 2),
                         Right = std::string("\0M", 2), End = std::string("\0O", 2),
                         Down = std::string("\0P", 2), PgDn = std::string("\0Q", 2),
                         Ins = std::string("\0R", 2), Del = std::string("\0S", 2);
}  // namespace keys

class MemoryTerminal : public Terminal {
 public:
  // Queues each character of text as one key.
  MemoryTerminal& Type(const std::string& text);
  // Queues one key (a character or an extended key from `keys`).
  MemoryTerminal& Press(const std::string& key);
  // Queues a wait that runs out with no key.
  MemoryTerminal& Elapse();
  // Queues a capture of the screen as it stands when the program next waits.
  MemoryTerminal& Snap();
  MemoryTerminal& Quit();

  void Present(const ScreenBuffer& screen, bool full) override;
  TermEvent ReadEvent(int timeoutMs) override;
  void Bell() override { ++bells; }
  void Tone(int, int) override { ++tones; }

  bool ScriptDone() const { return script_.empty(); }

  int bells = 0;
  int tones = 0;
  int presents = 0;
  std::vector<ScreenBuffer> snaps;
  ScreenBuffer shown;  // the screen as last presented

 private:
  struct Step {
    enum class Kind { Key, Elapse, Snap, Quit } kind;
    std::string key;
  };
  std::deque<Step> script_;
  int idleReads_ = 0;
};

}  // namespace fairlog
