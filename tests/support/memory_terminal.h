#pragma once
// A scripted terminal for screen tests: keys are queued in advance, and the
// screen as last shown can be captured at chosen points of the script.
#include <deque>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "terminal/key.h"
#include "terminal/screen_buffer.h"
#include "terminal/terminal.h"

namespace fairlog {

// The program waited for a key after the script ran out.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("key script exhausted") {}
};

// A bracketed paste in a key script.
struct Pasting {
  std::string text;
};

// One scripted key: a character written as text ("J", "\x1f"), a key such
// as keys::PgDn, or a paste (Pasting{"SMITH\r"}).
struct ScriptKey {
  ScriptKey(Key k) : key(k) {}  // NOLINT: scripts list keys and texts side by side
  ScriptKey(const char* text) : key(Key::Char(static_cast<std::uint8_t>(text[0]))) {}  // NOLINT
  ScriptKey(Pasting p) : key(Key::Paste()), pasted(std::move(p.text)) {}               // NOLINT
  Key key;
  std::string pasted;
};

// How a key shows in a test's name and in a failure: 'X', code 13, scan 59,
// other, paste; never its bytes.
void PrintTo(const Key& key, std::ostream* os);
void PrintTo(const ScriptKey& key, std::ostream* os);

class MemoryTerminal : public Terminal {
 public:
  // Queues each character of text as one key.
  MemoryTerminal& Type(const std::string& text);
  // Queues one key (a character or an extended key from `keys`).
  MemoryTerminal& Press(ScriptKey key);
  // Queues a bracketed paste of CP437 text.
  MemoryTerminal& Paste(const std::string& text);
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
  std::vector<ScreenBuffer> snaps;
  ScreenBuffer shown;  // the screen as last presented

 private:
  struct Step {
    enum class Kind { Key, Paste, Elapse, Snap, Quit } kind;
    fairlog::Key key;
    std::string text;
  };
  std::deque<Step> script_;
  int idleReads_ = 0;
};

}  // namespace fairlog
