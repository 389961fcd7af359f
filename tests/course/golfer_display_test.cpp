// Scorbox1's score display and Scorprn1's record screen are one display: the
// same golfer shows the same on both, and no value runs out of its place.
#include <gtest/gtest.h>

#include <string>

#include "course/main_fixture.h"
#include "main/screens.h"
#include "print/print_program.h"
#include "print/record_view.h"
#include "screen/screen.h"

namespace fairlog::test {
namespace {

class GolferDisplayTest : public MainScreenTest {
 protected:
  // Scorprn1 on a console of its own, over the same league folder.
  MemoryTerminal printTerm;
  Console printCon{printTerm};
  PrintProgram print{printCon, clock, printer, starter, folder};

  void ShowOnBoth(const GolferRecord& golfer) {
    OpenLeague({golfer});
    Current(1);
    DrawMainFrame(con);
    ShowScoreRecord(p);
    print.state.file.Open(print.PathOf(kDataFileName));
    print.state.index = p.state.index;
    print.LoadPosition(1);
    print.state.browsePosition = 1;
    DrawMainFrame(printCon);
    ShowRecordScreen(print);
  }
};

TEST_F(GolferDisplayTest, OverlongCourseNamesAndValuesShowAlikeAndLeaveTheFrameWhole) {
  const std::string seventy(70, 'q');
  WriteCourseFile(p.PathOf(kHomeCourseFile),
                  Course({seventy, "71.2", "72.5", "70", "124.75", "116.5", "113", "72", "71", "70"}));
  WriteCourseFile(p.PathOf(kAwayCourseFile),
                  Course({seventy + "a", "70", "69", "68", "130", "120", "110", "72", "72", "71"}));
  GolferRecord g = MakeGolfer("WIDE", "Longfellow-Smythe", "Bartholomew", 'W', 1e30f);
  for (int k = 1; k <= 20; ++k) g.Entry(k) = {-32768, -32768, -1.234567e-7f, 113.5f};
  g.SetScoreCount(20);
  ShowOnBoth(g);

  for (int row = 4; row <= 19; ++row) {
    EXPECT_EQ(Row(con, row), Row(printCon, row)) << "row " << row;
    EXPECT_EQ(At(con, row, 80, 1), "║") << "row " << row;
    EXPECT_EQ(At(printCon, row, 80, 1), "║") << "row " << row;
  }
  // Each name stops where the handicap beside it begins.
  EXPECT_EQ(At(con, 6, 16, 36), std::string(36, 'Q'));
  EXPECT_EQ(At(con, 6, 52, 15), "HOME CSE HCAP: ");
  EXPECT_EQ(At(con, 7, 52, 15), "AWAY CSE HCAP: ");
  // An index too wide for "##.#" does not run over the tee type.
  EXPECT_EQ(At(con, 4, 30, 16), "USGA HCAP NDX: %");
  // A number too wide for its place is "%" and "*" up to the place's end,
  // never digits cut short.
  EXPECT_EQ(At(con, 4, 45, 12), "%***********");
  EXPECT_EQ(At(con, 4, 57, 15), "TEE TYPE: WHITE");
}

TEST_F(GolferDisplayTest, ValuesThatFitShowWhole) {
  WriteCourseFile(p.PathOf(kHomeCourseFile),
                  Course({"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"}));
  GolferRecord g = MakeGolfer("FIT", "Fitz", "Al", 'B', 12.3f);
  g.Entry(20) = {12261, 102, 71.2f, 155};
  g.Entry(19) = {12261, 102, 71.2f, 113.5f};
  g.SetScoreCount(20);
  ShowOnBoth(g);
  for (int row = 4; row <= 19; ++row) EXPECT_EQ(Row(con, row), Row(printCon, row)) << "row " << row;
  EXPECT_EQ(Row(con, 19).substr(Row(con, 19).find("D20")), "D20: 12261 S20: 102 C20: 71.2  R20: 155 ║");
  // A slope that would reach the frame starts a column early, in the blank before it.
  EXPECT_EQ(Row(con, 18).substr(Row(con, 18).find("D19")), "D19: 12261 S19: 102 C19: 71.2 R19: 113.5║");
  EXPECT_EQ(At(con, 6, 52, 17), "HOME CSE HCAP: 13");
}

// The screens raise a name by the code page's capitals, as the record print
// and the card do: "Müller" is "MÜLLER", never "MüLLER"; á has no capital.
TEST_F(GolferDisplayTest, NamesShowInTheCapitalsThePrintoutsUse) {
  WriteCourseFile(p.PathOf(kHomeCourseFile),
                  Course({"Quarry Oak", "73.5", "72.5", "71.2", "124", "116", "113", "72", "71", "70"}));
  ShowOnBoth(MakeGolfer("MULLER", "M\x81ller-\x8Fstr\x94m",
                        "Ren\x82"
                        "e \xA0",
                        'W', 5.0f));
  const std::string last = "M\u00DCLLER-\u00C5STR\u00D6M", first = "REN\u00C9E \u00E1";
  for (const Console* shown : {&con, &printCon}) {
    EXPECT_NE(Row(*shown, 5).find("LAST NAME: " + last + " "), std::string::npos) << Row(*shown, 5);
    EXPECT_NE(Row(*shown, 5).find("FIRST NAME: " + first), std::string::npos) << Row(*shown, 5);
  }
  ShowPersonnelRecord(p);
  EXPECT_NE(Row(con, 4).find("Last Name: " + last + " "), std::string::npos) << Row(con, 4);
  EXPECT_NE(Row(con, 4).find("First Name: " + first), std::string::npos) << Row(con, 4);
}

}  // namespace
}  // namespace fairlog::test
