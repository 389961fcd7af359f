// The golfer score display: header rows, course handicaps from both course
// files, and the twenty slots in their two halves.
#include "course/main_fixture.h"
#include "main/screens.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

// Draws the score screen for five golfers over two course files and compares the console with
// stored golden screens or the state with expected values. SetUp writes both course files and then
// opens the league; Show makes one golfer current by index position and draws, and the tests look
// at what the draw left behind. Positions follow the key names, not the order of the list: 1 is
// ADAMS, 2 BAKER, 3 CLARK, 4 DAVIS and 5 EVANS.
std::initializer_list<Score> EightScores() {
  // An initializer_list only refers to its array, which lives as long as the list object it was
  // made for. Static storage keeps the scores valid after the return; with a local list the caller
  // would read a dead array.
  static const std::initializer_list<Score> kScores = {
      {7041, 85, 71.2f, 116}, {7021, 88, 72.5f, 116}, {6281, 90, 72.5f, 116}, {6211, 84, 72.5f, 116},
      {6141, 87, 72.5f, 116}, {6071, 91, 72.5f, 116}, {5301, 86, 72.5f, 116}, {5123, 92, 72, 113}};
  return kScores;
}

class ScoreDisplay : public MainScreenTest {
 protected:
  void SetUp() override {
    WriteCourseFile(p.PathOf(kHomeCourseFile),
                    Course({"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"}));
    WriteCourseFile(p.PathOf(kAwayCourseFile),
                    Course({"Pine Hills", "70.1", "69.5", "68", "130", "120", "110", "72", "72", "71"}));
    GolferRecord twenty = MakeGolfer("CLARK", "Clark", "Ann", 'R', 3.5f);
    // Entries count from 1 and each differs from the next, so a slot drawn in the wrong place
    // shows: entry 1 is date 12001 with score 81, entry 20 is 12020 with 100.
    for (int k = 1; k <= 20; ++k)
      twenty.Entry(k) = {static_cast<std::int16_t>(12000 + k), static_cast<std::int16_t>(80 + k), 70.5f, 113};
    twenty.SetScoreCount(20);
    // In the file out of key order; index positions follow the key names.
    OpenLeague({MakeGolfer("BAKER", "Baker", "Bob", 'r', 2.5f,
                           {{1, 80, 70, 113}, {2, 81, 70, 113}, {3, 82, 70, 113}, {4, 83, 70, 113}}),
                MakeGolfer("ADAMS", "Adams", "John", 'w', 10.0f, EightScores()), twenty,
                MakeGolfer("DAVIS", "Davis", "Dan", ' ', 12.0f,
                           {{1, 90, 70, 113},
                            {2, 90, 70, 113},
                            {3, 90, 70, 113},
                            {4, 90, 70, 113},
                            {5, 90, 70, 113},
                            {6, 90, 70, 113}}),
                MakeGolfer("EVANS", "Evans", "Eve", 'W', -1.92f, {})});
  }
  void Show(int position) {
    Current(position);
    ShowScoreRecord(p);
  }
};

TEST_F(ScoreDisplay, HeaderRowsOfEachGolfer) {
  struct Case {
    int position;
    const char* screen;
  };
  // BAKER's 2.5 and CLARK's 3.5 on slope 113 go to the even 2 and 4.
  for (const Case c : {Case{1, "score_record_adams"}, Case{2, "score_record_baker"}, Case{3, "score_record_clark"},
                       Case{5, "score_record_evans"}}) {
    Show(c.position);
    ExpectScreen(con, c.screen);
  }
}

TEST_F(ScoreDisplay, EightScoresFillTheirSlotsAndTheRestShowZero) {
  Show(1);
  ExpectScreen(con, "score_record_adams");
}

TEST_F(ScoreDisplay, TwentyScoresInTwoHalves) {
  Show(3);
  ExpectScreen(con, "score_record_clark");
}

TEST_F(ScoreDisplay, SetsTheHomeValuesAndLeavesTheRecord) {
  Show(1);
  // The copy is taken after the first draw, so the comparison below tells whether drawing a second
  // time changes the record.
  const GolferRecord shown = p.state.record;
  ShowScoreRecord(p);
  EXPECT_EQ(p.state.record, shown);
  EXPECT_EQ(p.state.homeCourseName, "Quarry Oak");
  EXPECT_EQ(p.state.homeRating, 72.5f);
  EXPECT_EQ(p.state.homeSlope, 116.0f);
  // ADAMS has 10.0 and white tees, the middle value of each group in the course files. At home
  // 10.0 * 116 / 113 = 10.27 gives 10; away 10.0 * 120 / 113 = 10.62 gives 11.
  EXPECT_EQ(p.state.homeCourseHandicap, 10);
  EXPECT_EQ(p.state.awayCourseHandicap, 11);
}

TEST_F(ScoreDisplay, ABlankTeeTypeBorrowsNothingFromTheGolferBefore) {
  Show(1);  // white tees: home slope 116
  Show(4);
  ExpectScreen(con, "score_record_davis");
  // DAVIS has a handicap of 12.0, so a home slope of 116 left over from ADAMS would give 12 here
  // instead of 0.
  EXPECT_EQ(p.state.homeCourseHandicap, 0);
  EXPECT_EQ(p.state.awayCourseHandicap, 0);
  // The score entry defaults stay those of the last tees selected.
  EXPECT_EQ(p.state.homeRating, 72.5f);
  EXPECT_EQ(p.state.homeSlope, 116.0f);
}

TEST_F(ScoreDisplay, ClearsWhatWasOnTheWorkAreaAndMessageRows) {
  con.Write(21, 1, "old message");
  // From column 2 the 78 letters reach column 79, the whole width between the side borders.
  con.Write(12, 2, std::string(78, 'x'));
  Show(5);
  ExpectScreen(con, "score_record_evans");
}

TEST_F(ScoreDisplay, ALongCourseNameStopsShortOfTheHandicap) {
  WriteCourseFile(p.PathOf(kHomeCourseFile), Course({"Royal and Ancient Golf Club of the Far Hills, East", "73.5",
                                                     "72.5", "71.2", "124", "116", "113", "72", "71", "70"}));
  Show(1);
  EXPECT_EQ(Row(con, 6), Cols({{3, "HOME COURSE: ROYAL AND ANCIENT GOLF CLUB OF THE FAR"}, {52, "HOME CSE HCAP: 10"}}));
}

TEST_F(ScoreDisplay, MissingCourseFilesShowNoCourse) {
  std::filesystem::remove(p.PathOf(kHomeCourseFile));
  std::filesystem::remove(p.PathOf(kAwayCourseFile));
  Show(1);
  ExpectScreen(con, "score_record_adams_no_courses");
}

}  // namespace
}  // namespace fairlog::test
