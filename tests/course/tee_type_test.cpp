// The tee-type screen: the answer's first letter is written back to the
// golfer's record; the deletion mark "*" is refused.
#include "course/main_fixture.h"
#include "main/screens.h"

namespace fairlog::test {
namespace {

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
  const ScreenBuffer& s = term.snaps.at(0);
  EXPECT_EQ(At(s, 2, 20, 41), "S E T  T E E  T Y P E  F O R  P L A Y E R");
  EXPECT_EQ(Row(s, 10), Cols({{1, kSide}, {10, "Select the tee type which the player uses to establish"}, {80, kSide}}));
  EXPECT_EQ(Row(s, 13), Cols({{1, kSide}, {10, "his home course competition handicap."}, {80, kSide}}));
  EXPECT_EQ(Row(s, 15), Cols({{1, kSide}, {10, "TeeType is (B = Blue, W = White, R = Red):?"}, {80, kSide}}));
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
    GolferRecord expected = MakeGolfer("BAKER", "Baker", "Bob", c.stored);
    EXPECT_EQ(Stored(3), expected) << c.answer;
    EXPECT_EQ(Stored(1).teeType, 'R');
    EXPECT_EQ(Stored(2).teeType, 'B');
  }
}

TEST_F(TeeTypeScreen, TheDeletionMarkIsRefusedAndAskedAgain) {
  term.Type("*").Press(keys::Enter).Snap().Press(keys::Enter);
  term.Type("*W").Press(keys::Enter).Press(keys::Enter).Snap();
  term.Type("w").Press(keys::Enter);
  SetTeeType(p);
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(Row(term.snaps[0], 22), Cols({{10, "\xB3"}, {17, "\"*\" marks a golfer for deletion: enter B, W or R"},
                                          {71, "\xB3"}}));
  EXPECT_EQ(At(term.snaps[0], 23, 27, 27), " Press any key to continue ");
  // The box is gone and the prompt stands empty again.
  EXPECT_EQ(Row(term.snaps[1], 22), "");
  EXPECT_EQ(Row(term.snaps[1], 15), Cols({{1, kSide}, {10, "TeeType is (B = Blue, W = White, R = Red):?"}, {80, kSide}}));
  EXPECT_EQ(term.tones, 2);
  EXPECT_EQ(Stored(3).teeType, 'W');
}

}  // namespace
}  // namespace fairlog::test
