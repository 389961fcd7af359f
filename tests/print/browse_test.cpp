// The print program's browse: finding a golfer by the start of his key name,
// paging with wrap-around, the record screen, and P and H with no golfer.
#include "print_fixture.h"

namespace fairlog::test {
namespace {

class BrowseTest : public PrintTest {
 protected:
  void SetUp() override {
    StandardCourses();
    // Out of key order in the file, so that positions and records differ.
    GolferRecord clark = MakeGolfer("CLARK", "Clark", "Cy", 'W', 12.4f,
                                    {{7043, 80, 71.5f, 125.0f}, {12203, 102, 70.25f, 113.0f}});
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
  EXPECT_EQ(At(term.snaps[2], 4, 3, 17), "Record #: 1 of 3 ");
  EXPECT_EQ(At(term.snaps[1], 4, 3, 17), "Record #: 3 of 3 ");
  EXPECT_EQ(Row(term.snaps[0], 21), std::string(11, ' ') + "Press <PgUp> for Previous record, <PgDn> for Next record.");
  EXPECT_EQ(Row(term.snaps[0], 22), std::string(2, ' ') + "Press <H> to print a Handicap card, Press <P> to print an individual record.");
  EXPECT_EQ(Row(term.snaps[0], 23), std::string(26, ' ') + "<Esc> to exit to MAIN MENU.");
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
  const ScreenBuffer& s = term.snaps.at(0);
  EXPECT_NE(Row(s, 2).find("  B R O W S E  S C O R E  R E C O R D S   "), std::string::npos);
  EXPECT_EQ(Row(s, 4), "║ Record #: 3 of 3           USGA HCAP NDX: 12.4        TEE TYPE: WHITE        ║");
  EXPECT_EQ(Row(s, 5), "║ LAST NAME: CLARK              FIRST NAME: CY                                 ║");
  // home W slope 125: 12.4 x 125 / 113 = 13.7; away W slope 120: 13.2
  EXPECT_EQ(Row(s, 6), "║ HOME COURSE: WILLOW RUN                          HOME CSE HCAP: 14           ║");
  EXPECT_EQ(Row(s, 7), "║ AWAY COURSE: PINE HILLS                          AWAY CSE HCAP: 13           ║");
  EXPECT_EQ(Row(s, 8), "║ Handicaps are based on  10  lowest scores.        TOTAL SCORES:  20          ║");
  EXPECT_EQ(Row(s, 9), "║     * * D = Date - S = Score - C = Course Rating - R = Slope Rating * *      ║");
  EXPECT_EQ(Row(s, 10), "║D 1: 7043  S 1: 80 C 1: 71.5 R 1: 125 D11: 0     S11: 0   C11: 0     R11: 0   ║");
  EXPECT_EQ(Row(s, 11), "║D 2: 12203 S 2: 102C 2: 70.25R 2: 113 D12: 0     S12: 0   C12: 0     R12: 0   ║");
  EXPECT_EQ(Row(s, 19), "║D10: 0     S10: 0  C10: 0    R10: 0   D20: 0     S20: 0   C20: 0     R20: 0   ║");
}

TEST_F(BrowseTest, ABlankTeeShowsNoTeeNameAndHandicapsOfZero) {
  BrowseFor("BAKER").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  const ScreenBuffer& s = term.snaps.at(0);
  EXPECT_EQ(TrimRight(At(s, 4, 57, 23)), "TEE TYPE:");
  EXPECT_EQ(At(s, 6, 52, 17), "HOME CSE HCAP:  0");
  EXPECT_EQ(At(s, 7, 52, 17), "AWAY CSE HCAP:  0");
  EXPECT_EQ(At(s, 8, 3, 41), "Handicaps are based on  0  lowest scores.");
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
  EXPECT_EQ(At(term.snaps.at(0), 4, 8, 66), "Enter the first characters of Key Name or enter 1 for first record");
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
