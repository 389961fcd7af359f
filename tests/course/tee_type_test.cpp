// The tee-type screen: the answer's first letter is written back to the
// golfer's record; the deletion mark "*" is refused.
#include "course/main_fixture.h"
#include "main/screens.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

// Plays scripted answers into the tee-type screen and checks both what it shows and what reaches
// the league file. Keys are queued before SetTeeType runs, and a Snap in the queue keeps the
// screen as it is at that point. BAKER is second by key but third in the file, so a write under
// the index position would hit ADAMS instead.
class TeeTypeScreen : public MainScreenTest {
 protected:
  void SetUp() override {
    OpenLeague({MakeGolfer("CLARK", "Clark", "Ann", 'R'), MakeGolfer("ADAMS", "Adams", "John", 'B'),
                MakeGolfer("BAKER", "Baker", "Bob", 'W')});
    Current(2);  // BAKER, record 3
  }
  GolferRecord Stored(int recordNumber) const { return p.state.file.Read(recordNumber); }
};

TEST_F(TeeTypeScreen, ShowsItsTextsAndPrompt) {
  term.Snap().Type("r").Press(keys::Enter);
  SetTeeType(p);
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "tee_type");
}

TEST_F(TeeTypeScreen, TheFirstLetterIsStoredUnderTheCurrentRecordNumber) {
  struct Case {
    const char* answer;
    char stored;
  };
  for (const Case c : {Case{"b", 'B'}, Case{"WHITE", 'W'}, Case{"x", 'X'}, Case{"", ' '}, Case{"  r", 'R'}}) {
    term.Type(c.answer).Press(keys::Enter);
    SetTeeType(p);
    EXPECT_EQ(p.state.record.teeType, c.stored) << c.answer;
    // The whole record is compared, so a change to another field fails too.
    GolferRecord expected = MakeGolfer("BAKER", "Baker", "Bob", c.stored);
    EXPECT_EQ(Stored(3), expected) << c.answer;
    EXPECT_EQ(Stored(1).teeType, 'R');
    EXPECT_EQ(Stored(2).teeType, 'B');
  }
}

TEST_F(TeeTypeScreen, TheDeletionMarkIsRefusedAndAskedAgain) {
  // The first Enter sends the answer and the second dismisses the box, so this Snap holds the box
  // and the next one the prompt.
  term.Type("*").Press(keys::Enter).Snap().Press(keys::Enter);
  term.Type("*W").Press(keys::Enter).Press(keys::Enter).Snap();
  term.Type("w").Press(keys::Enter);
  SetTeeType(p);
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "tee_type_deletion_mark");
  // The box is gone and the prompt stands empty again.
  ExpectScreen(term.snaps[1], "tee_type");
  EXPECT_EQ(term.tones, 2);
  EXPECT_EQ(Stored(3).teeType, 'W');
}

}  // namespace
}  // namespace fairlog::test
