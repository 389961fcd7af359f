// Printing as a newcomer meets it, Scorprn1 in a real terminal: a print
// queue named lp:QUEUE gets each report as a job named by its title (an lp
// on the PATH keeps what it was given), a report to the default PRINTER.TXT
// says on the menu where it went, a destination in a folder not yet there
// gets the folder, and a run of 23 cards on the A4 sheet stands a
// millimetre inside every label.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "printer/printer_settings.h"
#include "records/course_stats.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/pdf_reader.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// Writes a league and both course files into any folder, so the league can lie apart from the
// session's own folder. With no golfers given it makes two, one of them with CP437 letters in the
// name.
void MakeLeague(const std::string& folder, std::vector<GolferRecord> golfers = {}) {
  if (golfers.empty())
    golfers = {MakeGolfer("\x8FSTROM", "\x8Fstr\x94m", "Bj\x94rn", 'W', 12.4f, {{7043, 80, 70.3f, 125.0f}}),
               MakeGolfer("ADAMS", "Adams", "Al", 'B', 5.3f, {{7043, 84, 72.1f, 130.0f}})};
  WriteLeague(folder + "/LeagData.Ran", golfers);
  CourseStats home;
  home.fields = {"Willow Run", "72.1", "70.3", "68.2", "130", "125", "118", "72", "72", "72"};
  WriteCourseFile(folder + "/HoCseDat.Seq", home);
  WriteCourseFile(folder + "/AwCseDat.Seq", home);
}

// Local date with the year first, as it stands in the job titles; the cards themselves carry
// another order.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  char buf[16];
  std::strftime(buf, sizeof buf, "%Y-%m-%d", std::localtime(&now));
  return buf;
}

// For use at the program menu. A clean exit with status 0 shows that no report left the program in
// trouble.
void End(TmuxSession& t) {
  t.Keys({"x"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(t.ExitStatus(), 0);
}

TEST(PrintingForANewcomer, LpColonQueueSendsEachReportAsAJobNamedByItsTitle) {
  TmuxSession t;
  // The league and the lp script have folders of their own, apart from the session's, so a stray
  // file can be looked for in each place.
  const TempFolder league, bin;
  MakeLeague(league.Path());
  // lp as a test keeps it: its arguments, one a line, and the job.
  WriteFile(bin.PathOf("lp"), "#!/bin/sh\nn=1\nwhile [ -e \"" + bin.PathOf("args") +
                                  "$n\" ]; do n=$((n+1)); done\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                  bin.PathOf("args") + "$n\"\ncat > \"" + bin.PathOf("job") + "$n\"\n");
  ::chmod(bin.PathOf("lp").c_str(), 0755);
  // The script's folder goes first in PATH so that it is found before a real lp. The rest of PATH
  // stays because the script itself needs cat.
  const char* path = std::getenv("PATH");
  t.StartWith("Scorprn1", {{"--league", league.Path()},
                           {"FAIRLOG_PRINTER=lp:QUEUE", "PATH=" + bin.Path() + ":" + (path ? path : "/usr/bin:/bin")},
                           "",
                           false});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  // The queue's name alone must not raise the menu's warning, though no file of that name exists.
  EXPECT_FALSE(t.ScreenText().find("Reports cannot be printed now") != std::string::npos) << t.ScreenText();
  PrintRoster(t);
  PrintCard(t, "ada", "LAST NAME: ADAMS");
  End(t);
  // One argument to a line shows that the title arrives as a single argument in spite of its
  // blanks. The script counts up to the first free number, so the roster is 1 and the card is 2.
  EXPECT_EQ(ReadFile(bin.PathOf("args1")), "-d\nQUEUE\n-t\nFairlog roster " + Today() + "\n");
  EXPECT_EQ(ReadFile(bin.PathOf("args2")), "-d\nQUEUE\n-t\nFairlog card " + Today() + "\n");
  for (const char* job : {"job1", "job2"}) {
    const std::string pdf = ReadFile(bin.PathOf(job));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u) << job;
  }
  // lp ran once for each report and not again at the end.
  EXPECT_FALSE(FileExists(bin.PathOf("args3")));
  // Nothing was taken for a file named lp:QUEUE, here or where it started.
  EXPECT_FALSE(FileExists(league.PathOf("lp:QUEUE")));
  EXPECT_FALSE(FileExists(t.PathOf("lp:QUEUE")));
}

TEST(PrintingForANewcomer, AReportToTheDefaultFileSaysOnTheMenuWhereItWent) {
  TmuxSession t;
  MakeLeague(t.Folder());
  t.Start("Scorprn1");
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  // Nothing has been printed yet, so the note must not be there; otherwise finding it later would
  // prove nothing.
  EXPECT_EQ(t.ScreenText().find("The report went to the file:"), std::string::npos) << t.ScreenText();
  // The roster is stepped through by hand so that the menu right after it can be looked at, before
  // another key takes the note away.
  StartRoster(t);
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Press <CR> to begin printing.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  // The temporary folder may be reached through a symbolic link, so the path is resolved first to
  // compare with what the menu shows.
  const std::string where = std::filesystem::canonical(t.Folder()).string() + "/PRINTER.TXT";
  EXPECT_TRUE(t.WaitFor("The report went to the file:")) << t.ScreenText();
  EXPECT_TRUE(t.WaitFor(where)) << t.ScreenText();
  // Once: the next menu is as it always was.
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("The report went to the file:"), std::string::npos) << t.ScreenText();
  End(t);
  EXPECT_NE(ReadFile(where).find("LIST DATE"), std::string::npos);
}

TEST(PrintingForANewcomer, ADestinationInAFolderNotYetThereGetsTheFolder) {
  TmuxSession t;
  MakeLeague(t.Folder());
  // The %n is replaced by a number that goes up with each report, so two rosters give report1.pdf
  // and report2.pdf and neither overwrites the other.
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=printouts/report%n.pdf"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  EXPECT_EQ(t.ScreenText().find("Reports cannot be printed now"), std::string::npos) << t.ScreenText();
  PrintRoster(t);
  PrintRoster(t);
  End(t);
  for (const char* name : {"printouts/report1.pdf", "printouts/report2.pdf"})
    EXPECT_EQ(ReadFile(t.PathOf(name)).rfind("%PDF-", 0), 0u) << name;
  // Had either report failed, its copy would have made this folder.
  EXPECT_FALSE(FileExists(t.PathOf("Unprinted")));
}

TEST(PrintingForANewcomer, TwentyThreeCardsOnTheA4SheetEachStandAMillimetreInsideTheirLabel) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  TmuxSession t;
  // Twenty numbered golfers and three more make 23 cards: a full sheet of 14 and 9 on the second.
  std::vector<GolferRecord> golfers = NumberedLeague(20);
  // A ring above a capital and a score of three digits reach further up and across than plain ones
  // do.
  golfers.push_back(MakeGolfer("ASTROM", "\x8Fstr\x94m", "Bj\x94rn", 'W', 12.4f, {{7043, 107, 70.3f, 125.0f}}));
  // Long names with a cedilla and tails below the line try the label's right and lower edges. The
  // literal is split because the a after \x80 would be read as another hex digit.
  golfers.push_back(MakeGolfer("QUAY",
                               "\x8Fstr\x94m-\x80"
                               "apulqjy",
                               "Jacqueline", 'B', 5.3f));
  golfers.push_back(MakeGolfer("GJPQY", "Gjpqy", "Yqpj", 'R', 35.9f));
  MakeLeague(t.Folder(), golfers);
  t.Start("Scorprn1", {"FAIRLOG_PRINTER=cards.pdf", "FAIRLOG_PAPER=a4", "FAIRLOG_LABELS=a4-2x7"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  t.Keys({"1"});
  ASSERT_TRUE(t.WaitFor(kPrintMenu)) << t.ScreenText();
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("Press <Enter> to print handicap cards.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("Press Enter or CR to begin printing schedule.")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("1 - Print a list of score data on all players.")) << t.ScreenText();
  t.Keys({"6"});
  ASSERT_TRUE(t.WaitFor(kProgramMenu)) << t.ScreenText();
  End(t);
  const std::string pdf = t.PathOf("cards.pdf");
  EXPECT_EQ(ReadPdfInfo(pdf).pages, 2);
  const LabelSheet sheet = *ParseLabels("a4-2x7");
  // One millimetre in points, the unit of the word boxes; the sheet's measures are in inches and
  // are multiplied by 72 below.
  constexpr double kMm = 72.0 / 25.4;
  std::vector<int> words(23, 0);
  // Finds the label that holds the word's upper left corner, then measures how far the whole word
  // stays from that label's four sides.
  for (const PdfWord& w : ReadWords(pdf)) {
    int found = -1;
    double clear = 0;
    for (int k = 0; k < 23; ++k) {
      // Labels fill row by row. Card 18 has k = 17: place 17 % 14 = 3 on page 2, which is column 1
      // and row 1, both counted from 0.
      const int on = k % sheet.PerSheet();
      const double x = (sheet.left + (on % sheet.columns) * (sheet.width + sheet.gapAcross)) * 72;
      const double y = (sheet.top + (on / sheet.columns) * (sheet.height + sheet.gapDown)) * 72;
      // Just the upper left corner decides. A word that runs out at the right or the bottom is
      // still given to its label and then fails on a negative distance.
      if (w.page != 1 + k / sheet.PerSheet() || w.xMin < x || w.xMin > x + sheet.width * 72 || w.yMin < y ||
          w.yMin > y + sheet.height * 72)
        continue;
      found = k;
      // The nearest of the four sides counts.
      clear = std::min({w.xMin - x, x + sheet.width * 72 - w.xMax, w.yMin - y, y + sheet.height * 72 - w.yMax});
    }
    // A word in a gap or a margin has no label to be measured against, so the test stops here;
    // going on would use -1 as an index.
    ASSERT_GE(found, 0) << w.text << " lies on no label";
    ++words[static_cast<std::size_t>(found)];
    EXPECT_GE(clear, kMm - 1e-3) << w.text << " of card " << found + 1 << ": " << clear / kMm << " mm";
  }
  // The loop above judges the words it finds and would pass a blank label, so each card must also
  // have its share of words.
  for (int k = 0; k < 23; ++k) EXPECT_GE(words[static_cast<std::size_t>(k)], 20) << "card " << k + 1;
}

}  // namespace
}  // namespace fairlog::test
