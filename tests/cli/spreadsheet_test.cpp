// Exports that survive a spreadsheet: xlsx with text as text, numbers as
// numbers and dates as dates, read back by openpyxl; and CSV whose text a
// spreadsheet cannot take for a formula.
#include <gtest/gtest.h>

#include <cstdio>

#include "cli/csv_io.h"
#include "cli/export.h"
#include "cli_fixture.h"

namespace fairlog::test {
namespace {

// Every cell of the first sheet as "A1 type value" lines, then the frozen
// pane and whether the header is bold, as openpyxl reads the file.
const char* const kReadBack = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
print(len(book.worksheets), sheet.title, sheet.freeze_panes, sheet["A1"].font.b)
for row in sheet.iter_rows():
    for c in row:
        if c.value is not None:
            print(c.coordinate, c.data_type, "date" if c.is_date else "", repr(c.value))
)";

// Writes the script and its output into io and returns what openpyxl saw in the workbook. Standard
// error goes into the same file, so a Python traceback appears in the failure message. The check
// is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
std::string ReadBack(const std::string& xlsx, const TempFolder& io) {
  WriteFile(io.PathOf("read.py"), kReadBack);
  const std::string out = io.PathOf("cells");
  const std::string command = "/usr/bin/python3 " + io.PathOf("read.py") + " " + xlsx + " >" + out + " 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << ReadFile(out);
  return ReadFile(out);
}

TEST(ExportXlsx, KeysAndTextStayAsTypedNumbersAreNumbers) {
  ToolLeague league;
  // A spreadsheet left to guess would read 007 as 7, 1E2 as 100, MAR-1 as a date and =A1 as a
  // formula. The \x94 is CP437's o with two dots, which the sheet must give back in UTF-8.
  league.Golfers({MakeGolfer("007", "Bond", "", 'W', 5.0f), MakeGolfer("1E2", "M\x94ller", "", 'B', -1.2f),
                  MakeGolfer("MAR-1", "March", "", 'R'), MakeGolfer("=A1", "+44", "", 'W')});
  TempFolder io;
  const ToolRun run = league.Run({"export", "golfers", "--format", "xlsx", "--output", io.PathOf("g.xlsx")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string cells = ReadBack(io.PathOf("g.xlsx"), io);
  EXPECT_NE(cells.find("1 golfers A2 True\n"), std::string::npos) << cells;
  // Two blanks follow the type because the date mark between them is empty. The line feed added
  // below keeps "J2 n  5" from matching a longer number.
  for (const char* expected :
       {"A1 s  'key'", "L1 s  'away_course_handicap'", "A2 s  '007'", "A3 s  '1E2'", "A4 s  'MAR-1'", "A5 s  '=A1'",
        "C3 s  'M\xC3\xB6ller'", "C5 s  '+44'", "H2 s  'W'", "I2 n  0", "J2 n  5", "J3 n  -1.2", "K2 n  5"})
    EXPECT_NE(cells.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n" << cells;
}

TEST(ExportXlsx, DatesAreRealDatesBesideTheStoredNumber) {
  ToolLeague league;  // the clock says 2026-12-24
  // The golfers' entries fill rows 2 to 5. 1012 is January 1 of a year ending in 2; 2022 lies a
  // few days nearer to the clock's day than 2032. 13017 has month 13 and 0 has no month at all.
  league.Golfers({MakeGolfer("KIM", "Kim", "", 'W', 0.0f, {{12246, 85, 71.2f, 113.0f}, {1012, 90, 72.5f, 0.0f}}),
                  MakeGolfer("ODD", "Odd", "", 'W', 0.0f, {{13017, 80, 70.0f, 113.0f}, {0, 81, 70.0f, 113.0f}})});
  TempFolder io;
  ASSERT_EQ(league.Run({"export", "scores", "--format", "xlsx", "--output", io.PathOf("s.xlsx")}).status, 0);
  const std::string cells = ReadBack(io.PathOf("s.xlsx"), io);
  for (const char* expected :
       {"C1 s  'date'", "D1 s  'date_stored'", "E1 s  'score'", "C2 d date datetime.datetime(2026, 12, 24, 0, 0)",
        "D2 n  12246", "C3 d date datetime.datetime(2022, 1, 1, 0, 0)", "D3 n  1012", "D4 n  13017", "D5 n  0"})
    EXPECT_NE(cells.find(std::string(expected) + "\n"), std::string::npos) << expected << "\n" << cells;
  // A stored number that is no date leaves its date cell empty, while the number itself still
  // stands in column D.
  EXPECT_EQ(cells.find("C4 "), std::string::npos) << cells;
  EXPECT_EQ(cells.find("C5 "), std::string::npos) << cells;
}

TEST(ExportXlsx, TheYearOfAStoredDateIsTheOneNearestTheDayOfTheExport) {
  const DateTime today{2026, 12, 24, 10, 0, 0, 0};
  // The last digit picks the year, and the day must exist in it. 2296 is February 29 of a year
  // ending in 6: 2026 is no leap year, and 2036 is nearer than 2016. 2310 would be February 31, so
  // it has no year.
  const struct {
    int mmddy;
    int year, month, day;
  } cases[] = {{12246, 2026, 12, 24}, {1012, 2022, 1, 1}, {12317, 2027, 12, 31}, {6155, 2025, 6, 15},
               {7040, 2030, 7, 4},    {0, 0, 0, 0},       {13017, 0, 0, 0},      {2310, 0, 0, 0},
               {7, 0, 0, 0},          {-1, 0, 0, 0},      {2296, 2036, 2, 29}};
  for (const auto& c : cases) {
    const cli::CalendarDay d = cli::StoredDateDay(c.mmddy, today);
    EXPECT_EQ(d.year, c.year) << c.mmddy;
    // Year 0 means no date, so month and day are compared only for real ones.
    if (c.year != 0) {
      EXPECT_EQ(d.month * 100 + d.day, c.month * 100 + c.day) << c.mmddy;
    }
  }
}

TEST(ExportXlsx, GoesThroughAPipeAsAWholeFile) {
  ToolLeague league;
  league.Golfers({MakeGolfer("AMY", "Amy", "", 'W')});
  const ToolRun run = league.Run({"export", "handicaps", "--format", "xlsx"});
  ASSERT_EQ(run.status, 0) << run.err;
  TempFolder io;
  // The captured output is written unchanged; a workbook is a zip archive, and altered or missing
  // bytes would keep openpyxl from opening it.
  WriteFile(io.PathOf("h.xlsx"), run.out);
  const std::string cells = ReadBack(io.PathOf("h.xlsx"), io);
  EXPECT_NE(cells.find("1 handicaps A2 True\n"), std::string::npos) << cells;
  EXPECT_NE(cells.find("C2 s  'AMY'\n"), std::string::npos) << cells;
}

TEST(ExportCsv, TextThatASpreadsheetWouldEvaluateGetsAnApostropheAndComesBackExact) {
  // An apostrophe already at the front is doubled, so that taking one off always gives back the
  // stored text. Only the first character counts: a=b stays as it is.
  const struct {
    std::string stored, csv;
  } cases[] = {{"=A1", "'=A1"},   {"+44 20", "'+44 20"}, {"-Smith", "'-Smith"}, {"@home", "'@home"},
               {"'Tis", "''Tis"}, {"\tx", "'\tx"},       {"\rx", "'\rx"},       {"Smith", "Smith"},
               {"", ""},          {"a=b", "a=b"}};
  for (const auto& c : cases) {
    EXPECT_EQ(cli::CsvTextValue(c.stored), c.csv) << c.stored;
    EXPECT_EQ(cli::FromCsvText(c.csv), c.stored) << c.stored;
  }
  ToolLeague league;
  GolferRecord g = MakeGolfer("=SUM(A1)", "-Smith", "@al", 'W');
  g.phone = FitField("+44 20 7946", GolferRecord::kPhoneWidth);
  league.Golfers({g});
  const ToolRun run = league.Run({"export", "golfers"});
  // The match starts at the header's line end, so it covers the golfer's line from its first
  // field; the blank second field is the entry date.
  EXPECT_NE(run.out.find("\r\n'=SUM(A1),,'-Smith,'@al,,,'+44 20 7946,W,0,0.0,"), std::string::npos) << run.out;
  ToolLeague back;
  back.Write("g.csv", run.out);
  ASSERT_EQ(back.Run({"import", "golfers", back.Path("g.csv")}).status, 0);
  // Equal data files show that the import took the added apostrophes off again in the key, the
  // names and the phone.
  EXPECT_EQ(back.Read("LeagData.Ran"), league.Read("LeagData.Ran"));
}

}  // namespace
}  // namespace fairlog::test
