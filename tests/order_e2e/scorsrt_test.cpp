// Scorsrt1 in a real terminal, reached from Scorbox1 and handing back to it.
#include <gtest/gtest.h>

#include "support/league_files.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Follows one session in a real terminal: the main menu starts the list program, which prints both
// lists, browses and hands back to the main menu. Printing goes to a file named in the
// environment, which keeps the set-up bytes and CR LF line ends, so its contents can be compared
// with the stored list. The steps depend on each other and on the league of three written before
// the start. A second, short session starts the list program directly in an empty folder.
const std::string kSetUp("\x1bN\x06", 3);

std::string WithCrLf(const std::string& text) {
  std::string out;
  // The stored list has bare LF line ends, the printer file CR LF.
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

void WriteThreeGolfers(const TmuxSession& t) {
  // The file order differs from the handicap order: FITZWILLIAMSONS is record 2 but position 1,
  // GREEN position 2 and WHITE position 3.
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("WHITE", "WHITE", "ANN", 'W', 12.3f),
                                         MakeGolfer("FITZ", "FITZWILLIAMSONS", "CHRISTOPHER", 'B', -3.4f),
                                         MakeGolfer("GREEN", "GREEN", "BO", 'R', 9.5f)});
}

// Answers the list dialogue and starts the printing; true when the menu is back.
bool PrintList(TmuxSession& t, const std::string& key, const std::string& date) {
  t.Keys({key});
  if (!t.WaitFor("Input name of your golf group:?")) return false;
  t.Type("gulf club");
  t.Keys({"Enter"});
  if (!t.WaitFor("Enter Date to be put on list.?")) return false;
  t.Type(date);
  // The x is sent right after the Enter that ends the date and brings up the go-ahead prompt.
  t.Keys({"Enter", "x"});
  if (!t.WaitFor("Press <CR> to begin printing.")) return false;
  t.Keys({"Enter"});
  return t.WaitFor("Enter a Selection (1 - 6), or press <Esc> to quit");
}

TEST(ScorsrtEndToEnd, FromTheMainMenuPrintBothListsBrowseAndHandBack) {
  TmuxSession t;
  WriteThreeGolfers(t);
  const std::string printerFile = t.PathOf("printer.out");
  t.Start("Scorbox1", {"FAIRLOG_PRINTER=" + printerFile});
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor("Welcome to Fairlog")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("Enter a Selection (1 - 6), or press <Esc> to quit")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("There are currently 3 records in the file"), std::string::npos);

  ASSERT_TRUE(PrintList(t, "1", "7/4/93")) << t.ScreenText();
  // The stored list contains the heading as well, so club, date and golfers here must stay the
  // same as in the in-memory test that shares it.
  const std::string ascending =
      kSetUp + WithCrLf(ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/tests/order/golden/ascending_3.txt"));
  EXPECT_EQ(ReadFile(printerFile), ascending);

  ASSERT_TRUE(PrintList(t, "m", "July 4th 1993")) << t.ScreenText();
  const std::string both = ReadFile(printerFile);
  // The second list is added behind the first in the same file. This check also makes sure that
  // the file is long enough for the cut below.
  ASSERT_EQ(both.substr(0, ascending.size()), ascending);
  const std::string groups = both.substr(ascending.size());
  EXPECT_EQ(groups.substr(0, 3), kSetUp);
  // CHRISTOPHER has 11 letters and is cut to 10. With three golfers the groups end at 1, 2 and 3,
  // so group D is empty, and its heading is printed all the same.
  for (const char* line :
       {"\r\n LIST DATE :July 4th 1993\r\n", "\r\n   -3.40              FITZWILLIAMSONS     CHRISTOPHE\r\n",
        "\r\n                     * * * Group - D - Handicaps * * *\r\n"})
    EXPECT_NE(groups.find(line), std::string::npos) << line;
  // The closing rule is 77 signs and CR LF, 79 bytes, and nothing may follow it.
  EXPECT_EQ(groups.substr(groups.size() - 79), std::string(77, '=') + "\r\n");

  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Record Number: 1 of 3")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("(2) Last Name: FITZWILLIAMSONS"), std::string::npos) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("B R O W S E  S O R T  R E C O R D S"), std::string::npos);
  t.Keys({"PageDown"});
  ASSERT_TRUE(t.WaitFor("Record Number: 2 of 3")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("(1) Handicap:   9.50"), std::string::npos) << t.ScreenText();
  // From position 2 the first PageUp goes to 1 and the second goes round to 3.
  t.Keys({"PageUp", "PageUp"});
  ASSERT_TRUE(t.WaitFor("Record Number: 3 of 3")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("(2) Last Name: WHITE"), std::string::npos) << t.ScreenText();
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitFor("Enter a Selection (1 - 6), or press <Esc> to quit")) << t.ScreenText();

  t.Keys({"4"});
  // This text belongs to the main menu, so it shows that the other program has taken over; the
  // list program's own menu words its prompt differently.
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor("There are currently 3 records in the file")) << t.ScreenText();
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

TEST(ScorsrtEndToEnd, AnEmptyFolderGivesACountOfNoneAndEscEnds) {
  TmuxSession t;
  t.Start("Scorsrt1");
  ASSERT_TRUE(t.WaitFor("There are no records in the data file")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("There are currently 0 records in the file")) << t.ScreenText();
  EXPECT_FALSE(FileExists(t.PathOf("LeagData.Ran")));  // a reader makes none
  t.Keys({"Escape"});
  EXPECT_TRUE(t.WaitForExit());
}

}  // namespace
}  // namespace fairlog::test
