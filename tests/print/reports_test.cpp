// The printed record, the roster and the handicap cards, byte for byte.
#include "print_fixture.h"

namespace fairlog::test {
namespace {

// Sets the count apart from the entries given to MakeGolfer, so a golfer with three entries, or
// none, can print as having seven or fifteen scores.
GolferRecord WithCount(GolferRecord g, int count) {
  g.SetScoreCount(count);
  return g;
}

// Each test queues its whole script before Run, which expects every key and elapsed wait to be
// used up. A prompt or an Esc look added to the program therefore needs its own key or Elapse
// here, or the later keys land in the wrong place.
class ReportTest : public PrintTest {
 protected:
  // Only the course files are written. A test that never calls League runs without a league file,
  // which the empty roster relies on.
  void SetUp() override { StandardCourses(); }

  // The roster's league: every kind of tee, index and handicap it prints.
  void RosterLeague() {
    // The records are deliberately out of key order. The roster lists them by key, so Biggs comes
    // first and Foxley third.
    League({
        WithCount(MakeGolfer("FOXLEY", "Foxley", "Dan", 'W', 12.4f), 15),
        MakeGolfer("NONAME", "Noname", "Ned", ' ', 9.04f),
        WithCount(MakeGolfer("MINUS", "Minus", "Max", 'r', -2.5f), 20),
        WithCount(MakeGolfer("BIGGS", "Biggs", "Bob", 'B', 104.2f), 3),
        // After a golfer on the blue tees, one marked for the purge.
        MakeGolfer("BIGGT", "Biggt", "Tom", '*', 10.0f),
        MakeGolfer("SMITH", "Smith", "John", 'W', 1.0f),
        MakeGolfer("SMITH", "Smith", "Jane", 'W', 2.0f),
    });
  }
  // Key 1 twice, the group and date, the two go-aheads.
  void StartRoster() {
    term.Type("1").Type("1");
    Line("men's league");
    Line("10/21/91");
    term.Press(keys::Enter).Press(keys::Enter);
  }
};

TEST_F(ReportTest, RecordPrintAllAndPartial) {
  // The record print takes the last group of the home file.
  WriteFile(folder + "/HoCseDat.Seq", FormatCourseLine(Course("Old Course", "60 60 60", "100 100 100")) +
                                          FormatCourseLine(Course("Willow Run", "72.1 70.3 68.2", "130 125 118")));
  // The first number of an entry packs month, day and last digit of the year: 7043 is 7 x 1000 + 4
  // x 10 + 3, July 4th of a year ending in 3.
  League({WithCount(MakeGolfer("BAKER", "baker", "bo", 'W', 20.0f), 4),
          WithCount(MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f,
                               {{7043, 80, 72.1f, 130.0f}, {6283, 77, 70.25f, 125.0f}, {12203, 102, 68.5f, 113.5f}}),
                    7)});
  term.Type("2");
  Line("ADAMS").Type("P").Snap();
  Line("A").Snap().Elapse().Snap().Type("P");  // the 15-second wait runs out
  Line("p").Snap().Elapse().Type("P");         // the 4-second wait runs out
  // The first Esc leaves the browse, the second the program menu.
  Line("").Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 5u);
  ExpectScreen(term.snaps[0], "screens/record_print_choice");
  ExpectScreen(term.snaps[1], "screens/record_printing");
  ExpectScreen(term.snaps[2], "screens/record_printed");
  // An empty choice prints nothing; the record comes back on the bare screen.
  ExpectScreen(term.snaps[4], "screens/record_print_nothing");
  // The empty choice adds no report, so the output is the full print followed directly by the
  // partial one.
  EXPECT_EQ(printer.reports, 2);
  ExpectPrinted(printer.output, "record_all_then_partial");
}

TEST_F(ReportTest, RosterOfASmallLeague) {
  RosterLeague();
  StartRoster();
  // One look for Esc passes before each of the seven golfers; the two Escs then leave the print
  // menu and the program menu.
  Polls(7).Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_EQ(printer.reports, 1);
  ExpectPrinted(printer.output, "roster");
  const auto lines = PrintedLines(printer.output);
  // Eight heading lines, seven golfers and the closing rule; the golfer marked '*' has a row too.
  // Foxley's handicap uses the home course's white slope: 12.4 x 125 / 113 = 13.7, printed as 14.
  ASSERT_EQ(lines.size(), 16u);
  // The example of the roster's columns: names at 1 and 18, tee at 29,
  // digits at 48 and 59, the index at 70.
  EXPECT_EQ(lines[10], "Foxley           Dan        WHITE              15         14         12.4");
}

TEST_F(ReportTest, RosterEscBeforePrintingPrintsNothingAndEscWhilePrintingClosesTheList) {
  RosterLeague();
  term.Type("1").Type("1");
  Line("A");
  Line("B");
  term.Press(keys::Esc);  // at the first go-ahead
  // Esc at the go-ahead led back to the print menu, so a single 1 asks for the roster again, with
  // group and date typed anew.
  term.Type("1");
  Line("A");
  Line("B");
  term.Press(keys::Enter).Press(keys::Enter);
  Polls(1).Press(keys::Esc);  // before the second golfer
  term.Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  // Eight heading lines, Biggs and the rule. The total also shows that the abandoned first try
  // left nothing on the printer.
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[8].substr(0, 6), "Biggs ");
  EXPECT_EQ(lines[9], std::string(78, '='));
  // The position stays on the second golfer, the one Esc kept from printing.
  EXPECT_EQ(program.state.browsePosition, 2);
}

TEST_F(ReportTest, EmptyLeagueRosterIsTheHeadingAndTheClosingRule) {
  StartRoster();
  // No Polls here: without golfers there is no look for Esc, and both Escs go to the menus.
  term.Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[1], std::string(19, ' ') + " * * * MEN'S LEAGUE * * * ");
  EXPECT_EQ(lines[3], " LIST DATE :10/21/91");
  EXPECT_EQ(lines[8], std::string(78, '='));
}

// A typed title takes the capitals of the code page, as the names do: é is
// É, á (which has none) stays.
TEST_F(ReportTest, ATypedGroupNameIsInTheCapitalsOfTheNames) {
  term.Type("1").Type("1");
  // The literal is split because a hex escape takes every hex digit after it: "\x82" followed
  // directly by "ague" would be read as \x82a, too large for a char. The entry with the comma is
  // not taken, so the group is typed a second time without it.
  Line(
      "l\x82"
      "ague of M\x81nchen, \xA0");
  Line(
      "l\x82"
      "ague of M\x81nchen \xA0");
  Line("10/21/91");
  term.Press(keys::Enter).Press(keys::Enter).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], std::string(19, ' ') +
                          " * * * L\x90"
                          "AGUE OF M\x9A"
                          "NCHEN \xA0 * * * ");
}

TEST_F(ReportTest, ALongGroupNameAndDatePrintWhole) {
  const std::string group = "the men's and women's thursday evening league of quarry oak club";
  // Guards the test's own text: a shorter name would no longer try the long case. This one has 64
  // characters, and with 19 blanks and the stars the title is 97 wide, well past the 78 of the
  // closing rule.
  ASSERT_GE(group.size(), 61u);
  term.Type("1").Type("1");
  Line(group);
  Line("21 October 1991 and a long way past the edge of the screen");
  term.Press(keys::Enter).Press(keys::Enter).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1],
            std::string(19, ' ') + " * * * THE MEN'S AND WOMEN'S THURSDAY EVENING LEAGUE OF QUARRY OAK CLUB * * * ");
  EXPECT_EQ(lines[3], " LIST DATE :21 October 1991 and a long way past the edge of the screen");
}

TEST_F(ReportTest, OneCardFromTheBrowse) {
  // Small letters in the last name and the tee, and a blank before the first name, test how the
  // card tidies what is stored; NOTEE covers a blank tee.
  League({WithCount(MakeGolfer("BARLOW", "barlow", " Kit", 'w', 5.3f,
                               {{1, 107, 0, 0},
                                {1, 100, 0, 0},
                                {1, 102, 0, 0},
                                {1, 104, 0, 0},
                                {1, 103, 0, 0},
                                {1, 80, 0, 0},
                                {1, 77, 0, 0}}),
                    7),
          MakeGolfer("NOTEE", "Notee", "Nat", ' ', 8.0f)});
  term.Type("2");
  Line("BARLOW").Type("H").Snap().Press(keys::Enter).Snap().Press(keys::Enter);
  Polls(1).Snap();  // H leaves the browse
  term.Type("2");
  Line("NOTEE").Type("H").Press(keys::Enter).Press(keys::Enter);
  Polls(1).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 3u);
  ExpectScreen(term.snaps[0], "screens/card_prompt");
  ExpectScreen(term.snaps[1], "screens/card_begin_printing");
  ExpectScreen(term.snaps[2], "screens/program_menu");
  // Each card asked for from the browse is a report of its own.
  EXPECT_EQ(printer.reports, 2);
  ExpectPrinted(printer.output, "one_card_each");
}

TEST_F(ReportTest, EscAtACardPromptPrintsNothing) {
  League({MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f)});
  term.Type("2");
  Line("ADAMS").Type("H").Press(keys::Esc);  // at the first prompt
  term.Type("2");
  // One Esc at the first prompt is enough to get back to the program menu. Past that prompt two
  // are queued: one answers the second prompt, the other is found by the look before the card.
  Line("ADAMS").Type("H").Press(keys::Enter).Press(keys::Esc);
  term.Press(keys::Esc);  // waiting when the card would print
  term.Type("1").Type("2").Press(keys::Esc).Press(keys::Esc).Press(keys::Esc);
  Run();
  EXPECT_EQ(printer.output, "");
}

TEST_F(ReportTest, RunOfTwelveCardsKeepsStepWithTheLabels) {
  std::vector<GolferRecord> golfers = NumberedLeague(12);
  // Every card gets figures that follow from the number in its key, so a swapped or repeated card
  // shows in the golden file. For n = 5 the scores are 75 and 105, the index 5.5 and the tee
  // "BWR*"[1], W.
  for (auto& g : golfers) {
    const int n = std::stoi(g.keyName.substr(6, 3));
    g.Entry(1).score = static_cast<std::int16_t>(70 + n);
    g.Entry(20).score = static_cast<std::int16_t>(100 + n);
    g.handicapIndex = static_cast<float>(n) + 0.5f;
    g.teeType = "BWR*"[n % 4];
  }
  League(golfers);
  term.Type("1").Type("2").Snap().Press(keys::Enter).Press(keys::Enter);
  Polls(12).Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/cards_prompt");
  // A card takes 11 lines, so twelve make 132; the other three are the extra lines that keep the
  // run in step with the labels.
  EXPECT_EQ(PrintedLines(printer.output).size(), 135u);
  // A run that finishes leaves the position one past the last golfer.
  EXPECT_EQ(program.state.browsePosition, 13);
  ExpectPrinted(printer.output, "twelve_cards");
}

TEST_F(ReportTest, EscStopsARunOfCardsBeforeTheNextCard) {
  League(NumberedLeague(4));
  term.Type("1").Type("2").Press(keys::Enter).Press(keys::Enter);
  // Two looks find no key and let two cards print; the first Esc meets the third look, the others
  // leave the menus.
  Polls(2).Press(keys::Esc).Press(keys::Esc).Press(keys::Esc);
  Run();
  // Two whole cards of 11 lines: the stop falls between cards, never inside one, and the position
  // rests on the third golfer, whose card was not printed.
  EXPECT_EQ(PrintedLines(printer.output).size(), 22u);
  EXPECT_EQ(program.state.browsePosition, 3);
}

}  // namespace
}  // namespace fairlog::test
