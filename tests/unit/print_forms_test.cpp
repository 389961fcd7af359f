// How a report's lines fall on the pages of the continuous form and on the
// labels of a card run, beyond what the reports themselves show.
#include <gtest/gtest.h>

#include "printer/print_forms.h"

namespace fairlog {
namespace {

TEST(PrintForms, ALineLongerThanTheFormGoesOnOnTheNextLinesAcrossAPage) {
  PrintedReport r;
  for (int i = 0; i < 65; ++i) r.lines.push_back("line " + std::to_string(i + 1));
  r.lines.push_back(std::string(80, 'a') + std::string(80, 'b') + std::string(10, 'c'));
  r.lines.push_back("last");
  const auto pages = LayOutForm(r);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].lines.size(), 66u);
  EXPECT_EQ(pages[0].lines[65], std::string(80, 'a'));
  EXPECT_EQ(pages[1].lines, (std::vector<std::string>{std::string(80, 'b'), std::string(10, 'c'), "last"}));
  EXPECT_EQ(pages[1].firstReportLine, 66u);
  // The text keeps the line whole; its page turns before the next one.
  const std::string text = RenderText(r, 18);
  EXPECT_NE(text.find(std::string(80, 'a') + std::string(80, 'b') + std::string(10, 'c') + "\n\flast\n"),
            std::string::npos);
}

TEST(PrintForms, TheSkipOverThePerforationShortensThePagesOfItsReportOnly) {
  PrintedReport list;
  list.skipOverPerforation = 6;
  for (int i = 0; i < 121; ++i) list.lines.push_back("x");
  EXPECT_EQ(LinesPerPage(list), 60);
  const auto pages = LayOutForm(list);
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(pages[2].lines.size(), 1u);
  PrintedReport roster = list;
  roster.skipOverPerforation = 0;
  EXPECT_EQ(LayOutForm(roster).size(), 2u);
  EXPECT_EQ(RenderRaw(list).substr(0, 5), std::string("\x1bN\x06x\r", 5));
}

TEST(PrintForms, ACardIsItsLinesWithoutTheBlankOnesThatKeptStepWithTheLabels) {
  PrintedReport r;
  r.labelStarts = {0, 4};
  r.lines = {" ANN", " 1", "", "", " BO", " 2", "", "   ", ""};
  EXPECT_EQ(CardsOf(r), (std::vector<std::vector<std::string>>{{" ANN", " 1"}, {" BO", " 2"}}));
  EXPECT_EQ(PageStarts(r, 1), std::vector<std::size_t>{4});
  EXPECT_TRUE(PageStarts(r, 18).empty());
}

}  // namespace
}  // namespace fairlog
