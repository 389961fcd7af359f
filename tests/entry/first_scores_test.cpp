// A new golfer's first handicap: an existing handicap or his first scores,
// then the question and the append to the file and the index.
#include "entry_fixture.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

using namespace keys;

// Drives the add screen from the key to the stored record. A test first queues keystrokes and
// snapshots on the scripted terminal, then calls Add(), which uses them up in order, and last
// checks the snapshots, program.state and the data file. The queue has to match the prompts, since
// one answer too many or too few shifts the later ones to the wrong question. ADAMS and ZED are
// there so that SMITH becomes record 3 but stands second in key order, which tells record numbers
// and index positions apart.
class FirstScoresTest : public EntryScreenTest {
 protected:
  void SetUp() override {
    WriteHomeCourse();
    OpenLeague({MakeGolfer("ADAMS"), MakeGolfer("ZED")});
  }
  // A new golfer SMITH, his first scores in the slots given oldest first.
  void NewScores(const std::string& tees, const std::string& count) {
    // The empty answer to the existing-handicap question chooses the first scores; tees are then
    // asked before the count.
    TypeNewGolfer("smith", "");
    Line(tees);
    Line(count);
  }
  // Slots are asked from the highest number down to 1, so the first call fills the oldest. An
  // empty rating or slope takes the home course value of the chosen tees.
  void Score(const std::string& date, const std::string& score, const std::string& rating = "",
             const std::string& slope = "") {
    for (const std::string* answer : {&date, &score, &rating, &slope}) Line(*answer);
  }
  // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
  // value. SetUp stored two golfers, so one golfer added makes record 3.
  GolferRecord NewGolfer() {
    EXPECT_EQ(program.state.file.RecordCount(), 3);
    return Stored(3);
  }
};

struct ExistingCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
  // and underscores.
  const char* name;
  std::string answer;  // to "Do you wish to use an existing handicap?"
  std::string tees;
  std::string handicap;
  char tee;
  int score;
  float rating, slope;
};

// Shown by its name, so that the test's name stays the same from run to run.
void PrintTo(const ExistingCase& c, std::ostream* os) { *os << c.name; }

// FirstScoresTest already brings in the gtest Test base, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class ExistingHandicapTest : public FirstScoresTest, public ::testing::WithParamInterface<ExistingCase> {};

// The handicap is turned into a score that would produce it, H / 0.96 x slope / 113 + rating,
// rounded to a whole number and stored five times.
TEST_P(ExistingHandicapTest, FiveEqualScoresFromTheHandicapAndTheTees) {
  const ExistingCase& c = GetParam();
  TypeNewGolfer("smith", c.answer);
  Line(c.tees);
  Line(c.handicap);
  // Answers the question before the save; any key but N keeps the golfer.
  term.Press(Enter);
  Add();
  // Keys left over would mean that the screen ended early, and the record checks below would then
  // mislead.
  ASSERT_TRUE(term.ScriptDone());
  const GolferRecord r = NewGolfer();
  EXPECT_EQ(r.teeType, c.tee);
  // Three characters of text: a leading blank, the number, then blanks up to the width.
  EXPECT_EQ(r.totalScores, " 5 ");
  for (int k = 1; k <= 5; ++k)
    EXPECT_EQ(r.Entry(k), (ScoreEntry{0, static_cast<std::int16_t>(c.score), c.rating, c.slope})) << k;
  // Slots without a score must be all zero.
  for (int k = 6; k <= 20; ++k) EXPECT_EQ(r.Entry(k), ScoreEntry{}) << k;
}

INSTANTIATE_TEST_SUITE_P(Cases, ExistingHandicapTest,
                         ::testing::Values(
                             // 10 / 0.96 x 113 / 113 + 72.0 = 82.42
                             ExistingCase{"TenOnWhite", "Y", "w", "10", 'W', 82, 72.0f, 113.0f},
                             ExistingCase{"AnyOtherAnswerIsYes", "x", "W", "10", 'W', 82, 72.0f, 113.0f},
                             ExistingCase{"ZeroIsTheCourseRating", "Y", "W", "0", 'W', 72, 72.0f, 113.0f},
                             // 10 / 0.96 x 130 / 113 + 74.1 = 86.08; the first letter selects the tees
                             ExistingCase{"BlueByItsFirstLetter", "Y", "blue", "10", 'B', 86, 74.1f, 130.0f},
                             // 10 / 0.96 x 110 / 113 + 70.2 = 80.34
                             ExistingCase{"BlanksAroundTheTee", "Y", "  r ", "10", 'R', 80, 70.2f, 110.0f},
                             ExistingCase{"NotANumberIsZero", "Y", "W", "ten", 'W', 72, 72.0f, 113.0f},
                             ExistingCase{"LeadingNumberCounts", "Y", "W", "4.8 or so", 'W', 77, 72.0f, 113.0f}),
                         [](const ::testing::TestParamInfo<ExistingCase>& param) {
                           return std::string(param.param.name);
                         });

// The existing-handicap question: Y, or any answer but N, is yes; N (in
// either case, NO too), Enter and Esc are no, and lead to the first scores,
// whose empty count leaves without saving.
TEST_F(FirstScoresTest, TheExistingHandicapQuestionIsNoForNEnterAndEsc) {
  const struct {
    const char* name;
    std::vector<ScriptKey> answer;
    bool yes;
  } cases[] = {
      {"Y", {"Y", Enter}, true},
      {"LowerY", {"y", Enter}, true},
      {"Yes", {"y", "e", "s", Enter}, true},
      {"Other", {"x", Enter}, true},
      {"N", {"N", Enter}, false},
      {"LowerN", {"n", Enter}, false},
      {"No", {"n", "o", Enter}, false},
      {"BlanksN", {" ", "n", Enter}, false},
      {"Enter", {Enter}, false},
      {"Esc", {Esc}, false},
      {"EscAfterY", {"y", Esc}, false},
  };
  const std::string before = FileBytes();
  for (const auto& c : cases) {
    Line("smith");
    TypePersonalData();
    for (const ScriptKey& k : c.answer) term.Press(k);
    term.Snap();
    Line("w");
    if (c.yes) {
      Line("10");
      term.Press("N");
    } else {
      Line("");  // no count: nothing saved
    }
    Add();
    EXPECT_TRUE(term.ScriptDone()) << c.name;
    ASSERT_EQ(term.snaps.size(), 1u) << c.name;
    const std::string title = Row(term.snaps[0], 2);
    EXPECT_EQ(title.find("A D D  E X I S T I N G  H A N D I C A P") != std::string::npos, c.yes) << c.name << title;
    EXPECT_EQ(title.find("P U T  S C O R E S  I N T O  N E W  R E C O R D") != std::string::npos, !c.yes)
        << c.name << title;
    term.snaps.clear();
  }
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(program.state.index.Count(), 2);
}

// On white tees rated 72.8 with slope 108 and par 71 the five scores were
// once 84 (from the par), and the index came back as 11.2.
TEST_F(FirstScoresTest, AnExistingHandicapComesBackOnTeesWhoseRatingIsNotThePar) {
  // Replaces the file from SetUp after the league was opened; the entry must still work with these
  // values.
  WriteCourseFile(program.PathOf(kHomeCourseFile),
                  CourseStats{{"Quarry Oak", "74.1", "72.8", "70.2", "130", "108", "110", "73", "71", "70"}});
  TypeNewGolfer("smith", "Y");
  Line("W");
  Line("12.4");
  term.Snap().Press(Enter);
  Add();
  // 12.4 / 0.96 x 108 / 113 + 72.8 = 85.15, so 85 is stored. Back again, (85 - 72.8) x 113 / 108 x
  // 0.96 = 12.25, shown as 12.3; the missing tenth is lost in rounding the score.
  EXPECT_NE(Row(term.snaps.at(0), 4).find("USGA HCAP NDX: 12.3"), std::string::npos) << Dump(term.snaps.at(0));
  const GolferRecord r = NewGolfer();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.Entry(k), (ScoreEntry{0, 85, 72.8f, 108.0f})) << k;
}

// Under the current rule the five scores are H x slope / 113 + rating, with
// no 0.96: 12.4 x 130 / 113 + 71.3 = 85.57, 86, which gives 12.8 back; they
// start the golfer's history in Handicap.Log.
TEST_F(FirstScoresTest, AnExistingHandicapUnderTheCurrentRule) {
  WriteCourseFile(program.PathOf(kHomeCourseFile),
                  CourseStats{{"Quarry Oak", "74.1", "71.3", "70.2", "130", "130", "110", "73", "72", "70"}});
  program.state.rule = HandicapRuleOf("rule = \"current\"");
  TypeNewGolfer("smith", "Y");
  Line("W");
  Line("12.4");
  term.Snap().Press(Enter);
  Add();
  EXPECT_NE(Row(term.snaps.at(0), 4).find("   HCAP INDEX: 12.8"), std::string::npos) << Dump(term.snaps.at(0));
  // 12.8 x 130 / 113 - 0.7 = 14.03
  EXPECT_NE(Row(term.snaps.at(0), 6).find("HOME CSE HCAP: 14"), std::string::npos) << Dump(term.snaps.at(0));
  const GolferRecord r = NewGolfer();
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(r.Entry(k), (ScoreEntry{0, 86, 71.3f, 130.0f})) << k;
  EXPECT_EQ(ReadFile(program.PathOf(kHandicapLogFile)),
            "L\t1993-07-04\tSMITH\t1\tstart\t5\t1@1993-07-04@0/86/71.3/130 2@1993-07-04@0/86/71.3/130 "
            "3@1993-07-04@0/86/71.3/130 4@1993-07-04@0/86/71.3/130 5@1993-07-04@0/86/71.3/130\t-\t12.8\t"
            "5:12.8/0.0 4:12.8/0.0 3:12.8/0.0 2:12.8/0.0 1:12.8/0.0\t\n");
}

// Under an average rule of the best 8 the handicap becomes eight scores, so
// that it gives an index at once: 12.4 / 96 % x 130 / 113 + 71.3 = 86.16, 86;
// each differential 14.7 x 113 / 130 = 12.78, 12.8, and 96 % of it 12.3; on
// the home course 12.3 x 130 / 113 - 0.7 = 13.45, 13.
TEST_F(FirstScoresTest, AnExistingHandicapUnderAnAverageOfTheBestEight) {
  WriteCourseFile(program.PathOf(kHomeCourseFile),
                  CourseStats{{"Quarry Oak", "74.1", "71.3", "70.2", "130", "130", "110", "73", "72", "70"}});
  program.state.rule = HandicapRuleOf("rule = \"average\"\nbest = 8\nof = 20\npercent = 96");
  TypeNewGolfer("smith", "Y");
  Line("W");
  Line("12.4");
  term.Snap().Press(Enter);
  Add();
  EXPECT_NE(Row(term.snaps.at(0), 4).find("   HCAP INDEX: 12.3"), std::string::npos) << Dump(term.snaps.at(0));
  EXPECT_NE(Row(term.snaps.at(0), 6).find("HOME CSE HCAP: 13"), std::string::npos) << Dump(term.snaps.at(0));
  EXPECT_NE(Row(term.snaps.at(0), 8).find("Handicaps are based on  8  lowest scores."), std::string::npos)
      << Dump(term.snaps.at(0));
  const GolferRecord r = NewGolfer();
  EXPECT_EQ(r.ScoreCount(), 8);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(r.Entry(k), (ScoreEntry{0, 86, 71.3f, 130.0f})) << k;
  EXPECT_EQ(r.Entry(9), ScoreEntry{});
  EXPECT_FALSE(FileExists(program.PathOf(kHandicapLogFile)));
}

// Each snapshot is queued ahead of the answer to the prompt it shows: tees, then handicap, then
// the question before the save.
TEST_F(FirstScoresTest, HandicapTenOnWhiteGivesIndexNinePointSixInTheIndexedFile) {
  TypeNewGolfer("smith", "Y");
  term.Snap();
  Line("w");
  term.Snap();
  Line("10");
  term.Snap().Press(Enter);
  Add();
  ASSERT_EQ(term.snaps.size(), 3u);
  ExpectScreen(term.snaps[0], "existing_handicap_tees");
  ExpectScreen(term.snaps[1], "existing_handicap_amount");
  ExpectScreen(term.snaps[2], "existing_handicap_confirm");
  const GolferRecord r = NewGolfer();
  // The 82.42 was stored as 82, so the index is (82 - 72) x 0.96 = 9.6 and not the 10 typed.
  EXPECT_FLOAT_EQ(r.handicapIndex, 9.6f);
  EXPECT_EQ(r.keyName, FitField("SMITH", 15));
  EXPECT_EQ(r.lastName, FitField("Smith", 15));
  // The entry also leaves the values of the chosen tees in the shared state.
  EXPECT_FLOAT_EQ(program.state.homeRating, 72.0f);
  EXPECT_FLOAT_EQ(program.state.homeSlope, 113.0f);
  // The index knows him at once, in key order, under the new record number.
  ASSERT_EQ(program.state.index.Count(), 3);
  // Key order is ADAMS, SMITH, ZED, whatever the order in the file.
  EXPECT_EQ(program.state.index.Entry(2).keyName, FitField("SMITH", 15));
  EXPECT_EQ(program.state.index.Entry(2).recordNumber, 3);
  EXPECT_EQ(FileBytes().size(), 3 * GolferRecord::kSize);
}

// Were the mark accepted, "w" would go to the handicap question and the record would carry the
// mark as its tees.
TEST_F(FirstScoresTest, TheDeletionMarkIsNotTakenAsTees) {
  TypeNewGolfer("smith", "Y");
  Line("*");
  Line("w");
  Line("10");
  term.Press(Enter);
  Add();
  EXPECT_EQ(NewGolfer().teeType, 'W');
}

TEST_F(FirstScoresTest, AHandicapWhoseScoresTheRuleRefusesIsAskedAgain) {
  TypeNewGolfer("smith", "Y");
  Line("w");
  // 40000 / 0.96 + 72 = 41738.67. That is too large for the 16-bit score field, so the range must
  // be checked before the number is narrowed for the message to show 41739.
  Line("40000");
  term.Snap();
  Line("200");  // 208 + 72
  term.Snap();
  Line("10");
  term.Snap().Press(Enter);
  Add();
  EXPECT_EQ(Row(term.snaps.at(0), 24),
            "Redo from start That handicap gives scores of 41739; a score is from 18 to 200");
  EXPECT_EQ(Row(term.snaps.at(1), 24), "Redo from start That handicap gives scores of 280; a score is from 18 to 200");
  EXPECT_EQ(Row(term.snaps.at(2), 24), "");  // cleared once the handicap is taken
  EXPECT_EQ(NewGolfer().Entry(1).score, 82);
}

// A new golfer must get tees whose course values give his course handicaps.
TEST_F(FirstScoresTest, ANewGolfersTeesAreBWOrRAndAnythingElseIsAskedAgain) {
  // Both ways into the tees question are tried, first with an existing handicap and then with
  // first scores.
  TypeNewGolfer("smith", "Y");
  Line("");
  term.Snap();
  Line("X");
  term.Snap();
  Line("w");
  Line("10");
  term.Press(Enter);
  Add();
  EXPECT_EQ(Row(term.snaps.at(0), 24), "Redo from start Tees are B for Blue, W for White or R for Red");
  // The blanks after the question mark show that the refused X was wiped before the question came
  // back.
  EXPECT_EQ(At(term.snaps.at(1), 9, 3, 50), "Tees to be used to establish handicap are: ?      ");
  EXPECT_EQ(NewGolfer().teeType, 'W');
  TypeNewGolfer("jones", "");
  Line("");  // no count is asked before the tees are good
  Line("r");
  Line("1");
  Score("1012", "90");
  term.Press(Enter);
  Add();
  // ADAMS, ZED and the two golfers added here.
  EXPECT_EQ(program.state.file.RecordCount(), 4);
  EXPECT_EQ(Stored(4).teeType, 'R');
  EXPECT_EQ(Stored(4).Entry(1), (ScoreEntry{1012, 90, 70.2f, 110.0f}));
}

// A handicap and a count are text entries: a comma in it is refused, not read
// as far as the comma.
TEST_F(FirstScoresTest, AHandicapWithACommaIsAskedAgain) {
  TypeNewGolfer("smith", "Y");
  Line("w");
  Line("10,5");
  term.Snap();
  Line("10");
  term.Press(Enter);
  Add();
  ExpectScreen(term.snaps.at(0), "existing_handicap_redo_from_start");
  EXPECT_EQ(NewGolfer().Entry(1).score, 82);
}

// Read only as far as the comma, the count would be 2 and two scores would be asked. After this
// refusal the count alone is asked again, unlike a count out of range, which goes back to the
// tees.
TEST_F(FirstScoresTest, ACountWithACommaIsAskedAgain) {
  NewScores("w", "2,1");
  term.Snap();
  Line("1");
  Score("1012", "90");
  term.Press(Enter);
  Add();
  ExpectScreen(term.snaps.at(0), "first_scores_count_redo_from_start");
  EXPECT_EQ(NewGolfer().totalScores, " 1 ");
}

struct Answer {
  const char* name;
  // A single key press; the question takes it without Enter.
  ScriptKey key;
  bool saved;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class ConfirmationTest : public FirstScoresTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(ConfirmationTest, NOrEscDropsTheGolferAnyOtherKeySavesHim) {
  const std::string before = FileBytes();
  TypeNewGolfer("smith", "Y");
  Line("w");
  Line("10");
  term.Press(GetParam().key);
  Add();
  ASSERT_TRUE(term.ScriptDone());
  EXPECT_EQ(program.state.file.RecordCount(), GetParam().saved ? 3 : 2);
  EXPECT_EQ(program.state.index.Count(), GetParam().saved ? 3 : 2);
  if (!GetParam().saved) {
    EXPECT_EQ(FileBytes(), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ConfirmationTest,
                         ::testing::Values(Answer{"N", "N", false}, Answer{"LowerN", "n", false},
                                           Answer{"Enter", Enter, true}, Answer{"Y", "Y", true},
                                           Answer{"Other", "x", true}, Answer{"Esc", Esc, false}),
                         [](const ::testing::TestParamInfo<Answer>& param) { return std::string(param.param.name); });

TEST_F(FirstScoresTest, ThreeScoresTypedOldestFirstAndNoIndexYet) {
  // The first score typed lands in slot 3 and the last in slot 1.
  NewScores("w", "3");
  term.Snap();
  Score("12311", "90");  // slot 3: the home rating and slope of the white tees
  Score("1012", "85", "70.5", "125");
  term.Snap();
  Score("5051", "80", "71", "113");
  term.Press(Enter);
  Add();
  const ScreenBuffer& first = term.snaps.at(0);
  ExpectScreen(first, "first_scores_three_slot_3");
  // In this column slot k waits on row 8 + k: row 11 for slot 3, row 9 for slot 1.
  EXPECT_EQ(first.cursorRow, 11);
  const ScreenBuffer& last = term.snaps.at(1);
  // The defaults are not shown.
  ExpectScreen(last, "first_scores_three_slot_1");
  EXPECT_EQ(last.cursorRow, 9);
  const GolferRecord r = NewGolfer();
  EXPECT_EQ(r.totalScores, " 3 ");
  // Three scores are too few for an index, so it stays zero.
  EXPECT_EQ(r.handicapIndex, 0.0f);
  EXPECT_EQ(r.teeType, 'W');
  EXPECT_EQ(r.Entry(3), (ScoreEntry{12311, 90, 72.0f, 113.0f}));
  EXPECT_EQ(r.Entry(2), (ScoreEntry{1012, 85, 70.5f, 125.0f}));
  EXPECT_EQ(r.Entry(1), (ScoreEntry{5051, 80, 71.0f, 113.0f}));
  for (int k = 4; k <= 20; ++k) EXPECT_EQ(r.Entry(k), ScoreEntry{}) << k;
}

TEST_F(FirstScoresTest, TwelveScoresFillBothColumns) {
  NewScores("R", "12");
  // Slot k dated k January of a year ending in 2.
  for (int slot = 12; slot >= 2; --slot)
    Score(std::to_string(1002 + 10 * slot), std::to_string(80 + slot), "70.2", "110");
  // Taken before slot 1 is filled, so that the other eleven scores are on the screen.
  term.Snap();
  // Rating and slope are left empty and come from the red tees, 70.2 and 110, the same as typed
  // for the other slots. The loop below can therefore expect one formula for all twelve.
  Score("1012", "81");
  term.Press(Enter);
  Add();
  ExpectScreen(term.snaps.at(0), "first_scores_twelve_slot_1");
  const GolferRecord r = NewGolfer();
  // Two digits after the leading blank fill the three characters.
  EXPECT_EQ(r.totalScores, " 12");
  for (int slot = 1; slot <= 12; ++slot)
    EXPECT_EQ(r.Entry(slot), (ScoreEntry{static_cast<std::int16_t>(1002 + 10 * slot),
                                         static_cast<std::int16_t>(80 + slot), 70.2f, 110.0f}))
        << slot;
  EXPECT_GT(r.handicapIndex, 0.0f);
}

// The script ends with the empty count: the golfer is dropped without the question before the
// save.
TEST_F(FirstScoresTest, AnEmptyCountDropsTheGolfer) {
  const std::string before = FileBytes();
  NewScores("w", "");
  Add();
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(program.state.index.Count(), 2);
}

TEST_F(FirstScoresTest, ACountOutsideOneToTwentyAsksForTeesAndCountAgain) {
  // 21 and 0 lie just outside the range. Each sends the entry back to the tees, so the answers go
  // w, 21, b, 0, r, 1, and the last tees given supply the 70.2 and 110 checked below.
  NewScores("w", "21");
  term.Snap();
  Line("b");
  Line("0");
  Line("r");
  Line("1");
  Score("1012", "90");
  term.Press(Enter);
  Add();
  ExpectScreen(term.snaps.at(0), "first_scores_tees_asked_again");
  const GolferRecord r = NewGolfer();
  EXPECT_EQ(r.totalScores, " 1 ");
  EXPECT_EQ(r.Entry(1), (ScoreEntry{1012, 90, 70.2f, 110.0f}));
}

TEST_F(FirstScoresTest, EachValueIsAskedAgainUntilTheScoreRuleTakesIt) {
  NewScores("w", "1");
  Line("40000");
  term.Snap();
  Line("Jan 1, 2027");  // no number: the rule all the same
  term.Snap();
  Line("02306");  // 30 February
  Line("1012");
  Line("x");
  term.Snap();
  Line("-32769");
  Line("");
  term.Snap();
  Line("85.4");
  Line("88");
  Line("113");
  term.Snap();
  Line("");
  Line("20");
  term.Snap();
  Line("113");
  term.Press(Enter);
  Add();
  ASSERT_EQ(term.snaps.size(), 6u);
  EXPECT_EQ(Row(term.snaps[0], 24), "Redo from start A date is MMDDY, e.g. 12016 for 1 December 2026");
  EXPECT_EQ(Row(term.snaps[1], 24), "Redo from start A date is MMDDY, e.g. 12016 for 1 December 2026");
  EXPECT_EQ(Row(term.snaps[2], 24), "Redo from start A score is a whole number from 18 to 200");  // "x"
  EXPECT_EQ(Row(term.snaps[3], 24), "Redo from start A score is a whole number from 18 to 200");
  EXPECT_EQ(Row(term.snaps[4], 24), "Redo from start A course rating is from 20.0 to 90.0, such as 72.5 or 35.2");
  EXPECT_EQ(Row(term.snaps[5], 24), "Redo from start A slope is from 55 to 155, such as 113, or 0 for none");
  EXPECT_EQ(NewGolfer().Entry(1), (ScoreEntry{1012, 88, 72.0f, 113.0f}));
}

// The operator may add golfers before entering the home course: the values
// are then 0, which no score may take.
class NoHomeCourseTest : public EntryScreenTest {
 protected:
  // No course file is written, and the league is empty, so a golfer saved here becomes record 1.
  void SetUp() override { OpenLeague(); }
};

TEST_F(NoHomeCourseTest, AnExistingHandicapSaysToSetTheHomeCourseAndDropsTheGolfer) {
  const std::string before = FileBytes();
  TypeNewGolfer("smith", "Y");
  Line("W");
  // Enter only leaves the message; no handicap is asked, as no score can be worked out from a
  // rating of 0.
  term.Snap().Press(Enter);
  Add();
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_NE(Dump(term.snaps.at(0)).find("Set the home course first (main menu item 1)"), std::string::npos);
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(program.state.index.Count(), 0);
}

// A home value of 0 means different things in the two fields: as a rating it is out of range and
// refused, as a slope it stands for none and is stored.
TEST_F(NoHomeCourseTest, AnEmptyRatingIsRefusedButATypedOneAndNoSlopeAreTaken) {
  TypeNewGolfer("smith", "");
  Line("W");
  Line("1");
  Line("1012");
  Line("90");
  Line("");
  term.Snap();
  Line("70.5");
  Line("");  // the home slope 0: no slope
  term.Press(Enter);
  Add();
  EXPECT_EQ(Row(term.snaps.at(0), 24), "Redo from start Set the home course first (main menu item 1)");
  EXPECT_EQ(Stored(1).Entry(1), (ScoreEntry{1012, 90, 70.5f, 0.0f}));
}

}  // namespace
}  // namespace fairlog::test
