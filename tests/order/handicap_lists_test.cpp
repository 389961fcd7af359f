// The printed ascending and group lists, byte for byte.
#include <algorithm>
#include <array>

#include "handicap/handicap_order.h"
#include "order_fixture.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Runs the printed ascending and group lists through the menu on the in-memory console and
// compares what the printer received with golden files. Each test first writes a league, then
// queues the keys from menu choice to exit, and looks at the output after Run. GroupEnds is also
// tested by itself, and the dialogue screens are compared with stored ones. These three bytes
// stand in front of each list, so the golden files leave them out.
const std::string kSetUp("\x1bN\x06", 3);

// A golden list as printed: its lines ended by CR LF.
std::string Golden(const std::string& name) {
  std::string text = ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/tests/order/golden/" + name);
  // An empty golden would match a print-out that holds nothing but the set-up bytes, so it is
  // reported by name here.
  EXPECT_FALSE(text.empty()) << name;
  std::string printed;
  for (char c : text) printed += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return printed;
}

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search resumes one character after the last match began, not after its end, so overlapping
  // matches count too.
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

class HandicapListsTest : public OrderTest {
 protected:
  // Chooses the list at the menu, answers the dialogue and goes ahead with
  // goKey; the menu then ends the program.
  void PrintList(const std::string& menuKey, const std::string& date, ScriptKey goKey = "\r") {
    // The x answers the prompt after the date and goKey the one that begins the printing. With Esc
    // as goKey the script holds two: the first prints, the second leaves the menu.
    AfterStartUp().Type(menuKey).Type("gulf club\r").Type(date + "\r").Type("x").Press(goKey).Press(keys::Esc);
    Run();
  }
};

TEST_F(HandicapListsTest, AscendingListOfThreeEndsTheOddLineBeforeTheRule) {
  League({{"WHITE", "ANN", 12.3f}, {"FITZWILLIAMSONS", "CHRISTOPHER", -3.4f}, {"GREEN", "BO", 9.5f}});
  PrintList("p", "7/4/93", keys::Esc);  // Esc at the last prompt prints too
  EXPECT_EQ(printer.output, kSetUp + Golden("ascending_3.txt"));
  EXPECT_EQ(printer.reports, 1);
}

TEST_F(HandicapListsTest, GroupListSplitsByPosition) {
  // By index the order is ONE, TWO, THREE, FOUR, FIVE, and the groups end at positions 2, 3 and 4.
  // The two golfers with 8.12 thus fall into different groups: equal indexes do not hold a group
  // together.
  const std::vector<Golfer> five = {{"HIGH", "FIVE", 30.05f},
                                    {"MID", "THREE", 8.12f},
                                    {"LOW", "TWO", 0.0f},
                                    {"MID", "FOUR", 8.12f},
                                    {"LOW", "ONE", -2.25f}};
  std::vector<Golfer> thirtySeven;
  for (int r = 1; r <= 37; ++r) {
    char number[3];
    std::snprintf(number, sizeof number, "%02d", r);
    // 17 and 37 have no common factor, so r * 17 % 37 takes each value from 0 to 36 once. The
    // indexes run from -5.0 to 13.0 in steps of 0.5, shuffled and without a tie: record 1 gets
    // 3.5, record 37 gets -5.0.
    thirtySeven.push_back(
        {std::string("LAST") + number, std::string("FIRST") + number, static_cast<float>((r * 17) % 37) / 2.0f - 5.0f});
  }
  struct Case {
    std::vector<Golfer> league;
    const char* golden;
  };
  const Case cases[] = {
      {{}, "groups_0.txt"},
      {{{"LOW", "TWO", 0.0f}, {"LOW", "ONE", -2.25f}}, "groups_2.txt"},
      {five, "groups_5.txt"},
      {thirtySeven, "groups_37.txt"},
  };
  for (const auto& c : cases) {
    // Each case has a program of its own, but the console and the printer are the fixture's;
    // without the clear below, the output would pile up from case to case.
    OrderProgram run{con, clock, printer, starter, folder};
    printer.output.clear();
    League(c.league);
    term.Elapse().Type("m").Type("gulf club\r").Type("July 4th 1993\r").Type("x").Press(keys::Enter).Press(keys::Esc);
    run.Run();
    EXPECT_EQ(printer.output, kSetUp + Golden(c.golden)) << c.golden;
  }
}

// The printer is set up before the prompt that Esc answers, so a list backed out of still counts
// as a report and leaves its three bytes.
TEST_F(HandicapListsTest, EscAfterTheDateSendsTheSetUpBytesOnly) {
  League({{"GREEN", "BO", 9.5f}});
  AfterStartUp().Type("1").Type("x\r").Type("y\r").Press(keys::Esc);
  AfterStartUp().Type("2").Type("x\r").Type("y\r").Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_EQ(printer.output, kSetUp + kSetUp);
  EXPECT_EQ(printer.reports, 2);
}

TEST_F(HandicapListsTest, EveryGolferIsListedOnceWhateverHisIndex) {
  // Indexes outside -10..80 and keys that agree to seven digits, which a
  // lookup by the key's text could not tell apart.
  League({{"OVER", "EIGHTY", 85.0f},
          {"UNDER", "MINUS10", -12.0f},
          {"TEN", "EXACT", 10.0f},
          {"NEARLY", "JUST", 9.9999f},
          {"PLAIN", "ONE", 4.0f}});
  PrintList("1", "d");
  // Counting, where a plain search would do for a missing golfer, also catches one who is printed
  // twice.
  for (const char* name : {"OVER", "UNDER", "TEN", "NEARLY", "PLAIN"})
    EXPECT_EQ(Occurrences(printer.output, name), 1u) << name;
  EXPECT_NE(printer.output.find(" 85.00   OVER"), std::string::npos);
  EXPECT_NE(printer.output.find("-12.00   UNDER"), std::string::npos);
}

// The ends are the last positions of the first three groups; the fourth runs on to n. For 6 the
// quarter is 1 with 2 left over, so the sizes are 2, 2, 1, 1 and the ends 2, 4, 5. An empty group
// repeats the end before it, as 2, 2 for two golfers.
TEST(GroupEnds, EachGroupHasAQuarterAndTheFirstOnesTheRest) {
  struct Case {
    int n;
    std::array<int, 3> ends;
  };
  for (auto c : {Case{0, {0, 0, 0}}, Case{1, {1, 1, 1}}, Case{2, {1, 2, 2}}, Case{3, {1, 2, 3}}, Case{4, {1, 2, 3}},
                 Case{5, {2, 3, 4}}, Case{6, {2, 4, 5}}, Case{7, {2, 4, 6}}, Case{10, {3, 6, 8}},
                 Case{37, {10, 19, 28}}, Case{500, {125, 250, 375}}})
    EXPECT_EQ(GroupEnds(c.n), c.ends) << c.n;
}

// No league is written, so the dialogue must also open with no golfers to list.
TEST_F(HandicapListsTest, GroupListDialogueScreen) {
  AfterStartUp()
      .Type("2")
      .Snap()
      .Type("club\r")
      .Type("d\r")
      .Snap()
      .Type("q")
      .Snap()
      .Press(keys::Enter)
      .Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  ExpectScreen(term.snaps[0], "screens/groups_name");
  ExpectScreen(term.snaps[1], "screens/groups_date");
  ExpectScreen(term.snaps[2], "screens/groups_go_ahead");
}

TEST_F(HandicapListsTest, AscendingListAsksOnABareScreen) {
  AfterStartUp().Type("P").Snap().Type("club\r").Type("d\r").Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/ascending_name");
}

}  // namespace
}  // namespace fairlog::test
