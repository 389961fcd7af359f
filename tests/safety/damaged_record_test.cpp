// A record damaged by a torn write is named when Scorbox1 opens the league,
// and nobody builds on it until it is corrected or deleted.
#include <gtest/gtest.h>

#include "main/screens.h"
#include "records/league_files.h"
#include "support/golden_screen.h"
#include "support/league_files.h"
#include "support/main_fixture.h"
#include "support/screen_text.h"

namespace fairlog::test {
namespace {

class DamagedRecordTest : public MainProgramTest {
 protected:
  void SetUp() override {
    GolferRecord torn = MakeGolfer("SMITH", "Smith", "Al", 'W', 10.0f,
                                   {{1012, 80, 70.0f, 113.0f}, {1022, 81, 70.0f, 113.0f}, {1032, 82, 70.0f, 113.0f}});
    torn.Entry(2).score = 0;  // the half of a page that did not reach the disk
    WriteLeague(p.PathOf(kDataFileName), {MakeGolfer("ADAMS"), torn});
  }
};

TEST_F(DamagedRecordTest, IsNamedAtOpeningAndRefusesScoresAndEditsButNotTheRest) {
  term.Snap().Press(keys::Enter);
  p.OpenLeague();
  ASSERT_EQ(term.snaps.size(), 1u);
  for (const char* part : {"Record 2 (SMITH) is damaged:", "slot 2 is counted but holds no score; fairlog check"})
    EXPECT_NE(Dump(term.snaps[0]).find(part), std::string::npos) << Dump(term.snaps[0]);
  const std::string before = ReadFile(p.PathOf(kDataFileName));
  // SMITH made current, as the browser's lookup does.
  ASSERT_TRUE(p.state.index.FindKey("SMITH", p.state.file, p.state.record));
  for (void (*screen)(MainProgram&) : {AddScores, SetTeeType}) {
    term.Snap().Press(keys::Enter);
    screen(p);
    EXPECT_NE(Dump(term.snaps.back()).find("correct or delete it first"), std::string::npos) << Dump(term.snaps.back());
  }
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(ReadFile(p.PathOf(kDataFileName)), before);
  // ADAMS is sound and is given scores as always.
  EXPECT_FALSE(p.RefuseDamaged(1));
}

TEST_F(DamagedRecordTest, ACorrectionThatMendsItLiftsTheRefusal) {
  term.Press(keys::Enter);
  p.OpenLeague();
  GolferRecord mended = p.state.file.Read(2);
  mended.Entry(2).score = 81;
  p.NoteWritten(2, mended);
  EXPECT_FALSE(p.RefuseDamaged(2));
}

}  // namespace
}  // namespace fairlog::test
