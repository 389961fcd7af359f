// The score and personnel browsers: search, paging, wrap-around, and the
// golfer each position stands for.
#include "browse_fixture.h"

#include "records/course_stats.h"
#include "screen/screen.h"
#include "support/golden_screen.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

// The last name is the key behind an "L", so the name on screen tells which golfer is shown.
// Records are written in the order given, which need not be key order.
std::vector<GolferRecord> Keys(std::initializer_list<const char*> keys) {
  std::vector<GolferRecord> g;
  for (const char* k : keys) g.push_back(MakeGolfer(k, std::string("L") + k, "F", 'W'));
  return g;
}

// The last name shown by the score display for the golfer on screen.
std::string Shown(const ScreenBuffer& s) { return TrimRight(s.RowText(5).substr(13, 15)); }

using BrowseTest = MainFixture;

// The file order differs from the key order on purpose. Sorted, the positions are SAM 1, SMALL 2,
// SMITH 3, SMYTHE 4 and TOM 5, so "sm", typed in lower case, must land on SMALL.
TEST_F(BrowseTest, PrefixFindsTheFirstMatchThenPagesAndWraps) {
  Open(Keys({"SMYTHE", "SAM", "SMITH", "SMALL", "TOM"}));
  term.Type("sm\r")
      .Snap()
      .Press(keys::PgDn)
      .Snap()
      .Press(keys::PgDn)
      .Snap()
      .Press(keys::PgDn)
      .Snap()
      .Press(keys::PgDn)
      .Snap()
      .Press(keys::PgUp)
      .Snap()
      .Press(keys::Esc);
  BrowseScores(p);
  std::vector<std::string> shown;
  for (const auto& s : term.snaps) shown.push_back(Shown(s));
  // Three PgDn go from position 2 to 5, the fourth wraps to SAM at 1, and PgUp from there wraps
  // back to TOM.
  EXPECT_EQ(shown, (std::vector<std::string>{"LSMALL", "LSMITH", "LSMYTHE", "LTOM", "LSAM", "LTOM"}));
  EXPECT_EQ(p.state.browsePosition, 5);
  ExpectScreen(term.snaps[0], "browse_scores_small");
  ExpectScreen(term.snaps.back(), "browse_scores_tom");
}

TEST_F(BrowseTest, OneMeansTheFirstRecordOnlyWhenNoKeyStartsWithOne) {
  Open(Keys({"ABE", "1ST", "ZED"}));
  // The "x" leaves the paging loop for the search prompt, where the empty answer ends the browser.
  term.Type("1\r").Snap().Type("x").Press(keys::Enter);
  BrowseScores(p);
  EXPECT_EQ(Shown(term.snaps[0]), "L1ST");
  // A second league: one folder has one writer at a time.
  MemoryTerminal other;
  Console con2(other);
  const TempFolder otherDir;
  MainProgram q(con2, clock, starter, otherDir.Path());
  // BOB is record 1 in the file but ABE sorts first, so the answer tells key order from file
  // order.
  WriteLeague(q.PathOf("LeagData.Ran"), Keys({"BOB", "ABE"}));
  q.OpenLeague();
  other.Type("1\r").Snap().Press(keys::Esc);
  BrowseScores(q);
  EXPECT_EQ(Shown(other.snaps[0]), "LABE");  // position 1 in key order
}

TEST_F(BrowseTest, UnknownKeyIsReportedAndAnEmptyFileLeavesAtOnce) {
  Open({});
  // The space dismisses the message for "zz". With no first record to show, "1" must then end the
  // browser without an Esc.
  term.Type("zz\r").Snap().Type(" ").Type("1\r");
  BrowseScores(p);
  ExpectScreen(term.snaps[0], "browse_scores_key_not_found");
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(BrowseTest, EnterInThePagingLoopGoesBackToTheSearchPrompt) {
  Open(Keys({"ABE", "BOB"}));
  term.Type("b\r").Press(keys::Enter).Snap().Press(keys::Enter);
  BrowseScores(p);
  ExpectScreen(term.snaps[0], "browse_scores_prompt_again");
  // So does F1, or any key without a scan code of its own; a paste only rings.
  term.Type("b\r").Paste("a").Press(Key::Other()).Snap().Press(keys::Enter);
  BrowseScores(p);
  ExpectScreen(term.snaps[1], "browse_scores_prompt_again");
  EXPECT_EQ(term.bells, 1);
}

// With equal keys the order of the two is not assumed: the test asks the index which record stands
// at position 2 and checks the write against that.
TEST_F(BrowseTest, TwoGolfersWithOneKeyAreBothShownAndEachWriteGoesToTheOneShown) {
  GolferRecord first = MakeGolfer("TWIN", "FIRST", "A", 'W'), second = MakeGolfer("TWIN", "SECOND", "B", 'W');
  Open({first, second});
  // Tee type R on the golfer at position 2, whoever he is.
  term.Type("twin\r").Snap().Press(keys::PgDn).Snap().Type("s").Type("R\r").Press(keys::Esc);
  BrowseScores(p);
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_NE(Shown(term.snaps[0]), Shown(term.snaps[1]));
  const int shownSecond = p.state.index.Entry(2).recordNumber;
  EXPECT_EQ(Stored(shownSecond).teeType, 'R');
  // The record numbers are 1 and 2, so 3 less the one shown is the other: 3 - 2 = 1. He must keep
  // his W.
  EXPECT_EQ(Stored(3 - shownSecond).teeType, 'W');
}

TEST_F(BrowseTest, PersonnelBrowserPagesAndEditsTheGolferShown) {
  Open(Keys({"ABE", "BOB", "CAL"}));
  // CAL is the last of three, so PgDn wraps to ABE.
  term.Type("c\r").Snap().Press(keys::PgDn).Snap().Press(keys::Esc);
  BrowsePersonnel(p);
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "browse_personnel_cal");
  ExpectScreen(term.snaps[1], "browse_personnel_abe");
}

TEST_F(BrowseTest, ThePersonnelRecordCountIsShownWholeBeforeTheFrame) {
  struct Case {
    int count, position;
    std::string shown;  // from column 56, the last of the first name
  };
  // Each text fills columns 56 to 80, with the frame in column 80. "Record #: 7 of 120" has 18
  // characters and starts in column 61; "Record #: 120 of 120" has 20 and starts in column 60, so
  // it ends right before the frame.
  for (const Case& c : {Case{120, 7, "     Record #: 7 of 120 ║"}, Case{120, 120, "    Record #: 120 of 120║"},
                        Case{12, 12, "     Record #: 12 of 12 ║"}, Case{500, 123, "    Record #: 123 of 500║"}}) {
    Open(NumberedLeague(c.count));
    // The frame has to be drawn first, since the check is that the record display leaves its right
    // edge standing.
    DrawMainFrame(con);
    p.state.browsePosition = c.position;
    ShowPersonnelRecord(p);
    EXPECT_EQ(At(con, 4, 56, 25), c.shown) << c.position << " of " << c.count;
  }
}

}  // namespace
}  // namespace fairlog::test

namespace fairlog::test {
namespace {

TEST_F(BrowseTest, PersonnelBrowserDeletesTheGolferShownAndPagesOn) {
  Open(Keys({"ABE", "BOB", "CAL"}));
  // The space after the confirmed deletion dismisses the notice; the snapshot is of the golfer
  // shown next.
  term.Type("c\r").Type("d").Type("y\r").Type(" ").Snap().Press(keys::Esc);
  BrowsePersonnel(p);
  std::vector<std::string> kept;
  for (int n = 1; n <= p.state.file.RecordCount(); ++n) kept.push_back(TrimRight(Stored(n).keyName));
  EXPECT_EQ(kept, (std::vector<std::string>{"ABE", "BOB"}));
  // The archived key is quoted and padded with blanks, hence the space after CAL.
  EXPECT_EQ(Bytes(kArchiveFile).substr(0, 5), "\"CAL ");
  // The browser goes on from past the old end, which wraps to the first golfer.
  ASSERT_EQ(term.snaps.size(), 1u);
  // Fourteen columns hold the label and three letters of LABE, enough to tell him from LBOB.
  EXPECT_EQ(At(term.snaps[0], 4, 3, 14), "Last Name: LAB");
  EXPECT_TRUE(term.ScriptDone());
}

TEST_F(BrowseTest, PersonnelBrowserEditsTheGolferShownAndShowsHimAgain) {
  Open(Keys({"ABE", "BOB", "CAL"}));
  term.Type("b\r").Type("e").Type("12/24/26\r").Type("\r\r\r\r\r").Type("s").Snap().Press(keys::Esc);
  BrowsePersonnel(p);
  // Position 2 in key order is BOB; the index turns it into the record number that Stored needs.
  const int bob = p.state.index.Entry(2).recordNumber;
  EXPECT_EQ(Stored(bob).entryDate, "12/24/26");
  for (int n = 1; n <= 3; ++n)
    if (n != bob) {
      // An entry date never filled in is eight blanks, so this shows the edit reached no other
      // record.
      EXPECT_EQ(Stored(n).entryDate, std::string(8, ' ')) << n;
    }
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(At(term.snaps[0], 4, 3, 14), "Last Name: LBO");
}

}  // namespace
}  // namespace fairlog::test
