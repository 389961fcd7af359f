// The README's "Your first evening" followed word for word in tmux at
// 80x25, in a fresh folder, from its command line to the roster's PDF: the
// home course, a golfer with a handicap he already has, a score, the roster
// printed, a round of the week drawn, its tee sheet printed and its score
// posted. What the test types is what the README shows, in its order: every
// text the section shows in code is typed here or is a name the test checks.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstddef>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/pdf_reader.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// The section "Your first evening" of the README.
std::string FirstEvening() {
  const std::string readme = ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/README.md");
  const std::size_t from = readme.find("\n## Your first evening\n");
  const std::size_t to = from == std::string::npos ? from : readme.find("\n## ", from + 1);
  return from == std::string::npos ? "" : readme.substr(from, to - from);
}

// Its texts in code, in order: `inline` ones and the indented command lines.
std::vector<std::string> ShownTexts(const std::string& section) {
  std::vector<std::string> shown;
  const std::regex code("`([^`]+)`|\n {7}([^ \n][^\n]*)");
  for (std::sregex_iterator it(section.begin(), section.end(), code), end; it != end; ++it)
    shown.push_back((*it)[1].matched ? (*it)[1].str() : (*it)[2].str());
  return shown;
}

// One step as the README tells it: a text typed and Enter, or a key alone,
// and what the screen shows then.
struct Step {
  enum Kind { Typed, Key, Unshown } kind;
  std::string keys;   // the text, or the key in tmux's names
  std::string shows;  // waited for after it
};

// Names the section shows that are not typed: the test checks them apart.
const std::set<std::string> kNames = {"like this",     "PRINTER.TXT", "FAIRLOG_PRINTER", "league/", "fairlog-1.pdf",
                                      "fairlog-2.pdf", "./run"};

const char* const kMainMenu = "There are currently";
const char* const kRoundMenu = "R O U N D  O F  T H E  W E E K";

std::vector<Step> Steps() {
  using S = Step;
  return {
      // 2. The home course.
      {S::Key, "1", "C O U R S E  S T A T S  M E N U"},
      {S::Key, "1", "Enter NAME of HOME COURSE: ?"},
      {S::Typed, "Quarry Oak", "BLUE TEE COURSE RATING"},
      {S::Typed, "73.5", "WHITE TEE COURSE RATING"},
      {S::Typed, "72.5", "RED TEE COURSE RATING"},
      {S::Typed, "71.2", "BLUE TEE SLOPE RATING"},
      {S::Typed, "124", "WHITE TEE SLOPE RATING"},
      {S::Typed, "116", "RED TEE SLOPE RATING"},
      {S::Typed, "113", "BLUE TEE PAR RATING"},
      {S::Typed, "72", "WHITE TEE PAR RATING"},
      {S::Typed, "71", "RED TEE PAR RATING"},
      {S::Typed, "70", "Is the above ready to put into the Home Course Stats file?(Y or N)?"},
      {S::Typed, "y", "Press Enter or CR to continue."},
      {S::Unshown, "Enter", "C O U R S E  S T A T S  M E N U"},
      {S::Key, "5", kMainMenu},
      // 3. A golfer who has a handicap already.
      {S::Key, "2", "KeyName:"},
      {S::Typed, "SMITH", "Today's Date:"},
      {S::Typed, "01/01/27", "Last Name:"},
      {S::Typed, "Smith", "First Name:"},
      {S::Typed, "John", "Street Address:"},
      {S::Typed, "77 Main Street", "City,State,Zip:"},
      {S::Typed, "Millbrook, NY 12545", "Phone:"},
      {S::Typed, "845-555-0177", "Do you wish to use an existing handicap?"},
      {S::Typed, "y", "Tees to be used to establish handicap are: ?"},
      {S::Typed, "w", "Enter the EXISTING HANDICAP:?"},
      {S::Typed, "12.4", "USGA HCAP NDX: 12.6"},
      {S::Key, "y", kMainMenu},
      // 4. A score.
      {S::Key, "3", "Key Name:"},
      {S::Typed, "SMITH", "<A> = Add Scores"},
      {S::Key, "a", "Tees used for following scores were (B or W or R): ?"},
      {S::Unshown, "Enter", "Enter a Carriage Return to continue."},
      {S::Unshown, "Enter", "Date:"},
      {S::Typed, "12256", "New Score:"},
      {S::Typed, "84", "New Course Rating:"},
      {S::Unshown, "Enter", "New Slope Value:"},
      {S::Unshown, "Enter", "Press <S> to save this record as shown."},
      {S::Key, "s", "Enter another Score ? (Y/N)"},
      {S::Key, "n", "<Esc> = go to MAIN MENU."},
      {S::Unshown, "Escape", kMainMenu},
      // 5. The roster, printed.
      {S::Key, "5", "F A I R L O G  P R I N T  M E N U"},
      {S::Key, "1", "G O L F  P R I N T  M E N U"},
      {S::Key, "1", "Input Name of your golf group:?"},
      {S::Typed, "Friday league", "Enter Date to be put on list.?"},
      {S::Typed, "01/01/27", "01/01/27"},
      {S::Unshown, "Enter", "Press <CR> to begin printing."},
      {S::Unshown, "Enter", "1 - Print a list of score data on all players."},
      {S::Key, "6", "F A I R L O G  P R I N T  M E N U"},
      {S::Key, "4", kMainMenu},
      // 6. A round of the week.
      {S::Key, "9", kRoundMenu},
      {S::Key, "1", "Date of the round (MMDDY, such as 12246)?"},
      {S::Typed, "01017", "Course: <H>ome or <A>way?"},
      {S::Typed, "h", "Start: 1 first tee, 2 first and tenth tee, 3 shotgun?"},
      {S::Typed, "1", "First starting time (hhmm, such as 0800)?"},
      {S::Typed, "1800", "The round 01-01-2027 is open: choose its players with 2"},
      {S::Unshown, "x", kRoundMenu},
      {S::Key, "2", "[ ] SMITH"},
      {S::Unshown, "Space", "[X] SMITH"},
      {S::Unshown, "Escape", "1 players, not drawn"},
      {S::Key, "3", "Method: 1 ABCD, 2 random, 3 balanced, 4 by index?"},
      {S::Typed, "1", "<K>eep this draw"},
      {S::Key, "k", "The draw is kept: 1 groups"},
      {S::Unshown, "x", "1 players, drawn"},
      {S::Key, "4", "The tee sheet of 1 groups is printed"},
      {S::Unshown, "x", "1 players, drawn"},
      {S::Key, "5", "S C O R E  S H E E T  01-01-2027"},
      {S::Typed, "88", "88"},
      {S::Key, "s", "1 score posted"},
      {S::Unshown, "x", "posted"},
      {S::Unshown, "Escape", "1 players, posted"},
      {S::Key, "6", "RESULTS AT QUARRY OAK"},
      {S::Unshown, "Escape", "1 players, posted"},
      {S::Unshown, "Escape", kMainMenu},
      // 7. The end.
      {S::Key, "8", ""},
  };
}

TEST(FirstEvening, FollowedWordForWordEndsWithTheRostersPdf) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  const std::string section = FirstEvening();
  ASSERT_FALSE(section.empty()) << "README.md has no section \"Your first evening\"";
  const std::vector<std::string> shown = ShownTexts(section);
  const std::vector<Step> steps = Steps();

  // Every text shown is typed here, in the README's order, or is a name.
  std::string command;
  std::size_t next = 0;
  for (const std::string& text : shown) {
    if (text.find("FAIRLOG_PRINTER=") == 0) {
      command = text;
      continue;
    }
    while (next < steps.size() && steps[next].kind == Step::Unshown) ++next;
    if (next < steps.size() && steps[next].keys == text) {
      ++next;
      continue;
    }
    EXPECT_TRUE(kNames.count(text)) << "the README shows `" << text << "`, which the test does not type there";
  }
  while (next < steps.size() && steps[next].kind == Step::Unshown) ++next;
  EXPECT_EQ(next, steps.size()) << "the README does not show every step typed here; the next: "
                                << (next < steps.size() ? steps[next].keys : "");
  ASSERT_EQ(command, "FAIRLOG_PRINTER=\"$PWD/fairlog-%n.pdf\" ./run");

  // A fresh folder with ./run as it is once it has built: make run's last
  // step, Scorbox1 started in league/ beside it.
  TmuxSession t;
  WriteFile(t.PathOf("run"),
            "#!/bin/sh\nset -eu\ncd \"$(dirname \"$0\")\"\nmkdir -p league\ncd league\nexec Scorbox1\n");
  ::chmod(t.PathOf("run").c_str(), 0755);
  t.StartShell();
  ASSERT_TRUE(t.WaitFor("$")) << t.ScreenText();
  t.Type(command);
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor("A new league is started in")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("league"), std::string::npos) << t.ScreenText();
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();

  for (const Step& step : steps) {
    if (step.kind == Step::Typed) {
      t.Type(step.keys);
      t.Keys({"Enter"});
    } else {
      t.Keys({step.keys});
    }
    if (!step.shows.empty()) {
      ASSERT_TRUE(t.WaitFor(step.shows)) << "after " << step.keys << "\n" << t.ScreenText();
    }
  }
  ASSERT_TRUE(t.WaitFor("$ ")) << t.ScreenText();

  // The league is in league/, the printouts in the folder ./run was
  // started in: the roster first, then the tee sheet.
  EXPECT_TRUE(FileExists(t.PathOf("league/LeagData.Ran")));
  EXPECT_TRUE(FileExists(t.PathOf("league/HoCseDat.Seq")));
  EXPECT_FALSE(FileExists(t.PathOf("league/PRINTER.TXT")));
  auto text = [](const std::string& path) {
    const PdfInfo page = ReadPdfInfo(path);
    return PageText(path, 1, 72, 0, 0, page.width, page.height);
  };
  const std::string roster = text(t.PathOf("fairlog-1.pdf"));
  EXPECT_NE(roster.find("* * * FRIDAY LEAGUE * * *"), std::string::npos) << roster;
  EXPECT_NE(roster.find("LIST DATE :01/01/27"), std::string::npos) << roster;
  EXPECT_TRUE(std::regex_search(roster, std::regex("Smith +John +WHITE +6 +11 +10\\.8"))) << roster;
  const std::string teeSheet = text(t.PathOf("fairlog-2.pdf"));
  EXPECT_TRUE(std::regex_search(teeSheet, std::regex("1800 +\\| 1 +\\| Smith J "))) << teeSheet;
  EXPECT_FALSE(FileExists(t.PathOf("fairlog-3.pdf")));
}

}  // namespace
}  // namespace fairlog::test
