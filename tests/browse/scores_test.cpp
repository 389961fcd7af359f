// Adding and correcting scores from the score browser, and deleting a golfer.
#include "browse_fixture.h"

#include "handicap/golfer_values.h"
#include "handicap/handicap.h"
#include "records/course_stats.h"
#include "screen/screen.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

class ScoresTest : public MainFixture {
 protected:
  void SetUp() override {
    WriteFile(p.PathOf(kHomeCourseFile),
              "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
  }
  // A golfer with n scores: score 80 + k in slot k, dated 1000 + k.
  static GolferRecord WithScores(const std::string& key, int n) {
    GolferRecord g = MakeGolfer(key, key, "F", 'W');
    for (int k = 1; k <= n; ++k)
      g.Entry(k) = ScoreEntry{static_cast<std::int16_t>(1000 + k), static_cast<std::int16_t>(80 + k), 70.0f, 113.0f};
    g.SetScoreCount(n);
    return g;
  }
  // One score at the add screen: tees, the pause key, the four entries.
  void OneScore(const std::string& tees, ScriptKey pause, const std::string& date, const std::string& score,
                const std::string& rating, const std::string& slope) {
    term.Type(tees + "\r").Press(pause).Type(date + "\r" + score + "\r" + rating + "\r" + slope + "\r");
  }
};

TEST_F(ScoresTest, AScoreAddedToTwentyDropsTheOldestAndTakesHomeValuesForBlanks) {
  Open({WithScores("FULL", 20)});
  Browse("f", [&] {
    term.Type("a");
    OneScore("w", "\r", "12261", "77", "", "");
    term.Type("s").Type("n");
  });
  const GolferRecord g = Stored(1);
  EXPECT_EQ(g.totalScores, " 20");
  EXPECT_EQ(g.Entry(1), (ScoreEntry{12261, 77, 72.5f, 116.0f}));
  EXPECT_EQ(g.Entry(2).score, 81);
  EXPECT_EQ(g.Entry(20).score, 99);  // the former slot 19; slot 20 (100) is gone
  EXPECT_EQ(g.teeType, 'W');
}

TEST_F(ScoresTest, EscAtThePauseStillAsksTheEntriesThenChangesNothing) {
  Open({WithScores("ONE", 3)});
  const GolferRecord before = Stored(1);
  Browse("o", [&] {
    term.Type("a");
    OneScore("b", keys::Esc, "1012", "90", "70", "113");
  });
  EXPECT_EQ(Stored(1), before);
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(ScoresTest, OneSaveAfterTheSecondScoreKeepsBoth) {
  Open({WithScores("TWO", 0)});
  Browse("t", [&] {
    term.Type("a");
    OneScore("r", "\r", "1012", "90", "70", "113");
    term.Press(keys::Enter).Type("y");  // not saved yet, another score
    OneScore("r", "\r", "1022", "88", "72.5", "0");
    term.Type("s").Press(keys::Esc);
  });
  const GolferRecord g = Stored(1);
  EXPECT_EQ(g.totalScores, " 2 ");
  EXPECT_EQ(g.Entry(1), (ScoreEntry{1022, 88, 72.5f, 113.0f}));  // slope 0 takes the red home slope
  EXPECT_EQ(g.Entry(2), (ScoreEntry{1012, 90, 70.0f, 113.0f}));
}

// Each wait of the add screen: what stands where, which prompts carry "? ".
TEST_F(ScoresTest, AddScreenPromptsAndTitles) {
  Open({WithScores("LAY", 4)});
  Browse("l", [&] {
    term.Type("a").Snap().Type("w\r").Snap().Press(keys::Enter).Snap();
    term.Type("1012\r").Snap().Type("85\r72.5\r").Snap().Type("120\r").Snap();
    term.Press(keys::Enter).Snap().Type("n").Snap();
  });
  ASSERT_EQ(term.snaps.size(), 8u);
  const char* const screens[] = {"add_scores_tees", "add_scores_pause", "add_scores_date", "add_scores_score",
                                 "add_scores_slope", "add_scores_save", "add_scores_another",
                                 // back in the browser, the title the add screen left
                                 "add_scores_back_in_browser"};
  for (std::size_t i = 0; i < 8; ++i) ExpectScreen(term.snaps[i], screens[i]);
  EXPECT_EQ(Stored(1).totalScores, " 4 ");  // Enter at the save prompt wrote nothing
}

// The eight prompts of a pass, each with "? ", slot number on row 21, value on 22.
TEST_F(ScoresTest, CorrectScreenPromptsInTheirOrder) {
  Open({WithScores("LAY", 4)});
  Browse("l", [&] {
    term.Type("c").Snap().Type("1\r").Snap().Type("\r");
    term.Snap().Type("1\r").Snap().Type("\r");
    term.Snap().Type("1\r").Snap().Type("\r");
    term.Snap().Type("1\r").Snap().Type("\r").Snap().Press(keys::Esc);
  });
  ASSERT_EQ(term.snaps.size(), 9u);
  // While a value is asked, the slot number typed stays on row 21.
  const char* const screens[] = {"correct_date_slot",   "correct_date_value",  "correct_score_slot",
                                 "correct_score_value", "correct_rating_slot", "correct_rating_value",
                                 "correct_slope_slot",  "correct_slope_value", "correct_save"};
  for (std::size_t i = 0; i < 9; ++i) ExpectScreen(term.snaps[i], screens[i]);
}

TEST_F(ScoresTest, AnAnswerStartingWithTheDeletionMarkIsAskedAgain) {
  Open({WithScores("TEE", 1)});
  Browse("t", [&] {
    term.Type("a");
    term.Type("*\r");
    OneScore("white", "\r", "1012", "80", "", "");
    term.Type("s").Type("n");
  });
  EXPECT_EQ(Stored(1).teeType, 'W');
  EXPECT_EQ(Stored(1).Entry(1).slope, 116.0f);  // WHITE selects the white tees
}

// A slip of Enter, a month 13 or a slope of 20 cannot become a round: each
// is asked again with the rule, and nothing is kept before all four are good.
TEST_F(ScoresTest, AddedValuesOutsideTheRuleAreAskedAgainWithTheRule) {
  Open({WithScores("RULE", 5)});
  const std::string before = ReadFile(p.PathOf(kDataFileName));
  Browse("r", [&] {
    term.Type("a").Type("w\r").Press(keys::Enter);
    term.Type("13456\r").Snap().Type("02306\r").Snap().Type("12106\r").Snap();
    term.Type("\r").Snap().Type("0\r201\r85.4\r85\r").Snap();
    term.Type("\r").Type("20\r").Snap().Type("\r").Snap();
    term.Press(keys::Esc);  // at the save prompt
  });
  ASSERT_EQ(term.snaps.size(), 7u);
  const std::string date = "Redo from start A date is MMDDY, e.g. 12016 for 1 December 2026";
  const std::string score = "Redo from start A score is a whole number from 18 to 200";
  EXPECT_EQ(Row(term.snaps[0], 24), date);
  EXPECT_EQ(Row(term.snaps[1], 24), date);
  EXPECT_EQ(Row(term.snaps[2], 24), "");  // the row is cleared once a date is taken
  EXPECT_EQ(Row(term.snaps[3], 24), score);
  EXPECT_EQ(Row(term.snaps[4], 24), "");
  EXPECT_EQ(Row(term.snaps[5], 24), "Redo from start A slope is from 55 to 155, such as 113, or 0 for none");
  // The empty slope took the white home slope, and the score is shown.
  EXPECT_NE(Row(term.snaps[6], 10).find("D 1: 12106 S 1: 85 C 1: 72.5 R 1: 116"), std::string::npos)
      << Dump(term.snaps[6]);
  EXPECT_EQ(ReadFile(p.PathOf(kDataFileName)), before);
}

TEST_F(ScoresTest, DatesOfFiveDigitsOfFourAndThe29thOfFebruaryAreTaken) {
  Open({WithScores("DATES", 0)});
  Browse("d", [&] {
    term.Type("a");
    OneScore("w", "\r", "12106", "85", "", "");
    term.Type("x").Type("y");
    OneScore("", "\r", "1012", "86", "", "");
    term.Type("x").Type("y");
    OneScore("", "\r", "02296", "87", "", "");
    term.Type("s").Type("n");
  });
  const GolferRecord g = Stored(1);
  EXPECT_EQ(g.totalScores, " 3 ");
  EXPECT_EQ(g.Entry(3).date, 12106);
  EXPECT_EQ(g.Entry(2).date, 1012);
  EXPECT_EQ(g.Entry(1).date, 2296);
}

// An empty tees answer keeps the golfer's tees and so his course values.
TEST_F(ScoresTest, AnEmptyTeesAnswerKeepsTheStoredTeeType) {
  GolferRecord g = WithScores("KEEP", 5);
  ScoreSlots slots;
  slots.LoadFrom(g);
  ComputeHandicap(g, slots);
  Open({g});
  const GolferValues was = ComputeGolferValues(g, ReadCourseFiles(folder));
  p.state.homeRating = 73.5f;  // the blue values of the golfer shown before
  p.state.homeSlope = 124.0f;
  Browse("k", [&] {
    term.Type("a");
    OneScore("", "\r", "12106", "95", "", "");  // higher than his lowest: the index stays
    term.Type("s").Type("n");
  });
  const GolferRecord now = Stored(1);
  EXPECT_EQ(now.teeType, 'W');
  EXPECT_EQ(now.Entry(1), (ScoreEntry{12106, 95, 72.5f, 116.0f}));
  const GolferValues is = ComputeGolferValues(now, ReadCourseFiles(folder));
  EXPECT_EQ(is.homeCourseHandicap, was.homeCourseHandicap);
  EXPECT_NE(is.homeCourseHandicap, 0.0);
}

TEST_F(ScoresTest, AnEmptyTeesAnswerForAGolferWithoutTeesIsAskedAgain) {
  GolferRecord g = WithScores("NOTEE", 1);
  g.teeType = ' ';
  Open({g});
  Browse("n", [&] {
    term.Type("a").Type("\r").Snap();
    OneScore("r", "\r", "12106", "95", "", "");
    term.Type("s").Type("n");
  });
  EXPECT_EQ(Row(term.snaps.at(0), 24),
            "Redo from start Tees are B for Blue, W for White or R for Red; he has none yet");
  EXPECT_EQ(Stored(1).teeType, 'R');
  EXPECT_EQ(Stored(1).Entry(1), (ScoreEntry{12106, 95, 71.2f, 113.0f}));
}

// Each corrected value is judged on its own: the slot's other values may be
// older than the rule (these dates are), and an empty answer still skips.
TEST_F(ScoresTest, EachCorrectedValueIsCheckedOnItsOwn) {
  Open({WithScores("FIX", 5)});
  Browse("f", [&] {
    term.Type("c").Type("2\r13456\r").Snap().Type("\r");  // date refused, then skipped
    term.Type("2\r85.4\r").Snap().Type("0\r").Type("77\r");
    term.Type("2\r0\r").Snap().Type("35.5\r");
    term.Type("2\r0\r");  // no slope
    term.Type("s");
  });
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_EQ(Row(term.snaps[0], 24), "Redo from start A date is MMDDY, e.g. 12016 for 1 December 2026");
  EXPECT_EQ(Row(term.snaps[1], 24), "Redo from start A score is a whole number from 18 to 200");
  EXPECT_EQ(Row(term.snaps[2], 24), "Redo from start A course rating is from 20.0 to 90.0, such as 72.5 or 35.2");
  EXPECT_EQ(Stored(1).Entry(2), (ScoreEntry{1002, 77, 35.5f, 0.0f}));
}

TEST_F(ScoresTest, FourEmptyCorrectionsThenSaveRecomputesAndWrites) {
  GolferRecord g = WithScores("FIVE", 5);
  g.handicapIndex = 0.0f;  // out of date on purpose
  Open({g});
  Browse("f", [&] { term.Type("c").Type("\r\r\r\r").Type("s"); });
  EXPECT_FLOAT_EQ(Stored(1).handicapIndex, 10.56f);  // (81 - 70) x 0.96
}

TEST_F(ScoresTest, SlotNumbersRoundAndAreCheckedAgainstTheTwentySlots) {
  Open({WithScores("SIX", 8)});
  Browse("s", [&] {
    // date: slot 2.6 means slot 3; score: slot 15 is beyond the count, still stored
    term.Type("c").Type("2.6\r12305\r").Type("15\r66\r");
    // There is no slot 25 nor slot "x": their values are asked all the same and
    // change nothing, so the answers typed ahead go where they were meant.
    term.Type("25\r").Snap().Type("71\r").Snap().Type("x\r119\r");
    term.Snap().Type("s");
  });
  const GolferRecord g = Stored(1);
  EXPECT_EQ(g.Entry(3).date, 12305);
  EXPECT_EQ(g.Entry(15).score, 66);
  EXPECT_EQ(g.totalScores, " 8 ");
  for (int k = 1; k <= 20; ++k) {
    EXPECT_EQ(g.Entry(k).courseRating, k <= 8 ? 70.0f : 0.0f) << k;
    EXPECT_EQ(g.Entry(k).slope, k <= 8 ? 113.0f : 0.0f) << k;
  }
  ASSERT_EQ(term.snaps.size(), 3u);
  EXPECT_EQ(Row(term.snaps[0], 22), "      Corrected Course Rating is:?");
  EXPECT_EQ(Row(term.snaps[1], 23), "      There is no score number 25");
  EXPECT_EQ(Row(term.snaps[1], 21), "      Enter number of the slope value to be corrected:?");
  EXPECT_EQ(Row(term.snaps[2], 22), "  Press <S> to save this record as shown and display new Handicap");
  EXPECT_GE(term.bells, 2);
}

// The answers are text entries: one with a comma is refused and asked again.
TEST_F(ScoresTest, AnAnswerWithACommaIsAskedAgain) {
  Open({WithScores("SIX", 8)});
  Browse("s", [&] {
    term.Type("c").Type("1,2\r").Snap().Type("1\r").Type("7,5\r").Snap().Type("7046\r");
    term.Type("\r\r\r").Type("s");
  });
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "correct_date_slot_redo_from_start");
  ExpectScreen(term.snaps[1], "correct_date_value_redo_from_start");
  const GolferRecord g = Stored(1);
  EXPECT_EQ(g.Entry(1).date, 7046);
  EXPECT_EQ(g.Entry(2).date, 1002);  // older than the rule, and kept
}

TEST_F(ScoresTest, EscAsAnAnswerLeavesWithoutSaving) {
  Open({WithScores("ESC", 5)});
  const GolferRecord before = Stored(1);
  // Esc is an answer like any other: the screen waits for its Enter, and
  // Esc rubbed out is no request to leave.
  Browse("e", [&] {
    term.Type("c").Type("1\r12261\r").Press(keys::Esc).Type("\b2\r77\r").Press(keys::Esc).Snap().Type("\r");
  });
  EXPECT_EQ(Stored(1), before);
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 21).find("Enter number of the course rating to be corrected:? \u2190"),
            std::string::npos)
      << Row(term.snaps[0], 21);
}

TEST_F(ScoresTest, ADateOutsideSixteenBitsIsRefused) {
  Open({WithScores("BIG", 2)});
  Browse("b", [&] { term.Type("c").Type("1\r40000\r").Snap().Type("7046\r").Type("\r\r\r").Type("s"); });
  EXPECT_EQ(Row(term.snaps[0], 24), "Redo from start A date is MMDDY, e.g. 12016 for 1 December 2026");
  EXPECT_EQ(Stored(1).Entry(1).date, 7046);
}

// A slot the record does not have is said for every kind of value, the
// slope too, whose notice stands above the save prompt.
TEST_F(ScoresTest, ASlotThatDoesNotExistIsSaidForEveryKindOfValue) {
  const char* const values[] = {"12305", "80", "70", "120"};
  for (int kind = 0; kind < 4; ++kind) {
    Open({WithScores("SIX", 8)});
    const GolferRecord before = Stored(1);
    term.snaps.clear();
    Browse("s", [&] {
      term.Type("c");
      for (int k = 0; k < 4; ++k) {
        if (k == kind)
          term.Type("21\r").Type(values[k]).Type("\r").Snap();
        else
          term.Type("\r");
      }
      term.Snap().Press(keys::Esc);
    });
    ASSERT_EQ(term.snaps.size(), 2u) << kind;
    const std::string notice = "There is no score number 21";
    const ScreenBuffer& after = term.snaps[0];  // at the next prompt, or the save prompt
    if (kind < 3) {
      EXPECT_EQ(Row(after, 23), "      " + notice) << kind;
    } else {
      EXPECT_EQ(Row(after, 21), "  " + notice) << kind;
      EXPECT_EQ(Row(after, 22), "  Press <S> to save this record as shown and display new Handicap") << kind;
    }
    EXPECT_EQ(Stored(1), before) << kind;
  }
}

TEST_F(ScoresTest, DeleteRefusedWithNChangesNothingAndYesPurges) {
  Open({WithScores("ABE", 1), WithScores("DAN", 2)});
  const std::string before = ReadFile(p.PathOf("LeagData.Ran"));
  term.Type("d\r").Type("d").Snap().Type("n\r").Press(keys::Enter);
  BrowseScores(p);
  ExpectScreen(term.snaps[0], "delete_question_dan");
  EXPECT_EQ(ReadFile(p.PathOf("LeagData.Ran")), before);
  // Esc answers no at once, a Y typed before it too.
  term.Type("d\r").Type("d").Type("y").Press(keys::Esc).Press(keys::Enter);
  BrowseScores(p);
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(ReadFile(p.PathOf("LeagData.Ran")), before);
  EXPECT_FALSE(FileExists(p.PathOf("DELETED.seq")));
  term.Type("d\r").Type("d").Type("y\r").Snap().Type(" ").Press(keys::Enter);
  BrowseScores(p);
  EXPECT_EQ(p.state.file.RecordCount(), 1);
  EXPECT_GT(p.state.browsePosition, p.state.file.RecordCount());  // beyond the last golfer
  // The question is gone; only the count of the new file stands there.
  ExpectScreen(term.snaps[1], "delete_done_dan");
  EXPECT_EQ(ReadFile(p.PathOf("DELETED.seq")).substr(0, 17), "\"DAN            \"");
}

TEST_F(ScoresTest, APastedYesDeletesNoOneAndAPastedKeyNameIsSearched) {
  Open({WithScores("ABE", 1), WithScores("DAN", 2)});
  const std::string before = ReadFile(p.PathOf("LeagData.Ran"));
  // The paste goes into the key name; at the browser's key wait and at the
  // question it only rings.
  term.Paste("d\r").Press(keys::Enter).Paste("d").Type("d").Paste("Y\r").Snap().Type("n\r").Press(keys::Enter);
  BrowseScores(p);
  EXPECT_EQ(term.bells, 2);
  EXPECT_EQ(Row(term.snaps[0], 11), "   Y or N ?");
  EXPECT_EQ(ReadFile(p.PathOf("LeagData.Ran")), before);
}

}  // namespace
}  // namespace fairlog::test
