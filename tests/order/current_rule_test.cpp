// Scorsrt1 under the current rule: golfers without an index (fewer than
// three scores) after all others in record order, the group list splitting
// only those with one, "NO INDEX YET" after group D, and "NH" in the lists
// and the browse. Under the league's rule nothing of this shows.
#include "handicap/handicap_order.h"
#include "order_fixture.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

class OrderCurrentRuleTest : public OrderTest {
 protected:
  // Records 1..n with the given indexes and score counts.
  void Golfers(const std::vector<std::pair<float, int>>& golfers) {
    std::vector<GolferRecord> records;
    int n = 0;
    for (const auto& [index, count] : golfers) {
      const std::string name = "GOLFER" + std::to_string(++n);
      GolferRecord g = MakeGolfer(name, name, "F", 'W', index);
      g.SetScoreCount(count);
      records.push_back(g);
    }
    WriteLeague(folder + "/LeagData.Ran", records);
  }
  void Current() { WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\n"); }
  std::vector<int> Order() {
    std::vector<int> records;
    for (int k = 1; k <= program.state.order.count; ++k) records.push_back(program.state.order.Entry(k).recordNumber);
    return records;
  }
};

TEST_F(OrderCurrentRuleTest, GolfersWithoutAnIndexStandLastInRecordOrder) {
  Golfers({{0.0f, 2}, {12.0f, 5}, {0.0f, 0}, {-1.5f, 20}, {12.0f, 3}});
  Current();
  AfterStartUp().Press(keys::Esc);
  Run();
  EXPECT_EQ(Order(), (std::vector<int>{4, 2, 5, 1, 3}));
  EXPECT_EQ(program.state.order.indexed, 3);
}

TEST_F(OrderCurrentRuleTest, UnderTheLeaguesRuleEveryGolferIsSortedByIndex) {
  Golfers({{0.0f, 2}, {12.0f, 5}, {0.0f, 0}, {-1.5f, 20}, {12.0f, 3}});
  AfterStartUp().Press(keys::Esc);
  Run();
  EXPECT_EQ(Order(), (std::vector<int>{4, 1, 3, 2, 5}));
  EXPECT_EQ(program.state.order.indexed, 5);
}

TEST_F(OrderCurrentRuleTest, GroupListSplitsOnlyTheGolfersWithAnIndex) {
  Golfers({{0.0f, 2}, {12.0f, 5}, {3.0f, 4}, {-1.5f, 20}, {8.0f, 3}, {0.0f, 1}});
  Current();
  AfterStartUp().Type("m").Type("club\r").Type("date\r").Type("x").Press(keys::Enter).Press(keys::Esc);
  Run();
  const std::string& out = printer.output;
  const auto groupD = out.find("Group - D"), noIndex = out.find("NO INDEX YET");
  ASSERT_NE(noIndex, std::string::npos);
  // Four with an index: one in each group; the two without follow.
  EXPECT_NE(out.find("  12.00"), std::string::npos);
  EXPECT_LT(out.find("GOLFER2"), noIndex);
  EXPECT_GT(out.find("GOLFER1 "), noIndex);
  EXPECT_GT(out.find("GOLFER6 "), out.find("GOLFER1 "));
  EXPECT_LT(groupD, out.find("GOLFER2"));
  EXPECT_NE(out.find("\r\n      NH" + std::string(14, ' ') + "GOLFER1"), std::string::npos) << out;
  EXPECT_NE(out.find(std::string(21, ' ') + "NO INDEX YET\r\n"), std::string::npos);
}

TEST_F(OrderCurrentRuleTest, AscendingListAndBrowseShowNh) {
  Golfers({{0.0f, 2}, {12.0f, 5}});
  Current();
  AfterStartUp().Type("p").Type("club\r").Type("date\r").Type("x").Press(keys::Enter);
  term.Type("b").Press(keys::PgDn).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_NE(printer.output.find("\r\n  12.00   GOLFER2"), std::string::npos) << printer.output;
  EXPECT_NE(printer.output.find("     NH   GOLFER1"), std::string::npos);
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(At(term.snaps[0], 7, 7, 20), "(1) Handicap:     NH");
}

}  // namespace
}  // namespace fairlog::test
