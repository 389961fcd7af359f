// Scorprn1 under the current rule: "NH" in the index's and the course
// handicap's places of the record screen, the record print, the roster and
// the cards for a golfer with fewer than three scores; the course handicap
// with the course rating less par; the playing handicap where it is chosen.
#include "print_fixture.h"

#include "handicap/handicap_by_rule.h"
#include "handicap/score_entry.h"
#include "printer/pdf_form.h"
#include "printer/print_forms.h"
#include "records/record_journal.h"
#include "support/pdf_reader.h"

namespace fairlog::test {
namespace {

class CurrentRuleTest : public PrintTest {
 protected:
  void SetUp() override {
    // White tees: rating 71.3, slope 130, par 72.
    Courses(Course("Willow Run", "72.1 71.3 68.2", "130 130 118"), Course("Pine Hills", "73 71.5 69", "135 113 112"));
    WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\n");
    League({MakeGolfer("ABLE", "Able", "Al", 'W', 20.0f,
                       {{0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f},
                        {0, 90, 70.0f, 113.0f}}),
            MakeGolfer("BAKER", "Baker", "Bo", 'W', 0.0f, {{0, 90, 70.0f, 113.0f}, {0, 88, 70.0f, 113.0f}})});
  }
  // ABLE: twenty 80s in September 1992, nineteen 90s in June 1993, then a
  // 75 on June 25th (a reduction, and the caps); BAKER three 95s in June
  // 1993. Both with their history.
  void PostAbleAndBaker() {
    const HandicapRule rule = ReadHandicapRule(folder);
    GolferRecord able = MakeGolfer("ABLE", "Able", "Al", 'W'), baker = MakeGolfer("BAKER", "Baker", "Bo", 'W');
    LeagueHistory history = LeagueHistory::Read(folder);
    const auto post = [&](GolferRecord& g, int score, int month, int day, int year) {
      AddScore(g,
               ScoreEntry{static_cast<std::int16_t>(month * 1000 + day * 10 + year % 10),
                          static_cast<std::int16_t>(score), 71.3f, 130.0f},
               71.3f, 130.0f);
      rule.ComputeIndex(g, history, ScoreChange::NewScore, DateTime{year, month, day, 12, 0, 0, 0});
    };
    for (int k = 1; k <= 20; ++k) post(able, 80, 9, k, 1992);
    for (int k = 1; k <= 19; ++k) post(able, 90, 6, k, 1993);
    post(able, 75, 6, 25, 1993);
    for (int k = 1; k <= 3; ++k) post(baker, 95, 6, k, 1993);
    CommitStep(folder, history.Changes());
    League({able, baker});
  }
  // The roster of the two golfers, printed.
  std::vector<std::string> Roster() {
    term.Type("1").Type("1");
    Line("league");
    Line("date");
    term.Press(keys::Enter).Press(keys::Enter);
    Polls(2).Press(keys::Esc).Press(keys::Esc);
    Run();
    return PrintedLines(printer.output);
  }
};

TEST_F(CurrentRuleTest, RosterShowsNhForAGolferWithTwoScores) {
  const auto lines = Roster();
  ASSERT_EQ(lines.size(), 11u);
  // 20 x 130 / 113 + 71.3 - 72 = 22.3: 22.
  EXPECT_EQ(lines[8], "Able             Al         WHITE              5          22         20.0");
  EXPECT_EQ(lines[9], "Baker            Bo         WHITE              2          NH           NH");
}

TEST_F(CurrentRuleTest, CardsShowNhAndAPlusIndex) {
  League({MakeGolfer("ABLE", "Able", "Al", 'W', -6.6f,
                     {{0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}})});
  term.Type("1").Type("2").Press(keys::Enter).Press(keys::Enter);
  Polls(1).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[3], " HCAP INDEX:    --> +6.6");
}

TEST_F(CurrentRuleTest, CardsShowNh) {
  term.Type("1").Type("2").Press(keys::Enter).Press(keys::Enter);
  Polls(2).Press(keys::Esc).Press(keys::Esc);
  Run();
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 20u);
  EXPECT_EQ(lines[2], " HOME HANDICAP: --> 22 ");
  EXPECT_EQ(lines[3], " HCAP INDEX:    --> 20.0");
  EXPECT_EQ(lines[13], " HOME HANDICAP: --> NH");
  EXPECT_EQ(lines[14], " HCAP INDEX:    -->   NH");
}

TEST_F(CurrentRuleTest, RecordScreenAndPrintShowNhAndTheCurrentTable) {
  term.Type("2");
  Line("BAKER").Snap().Type("P");
  Line("P").Elapse().Press(keys::PgUp).Snap().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 2u);
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX:   NH");
  EXPECT_EQ(At(term.snaps[0], 6, 52, 17), "HOME CSE HCAP: NH");
  EXPECT_EQ(At(term.snaps[0], 7, 52, 17), "AWAY CSE HCAP: NH");
  EXPECT_EQ(At(term.snaps[0], 8, 3, 38), "Handicaps are based on  0  lowest scor");
  // ABLE: five scores rest on one; away 20 x 113 / 113 + 71.5 - 72 = 19.5: 20.
  EXPECT_EQ(At(term.snaps[1], 4, 30, 19), "   HCAP INDEX: 20.0");
  EXPECT_EQ(At(term.snaps[1], 6, 52, 17), "HOME CSE HCAP: 22");
  EXPECT_EQ(At(term.snaps[1], 7, 52, 17), "AWAY CSE HCAP: 20");
  EXPECT_EQ(At(term.snaps[1], 8, 3, 38), "Handicaps are based on  1  lowest scor");
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(40), "   HCAP INDEX:   NH");
  EXPECT_EQ(lines[3].substr(51), "HOME CSE HCAP: NH");
}

TEST_F(CurrentRuleTest, PlayingHandicapsWhereTheLeagueChoseThem) {
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\nallowance = 95\nshow = \"playing\"\n");
  const auto lines = Roster();
  ASSERT_EQ(lines.size(), 11u);
  // 22.309 x 95 % = 21.19: 21, under a head that says so.
  EXPECT_EQ(lines[8].substr(57, 4), " 21 ");
  EXPECT_EQ(lines[5].substr(57, 4), "PLAY");
  EXPECT_EQ(lines[6].substr(57, 4), "HCAP");
  EXPECT_EQ(lines[5].substr(69), "HCAP");
  EXPECT_EQ(lines[6].substr(69), "INDEX");
}

// A plus index, stored below zero, shows with its plus sign on the record
// screen, the record print, the roster and the card; a playing handicap in
// a course handicap's place is labelled as one.
TEST_F(CurrentRuleTest, APlusIndexAndAPlayingHandicapAreShownAsTheRulesNameThem) {
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\nshow = \"playing\"\n");
  League({MakeGolfer("ABLE", "Able", "Al", 'W', -6.6f,
                     {{0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}, {0, 64, 70.0f, 113.0f}})});
  term.Type("2");
  Line("ABLE").Snap().Type("P");
  Line("A").Elapse().Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(term.snaps.size(), 1u);
  EXPECT_EQ(At(term.snaps[0], 4, 30, 19), "   HCAP INDEX: +6.6") << Dump(term.snaps[0]);
  EXPECT_EQ(At(term.snaps[0], 6, 52, 15), "HOME PLAY HCP: ") << Dump(term.snaps[0]);
  EXPECT_EQ(At(term.snaps[0], 7, 52, 15), "AWAY PLAY HCP: ") << Dump(term.snaps[0]);
  const auto lines = PrintedLines(printer.output);
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[1].substr(40), "   HCAP INDEX: +6.6");
  EXPECT_EQ(lines[3].substr(51, 15), "HOME PLAY HCP: ");
}

// Key S of the browse prints the handicap record, with the reduction an
// exceptional score brought and the hard cap; the golfer shown only, or
// every golfer from him on.
TEST_F(CurrentRuleTest, KeySPrintsTheHandicapRecordWithTheCapAndTheReduction) {
  PostAbleAndBaker();
  for (const char* choice : {"O", "A"}) {
    printer.output.clear();
    Session s(folder, clock, printer);
    s.term.Type("2").Type("ABLE").Press(keys::Enter).Type("S").Type(choice).Press(keys::Enter);
    for (int i = 0; i < 2; ++i) s.term.Elapse();
    s.term.Press(keys::Esc).Press(keys::Esc);
    s.program.Run();
    const auto lines = PrintedLines(printer.output);
    std::string all;
    for (const auto& line : lines) all += line + "\n";
    // 7.6 for 80 on 71.3 / 130, less 2.0 with three scores: the low index
    // 5.6, and 5.0 above it the most.
    EXPECT_NE(all.find("  ABLE  Able, Al   HCAP INDEX: 10.6\n"), std::string::npos) << all;
    EXPECT_NE(all.find("  *  1 1993-06-25 Willow Run           71.3   130    75    3.2  -1.0\n"), std::string::npos)
        << all;
    EXPECT_NE(all.find("  Low index 5.6 (the year to 1993-06-25): soft and hard cap, 13.7 held at 10.6\n"),
              std::string::npos)
        << all;
    EXPECT_EQ(all.find("BAKER") != std::string::npos, std::string(choice) == "A") << all;
  }
}

// In the PDF, below ABLE's record, his index over 1993 as a line from his
// first revision of the year (June 1st) to his last (June 25th), his low
// index of 5.6 dashed below it, inside the margins and clear of the text.
// The text form says nothing of it.
TEST_F(CurrentRuleTest, ThePdfOfTheHandicapRecordDrawsTheIndexOverTheSeasonClearOfTheText) {
  std::string why;
  if (!HavePoppler(why)) GTEST_SKIP() << why;
  PostAbleAndBaker();
  term.Type("2").Type("ABLE").Press(keys::Enter).Type("S").Type("O").Press(keys::Enter);
  Polls(2).Press(keys::Esc).Press(keys::Esc);
  Run();
  ASSERT_EQ(printer.documents.size(), 1u);
  const PrintedReport& report = printer.documents[0];
  const std::string text = RenderText(report, 1);
  EXPECT_EQ(text.find("index over"), std::string::npos) << text;
  EXPECT_EQ(text.find("- - Low"), std::string::npos) << text;
  const std::string path = folder + "/record.pdf";
  WriteFile(path, RenderPdf(report, PdfLook{}));
  const auto words = ReadWords(path);
  // Every line of the report is there, in its order, on the one page.
  std::string read;
  for (const auto& w : words) read += w.text + " ";
  std::size_t at = 0;
  for (const std::string& line : report.lines) {
    std::istringstream in(line);
    for (std::string word; in >> word;) {
      const auto found = read.find(word, at);
      ASSERT_NE(found, std::string::npos) << word << " of \"" << line << "\" in " << read;
      at = found + word.size();
    }
  }
  EXPECT_NE(read.find("The index over 1993 - - Low index 5.6"), std::string::npos) << read;
  // The chart's band: from below its caption to the "=" line under it.
  double captionBottom = 0, ruleTop = 0;
  for (std::size_t k = 0; k + 1 < words.size(); ++k)
    if (words[k].text == "index" && words[k + 1].text == "over") captionBottom = words[k].yMax;
  ASSERT_GT(captionBottom, 0) << read;
  ASSERT_EQ(words.back().text.substr(0, 5), "=====");
  ruleTop = words.back().yMin;
  for (const auto& w : words)
    EXPECT_FALSE(w.yMax > captionBottom + 0.5 && w.yMin < ruleTop - 0.5) << w.text << " in the chart";
  const int dpi = 100;
  const double px = dpi / 72.0;
  const GrayPage page = RenderGray(path, 1, dpi);
  ASSERT_GT(page.width, 0);
  const auto inWord = [&](int x, int y) {
    return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
      return x + 1 >= (w.xMin - 1) * px && x <= (w.xMax + 1) * px && y + 1 >= (w.yMin - 1) * px &&
             y <= (w.yMax + 1) * px;
    });
  };
  // Ink outside the words: the chart's only, all in its band and a quarter
  // inch clear of the paper's edges.
  int left = page.width, right = -1, top = page.height, bottom = -1;
  std::vector<std::pair<int, int>> ink;
  for (int y = 0; y < page.height; ++y)
    for (int x = 0; x < page.width; ++x) {
      if (!page.Ink(x, y) || inWord(x, y)) continue;
      ink.emplace_back(x, y);
      left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
  ASSERT_FALSE(ink.empty());
  EXPECT_GT(top, captionBottom * px);
  EXPECT_LT(bottom, ruleTop * px);
  EXPECT_GE(left, 0.25 * dpi);
  EXPECT_LE(right, page.width - 0.25 * dpi);
  // The axes: its leftmost column and its lowest row; the year runs from the
  // one to the other's end.
  const auto count = [&](auto&& take) { return std::count_if(ink.begin(), ink.end(), take); };
  EXPECT_GT(count([&](const auto& p) { return p.first <= left + 1; }), (bottom - top) / 2);
  EXPECT_GT(count([&](const auto& p) { return p.second >= bottom - 1; }), (right - left) / 2);
  // The dashed mark: a row inked over much of the width, but not all of it.
  int markRow = -1;
  for (int y = top; y < bottom - 2; ++y) {
    const auto n = count([&](const auto& p) { return p.second == y; });
    if (n > (right - left) / 3 && n < (right - left) * 9 / 10) markRow = y;
  }
  ASSERT_GE(markRow, 0) << "no dashed mark";
  // The index line: the ink off the axes and the mark, above the mark (5.6
  // is lower than every index of 1993), from June 1st to June 25th.
  int from = page.width, to = -1, lowest = -1;
  for (const auto& [x, y] : ink) {
    if (x <= left + 3 || y >= bottom - 3 || std::abs(y - markRow) <= 2) continue;
    from = std::min(from, x), to = std::max(to, x), lowest = std::max(lowest, y);
  }
  ASSERT_GE(to, 0) << "no index line";
  EXPECT_LT(lowest, markRow);
  const auto across = [&](int dayOfYear) { return left + (right - left) * dayOfYear / 364.0; };
  const double slack = 0.015 * (right - left) + 3;
  EXPECT_NEAR(from, across(151), slack);
  EXPECT_NEAR(to, across(175), slack);
}

TEST_F(CurrentRuleTest, ABadSettingEndsTheProgramBeforeItShowsAnything) {
  WriteFile(folder + "/League.toml", "[handicap]\nrule = \"current\"\nallowance = 120\n");
  try {
    program.Run();
    FAIL() << "the program ran";
  } catch (const SettingsError& e) {
    EXPECT_NE(std::string(e.what()).find("League.toml line 3, handicap.allowance: is a percentage"), std::string::npos);
  }
  EXPECT_EQ(printer.reports, 0);
}

}  // namespace
}  // namespace fairlog::test
