// The spreadsheet route back in: an xlsx file read as it stands, and what a
// spreadsheet writes into a CSV (its dates, the export's date_stored, keys
// that lost their leading zeros, entry dates cut to four digits). The files
// in saved_by_libreoffice/ are what LibreOffice Calc made of this league's
// exports (soffice --headless --convert-to csv, and a CSV export opened and
// saved again), so that the route is checked where LibreOffice is not
// installed too.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cli/csv_io.h"
#include "cli/export.h"
#include "cli/xlsx_reader.h"
#include "cli/xlsx_table.h"
#include "cli/zip_archive.h"
#include "cli_fixture.h"
#include "records/golfer_file.h"
#include "support/spreadsheet_league.h"

namespace fairlog::test {
namespace {

// Reads from the source tree by absolute path, so the result does not depend on the folder the
// tests are started in.
std::string SavedByLibreOffice(const std::string& name) {
  return ReadFile(std::string(FAIRLOG_SOURCE_DIR) + "/tests/cli/saved_by_libreoffice/" + name);
}

// Records are numbered from 1 and the vector from 0, so at(0) is record 1. The golfers stand in
// the order of the file, not of their keys, and the tests below index them by the order they were
// written or imported.
std::vector<GolferRecord> LeagueOf(const ToolLeague& league) {
  GolferFile f;
  f.Open(league.Path("LeagData.Ran"), FileAccess::ReadOnly);
  std::vector<GolferRecord> golfers;
  for (int n = 1; n <= f.RecordCount(); ++n) golfers.push_back(f.Read(n));
  return golfers;
}

// The league built as an office would: golfers and scores imported.
void Build(ToolLeague& league) {
  // The ASSERTs below return from Build alone, not from the test that called it; the failure is
  // recorded but the caller goes on with whatever league there is.
  league.Write("g.csv", kGolfersCsv);
  league.Write("s.csv", kScoresCsv);
  // Golfers go in first because a score is refused when its key belongs to no golfer of the
  // league.
  ASSERT_EQ(league.Run({"import", "golfers", league.Path("g.csv")}).status, 0);
  ASSERT_EQ(league.Run({"import", "scores", league.Path("s.csv")}).status, 0);
}

// An export of the league into a file; FAIRLOG_KEEP_SPREADSHEETS=folder
// keeps a copy there, for LibreOffice to make the saved files from.
std::string Exported(ToolLeague& league, const std::string& what, const std::string& format) {
  // The name is made of what is exported and the format, so "scores" and "xlsx" give scores.xlsx
  // in the league's folder, and a second export of the same kind replaces the first.
  const std::string name = what + "." + format;
  const ToolRun run = league.Run({"export", what, "--format", format, "--output", league.Path(name)});
  // An EXPECT, since an ASSERT can only stand in a function that returns void; on failure the path
  // is still returned and the import that reads it reports the rest.
  EXPECT_EQ(run.status, 0) << run.err;
  // With the variable unset getenv gives null and no copy is made.
  if (const char* keep = std::getenv("FAIRLOG_KEEP_SPREADSHEETS"))
    WriteFile(std::string(keep) + "/" + name, league.Read(name));
  return league.Path(name);
}

// Both routes must end in the same LeagData.Ran as the league they came from. The whole file is
// compared, so a score in another slot, a changed key or a lost date would show without a check of
// its own.
TEST(SpreadsheetRoute, TheScoresXlsxAndTheCsvLibreOfficeSavesOfItImportBackByteForByte) {
  ToolLeague original;
  Build(original);
  const std::string golfersCsv = Exported(original, "golfers", "csv");
  const std::string golfersXlsx = Exported(original, "golfers", "xlsx");
  const std::string scoresXlsx = Exported(original, "scores", "xlsx");
  // What LibreOffice writes: the day in ISO form with the stored number
  // beside it, the keys as typed.
  const std::string saved = SavedByLibreOffice("scores.csv");
  // The header is compared up to the line feed with no carriage return before it. The saved file
  // therefore ends its lines in a bare line feed, unlike the CSV texts written in these tests, and
  // the import must take both.
  ASSERT_EQ(saved.substr(0, saved.find('\n')), "key,slot,date,date_stored,score,course_rating,slope_rating");
  // The leading line feed ties the key to the start of a row, so 007 has kept its zeros. The
  // stored number is month, day and last digit of the year: 08, 02 and 6 give 8026.
  EXPECT_NE(saved.find("\n007,2,2026-08-02,8026,80,72,113\n"), std::string::npos) << saved;
  // A score without a date has an empty day and a stored 0, and has to come back as no date.
  EXPECT_NE(saved.find("\nMAR-1,1,,0,88,72,113\n"), std::string::npos) << saved;

  struct Route {
    const char* name;
    std::string golfers, scores;
  };
  TempFolder files;
  WriteFile(files.PathOf("scores.csv"), saved);
  // The CSV route takes its golfers from the tool's own export, since a golfers' CSV saved by a
  // spreadsheet has lost the zeros of its keys. The scores' CSV kept them because LibreOffice made
  // it from the xlsx, where the keys are text.
  for (const Route& route : {Route{"the CSV saved by LibreOffice", golfersCsv, files.PathOf("scores.csv")},
                             Route{"the xlsx files themselves", golfersXlsx, scoresXlsx}}) {
    SCOPED_TRACE(route.name);
    // Each route starts from a league of its own, so the second cannot pass on what the first one
    // wrote.
    ToolLeague empty;
    const ToolRun golfers = empty.Run({"import", "golfers", route.golfers});
    ASSERT_EQ(golfers.status, 0) << golfers.err;
    const ToolRun scores = empty.Run({"import", "scores", route.scores});
    ASSERT_EQ(scores.status, 0) << scores.err;
    EXPECT_EQ(empty.Read("LeagData.Ran"), original.Read("LeagData.Ran"));
  }
}

// In a CSV nothing tells a key 7 from a 007 that lost its zeros, so the import refuses the row
// instead of reporting an unknown golfer or, for golfers, adding a second one.
TEST(SpreadsheetRoute, ACsvWhose007BecameSevenIsRefusedNamingTheRowAndTheXlsxRoute) {
  ToolLeague league;
  Build(league);
  // Taken after the league is built and compared at the very end, so it covers both refused
  // imports.
  const std::string before = league.Read("LeagData.Ran");
  // The golfers' CSV opened in LibreOffice and saved: 007 is 7, 0070 is 70,
  // 08205 is 8205.
  const std::string saved = SavedByLibreOffice("golfers_opened_and_saved.csv");
  // Makes sure that the saved file really holds the damaged key; with 007 intact the golfers'
  // import below would have nothing to refuse.
  ASSERT_NE(saved.find("\n7,8205,Bond,"), std::string::npos) << saved;
  league.Write("scores.csv",
               "key,date,score\r\n"
               "ZED,1016,80\r\n"   // untouched
               "7,1016,81\r\n"     // 007 saved by a spreadsheet
               "70,1016,82\r\n"    // 0070 so
               "07,1016,83\r\n");  // a key of no one
  const ToolRun scores = league.Run({"import", "scores", league.Path("scores.csv")});
  EXPECT_EQ(scores.status, 1);
  const std::string csv = league.Path("scores.csv");
  // The advice ends each of the messages about lost zeros, and its line feed makes the checks
  // cover the message to its end.
  const std::string cure =
      "as a spreadsheet writes a key it took for a number into a CSV; import the spreadsheet's "
      ".xlsx file itself, which keeps keys as typed\n";
  EXPECT_NE(scores.err.find(csv + " line 3, key: 7 is the league's 007 without its leading zeros, " + cure),
            std::string::npos)
      << scores.err;
  EXPECT_NE(scores.err.find(csv + " line 4, key: 70 is the league's 0070 without its leading zeros, " + cure),
            std::string::npos)
      << scores.err;
  // 07 has a zero in front, which a number saved by a spreadsheet would not have, so it is plainly
  // unknown even though 007 has the same value. The three bad rows are reported in one run, not
  // only the first of them.
  EXPECT_NE(scores.err.find(csv + " line 5, key: no golfer 07 in the league\n"), std::string::npos) << scores.err;
  // The good row is not complained of, but it is not stored either: the file is compared as a
  // whole at the end.
  EXPECT_EQ(scores.err.find("line 2"), std::string::npos) << scores.err;

  league.Write("golfers.csv", saved);
  const ToolRun golfers = league.Run({"import", "golfers", league.Path("golfers.csv")});
  EXPECT_EQ(golfers.status, 1);
  // The first golfer of the saved file is the 7 that was 007. Imported as a new key it would stand
  // beside the old record as a second golfer.
  EXPECT_NE(golfers.err.find(league.Path("golfers.csv") +
                             " line 2, key: 7 is the league's 007 without its leading "
                             "zeros, " +
                             cure),
            std::string::npos)
      << golfers.err;
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
}

// The rule compares whole keys: a key of digits is refused when adding zeros in front of it gives
// a key of the league. That holds even where the short key exists too, as with 7 and 007, because
// the CSV cannot say which of them was meant.
TEST(SpreadsheetRoute, AKeyIsRefusedOnlyWhenItIsAnotherKeyOfTheLeagueWithoutItsZeros) {
  // The edges: 00 shortens to 0, not to nothing. 700 and 0070 do not match 7, since only zeros in
  // front are lost. 007A does not match 7A, since a key with a letter is not taken for a number.
  // Several candidates are listed with commas and an "or" before the last.
  const struct {
    std::vector<std::string> league;
    std::string key;
    std::string refusedFor;  // the league's keys the message names; empty: taken
  } cases[] = {
      {{"007"}, "7", "007"},
      {{"7", "007"}, "7", "007"},
      {{"007", "0007"}, "7", "007 or 0007"},
      {{"007", "0007", "00007"}, "7", "007, 0007 or 00007"},
      {{"00"}, "0", "00"},
      {{"7"}, "7", ""},
      {{"0"}, "0", ""},
      {{"700"}, "7", ""},
      {{"0070"}, "70", "0070"},
      {{"0070"}, "7", ""},
      {{"007A"}, "7A", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    ToolLeague league;
    std::vector<GolferRecord> golfers;
    for (const auto& k : c.league) golfers.push_back(MakeGolfer(k, "", "", 'W'));
    // For 7A the key itself is added, so that its score has a golfer to go to. In the other cases
    // the extra golfer is X and the key, such as X7, which is no match for the key.
    golfers.push_back(MakeGolfer(c.key == "7A" ? "7A" : "X" + c.key, "", "", 'W'));
    league.Golfers(golfers);
    league.Write("s.csv", "key,date,score\r\n" + c.key + ",1016,80\r\n");
    // A dry run makes the same checks and gives the same exit status, which is what is compared
    // here.
    const ToolRun run = league.Run({"import", "scores", league.Path("s.csv"), "--dry-run"});
    // Whether the row can be imported at all once the zeros are no obstacle.
    const bool known = std::find(c.league.begin(), c.league.end(), c.key) != c.league.end() || c.key == "7A";
    if (c.refusedFor.empty()) {
      // A key that is not refused for its zeros may still be unknown. With only 700 in the league,
      // 7 gives status 1 for want of a golfer, so the status alone does not tell the two refusals
      // apart and the next line looks for the wording.
      EXPECT_EQ(run.status, known ? 0 : 1) << run.err;
      EXPECT_EQ(run.err.find("leading zeros"), std::string::npos) << run.err;
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(
          run.err.find("line 2, key: " + c.key + " is the league's " + c.refusedFor + " without its leading zeros"),
          std::string::npos)
          << run.err;
    }
  }
}

// Only an entry date of exactly four digits gets a zero in front: 8205 becomes 08205 and 1017
// becomes 01017. Three digits, five digits, dashes, a letter among the four and an empty field
// stay as typed.
TEST(SpreadsheetRoute, AFourDigitEntryDateIsStoredAsTheExportWroteIt) {
  const struct {
    std::string typed, stored;
  } cases[] = {{"8205", "08205"},    {"08205", "08205"},       {"12246", "12246"}, {"1017", "01017"}, {"123", "123"},
               {"8-20-5", "8-20-5"}, {"12-24-26", "12-24-26"}, {"", ""},           {"82A5", "82A5"}};
  for (const auto& c : cases) {
    ToolLeague league;
    // The typed value is the second of eight columns; the six commas after it leave the others
    // empty.
    league.Write("g.csv",
                 "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\nK," + c.typed + ",,,,,,\r\n");
    ASSERT_EQ(league.Run({"import", "golfers", league.Path("g.csv")}).status, 0) << c.typed;
    // The expected text goes through FitField because the record holds the entry date at a fixed
    // width.
    EXPECT_EQ(LeagueOf(league).at(0).entryDate, FitField(c.stored, GolferRecord::kEntryDateWidth)) << c.typed;
  }
  // The golfers' file LibreOffice saved, into an empty folder, where the
  // keys it changed cannot be seen: every entry date is the one the export
  // wrote.
  ToolLeague original;
  Build(original);
  ToolLeague empty;
  empty.Write("g.csv", SavedByLibreOffice("golfers_opened_and_saved.csv"));
  const ToolRun run = empty.Run({"import", "golfers", empty.Path("g.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto before = LeagueOf(original), after = LeagueOf(empty);
  // The sizes must agree before the loop indexes both vectors. Records are matched by position,
  // since the keys differ between the two leagues and both imports follow the order of the file.
  ASSERT_EQ(after.size(), before.size());
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i].entryDate, before[i].entryDate) << i;
  // Fixed values for two records, so that the test does not rest only on two imports agreeing with
  // each other.
  EXPECT_EQ(after[0].entryDate, FitField("08205", GolferRecord::kEntryDateWidth));
  EXPECT_EQ(after[2].entryDate, FitField("01017", GolferRecord::kEntryDateWidth));
}

// Slashes and dashes put the month first, dots put the day first: 8/2/2026 and 2.8.2026 are both 2
// August and both give 8026. A date_stored that is filled in decides alone, even beside an
// unreadable date; only an empty one leaves the day to the date column.
TEST(SpreadsheetRoute, ADateIsReadAsASpreadsheetWritesItAndTheStoredNumberBesideItWins) {
  // Days are checked against the calendar, so 29 February passes in 2024 and fails in 2025. The
  // day with a comma is quoted in the CSV to stay one field. A stored number that is no number is
  // refused rather than passed over for the date beside it, and 13456 fails because it would be
  // month 13.
  const struct {
    std::string header, row;
    // Zero can stand for a refusal because none of these rows is expected to store an empty date.
    int stored;  // 0: refused
    std::string message;
  } cases[] = {
      {"date", "8026", 8026, ""},
      {"date", "2026-08-02", 8026, ""},
      {"date", "2026-08-02 00:00:00", 8026, ""},
      {"date", "2026-08-02T13:30:00", 8026, ""},
      {"date", "2026/8/2", 8026, ""},
      {"date", "8/2/2026", 8026, ""},
      {"date", "08/02/26", 8026, ""},
      {"date", "12/24/2019", 12249, ""},
      {"date", "2.8.2026", 8026, ""},
      {"date", "02.08.26", 8026, ""},
      {"date", "08-02-2026", 8026, ""},
      {"date", "2-Aug-2026", 8026, ""},
      {"date", "02-AUG-26", 8026, ""},
      {"date", "29-Feb-2024", 2294, ""},
      {"date", "2025-02-29", 0, "date: \"2025-02-29\" is not a date"},
      {"date", "13/1/2026", 0, "date: \"13/1/2026\" is not a date"},
      {"date", "\"Aug 2, 2026\"", 0, "date: \"Aug 2, 2026\" is not a date"},
      {"date", "2026-08", 0, "date: \"2026-08\" is not a date"},
      {"date", "1/2/3/4", 0, "date: \"1/2/3/4\" is not a date"},
      {"date", "8/2/202", 0, "date: \"8/2/202\" is not a date"},
      {"date,date_stored", "2026-08-02,8036", 8036, ""},
      {"date,date_stored", ",8036", 8036, ""},
      {"date,date_stored", "2026-08-02,", 8026, ""},
      {"date,date_stored", "nonsense,8036", 8036, ""},
      {"date,date_stored", "2026-08-02,x", 0, "date_stored: \"x\" is not a number"},
      {"date,date_stored", "2026-08-02,13456", 0, "date: \"13456\" is refused: A date is MMDDY"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    ToolLeague league;
    league.Golfers({MakeGolfer("AMY", "", "", 'W')});
    // The header may bring one column or two, and the row brings as many values, so the score
    // stays in the last column.
    league.Write("s.csv", "key," + c.header + ",score\r\nAMY," + c.row + ",80\r\n");
    const ToolRun run = league.Run({"import", "scores", league.Path("s.csv")});
    if (c.stored != 0) {
      ASSERT_EQ(run.status, 0) << run.err;
      // The first score of a new golfer goes into entry 1.
      EXPECT_EQ(LeagueOf(league).at(0).Entry(1).date, c.stored);
    } else {
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.err.find("line 2, " + c.message), std::string::npos) << run.err;
    }
  }
}

// A workbook of one sheet from its XML, with shared strings and styles; a
// second sheet after it, which is not read.
std::string Workbook(const std::string& sheetData, const std::string& strings = "", const std::string& formats = "",
                     const std::string& workbookProperties = "") {
  // The sheet's XML is put in as given, without a check, so that a test can hand over broken
  // markup and see how the reader reports it.
  const std::string main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
  const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  const std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  // The parts are laid out to catch shortcuts. The second sheet's relationship comes first, so the
  // first sheet must be found by its r:id. The targets are relative, absolute and with "..", and
  // all must resolve inside the package. The first sheet's outer tags carry a prefix while its
  // rows and cells have none, so elements must be known by their local names. The second sheet has
  // text of its own, which would show if it were read.
  return cli::ZipParts(
      {{"_rels/.rels", rels + "<Relationship Id=\"rId1\" Type=\"" + rel +
                           "/officeDocument\" Target=\"xl/workbook.xml\"/>" + "</Relationships>"},
       {"xl/workbook.xml", "<workbook " + main + " xmlns:r=\"" + rel + "\">" + workbookProperties +
                               "<sheets><sheet name=\"one\" sheetId=\"1\" r:id=\"rId7\"/>"
                               "<sheet name=\"two\" sheetId=\"2\" r:id=\"rId8\"/></sheets></workbook>"},
       {"xl/_rels/workbook.xml.rels",
        rels + "<Relationship Id=\"rId8\" Type=\"" + rel + "/worksheet\" Target=\"worksheets/other.xml\"/>" +
            "<Relationship Id=\"rId7\" Type=\"" + rel + "/worksheet\" Target=\"/xl/worksheets/first.xml\"/>" +
            "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"strings.xml\"/>" +
            "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"../xl/styles.xml\"/>" + "</Relationships>"},
       {"xl/worksheets/first.xml",
        "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
        "main\"><x:sheetData>" +
            sheetData + "</x:sheetData></x:worksheet>"},
       {"xl/worksheets/other.xml", "<worksheet " + main +
                                       "><sheetData><row><c t=\"inlineStr\"><is><t>second "
                                       "sheet</t></is></c></row></sheetData></worksheet>"},
       {"xl/strings.xml", "<sst " + main + ">" + strings + "</sst>"},
       {"xl/styles.xml", "<styleSheet " + main + "><numFmts>" +
                             "<numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd\"/>"
                             "<numFmt numFmtId=\"165\" formatCode=\"00000\"/>"
                             "<numFmt numFmtId=\"166\" formatCode=\"[h]:mm:ss\"/>"
                             "<numFmt numFmtId=\"167\" formatCode=\"&quot;day&quot; 0\"/>"
                             "<numFmt numFmtId=\"168\" formatCode=\"[$-409]d\\-mmm\\-yy;@\"/>"
                             "</numFmts><cellXfs>"
                             "<xf numFmtId=\"0\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"14\"/>"
                             "<xf numFmtId=\"166\"/><xf numFmtId=\"167\"/><xf numFmtId=\"168\"/><xf numFmtId=\"49\"/>"
                             "<xf numFmtId=\"2\"/>" +
                             formats + "</cellXfs></styleSheet>"}});
}

// A sheet whose rows are all empty gives no rows at all, so the first one is taken only when there
// is one.
std::vector<std::string> FirstRow(const std::string& file) {
  const auto rows = cli::ReadXlsxRows(file);
  return rows.empty() ? std::vector<std::string>{} : rows[0].fields;
}

TEST(XlsxReader, EachKindOfCellReadsAsTheTextAnImportTakes) {
  // A cell names a string by its position here, counted from 0. The runs of string 2 are joined
  // and its phonetic text is dropped. In string 3, _x000D_ is a carriage return, while _x005F_ is
  // an escaped underscore, so the _x0041_ it begins stays as text and does not become an A.
  const std::string strings =
      "<si><t>007</t></si><si><t xml:space=\"preserve\"> lead</t></si>"
      "<si><r><t>Bj</t></r><r><rPr><b/></rPr><t>\xC3\xB6rn</t></r><rPh><t>ignored</t></rPh></si>"
      "<si><t>a_x000D_b_x005F_x0041_</t></si><si><t>=A1</t></si><si><t>'Tis</t></si>";
  // The s attribute is a position in the cellXfs list of Workbook, not a format number: 1, 3 and 6
  // are dates, 2 is five digits with zeros, 4 is a duration and 5 has the letters of "day" only
  // inside quotes. A position past the list, such as 99, reads as a plain number. Day 59 is 28
  // February 1900 and 61 is 1 March, because the format counts a 29 February that year did not
  // have.
  const struct {
    std::string cell, text;
  } cases[] = {
      {"<c r=\"A1\" t=\"s\"><v>0</v></c>", "007"},
      {"<c r=\"A1\" t=\"s\"><v>1</v></c>", " lead"},
      {"<c r=\"A1\" t=\"s\"><v>2</v></c>", "Bj\xC3\xB6rn"},
      {"<c r=\"A1\" t=\"s\"><v>3</v></c>", "a\rb_x0041_"},
      {"<c r=\"A1\" t=\"s\"><v>4</v></c>", "=A1"},
      {"<c r=\"A1\" t=\"s\"><v>5</v></c>", "'Tis"},
      {"<c r=\"A1\" t=\"inlineStr\"><is><t>MAR-1</t></is></c>", "MAR-1"},
      {"<c r=\"A1\"><v>7</v></c>", "7"},
      {"<c r=\"A1\" t=\"n\"><v>7.0</v></c>", "7"},
      {"<c r=\"A1\"><v>5.2999999999999998</v></c>", "5.3"},
      {"<c r=\"A1\"><v>-1.2</v></c>", "-1.2"},
      {"<c r=\"A1\"><v>1E2</v></c>", "100"},
      {"<c r=\"A1\" s=\"2\"><v>8205</v></c>", "08205"},
      {"<c r=\"A1\" s=\"2\"><v>12246</v></c>", "12246"},
      {"<c r=\"A1\" s=\"2\"><v>7</v></c>", "00007"},
      {"<c r=\"A1\" s=\"2\"><v>7.5</v></c>", "7.5"},
      {"<c r=\"A1\" s=\"1\"><v>46236</v></c>", "2026-08-02"},
      {"<c r=\"A1\" s=\"3\"><v>46236.75</v></c>", "2026-08-02"},
      {"<c r=\"A1\" s=\"6\"><v>46236</v></c>", "2026-08-02"},
      {"<c r=\"A1\" s=\"1\"><v>59</v></c>", "1900-02-28"},
      {"<c r=\"A1\" s=\"1\"><v>61</v></c>", "1900-03-01"},
      {"<c r=\"A1\" s=\"1\"><v>-3</v></c>", "-3"},
      {"<c r=\"A1\" s=\"4\"><v>1.5</v></c>", "1.5"},
      {"<c r=\"A1\" s=\"5\"><v>3</v></c>", "3"},
      {"<c r=\"A1\" s=\"7\"><v>42</v></c>", "42"},
      {"<c r=\"A1\" s=\"8\"><v>42</v></c>", "42"},
      {"<c r=\"A1\" s=\"99\"><v>42</v></c>", "42"},
      {"<c r=\"A1\" t=\"b\"><v>1</v></c>", "TRUE"},
      {"<c r=\"A1\" t=\"b\"><v>0</v></c>", "FALSE"},
      {"<c r=\"A1\" t=\"e\"><v>#N/A</v></c>", "#N/A"},
      {"<c r=\"A1\" t=\"str\"><f>A2&amp;\"x\"</f><v>7x</v></c>", "7x"},
      {"<c r=\"A1\"><f>1+1</f><v>2</v></c>", "2"},
      {"<c r=\"A1\" t=\"d\"><v>2026-08-02T00:00:00</v></c>", "2026-08-02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const auto row = FirstRow(Workbook("<row r=\"1\">" + c.cell + "</row>", strings));
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0], c.text);
  }
  // Counted from 1904 the same number is four years and a day later.
  EXPECT_EQ(FirstRow(Workbook("<row><c s=\"1\"><v>46236</v></c></row>", "", "", "<workbookPr date1904=\"true\"/>"))[0],
            "2030-08-03");
}

// Unlike a CSV, an xlsx says whether a cell holds text or a number. The text 7 is therefore golfer
// 7 even beside 007, where the same key in a CSV is refused.
TEST(SpreadsheetRoute, InAnXlsxAKeyCellOfTextIsTheKeyAndOnlyANumberCellCanHaveLostItsZeros) {
  ToolLeague league;
  // Both keys are in the league, so a wrong choice would put the score on the other golfer; 007 is
  // record 1 and 7 is record 2.
  league.Golfers({MakeGolfer("007", "", "", 'W'), MakeGolfer("7", "", "", 'W')});
  const std::string head =
      "<row><c t=\"inlineStr\"><is><t>key</t></is></c><c t=\"inlineStr\"><is><t>date</t></is></c>"
      "<c t=\"inlineStr\"><is><t>score</t></is></c></row>";
  league.Write("text.xlsx", Workbook(head + "<row><c t=\"inlineStr\"><is><t>7</t></is></c><c><v>1016</v></c>"
                                            "<c><v>80</v></c></row>"));
  const ToolRun text = league.Run({"import", "scores", league.Path("text.xlsx")});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(LeagueOf(league).at(1).Entry(1).score, 80);
  // The golfer with the longer key is left without a score.
  EXPECT_EQ(LeagueOf(league).at(0).Entry(1).score, 0);
  // The row is numbered 4 though it is the second in the file, which shows that the message gives
  // the row the user sees in the sheet. Only the key cell changes its kind; the date and the score
  // are numbers in both files.
  league.Write("number.xlsx", Workbook(head + "<row r=\"4\"><c><v>7</v></c><c><v>1016</v></c><c><v>81</v></c></row>"));
  const ToolRun number = league.Run({"import", "scores", league.Path("number.xlsx")});
  EXPECT_EQ(number.status, 1);
  EXPECT_NE(number.err.find(league.Path("number.xlsx") +
                            " row 4, key: 7 is the league's 007 without its leading zeros, as a cell that holds a "
                            "number shows it; make the key a text cell\n"),
            std::string::npos)
      << number.err;
}

TEST(XlsxReader, RowsComeInSheetOrderShortOnesFilledAndEmptyOnesLeftOut) {
  // Row 2 has no cells and row 3 only an empty text, so both are left out. The row without a
  // number follows row 4 and is row 5.
  const auto rows = cli::ReadXlsxRows(Workbook(
      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>key</t></is></c><c r=\"B1\" t=\"inlineStr\"><is><t>date</t>"
      "</is></c><c r=\"C1\" t=\"inlineStr\"><is><t>score</t></is></c></row>"
      "<row r=\"2\"/>"
      "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t></t></is></c></row>"
      "<row r=\"4\"><c r=\"C4\"><v>80</v></c></row>"
      "<row><c><v>1</v></c><c><v>2</v></c></row>"
      "<row r=\"9\"><c r=\"AA9\"><v>27</v></c></row>"));
  // Must hold before the rows are indexed below.
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].line, 1);
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"key", "date", "score"}));
  EXPECT_EQ(rows[1].line, 4);
  // The cell says it is in column C, so the two columns before it are filled with empty text and
  // the score stays under its heading.
  EXPECT_EQ(rows[1].fields, (std::vector<std::string>{"", "", "80"}));
  EXPECT_EQ(rows[2].line, 5);
  // Filled up to the three columns of the heading, not to the 27 of the last row.
  EXPECT_EQ(rows[2].fields, (std::vector<std::string>{"1", "2", ""}));
  EXPECT_EQ(rows[3].line, 9);
  // A to Z are columns 1 to 26, so AA is the 27th and stands at index 26; a row longer than the
  // heading is kept whole.
  EXPECT_EQ(rows[3].fields.size(), 27u);
  EXPECT_EQ(rows[3].fields[26], "27");
}

// Each refusal comes as an XlsxError that names the part or the row at fault, which the import
// then passes on behind the path of the file.
TEST(XlsxReader, AFileItCannotReadIsRefusedSayingWhy) {
  const std::string good = Workbook("<row><c><v>1</v></c></row>");
  // A zip archive has its directory at the end, so half a file is no archive. The last column of a
  // sheet is XFD, the 16384th, which makes XFE one too many. The oversized part is 65 times
  // 1048576 bytes against a limit of 64 times that.
  const struct {
    std::string what, bytes, reason;
  } cases[] = {
      {"a CSV", "key,date\r\n", "Not a zip archive"},
      {"cut short", good.substr(0, good.size() / 2), "Not a zip archive"},
      {"no workbook", cli::ZipParts({{"a.txt", "x"}}), "it has no _rels/.rels"},
      {"bad XML", Workbook("<row><c><v>1</c></row>"), "xl/worksheets/first.xml line 1: mismatched tag"},
      {"a shared string not there", Workbook("<row><c t=\"s\"><v>3</v></c></row>"),
       "the sheet, row 1: the cell names shared string \"3\", which is not there"},
      {"a cell of no column", Workbook("<row><c r=\"XFE1\"><v>1</v></c></row>"),
       "the sheet, row 1: the cell \"XFE1\" is no cell of the sheet"},
      {"rows out of order", Workbook("<row r=\"3\"><c><v>1</v></c></row><row r=\"2\"><c><v>1</v></c></row>"),
       "the sheet, row 2: row 2 comes after row 3"},
      {"a part too large", cli::ZipParts({{"_rels/.rels", std::string(65 << 20, ' ')}}),
       "_rels/.rels unpacks to 68157440 bytes, more than the 67108864 it may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      cli::ReadXlsxRows(c.bytes);
      // Reached only when the reader took the file; an exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "read";
    } catch (const cli::XlsxError& e) {
      // The reason need only be part of the message, so the words around it may change.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  // The import names the file and the reason, and writes nothing.
  ToolLeague league;
  league.Golfers({MakeGolfer("AMY", "", "", 'W')});
  const std::string before = league.Read("LeagData.Ran");
  league.Write("bad.xlsx", Workbook("<row><c><v>1</c></row>"));
  const ToolRun run = league.Run({"import", "scores", league.Path("bad.xlsx")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(league.Path("bad.xlsx") +
                         ": cannot be read as a spreadsheet (xlsx): xl/worksheets/first.xml line 1: mismatched tag"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
}

// One table is written both ways and read back. The CSV serves as the reference for the texts and
// numbers, while the xlsx has one column more, because its date is split into the day and the
// stored number.
TEST(XlsxReader, AnExportsSheetReadsBackAsItsCsvWithTheDayBesideTheStoredNumber) {
  cli::Table t{{"key", "date", "score", "name"}, {}};
  // Texts that a spreadsheet could take for a formula, a number or an escape, besides spaces,
  // markup, characters outside ASCII and an empty one. The 11 further down is the length of this
  // list and must change with it.
  const char* const texts[] = {"007", "=A1",          "'Tis",  " lead", "_x0041_", "M\xC3\xBCller",
                               "1E2", "\xE2\x99\x80", "a&b<c", "",      "inf"};
  int n = 0;
  for (const char* text : texts) {
    // Rows alternate between a day and no day, so the empty date is covered too.
    const int mmddy = n % 2 == 0 ? 8026 : 0;
    // The name is the next text in the list, wrapping at the end, so that each text is tried both
    // as a key and as a name. Every third score is 5.0, for the difference between a written
    // number and a read one.
    t.rows.push_back(
        {{cli::Cell::Kind::Text, text},
         {cli::Cell::Kind::Date, std::to_string(mmddy), mmddy != 0 ? CalendarDay{2026, 8, 2} : CalendarDay{}},
         {cli::Cell::Kind::Number, n % 3 == 0 ? "5.0" : std::to_string(70 + n)},
         {cli::Cell::Kind::Text, std::string(texts[(n + 1) % 11])}});
    ++n;
  }
  const auto rows = cli::ReadXlsxRows(cli::TableXlsx(t, "scores"));
  const auto csv = cli::ReadCsv(cli::TableCsv(t));
  ASSERT_EQ(rows.size(), csv.size());
  EXPECT_EQ(rows[0].fields, (std::vector<std::string>{"key", "date", "date_stored", "score", "name"}));
  for (std::size_t r = 1; r < rows.size(); ++r) {
    SCOPED_TRACE(r);
    const auto& x = rows[r].fields;
    const auto& c = csv[r].fields;
    ASSERT_EQ(x.size(), 5u);
    // Text columns of the CSV go through FromCsvText first, as the CSV form of a text may differ
    // from the text itself; the xlsx fields are compared as read.
    EXPECT_EQ(x[0], cli::FromCsvText(c[0]));
    // The CSV has only the stored number; where that is 0 the day cell must be empty.
    EXPECT_EQ(x[1], c[1] == "0" ? "" : "2026-08-02");
    EXPECT_EQ(x[2], c[1]);
    // The xlsx holds a number, which reads back in its shortest form, while the CSV keeps the
    // characters that were written.
    EXPECT_EQ(x[3], c[2] == "5.0" ? "5" : c[2]);
    EXPECT_EQ(x[4], cli::FromCsvText(c[3]));
  }
}

}  // namespace
}  // namespace fairlog::test
