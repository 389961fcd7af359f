// Scorbox1's golfer add, score add, score correction or deletion on the
// scripted console, for the fault tests to run under the preload: ends with 0
// when the program said nothing went wrong (no message box; for the
// correction, only the box that names the round it changed, and for the
// revision under a rule that keeps a history, only the box that says what
// it did to the index), 1 when it showed one, 2 when it ended.
//   fairlog_scorbox_driver FOLDER add|score|correct|revise|delete
#include <cstdio>
#include <exception>
#include <string>

#include "handicap/handicap_by_rule.h"
#include "main/main_program.h"
#include "main/screens.h"
#include "support/memory_terminal.h"
#include "support/screen_text.h"
#include "support/test_doubles.h"
#include "terminal/console.h"

int main(int argc, char** argv) {
  if (argc != 3) return 3;
  using namespace fairlog;
  const std::string op = argv[2];
  MemoryTerminal term;
  Console con(term);
  FakeClock clock;
  RecordingStarter starter;
  MainProgram p(con, clock, starter, argv[1]);
  try {
    p.ClaimLeague();
    p.state.rule = ReadHandicapRule(argv[1]);
    p.OpenLeague();
    p.state.history = p.state.rule.ReadHistory(argv[1]);
    const int tonesAtStart = term.tones;
    if (op == "add") {
      for (const char* line :
           {"new1", "07/04/93", "New", "Al", "1 Main St", "Springfield,IL", "555-1234", "y", "w", "10"})
        term.Type(line).Press(keys::Enter);
      term.Press(keys::Enter);  // any key but N keeps him
      GolferEntryScreen(p, EntryMode::Add);
    } else if (op == "score") {
      // A score of 85 on the home course's white tees for GOLFER002.
      term.Type("golfer002\r").Type("a").Type("w\r").Press(keys::Enter);
      term.Type("12241\r").Type("85\r").Type("\r").Type("\r").Type("s").Type("n").Press(keys::Esc).Press(keys::Enter);
      BrowseScores(p);
    } else if (op == "correct") {
      // GOLFER002's newest score (a round's) corrected to 99: no date, score
      // 1 to 99, no rating, no slope, saved; the box of the round it changed.
      term.Type("golfer002\r").Type("c").Type("\r").Type("1\r").Type("99\r").Type("\r").Type("\r").Type("s");
      term.Snap().Type(" ").Press(keys::Esc).Press(keys::Enter);
      BrowseScores(p);
      const bool said = term.snaps.size() == 1 && test::Dump(term.snaps[0]).find("In the round") != std::string::npos;
      return said && term.tones == tonesAtStart + 1 ? 0 : 1;
    } else if (op == "revise") {
      // The score of GOLFER002's slot 2 corrected to 95; under a rule that
      // keeps a history the box that says what it did.
      term.Type("golfer002\r").Type("c").Type("\r2\r95\r\r\r").Type("s").Snap().Press(keys::Enter);
      term.Press(keys::Esc).Press(keys::Enter);
      BrowseScores(p);
      const bool said = !term.snaps.empty() &&
                        test::Dump(term.snaps.front()).find("Index before the correction") != std::string::npos;
      return term.tones == tonesAtStart + (said ? 1 : 0) ? 0 : 1;
    } else {
      // GOLFER002 of the league the fault tests make, deleted.
      term.Type("golfer002\r").Type("d").Type("y\r").Type(" ").Press(keys::Esc).Press(keys::Enter);
      BrowseScores(p);
    }
    return term.tones == tonesAtStart ? 0 : 1;
  } catch (const ScriptExhausted&) {
    return 1;  // a message box took a key the script had for later
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
}
