// The print program's browse: finding a golfer by the start of his key name,
// paging with wrap-around, the record screen, and P and H with no golfer.
#include "print_fixture.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

class BrowseTest : public PrintTest {
 protected:
  void SetUp() override {
    StandardCourses();
    // Out of key order in the file, so that positions and records differ.
    GolferRecord clark =
        MakeGolfer("CLARK", "Clark", "Cy", 'W', 12.4f, {{7043, 80, 71.5f, 125.0f}, {12203, 102, 70.25f, 113.0f}});
    clark.SetScoreCount(20);
    League({clark, MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f), MakeGolfer("BAKER", "baker", "bo", ' ', 20.0f)});
  }
  // Key 2, the key name typed, Enter.
  MemoryTerminal& BrowseFor(const std::string& entry) { return term.Type("2").Type(entry).Press(keys::Enter); }
  std::string Shown(int snap) { return At(term.snaps.at(static_cast<std::size_t>(snap)), 5, 3, 26); }
};

TEST_F(BrowseTest, PagingWrapsAroundBothEnds) {
  BrowseFor("b").Snap();
  term.Press(keys::PgDn).Snap().Press(keys::PgDn).Snap().Press(keys::PgUp).Snap().Press(keys::PgUp).Snap();
  term.Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_EQ(Shown(0), "LAST NAME: BAKER          ");
  EXPECT_EQ(Shown(1), "LAST NAME: CLARK          ");
  EXPECT_EQ(Shown(2), "LAST NAME: ADAMS          ");
  EXPECT_EQ(Shown(3), "LAST NAME: CLARK          ");
  EXPECT_EQ(Shown(4), "LAST NAME: BAKER          ");
  ExpectScreen(term.snaps[0], "screens/browse_baker");
  ExpectScreen(term.snaps[1], "screens/browse_clark");
  ExpectScreen(term.snaps[2], "screens/browse_adams");
}

TEST_F(BrowseTest, KeyNameEntries) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;  // the league's key names
    std::string entry;
    std::string shown;  // last name on the record screen; empty: not found
  };
  const Case cases[] = {
      {"a prefix in lower case", {"ADAMS", "BAKER", "BAKERS"}, "bak", "BAKER"},
      {"1 with no key starting with 1 is the first golfer", {"BAKER", "ADAMS"}, "1", "ADAMS"},
      {"1 finds a key that starts with 1", {"ADAMS", "1ST TEE"}, "1", "1ST TEE"},
      {"a trailing blank matches the stored blanks", {"SMITHSON", "SMITH"}, "SMITH ", "SMITH"},
      {"a trailing blank does not match a longer name", {"SMITHSON"}, "SMITH ", ""},
      {"no such key", {"ADAMS"}, "Z", ""},
  };
  for (const Case& c : cases) {
    std::vector<GolferRecord> golfers;
    for (const auto& k : c.keys) golfers.push_back(MakeGolfer(k, k));
    League(golfers);
    Session run(folder, clock, printer);
    MemoryTerminal& t = run.term;
    t.Type("2").Type(c.entry).Press(keys::Enter).Snap();
    // Not found: the box's key, then the name is asked again; an empty
    // entry and its box lead to a view with no golfer, left with Esc.
    if (c.shown.empty()) t.Type("x").Snap().Press(keys::Enter).Type("x");
    t.Press(keys::Esc).Press(keys::Esc);
    run.program.Run();
    EXPECT_TRUE(t.ScriptDone()) << c.what;
    const ScreenBuffer& s = t.snaps.at(0);
    if (c.shown.empty()) {
      EXPECT_NE(Row(s, 22).find("That Key Name was not Found"), std::string::npos) << c.what;
      EXPECT_EQ(At(t.snaps.at(1), 5, 7, 19), "         Key Name: ") << c.what;
    } else {
      EXPECT_EQ(TrimRight(At(s, 5, 14, 15)), c.shown) << c.what << "\n" << Dump(s);
    }
  }
}

TEST_F(BrowseTest, RecordScreenOfAGolfer) {
  BrowseFor("CL").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  // home W slope 125: 12.4 x 125 / 113 = 13.7; away W slope 120: 13.2
  ExpectScreen(term.snaps[0], "screens/browse_clark");
}

TEST_F(BrowseTest, ABlankTeeShowsNoTeeNameAndHandicapsOfZero) {
  BrowseFor("BAKER").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/browse_baker");
}

TEST_F(BrowseTest, NoGolferIsShownUntilPagingBringsOneAndPOrHThenPrintNothing) {
  // An empty entry leaves the position one past the last golfer.
  BrowseFor("").Snap().Type("x").Snap();
  term.Type("P").Snap().Type("x").Type("H").Type("x").Snap().Press(keys::PgDn).Snap();
  term.Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_NE(Row(term.snaps.at(0), 22).find("You MUST enter a Key Name or 1"), std::string::npos);
  EXPECT_NE(At(term.snaps.at(1), 4, 3, 9), "Record #:");  // no record screen
  EXPECT_NE(Row(term.snaps.at(2), 22).find("No golfer is shown"), std::string::npos);
  EXPECT_EQ(Row(term.snaps.at(3), 23).find("Press any key"), std::string::npos);  // still in the view
  EXPECT_EQ(At(term.snaps.at(4), 5, 3, 16), "LAST NAME: ADAMS");
  EXPECT_EQ(printer.output, "");
  EXPECT_EQ(printer.reports, 0);
}

TEST_F(BrowseTest, AnyOtherKeyAsksForANewKeyName) {
  BrowseFor("A").Type("Q").Snap().Type("c").Press(keys::Enter).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ExpectScreen(term.snaps.at(0), "screens/browse_prompt_again");
  EXPECT_EQ(At(term.snaps.at(1), 5, 3, 16), "LAST NAME: CLARK");
}

TEST_F(BrowseTest, EqualKeysAreTwoGolfers) {
  League({MakeGolfer("SMITH", "Smith", "John"), MakeGolfer("SMITH", "Smith", "Jane")});
  BrowseFor("1").Snap().Press(keys::PgDn).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  const std::string first = At(term.snaps.at(0), 5, 45, 4), second = At(term.snaps.at(1), 5, 45, 4);
  EXPECT_NE(first, second);
  EXPECT_TRUE((first == "JOHN" && second == "JANE") || (first == "JANE" && second == "JOHN")) << first << second;
}

}  // namespace
}  // namespace fairlog::test
