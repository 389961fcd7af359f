// Scorsrt1's start-up, menu, help page, browse and hand-over on the console.
#include <filesystem>

#include "order_fixture.h"
#include "screen/screen.h"
#include "support/tmux_harness.h"
#include "system/files.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

// Plays whole sessions of the program from a script and compares the screens caught on the way. A
// test prepares the league folder, queues keys, elapsed waits and snapshots on the terminal, and
// only then calls Run, which uses them up in that order. The snapshots are therefore checked after
// the program has ended, together with the state, printer, starter and files it leaves behind.
class OrderScreensTest : public OrderTest {
 protected:
  void ThreeGolfers() {
    League({{"WHITE", "ANN", 12.3f}, {"FITZWILLIAMSONS", "CHRISTOPHER", -3.4f}, {"GREEN", "BO", 9.5f}});
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(folder + "/" + name); }
};

TEST_F(OrderScreensTest, StartUpShowsTheWelcomeBoxAndTheBuildThenTheMenu) {
  ThreeGolfers();
  term.Snap().Elapse().Elapse().Snap().Press(keys::Esc);  // the menu once its clock is written
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/welcome_3_records");
  ExpectScreen(term.snaps[1], "screens/menu_3_records_with_clock");
  EXPECT_EQ(Row(con, 1), "");  // Esc clears the screen and ends
  EXPECT_FALSE(program.state.file.IsOpen());
}

// A program that only reads makes no data file: the league may be on a
// medium it cannot write.
TEST_F(OrderScreensTest, AnAbsentDataFileCountsNoneAndIsNotMade) {
  // A single elapsed wait ends the welcome pause, so the menu is caught before its clock is
  // written. The 6 ends the program as Esc does.
  term.Snap().Elapse().Snap().Type("6");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/welcome_no_records");
  ExpectScreen(term.snaps[1], "screens/menu_no_records");
  EXPECT_FALSE(Exists("LeagData.Ran"));
}

TEST_F(OrderScreensTest, WrongKeyRingsAndItsAnswerIsNotActedOn) {
  ThreeGolfers();
  // The 7 rings the bell and waits for a key; the 1 is used up as that key, and only the e is
  // taken as a choice.
  AfterStartUp().Type("7").Snap().Type("1").Snap().Type("e");
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/menu_wrong_number");
  EXPECT_EQ(term.bells, 1);
  EXPECT_EQ(printer.output, "");  // the 1 only brought the menu back
  ExpectScreen(term.snaps[1], "screens/menu_3_records");
}

TEST_F(OrderScreensTest, APrinterThatCannotTakeReportsIsNamedOnTheMenu) {
  ThreeGolfers();
  printer.problem = "printer |lp -d office: the command lp cannot be started: No such file or directory";
  AfterStartUp().Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/menu_printer_problem");
}

TEST_F(OrderScreensTest, HelpPageReturnsOnAnyKey) {
  // The wait that runs out on the help page must not leave it: the first snapshot still shows the
  // page, and it takes the z to return.
  AfterStartUp().Type("h").Elapse().Snap().Type("z").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/help");
  ExpectScreen(term.snaps[1], "screens/menu_no_records");  // z only returned
}

// The golfer on show: position row, handicap, last and first name.
struct Shown {
  const char* position;
  const char* handicap;
  const char* last;
};

// Handicap and last name are compared at full width, 6 and 15 characters after their labels, so
// the expected values carry their blanks. Only the position row is trimmed.
void ExpectShown(const ScreenBuffer& s, const Shown& want) {
  EXPECT_EQ(TrimRight(At(s, 4, 2, 78)), std::string("         Record Number: ") + want.position) << Dump(s);
  EXPECT_EQ(At(s, 7, 7, 20), std::string("(1) Handicap: ") + want.handicap);
  EXPECT_EQ(At(s, 9, 7, 30), std::string("(2) Last Name: ") + want.last);
}

TEST_F(OrderScreensTest, BrowsePagesByHandicapAndWrapsAround) {
  ThreeGolfers();
  AfterStartUp().Type("b").Elapse().Snap();
  // One snapshot precedes these five keys and one follows each, which makes six; Enter, x and Esc
  // bring the other three.
  for (const auto& key : {keys::PgDn, keys::PgDn, keys::PgDn, keys::PgUp, keys::PgUp}) term.Press(key).Snap();
  term.Press(keys::Enter).Snap().Press(keys::PgUp).Type("x").Snap().Press(keys::Esc).Snap().Press(keys::Esc);
  Run();
  const Shown fitz{"1 of 3", " -3.40", "FITZWILLIAMSONS"}, green{"2 of 3", "  9.50", "GREEN          "},
      white{"3 of 3", " 12.30", "WHITE          "};
  // PgDn from 3 wraps to 1 and PgUp from 1 to 3. Enter pressed on position 2 and x on position 3
  // both show position 1, so another key goes to the first golfer and not to the next or the
  // previous one.
  const Shown expected[] = {fitz, green, white, fitz, white, green, fitz, fitz};
  ASSERT_EQ(term.snaps.size(), 9u);
  for (std::size_t i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    ExpectShown(term.snaps[i], expected[i]);
  }
  ExpectScreen(term.snaps[0], "screens/browse_fitzwilliamsons");  // in the menu's frame
  EXPECT_EQ(program.state.position, 1);
  ExpectScreen(term.snaps[8], "screens/menu_3_records");  // Esc went back to the menu
}

TEST_F(OrderScreensTest, BrowseOfOneGolferShowsHimOnEveryPage) {
  League({{"SOLO", "HAN", 0.0f}});
  AfterStartUp().Type("3").Snap().Press(keys::PgDn).Snap().Press(keys::PgUp).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  for (const auto& s : term.snaps) ExpectShown(s, {"1 of 1", "  0.00", "SOLO           "});
}

TEST_F(OrderScreensTest, BrowseOfAnEmptyFileReturnsAtOnce) {
  AfterStartUp().Type("3").Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/menu_no_records");
}

TEST_F(OrderScreensTest, HandOverThatFailsSaysWhyAndReturnsToTheMenu) {
  ThreeGolfers();
  // The 4 and the g choose the same hand-over. The blank after each answers the message, and the
  // second attempt shows that the menu still works after a failure.
  AfterStartUp().Type("4").Snap().Type(" ").Snap().Type("g").Type(" ").Press(keys::Esc);
  Run();
  EXPECT_EQ(starter.started, "Scorbox1;Scorbox1;");
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/menu_not_started");
  ExpectScreen(term.snaps[1], "screens/menu_3_records");
  EXPECT_FALSE(program.state.file.IsOpen());
}

TEST_F(OrderScreensTest, AFileOfMoreThan500GolfersIsRefused) {
  WriteLeague(folder + "/LeagData.Ran", NumberedLeague(501));
  // The Esc is there for a program that wrongly opens the file: it would then end at the menu and
  // reach the FAIL below.
  term.Elapse().Press(keys::Esc);
  try {
    Run();
    FAIL() << "a league of 501 golfers was opened";
  } catch (const FileError& e) {
    // The message is examined as well as the type, because the user must learn which file was
    // refused; EXPECT_THROW could not do that.
    EXPECT_NE(std::string(e.what()).find("LeagData.Ran"), std::string::npos) << e.what();
  }
}

TEST_F(OrderScreensTest, AStoppedPurgeIsSortedOutBeforeTheFileIsOpened) {
  ThreeGolfers();
  // The old file of a purge stopped after the new one took its name: the
  // same golfers and the leaver.
  std::string old = ReadFile(folder + "/LeagData.Ran");
  old += EncodeLeague({MakeGolfer("GONE", "GONE", "G", '*', 1.0f)});
  WriteFile(folder + "/LeagData.Bak", old);
  // The notice comes before the welcome pause, so the blank that answers it has to precede the
  // elapsed wait.
  term.Snap().Type(" ").Elapse().Snap().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  ExpectScreen(term.snaps[0], "screens/leftover_bak_removed");
  EXPECT_FALSE(Exists("LeagData.Bak"));
  ExpectScreen(term.snaps[1], "screens/menu_3_records");
}

TEST_F(OrderScreensTest, SomebodysOwnBackupIsLeftAsItIs) {
  ThreeGolfers();
  // Three bytes that do not hold the league's records: the program must say so and leave the file
  // alone, whatever its name suggests.
  WriteFile(folder + "/LeagData.Bak", "old");
  term.Snap().Type(" ").Elapse().Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(Row(term.snaps[0], 22), "      │ LeagData.Bak is not a deletion's leftover and was left as it is │");
  EXPECT_EQ(ReadFile(folder + "/LeagData.Bak"), "old");
}

TEST_F(OrderScreensTest, APurgeCopyWithoutTheDataFileEndsTheProgramUntouched) {
  WriteFile(folder + "/GolfDele.DAT", "copy");
  // No key for the menu is queued, since the program must stop after the notice. Neither a new
  // data file may appear nor the copy change, as the copy may be all that is left of the league.
  term.Snap().Type(" ");
  EXPECT_THROW(Run(), FileError);  // the program ends, naming the file
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_NE(Row(term.snaps[0], 22).find("GolfDele.DAT without LeagData.Ran"), std::string::npos);
  EXPECT_FALSE(Exists("LeagData.Ran"));
  EXPECT_EQ(ReadFile(folder + "/GolfDele.DAT"), "copy");
}

}  // namespace
}  // namespace fairlog::test
