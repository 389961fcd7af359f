// The golfer score display: header rows, course handicaps from both course
// files, and the twenty slots in their two halves.
#include "course/main_fixture.h"
#include "main/screens.h"

namespace fairlog::test {
namespace {

std::initializer_list<Score> EightScores() {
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
    for (int k = 1; k <= 20; ++k)
      twenty.Entry(k) = {static_cast<std::int16_t>(12000 + k), static_cast<std::int16_t>(80 + k), 70.5f, 113};
    twenty.SetScoreCount(20);
    // In the file out of key order; index positions follow the key names.
    OpenLeague({MakeGolfer("BAKER", "Baker", "Bob", 'r', 2.5f, {{1, 80, 70, 113}, {2, 81, 70, 113},
                                                                  {3, 82, 70, 113}, {4, 83, 70, 113}}),
                MakeGolfer("ADAMS", "Adams", "John", 'w', 10.0f, EightScores()), twenty,
                MakeGolfer("DAVIS", "Davis", "Dan", ' ', 12.0f, {{1, 90, 70, 113}, {2, 90, 70, 113}, {3, 90, 70, 113},
                                                               {4, 90, 70, 113}, {5, 90, 70, 113}, {6, 90, 70, 113}}),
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
    std::string row4, row5, row6, row7, row8;
  };
  const Case cases[] = {
      {1,
       Cols({{3, "Record #: 1 of 5 "}, {30, "USGA HCAP NDX: 10.0"}, {57, "TEE TYPE: WHITE"}}),
       Cols({{3, "LAST NAME: ADAMS"}, {33, "FIRST NAME: JOHN"}}),
       Cols({{3, "HOME COURSE: QUARRY OAK"}, {52, "HOME CSE HCAP: 10"}}),
       Cols({{3, "AWAY COURSE: PINE HILLS"}, {52, "AWAY CSE HCAP: 11"}}),
       Cols({{3, "Handicaps are based on  2  lowest scores."}, {53, "TOTAL SCORES:  8"}})},
      // 2.5 on slope 113 goes to the even 2.
      {2,
       Cols({{3, "Record #: 2 of 5 "}, {30, "USGA HCAP NDX:  2.5"}, {57, "TEE TYPE: RED"}}),
       Cols({{3, "LAST NAME: BAKER"}, {33, "FIRST NAME: BOB"}}),
       Cols({{3, "HOME COURSE: QUARRY OAK"}, {52, "HOME CSE HCAP:  2"}}),
       Cols({{3, "AWAY COURSE: PINE HILLS"}, {52, "AWAY CSE HCAP:  2"}}),
       Cols({{3, "Handicaps are based on  0  lowest scores."}, {53, "TOTAL SCORES:  4"}})},
      // 3.5 on slope 113 goes to the even 4.
      {3,
       Cols({{3, "Record #: 3 of 5 "}, {30, "USGA HCAP NDX:  3.5"}, {57, "TEE TYPE: RED"}}),
       Cols({{3, "LAST NAME: CLARK"}, {33, "FIRST NAME: ANN"}}),
       Cols({{3, "HOME COURSE: QUARRY OAK"}, {52, "HOME CSE HCAP:  4"}}),
       Cols({{3, "AWAY COURSE: PINE HILLS"}, {52, "AWAY CSE HCAP:  3"}}),
       Cols({{3, "Handicaps are based on  10  lowest scores."}, {53, "TOTAL SCORES:  20"}})},
      {5,
       Cols({{3, "Record #: 5 of 5 "}, {30, "USGA HCAP NDX: -1.9"}, {57, "TEE TYPE: WHITE"}}),
       Cols({{3, "LAST NAME: EVANS"}, {33, "FIRST NAME: EVE"}}),
       Cols({{3, "HOME COURSE: QUARRY OAK"}, {52, "HOME CSE HCAP: -2"}}),
       Cols({{3, "AWAY COURSE: PINE HILLS"}, {52, "AWAY CSE HCAP: -2"}}),
       Cols({{3, "Handicaps are based on  0  lowest scores."}, {53, "TOTAL SCORES:  0"}})},
  };
  for (const Case& c : cases) {
    Show(c.position);
    EXPECT_EQ(Row(con, 4), c.row4) << c.position;
    EXPECT_EQ(Row(con, 5), c.row5) << c.position;
    EXPECT_EQ(Row(con, 6), c.row6) << c.position;
    EXPECT_EQ(Row(con, 7), c.row7) << c.position;
    EXPECT_EQ(Row(con, 8), c.row8) << c.position;
    EXPECT_EQ(Row(con, 9), Cols({{7, "* * D = Date - S = Score - C = Course Rating - R = Slope Rating * *"}}));
  }
}

TEST_F(ScoreDisplay, EightScoresFillTheirSlotsAndTheRestShowZero) {
  Show(1);
  EXPECT_EQ(Row(con, 10), Cols({{2, "D 1: 7041 "}, {13, "S 1: 85 "}, {21, "C 1: 71.2 "}, {31, "R 1: 116 "},
                                {40, "D11: 0 "}, {51, "S11: 0 "}, {60, "C11: 0 "}, {71, "R11: 0"}}));
  EXPECT_EQ(Row(con, 17), Cols({{2, "D 8: 5123 "}, {13, "S 8: 92 "}, {21, "C 8: 72 "}, {31, "R 8: 113 "},
                                {40, "D18: 0 "}, {51, "S18: 0 "}, {60, "C18: 0 "}, {71, "R18: 0"}}));
  EXPECT_EQ(Row(con, 18), Cols({{2, "D 9: 0 "}, {13, "S 9: 0 "}, {21, "C 9: 0 "}, {31, "R 9: 0 "},
                                {40, "D19: 0 "}, {51, "S19: 0 "}, {60, "C19: 0 "}, {71, "R19: 0"}}));
}

TEST_F(ScoreDisplay, TwentyScoresInTwoHalves) {
  Show(3);
  EXPECT_EQ(Row(con, 10), Cols({{2, "D 1: 12001 "}, {13, "S 1: 81 "}, {21, "C 1: 70.5 "}, {31, "R 1: 113 "},
                                {40, "D11: 12011 "}, {51, "S11: 91 "}, {60, "C11: 70.5 "}, {71, "R11: 113"}}));
  EXPECT_EQ(Row(con, 19), Cols({{2, "D10: 12010 "}, {13, "S10: 90 "}, {21, "C10: 70.5 "}, {31, "R10: 113 "},
                                {40, "D20: 12020 "}, {51, "S20: 100 "}, {60, "C20: 70.5 "}, {71, "R20: 113"}}));
}

TEST_F(ScoreDisplay, SetsTheHomeValuesAndLeavesTheRecord) {
  Show(1);
  const GolferRecord shown = p.state.record;
  ShowScoreRecord(p);
  EXPECT_EQ(p.state.record, shown);
  EXPECT_EQ(p.state.homeCourseName, "Quarry Oak");
  EXPECT_EQ(p.state.homeRating, 72.5f);
  EXPECT_EQ(p.state.homeSlope, 116.0f);
  EXPECT_EQ(p.state.homeCourseHandicap, 10);
  EXPECT_EQ(p.state.awayCourseHandicap, 11);
}

TEST_F(ScoreDisplay, ABlankTeeTypeBorrowsNothingFromTheGolferBefore) {
  Show(1);  // white tees: home slope 116
  Show(4);
  EXPECT_EQ(Row(con, 4), Cols({{3, "Record #: 4 of 5 "}, {30, "USGA HCAP NDX: 12.0"}, {57, "TEE TYPE:"}}));
  EXPECT_EQ(Row(con, 6), Cols({{3, "HOME COURSE: QUARRY OAK"}, {52, "HOME CSE HCAP:  0"}}));
  EXPECT_EQ(Row(con, 7), Cols({{3, "AWAY COURSE: PINE HILLS"}, {52, "AWAY CSE HCAP:  0"}}));
  EXPECT_EQ(Row(con, 8), Cols({{3, "Handicaps are based on  1  lowest scores."}, {53, "TOTAL SCORES:  6"}}));
  EXPECT_EQ(p.state.homeCourseHandicap, 0);
  EXPECT_EQ(p.state.awayCourseHandicap, 0);
  // The score entry defaults stay those of the last tees selected.
  EXPECT_EQ(p.state.homeRating, 72.5f);
  EXPECT_EQ(p.state.homeSlope, 116.0f);
}

TEST_F(ScoreDisplay, ClearsWhatWasOnTheWorkAreaAndMessageRows) {
  con.Write(21, 1, "old message");
  con.Write(12, 2, std::string(78, 'x'));
  Show(5);
  EXPECT_EQ(Row(con, 21), "");
  EXPECT_EQ(Row(con, 12), Cols({{2, "D 3: 0 "}, {13, "S 3: 0 "}, {21, "C 3: 0 "}, {31, "R 3: 0 "},
                                {40, "D13: 0 "}, {51, "S13: 0 "}, {60, "C13: 0 "}, {71, "R13: 0"}}));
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
  EXPECT_EQ(Row(con, 4), Cols({{3, "Record #: 1 of 5 "}, {30, "USGA HCAP NDX: 10.0"}, {57, "TEE TYPE: WHITE"}}));
  EXPECT_EQ(Row(con, 6), Cols({{3, "HOME COURSE:"}, {52, "HOME CSE HCAP:  0"}}));
  EXPECT_EQ(Row(con, 7), Cols({{3, "AWAY COURSE:"}, {52, "AWAY CSE HCAP:  0"}}));
}

}  // namespace
}  // namespace fairlog::test
