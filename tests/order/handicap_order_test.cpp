// The order of golfers by handicap, to the last tie.
#include <cmath>

#include "handicap/handicap_order.h"
#include "order_fixture.h"

namespace fairlog::test {
namespace {

// Checks how golfers are sorted by handicap index and how record numbers settle near and exact
// ties. RecordsInOrder writes a league and builds its order straight into the program's state,
// without running the program, so a test can go on to use the same order and file. The sort key is
// the index plus 20 plus a step of 0.0001 for each record number, all in single precision.
class HandicapOrderTest : public OrderTest {
 protected:
  // Builds the order of a league whose record r has indexes[r - 1].
  std::vector<int> RecordsInOrder(const std::vector<float>& indexes) {
    std::vector<Golfer> golfers;
    for (float index : indexes) golfers.push_back({"G", "F", index});
    League(golfers);
    BuildObserver quiet;
    BuildHandicapOrder(program.state.file, folder + "/LeagData.Ran", program.state.order, program.state.record, quiet);
    std::vector<int> records;
    for (int k = 1; k <= program.state.order.count; ++k) records.push_back(program.state.order.Entry(k).recordNumber);
    return records;
  }
};

TEST_F(HandicapOrderTest, OrderOfRecords) {
  // Keys that differ only after rounding to single precision: 10 + 20 + 0.0001
  // and this index + 20 + 0.0002 are the same value.
  const float sameKeyAsTen = std::nextafter(9.9999f, 0.0f);
  struct Case {
    const char* what;
    std::vector<float> indexes;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"equal indexes stand in record order", {12.0f, 5.0f, 12.0f, 12.0f, 5.0f}, {2, 5, 1, 3, 4}},
      {"a single golfer", {7.5f}, {1}},
      {"indexes outside -10 to 80", {85.0f, 3.0f, -12.0f, 79.9f}, {3, 2, 4, 1}},
      {"keys that agree to seven digits", {10.0f, 9.9999f}, {1, 2}},
      {"equal keys are left where the exchange sort puts them", {10.0f, sameKeyAsTen, 5.0f, 15.0f}, {3, 2, 1, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordsInOrder(c.indexes), c.expected) << c.what;
}

// Record 1 has the higher index, 10.04 against 10.0, yet stands first: its index is 0.04 more, but
// its record term is 0.0499 less. The other 498 golfers share 30.0 and follow in record order.
TEST_F(HandicapOrderTest, RecordNumberTermOutweighsASmallIndexDifference) {
  std::vector<float> indexes(500, 30.0f);
  indexes[0] = 10.04f;   // key 30.0401
  indexes[499] = 10.0f;  // key 30.0500
  const auto records = RecordsInOrder(indexes);
  ASSERT_EQ(records.size(), 500u);
  EXPECT_EQ(records[0], 1);
  EXPECT_EQ(records[1], 500);
  EXPECT_EQ(records[2], 2);
  EXPECT_EQ(records[499], 499);
}

// The sort itself adds the record term to keys that start at zero. Adding 0.0001 five hundred
// times gathers rounding errors, which a multiplication would not reproduce, and near ties depend
// on them.
TEST(SortHandicapOrder, RecordNumberStepIsSummedInSinglePrecision) {
  HandicapOrder order;
  order.count = 500;
  for (int r = 1; r <= 500; ++r) order.Entry(r) = SortEntry{static_cast<std::int16_t>(r), 0.0f};
  SortHandicapOrder(order);
  EXPECT_EQ(order.Entry(1).sortKey, 0.0001f);
  EXPECT_EQ(order.Entry(500).recordNumber, 500);
  EXPECT_NEAR(order.Entry(500).sortKey, 0.0500003f, 5e-8f);
  EXPECT_NE(order.Entry(500).sortKey, 0.05f);  // not 500 x 0.0001
}

TEST_F(HandicapOrderTest, PositionsOutsideTheOrderFindNoGolfer) {
  // Called for the order it leaves in the program's state; the two golfers make 0 and 3 the
  // nearest positions outside it.
  RecordsInOrder({4.0f, 2.0f});
  GolferRecord buffer = MakeGolfer("UNTOUCHED");
  for (int k : {0, 3}) {
    EXPECT_FALSE(LoadPosition(program.state.order, k, program.state.file, buffer)) << k;
    EXPECT_EQ(buffer.keyName, "UNTOUCHED      ");
  }
  ASSERT_TRUE(LoadPosition(program.state.order, 1, program.state.file, buffer));
  EXPECT_EQ(buffer.handicapIndex, 2.0f);  // the file's value, without the 20 of the build
}

}  // namespace
}  // namespace fairlog::test
