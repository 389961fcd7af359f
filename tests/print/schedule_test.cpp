// The tee-off schedules: times and tees of the foursomes, Configur.Dat, and
// the printed schedule of each kind, byte for byte.
#include "print_fixture.h"
#include "records/schedule_config.h"
#include "records/tee_times.h"

namespace fairlog::test {
namespace {

// Takes the first n times from one ScheduleTimes object, so what it carries from one Next() to the
// next is under test too. Shotgun would look right even with a fresh object per call, but the
// stepping kinds would not.
std::vector<std::string> Times(ScheduleKind kind, const std::string& typed, int n) {
  ScheduleTimes times(kind, typed);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(times.Next());
  return out;
}

// The first time comes back as typed, leading zero included, while those after it are plain
// numbers without one: 0800 is followed by 807.
TEST(ScheduleTimesTest, TimesOfEachKind) {
  using V = std::vector<std::string>;
  // The steps go 7, 8, 7, 8, which makes four foursomes to the half hour. The ninth time is 852 +
  // 8 = 860, carried to 900.
  EXPECT_EQ(Times(ScheduleKind::FirstTee, "0800", 10),
            (V{"0800", "807", "815", "822", "830", "837", "845", "852", "900", "907"}));
  EXPECT_EQ(Times(ScheduleKind::FirstTee, "0805", 9).back(), "905");  // 857 + 8 = 865, carried
  EXPECT_EQ(Times(ScheduleKind::FirstTee, "0805", 8).back(), "857");
  // The blank before 1256 is dropped. 1256 + 7 = 1263 carries to 1303, and 8 more gives 1311.
  EXPECT_EQ(Times(ScheduleKind::FirstTee, " 1256", 3), (V{"1256", "1303", "1311"}));
  // Two foursomes share a time, one on each tee, and the time then moves by 8. Seventeen calls
  // make eight pairs and one more: the eighth pair stands at 0800 + 56 minutes, and 856 + 8 = 864
  // carries to 904.
  const V twoTees = Times(ScheduleKind::FirstAndTenthTee, "0800", 17);
  EXPECT_EQ(V(twoTees.begin(), twoTees.begin() + 6), (V{"0800", "0800", "808", "808", "816", "816"}));
  EXPECT_EQ(V(twoTees.end() - 3, twoTees.end()), (V{"856", "856", "904"}));
  // In a shotgun start everybody tees off together, so the typed time is repeated unchanged, zero
  // included.
  EXPECT_EQ(Times(ScheduleKind::Shotgun, "0730", 3), (V{"0730", "0730", "0730"}));
  // A time that is not hhmm counts from its leading digits.
  EXPECT_EQ(Times(ScheduleKind::FirstTee, "8:00", 2), (V{"8:00", "15"}));
  // The count starts from 0 here and not from the leading 9, giving 7, whereas 8:00 above gives 8
  // + 7 = 15.
  EXPECT_EQ(Times(ScheduleKind::FirstTee, "9e99", 2), (V{"9e99", "7"}));
}

// Times are hhmm held as a plain number, so a sum whose last two digits reach 60 must gain 40.
TEST(ScheduleTimesTest, AddMinutesCarriesIntoTheNextHour) {
  // 852 + 8 lands on 60 exactly and must carry, while 851 + 8 = 859 must not. 2355 + 7 = 2362
  // becomes 2402: the hour is not wrapped at midnight.
  const struct {
    long from;
    int step;
    long to;
  } cases[] = {{856, 8, 904}, {852, 8, 900}, {851, 8, 859}, {1259, 7, 1306}, {2355, 7, 2402}};
  for (const auto& c : cases) EXPECT_EQ(AddMinutes(c.from, c.step), c.to) << c.from << "+" << c.step;
}

// The typed tee counts for the first-tee kind alone, where a blank means tee 1. With two tees the
// odd foursomes get 1 and the even ones 10, and the typed 5 is ignored.
TEST(ScheduleTimesTest, TeesOfEachKind) {
  EXPECT_EQ(TeeOfFoursome(ScheduleKind::FirstTee, 1, ""), "1");
  EXPECT_EQ(TeeOfFoursome(ScheduleKind::FirstTee, 2, "10"), "10");
  EXPECT_EQ(TeeOfFoursome(ScheduleKind::FirstAndTenthTee, 3, "5"), "1");
  EXPECT_EQ(TeeOfFoursome(ScheduleKind::FirstAndTenthTee, 4, ""), "10");
  // Three foursomes share a hole, so the hole is (n - 1) / 3 + 1 in whole numbers: 3 is the last
  // on hole 1, 4 the first on hole 2, 19 gives 18 / 3 + 1 = 7 and 47 gives 46 / 3 + 1 = 16.
  const struct {
    int n;
    const char* hole;
  } shotgun[] = {{1, "1"}, {3, "1"}, {4, "2"}, {19, "7"}, {47, "16"}};
  for (const auto& c : shotgun) EXPECT_EQ(TeeOfFoursome(ScheduleKind::Shotgun, c.n, ""), c.hole) << c.n;
}

// The helpers queue keys on the scripted terminal and nothing runs until End() or Run(), so a test
// writes its whole script first and looks at the printer afterwards.
class ScheduleTest : public PrintTest {
 protected:
  // A schedule will not start without five items in Configur.Dat, so every test here begins with a
  // file that serves. The first item is the title in the heading.
  void SetUp() override { Config("\"FRIDAY AFTERNOON MEN'S HANDICAP Handicap\",4,8,60,1\r\n"); }

  // From the program menu to the first foursome's prompts.
  void Begin(const std::string& key, const std::string& date = "10/21/91",
             const std::string& place = "Willow Run Golf Course") {
    // The 1 opens the print menu and the key picks the kind of schedule; Enter then answers its
    // opening go-ahead.
    term.Type("1").Type(key).Press(keys::Enter);
    Line(date);
    Line(place);
    // Answers the printer line. The starting time is asked next and is left to the test, since the
    // kinds are tried from different times.
    term.Press(keys::Enter);
  }
  // For the first-tee kind the answers are the tee and then four names; the other kinds ask for
  // the names alone. An answer too many or too few would shift all that follow.
  void Foursome(const std::vector<std::string>& answers) {
    for (const auto& a : answers) Line(a);
  }
  // Pass askTee as true for the first-tee kind and false for the others. The blank tee stands for
  // tee 1, and the numbered names tell the foursomes apart on the printed page.
  void Players(int n, bool askTee) {
    for (int i = 1; i <= n; ++i) {
      if (askTee) Line("");
      const std::string k = std::to_string(i);
      Foursome({"A" + k, "B" + k, "C" + k, "D" + k});
    }
  }
  // Back out of the print menu and the program.
  void End() {
    // One Esc leaves the print menu and the other the program. Run() plays the script here, so
    // keys queued after End() come too late.
    term.Press(keys::Esc).Press(keys::Esc);
    Run();
  }
};

TEST_F(ScheduleTest, FirstTeeScheduleFrom0805) {
  Begin("3");
  // Nine foursomes from 0805 reach the carry in the printed page: the eighth is at 857 and the
  // ninth at 905.
  Line("0805");
  Foursome({"", "D Tully", "G Marsh", "L Quill", "C Archer"});
  Foursome({"10", "M Whitmore", "K Barlow", "N Colby", "E Fenton"});
  Foursome({"", "Zz Top", "", "", ""});  // a name, not the end
  // Names of 14, 15, 16 and 14 characters show how the columns behave at neighbouring lengths.
  Foursome({"", "Abcdefghijklmn", "Fifteen chars x", "Sixteen chars xx", "Fourteen chars"});
  for (int i = 5; i <= 9; ++i) Foursome({"", "P" + std::to_string(i), "Q", "R", "S"});
  // The end mark is taken in lower case too, and it goes in at the first player's prompt, after
  // the tee.
  Foursome({"", "zz"});
  End();
  EXPECT_EQ(printer.reports, 1);
  ExpectPrinted(printer.output, "schedule_first_tee_0805");
}

// Typed lines are kept whole, however far past the screen's edge they go.
TEST_F(ScheduleTest, LongTypedLinesPrintWhole) {
  const std::string place(120, 'L'), first = "Bartholomew Longfellow-Smyth", second(60, 'S');
  // The expected lines below rest on this length: 13 columns before the name and 28 of name make
  // 41, well past the bar at column 27.
  ASSERT_EQ(first.size(), 28u);
  Begin("3", "The twenty-first of October in the year nineteen hundred and ninety-one", place);
  Line("0800");
  Foursome({"", first, second, "C", "D"});
  Foursome({"", "ZZ"});
  End();
  const std::string& printed = printer.output;
  EXPECT_NE(printed.find("ON The twenty-first of October in the year nineteen hundred and ninety-one"),
            std::string::npos);
  EXPECT_NE(printed.find("AT THE " + place), std::string::npos);
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 16u);
  // The first name covers the place of the bar between the two names, so the line ends with it,
  // and the second name goes on the next line behind 26 blanks and the bar.
  EXPECT_EQ(lines[13], " 0800 | 1  | " + first);
  EXPECT_EQ(lines[14], std::string(26, ' ') + "|" + std::string(1, ' ') + second);
}

TEST_F(ScheduleTest, FirstAndTenthTeeScheduleFrom0800) {
  Begin("4");
  Line("0800");
  Players(5, false);
  Foursome({"ZZ"});
  End();
  ExpectPrinted(printer.output, "schedule_two_tees_0800");
}

TEST_F(ScheduleTest, ShotgunScheduleOfNineteenFoursomes) {
  Begin("5");
  Line("1300");
  Players(19, false);
  Foursome({"ZZ"});
  End();
  ExpectPrinted(printer.output, "schedule_shotgun");
  const auto lines = PrintedLines(printer.output);
  // Thirteen lines of heading and one for each foursome; this kind has no foot.
  ASSERT_EQ(lines.size(), 13u + 19u);
  EXPECT_EQ(lines.back().substr(0, 12), " 1300 | 7  |");
}

TEST_F(ScheduleTest, ZZAsTheFirstPlayerPrintsTheHeadingAndForTwoKindsTheFoot) {
  // Both kinds with a foot print 13 lines of heading and 6 of foot. The key C gives the same page
  // as a shotgun, without a foot.
  const struct {
    std::string key;
    bool askTee;
    std::size_t lines;
  } cases[] = {{"3", true, 19}, {"4", false, 19}, {"C", false, 13}};
  for (const auto& c : cases) {
    // The printer outlives the sessions of this loop, so the last case's page must go before the
    // next is counted.
    printer.output.clear();
    Session run(folder, clock, printer);
    MemoryTerminal& t = run.term;
    t.Type("1").Type(c.key).Press(keys::Enter).Type("d").Press(keys::Enter).Type("p").Press(keys::Enter);
    t.Press(keys::Esc);  // Esc at the go-ahead goes on too
    t.Type("0800").Press(keys::Enter);
    if (c.askTee) t.Press(keys::Enter);
    t.Type("ZZ").Press(keys::Enter).Press(keys::Esc).Press(keys::Esc);
    run.program.Run();
    // A script with keys left over would mean that a prompt was missing, even if the page looked
    // right.
    EXPECT_TRUE(t.ScriptDone()) << c.key;
    const auto lines = PrintedLines(printer.output);
    ASSERT_EQ(lines.size(), c.lines) << c.key;
    EXPECT_EQ(lines[5], std::string(77, '=')) << c.key;
    EXPECT_EQ(lines[6], "        FRIDAY AFTERNOON MEN'S HANDICAP Handicap") << c.key;
    EXPECT_EQ(lines[12], std::string(77, '=')) << c.key;
    if (c.lines == 19) {
      EXPECT_EQ(lines[15], std::string(35, ' ') + "Page One") << c.key;
    }
  }
}

TEST_F(ScheduleTest, AFullPageOfFortySevenEndsTheRunByItself) {
  Begin("3");
  Line("0700");
  Players(47, true);
  term.Snap();  // back on the print menu without a ZZ
  End();
  const auto lines = PrintedLines(printer.output);
  // 13 lines of heading, 47 foursomes and 6 lines of foot fill the 66 lines.
  ASSERT_EQ(lines.size(), 66u);
  EXPECT_EQ(lines[13].substr(0, 12), " 0700 | 1  |");
  // The 47th foursome is 46 steps on: 23 x 7 + 23 x 8 = 345 minutes, or 5 hours 45 after 0700.
  EXPECT_EQ(lines[59].substr(0, 13), " 1245 | 1  | ");  // 23 steps of 7 and 23 of 8 after 0700
  EXPECT_EQ(lines[60], " " + std::string(77, '='));
  ASSERT_EQ(term.snaps.size(), 1u);
  ExpectScreen(term.snaps[0], "screens/print_menu");
  ExpectPrinted(printer.output, "schedule_full_page");
}

TEST_F(ScheduleTest, ShotgunFullPageHasNoFoot) {
  Begin("5");
  Line("0800");
  Players(47, false);
  End();
  const auto lines = PrintedLines(printer.output);
  // 13 + 47 lines, and again no ZZ was typed: the 47th foursome ends this kind as well.
  ASSERT_EQ(lines.size(), 60u);
  EXPECT_EQ(lines.back().substr(0, 13), " 0800 | 16 | ");
}

TEST_F(ScheduleTest, EscAtTheFirstKeyPrintsNothing) {
  // The first Esc leaves the schedule and the second the print menu, so the next round has to type
  // the 1 again.
  for (const char* key : {"3", "4", "5"}) term.Type("1").Type(key).Snap().Press(keys::Esc).Press(keys::Esc);
  term.Press(keys::Esc);
  Run();
  EXPECT_EQ(printer.output, "");
  ASSERT_EQ(term.snaps.size(), 3u);
  // Only the first-tee kind has a frame.
  ExpectScreen(term.snaps[0], "screens/first_tee_schedule_start");
  ExpectScreen(term.snaps[1], "screens/two_tee_schedule_start");
  ExpectScreen(term.snaps[2], "screens/shotgun_schedule_start");
}

TEST_F(ScheduleTest, PromptsOfTheFirstFoursome) {
  // Begin() takes no snapshots, so its steps are written out here with one at the date and one at
  // the starting time.
  term.Type("1").Type("4").Press(keys::Enter).Snap();
  Line("d");
  Line("p");
  term.Press(keys::Enter);
  term.Snap();
  Line("0800");
  Foursome({"ZZ"});
  End();
  ASSERT_EQ(term.snaps.size(), 2u);
  // The printer line is taken away after the key.
  ExpectScreen(term.snaps[0], "screens/two_tee_schedule_date");
  ExpectScreen(term.snaps[1], "screens/two_tee_schedule_starting_time");
}

TEST_F(ScheduleTest, ConfigurationThatCannotServeIsSaidAndNothingIsPrinted) {
  const struct {
    const char* what;
    const char* bytes;  // nullptr: no file
    const char* message;
  } cases[] = {
      {"missing", nullptr, "Configur.Dat was not found"},
      {"four items", "\"TITLE\",1,2,3\r\n", "Configur.Dat holds 4 items; five are needed"},
      {"empty", "", "Configur.Dat holds 0 items; five are needed"},
  };
  for (const auto& c : cases) {
    // SetUp() has written a good file, which has to go before the missing case means anything.
    std::filesystem::remove(folder + "/Configur.Dat");
    if (c.bytes != nullptr) Config(c.bytes);
    Session run(folder, clock, printer);
    MemoryTerminal& t = run.term;
    // The x does no more than dismiss the message; the second snapshot shows that the print menu
    // is back.
    t.Type("1").Type("3").Snap().Type("x").Snap().Press(keys::Esc).Press(keys::Esc);
    run.program.Run();
    EXPECT_TRUE(t.ScriptDone()) << c.what;
    ASSERT_EQ(t.snaps.size(), 2u);
    EXPECT_NE(Row(t.snaps[0], 22).find(c.message), std::string::npos) << c.what << "\n" << Dump(t.snaps[0]);
    ExpectScreen(t.snaps[1], "screens/print_menu");
  }
  EXPECT_EQ(printer.output, "");
}

TEST(ScheduleConfigTest, TheTitleIsTheFirstOfFiveItems) {
  // The process number keeps test runs that go on at the same time out of each other's file.
  const std::string path = "/tmp/fairlog-print-config-" + std::to_string(::getpid());
  // A comma inside quotes belongs to the title, line ends part items as commas do, and the five
  // may be spread over two lines with a closing 1A byte.
  const struct {
    const char* bytes;
    const char* title;
  } cases[] = {
      {"\"MEN'S DAY, FALL\",1,2,3,4\r\n", "MEN'S DAY, FALL"},
      {"SPRING OPEN\n1\n2\n3\n4\n", "SPRING OPEN"},
      {"\"A\",1,2\r\n3,4\r\n\x1A", "A"},
  };
  for (const auto& c : cases) {
    WriteFile(path, c.bytes);
    const ScheduleConfig config = ReadScheduleConfig(path);
    EXPECT_TRUE(config.usable) << c.bytes;
    EXPECT_EQ(config.title, c.title);
  }
  std::filesystem::remove(path);
}

// What fairlog demo writes is read back with the title whole, a comma, an
// apostrophe and code page 437 letters in it too; a title the file cannot
// hold is refused and nothing is written.
TEST(ScheduleConfigTest, AWrittenTitleIsReadBackWhole) {
  const std::string path = "/tmp/fairlog-print-config-written-" + std::to_string(::getpid());
  for (const std::string title : {"FRIDAY EVENING", "MEN'S DAY, FALL",
                                  "\x8F"
                                  "STR\x99M CUP",
                                  ""}) {
    WriteScheduleConfig(path, title);
    const ScheduleConfig config = ReadScheduleConfig(path);
    EXPECT_TRUE(config.usable) << title;
    EXPECT_EQ(config.title, title);
  }
  // Four zeros follow the title to make up the five items that the reader asks for.
  EXPECT_EQ(FormatScheduleConfig("FRIDAY"), "\"FRIDAY\",0,0,0,0\r\n");
  // The file of the last good title must be gone, or the check that a refused title writes nothing
  // would find it.
  std::filesystem::remove(path);
  for (const std::string title : {"THE \"OPEN\"", "TWO\nLINES", "CR\rHERE"}) {
    EXPECT_THROW(WriteScheduleConfig(path, title), FileError) << title;
    EXPECT_FALSE(std::filesystem::exists(path)) << title;
  }
}

}  // namespace
}  // namespace fairlog::test
