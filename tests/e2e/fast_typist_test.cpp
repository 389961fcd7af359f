// Keys and fields as a fast typist meets them in a real terminal, with
// tmux's own escape-time: Esc and the key after it both count, an arrow key
// split by a slow line is one key, a terminal's own key strings are its
// keys, counts and typed lines are whole, and a schedule reaches a printer
// on a port as it is typed.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/pty.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

using std::chrono::milliseconds;

void After(milliseconds gap) { std::this_thread::sleep_for(gap); }

const char* const kScoreBrowser = "<D> = Delete Record, <C> = Correct Scores, <A> = Add Scores";

// Scorbox1 on a league of the golfers given, in the score browser at the first.
void OpenScoreBrowser(TmuxSession& t, const std::vector<GolferRecord>& golfers,
                      const std::vector<std::string>& env = {}) {
  WriteLeague(t.PathOf("LeagData.Ran"), golfers);
  t.Start("Scorbox1", env);
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "1");
  ASSERT_TRUE(t.WaitFor(kScoreBrowser)) << t.ScreenText();
}

TEST(FastTypistEndToEnd, EscAtTheAddScoresPauseThenADateEndsTheScreenUnchanged) {
  // Esc and the date 200 ms later, and Esc and the date in one write, as a
  // terminal sends Esc and a key it takes for Alt and that key.
  for (const char* esc : {"\x1b",
                          "\x1b"
                          "1"}) {
    const bool together = std::string(esc).size() == 2;
    TmuxSession t;
    WriteFile(t.PathOf("HoCseDat.Seq"),
              "\"Quarry Oak\",\"73.5\",\"72.5\",\"71.2\",\"124\",\"116\",\"113\",\"72\",\"71\",\"70\"\r\n");
    OpenScoreBrowser(t, {MakeGolfer("ABE", "Abbott", "Al", 'W', 5.0f, {{12251, 80, 70.0f, 113.0f}})});
    const std::string before = ReadFile(t.PathOf("LeagData.Ran"));
    t.Keys({"a"});
    ASSERT_TRUE(t.WaitFor("Tees used for following scores were")) << t.ScreenText();
    Answer(t, "w");
    ASSERT_TRUE(t.WaitFor("Enter a Carriage Return to continue.")) << t.ScreenText();
    t.Type(esc);
    if (!together) After(milliseconds(200));
    t.Type(together ? "2261" : "12261");
    t.Keys({"Enter"});
    ASSERT_TRUE(t.WaitFor("New Score:")) << together << "\n" << t.ScreenText();
    EXPECT_NE(t.ScreenText().find("Date:12261"), std::string::npos) << together << "\n" << t.ScreenText();
    Answer(t, "77");
    Answer(t, "");
    Answer(t, "");
    // Esc at the pause: the screen ends after the entries, back in the browser.
    ASSERT_TRUE(t.WaitFor(kScoreBrowser)) << together << "\n" << t.ScreenText();
    EXPECT_EQ(t.ScreenText().find("Press <S> to save"), std::string::npos) << together << "\n" << t.ScreenText();
    EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before) << together;
  }
}

TEST(FastTypistEndToEnd, EscInTheScoreBrowserThenFourOpensThePersonnelBrowser) {
  TmuxSession t;
  OpenScoreBrowser(t, {MakeGolfer("ABE", "Abbott", "Al", 'W')});
  t.Keys({"Escape"});
  After(milliseconds(100));
  t.Type("4");
  ASSERT_TRUE(t.WaitFor("B R O W S E  P E R S O N N E L  D A T A")) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
}

// The cursor once it stands at (row, 25), a field of the editor.
bool AtField(const TmuxSession& t, int row) {
  for (int i = 0; i < 200 && t.Cursor() != std::make_pair(row, 25); ++i) After(milliseconds(10));
  return t.Cursor() == std::make_pair(row, 25);
}

TEST(FastTypistEndToEnd, ADownKeySplitByASlowLineMovesOneFieldAndChangesNothing) {
  TmuxSession t;
  GolferRecord abe = MakeGolfer("ABE", "Abbott", "Al", 'W');
  abe.entryDate = "12/01/26";
  abe.street = "1 Quarry Road";
  WriteLeague(t.PathOf("LeagData.Ran"), {abe});
  const std::string before = ReadFile(t.PathOf("LeagData.Ran"));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("Or press <Esc> to quit")) << t.ScreenText();
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "ABE");
  ASSERT_TRUE(t.WaitFor("<E>dit a Record")) << t.ScreenText();
  t.Keys({"e"});
  ASSERT_TRUE(t.WaitFor("Today's Date: 12/01/26")) << t.ScreenText();
  ASSERT_TRUE(AtField(t, 8)) << t.ScreenText();
  t.TypeApart("\x1b", milliseconds(80), "[B");
  EXPECT_TRUE(AtField(t, 9)) << t.ScreenText();  // Last Name
  t.TypeApart("\x1b[", milliseconds(150), "B");
  EXPECT_TRUE(AtField(t, 10)) << t.ScreenText();  // First Name
  EXPECT_NE(t.ScreenText().find("Today's Date: 12/01/26 "), std::string::npos) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("Last Name: Abbott "), std::string::npos) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("[B"), std::string::npos) << t.ScreenText();
  EXPECT_FALSE(t.BellRang());
  // Through the other fields unchanged, and saved: the record is as it was.
  for (int row = 10; row <= 13; ++row) {
    ASSERT_TRUE(AtField(t, row)) << t.ScreenText();
    t.Keys({"Enter"});
  }
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown")) << t.ScreenText();
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("<E>dit a Record")) << t.ScreenText();
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before);
}

TEST(FastTypistEndToEnd, OnScoansiItsOwnPgDnPagesTheScoreBrowser) {
  TmuxSession t;
  OpenScoreBrowser(t, {MakeGolfer("ABE", "Abbott", "Al", 'W'), MakeGolfer("DAN", "Dawson", "Dan", 'W')},
                   {"TERM=scoansi"});
  ASSERT_TRUE(t.WaitFor("LAST NAME: ABBOTT")) << t.ScreenText();
  t.Type("\x1b[G");  // scoansi's PgDn
  ASSERT_TRUE(t.WaitFor("LAST NAME: DAWSON")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("Record #: 2 of 2"), std::string::npos) << t.ScreenText();
  t.Type("\x1b[I");  // and its PgUp
  ASSERT_TRUE(t.WaitFor("LAST NAME: ABBOTT")) << t.ScreenText();
}

TEST(FastTypistEndToEnd, ThePersonnelBrowserShowsTheCountOfFiveHundredWhole) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), NumberedLeague(500));
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor("There are currently 500 records in the file")) << t.ScreenText();
  t.Keys({"4"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "GOLFER123");
  ASSERT_TRUE(t.WaitFor("Record #: 123 of 500")) << t.ScreenText();
  const std::string row = t.Screen()[3];
  EXPECT_EQ(row.substr(row.size() - std::string("Record #: 123 of 500║").size()), "Record #: 123 of 500║") << row;
}

// Scorprn1 at the first foursome of the first-tee schedule, printing to destination.
void StartFirstTeeSchedule(TmuxSession& t, const std::string& destination) {
  WriteFile(t.PathOf("Configur.Dat"), "\"FRIDAY AFTERNOON MEN'S HANDICAP\",4,8,60,1\r\n");
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=" + destination});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Press Escape key to exit.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("TourNament Date is ?")) << t.ScreenText();
  Answer(t, "10/21/91");
  Answer(t, "Willow Run");
  ASSERT_TRUE(t.WaitFor("Press Enter or CR to begin printing schedule.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Enter Starting Time")) << t.ScreenText();
}

// The tee and the players of the next foursome, once its prompts stand on a
// screen of their own (the one before named its first player `before`).
void TypeFoursome(TmuxSession& t, const std::vector<std::string>& players, const std::string& before = "") {
  for (int i = 0; i < 500 && !before.empty() && t.ScreenText().find(before) != std::string::npos; ++i)
    After(milliseconds(10));
  ASSERT_TRUE(t.WaitFor("Starting Tee.")) << t.ScreenText();
  Answer(t, "");
  for (const std::string& name : players) Answer(t, name);
}

TEST(FastTypistEndToEnd, ASchedulePrintedToAPortArrivesLineByLine) {
  Pty pty;
  ASSERT_TRUE(pty.Open());
  TmuxSession t;
  StartFirstTeeSchedule(t, pty.Path());
  Answer(t, "0800");
  std::string printed;
  auto readUntil = [&](const std::string& text) {
    for (int i = 0; i < 50 && printed.find(text) == std::string::npos; ++i) printed += pty.Read();
    return printed.find(text) != std::string::npos;
  };
  EXPECT_TRUE(readUntil("AT THE Willow Run\r\n")) << printed;
  TypeFoursome(t, {"Archer", "Barlow", "Colby", "Dunn"});
  EXPECT_TRUE(readUntil(" 0800 | 1  | Archer")) << printed;
  EXPECT_EQ(printed.find("Evans"), std::string::npos);
  TypeFoursome(t, {"Evans", "Fenton", "Grey", "Hull"}, "Archer");
  EXPECT_TRUE(readUntil(" 807  | 1  | Evans")) << printed;
  TypeFoursome(t, {"ZZ"}, "Evans");
  EXPECT_TRUE(readUntil("Page One")) << printed;
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
}

TEST(FastTypistEndToEnd, ALongPlayerNameTypedInTheFirstTeeSchedulePrintsWhole) {
  TmuxSession t;
  const std::string printer = t.PathOf("printer.out");
  StartFirstTeeSchedule(t, printer);
  Answer(t, "0800");
  const std::string name = "Bartholomew Longfellow-Smyth";
  ASSERT_EQ(name.size(), 28u);
  TypeFoursome(t, {name, "B", "C", "D"});
  TypeFoursome(t, {"ZZ"}, "Smyth");
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  EXPECT_NE(ReadFile(printer).find("\r\n 0800 | 1  | " + name + "\r\n"), std::string::npos) << ReadFile(printer);
}

}  // namespace
}  // namespace fairlog::test
