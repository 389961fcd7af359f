// A golfer's name in capitals on his card and his record print, with the
// accented capitals of the code page; his key found as it is typed.
#include "print_fixture.h"

namespace fairlog::test {
namespace {

class NameCapitalsTest : public PrintTest {
 protected:
  void SetUp() override {
    StandardCourses();
    League(
        {MakeGolfer("ADAMS", "Adams", "Al", 'W', 3.0f), MakeGolfer("BJ\x94RN", "\x8Fstr\x94m", "Bj\x94rn", 'W', 5.0f)});
  }
};

TEST_F(NameCapitalsTest, TheCardReadsBjornAstromInCapitalsFoundByItsKeyTypedInSmallLetters) {
  term.Type("2");
  Line("bj\x94rn").Type("H").Press(keys::Enter).Press(keys::Enter);
  Polls(1).Press(keys::Esc);
  Run();
  ASSERT_EQ(printer.documents.size(), 1u);
  ASSERT_FALSE(printer.documents[0].lines.empty());
  EXPECT_EQ(printer.documents[0].lines[0], " BJ\x99RN \x8FSTR\x99M");
}

TEST_F(NameCapitalsTest, TheRecordPrintShowsBothNamesInCapitals) {
  term.Type("2");
  Line("bj\x94rn").Type("P");
  Line("A").Elapse().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(printer.documents.size(), 1u);
  const std::string all = [&] {
    std::string s;
    for (const auto& l : printer.documents[0].lines) s += l + "\n";
    return s;
  }();
  EXPECT_NE(all.find("Last Name: \x8FSTR\x99M"), std::string::npos) << all;
  EXPECT_NE(all.find("BJ\x99RN"), std::string::npos) << all;
}

}  // namespace
}  // namespace fairlog::test
