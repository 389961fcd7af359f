// import: golfers and scores from CSV, checked whole before anything is
// written, and records as Scorbox1 writes them.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "handicap/handicap.h"
#include "handicap/score_entry.h"
#include "records/golfer_file.h"
#include "safekeeping/backups.h"

namespace fairlog::test {
namespace {

// Nine columns, so a row written against it needs eight commas even when most fields are empty; a
// row with fewer is refused for its field count before its content matters. The line end is part
// of the constant, so rows are appended directly.
const std::string kGolfersHeader = "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n";

// Reads the data file back through GolferFile in record order. Records count from 1 and the vector
// from 0, so golfers[1] in the tests below is record 2.
std::vector<GolferRecord> LeagueOf(const ToolLeague& league) {
  GolferFile f;
  f.Open(league.Path("LeagData.Ran"), FileAccess::ReadOnly);
  std::vector<GolferRecord> golfers;
  for (int n = 1; n <= f.RecordCount(); ++n) golfers.push_back(f.Read(n));
  return golfers;
}

// Builds a golfer with his personal fields alone. FitField brings each text to the width of its
// field, which is what lets such a record compare equal to one read back from the data file.
GolferRecord Personal(const std::string& key, const std::string& last, const std::string& first, char tee) {
  GolferRecord g;
  g.keyName = FitField(key, GolferRecord::kKeyNameWidth);
  g.lastName = FitField(last, GolferRecord::kLastNameWidth);
  g.firstName = FitField(first, GolferRecord::kFirstNameWidth);
  g.teeType = tee;
  return g;
}

// A league as Scorbox1 leaves it, in key order, none marked: golfers from an
// existing handicap or from scores added one by one, one with all twenty
// slots, one with a slot filled beyond his count by a correction (a value
// the score rule refuses, which is kept as it stands there), one without
// scores.
std::vector<GolferRecord> PlayedLeague() {
  std::vector<GolferRecord> golfers;
  GolferRecord a = Personal("ADAMS", "Adams", "Al", ' ');
  a.entryDate = FitField("12-24-26", GolferRecord::kEntryDateWidth);
  a.street = FitField("1 Quarry Lane", GolferRecord::kStreetWidth);
  a.cityStateZip = FitField("Stonybrook, NY 11790", GolferRecord::kCityStateZipWidth);
  a.phone = FitField("(631) 555-0199", GolferRecord::kPhoneWidth);
  // The handicap becomes a score first: 10 / 0.96 x 113 / 113 + 72.0 is 82.4, so the scores are
  // 82. The tee is handed over here because ADAMS was built with a blank one.
  GiveExistingHandicap(HandicapRule{}, a, 'W', static_cast<std::int16_t>(ScoreForHandicap(10.0, 113.0f, 72.0f)), 72.0f,
                       113.0f);
  // A rating and slope of 0 stand for the home course's, which are the last two arguments. The
  // date 1012 is MMDDY without its leading zero: month 1, day 01, year ending in 2.
  AddScore(a, ScoreEntry{1012, 88, 0.0f, 0.0f}, 72.0f, 113.0f);
  golfers.push_back(a);
  GolferRecord b = Personal("BAKER", "B\x84ker", "Bea", 'B');  // CP437 a-umlaut
  // The count is set to 0 before the first AddScore. The 23 scores that follow are three more than
  // the twenty slots, so the first three fall out. Adding 10 to an MMDDY date moves it one day,
  // from 1012 to 1232, so the dates stay valid through 23 January.
  b.SetScoreCount(0);
  for (int i = 0; i < 23; ++i)
    AddScore(b,
             ScoreEntry{static_cast<std::int16_t>(1012 + 10 * i), static_cast<std::int16_t>(80 + i % 7), 71.3f, 0.0f},
             73.5f, 124.0f);
  golfers.push_back(b);
  GolferRecord c = Personal("CLARK", "Clark", "", 'R');
  c.SetScoreCount(0);
  for (int i = 0; i < 6; ++i) AddScore(c, ScoreEntry{0, static_cast<std::int16_t>(95 + i), 0.0f, 0.0f}, 71.2f, 113.0f);
  // CLARK's count is 6, so slot 7 stays empty and slot 8 lies beyond the count. Its slope of 20 is
  // below the 55 that the rule demands; the round trip has to bring it back unchanged all the
  // same.
  c.Entry(8) = ScoreEntry{12311, 101, 70.1f, 20.0f};
  golfers.push_back(c);
  GolferRecord d = Personal("DAVIS", "Davis", "Di", 'W');
  d.SetScoreCount(0);
  golfers.push_back(d);
  return golfers;
}

// Exports a played league and imports both files into a second one. The golfers have to go in
// first, because a score row is refused when its key is not in the league. BAKER's CP437 letter
// also has to survive, although the import takes its CSV as UTF-8.
TEST(ImportRoundTrip, ExportedGolfersAndScoresImportIntoAnEmptyLeagueByteForByte) {
  ToolLeague original;
  const std::vector<GolferRecord> played = PlayedLeague();
  original.Golfers(played);
  TempFolder files;
  ASSERT_EQ(original.Run({"export", "golfers", "--output", files.PathOf("g.csv")}).status, 0);
  ASSERT_EQ(original.Run({"export", "scores", "--output", files.PathOf("s.csv")}).status, 0);

  ToolLeague empty;
  const ToolRun golfers = empty.Run({"import", "golfers", files.PathOf("g.csv")});
  ASSERT_EQ(golfers.status, 0) << golfers.err;
  const ToolRun scores = empty.Run({"import", "scores", files.PathOf("s.csv")});
  ASSERT_EQ(scores.status, 0) << scores.err;
  // The bytes are compared as well as the parsed records: the first catches a difference in
  // padding or number format, the second shows which golfer differs when the test fails.
  EXPECT_EQ(empty.Read("LeagData.Ran"), original.Read("LeagData.Ran"));
  EXPECT_EQ(LeagueOf(empty), played);
}

// The rules a league may choose: its name and the other keys of [handicap].
struct RuleChoice {
  // The value for handicap.rule, also used in the trace of a failing pair.
  const char* name;
  // Whole TOML lines, each with its line end, since they are appended as they stand under
  // [handicap].
  const char* keys;
};
const RuleChoice kRuleChoices[] = {
    {"league", "allowance = 90\n"},
    {"current", "allowance = 95\nshow = \"playing\"\n"},
    {"average", "best = 4\nof = 8\npercent = 90\nshow = \"playing\"\n"},
};

// The complete settings for a league that starts out under the rule, in contrast to PlayUnder,
// which writes the other keys alone and reaches the rule by a switch.
std::string SettingsOf(const RuleChoice& r) { return "[handicap]\nrule = \"" + std::string(r.name) + "\"\n" + r.keys; }

// The played league with every index recomputed under the rule, as a switch
// to it leaves them.
void PlayUnder(ToolLeague& league, const RuleChoice& r) {
  // The order matters: the golfers and the rule's other keys have to be in place before the
  // switch, since it recomputes the stored indexes from them. Without --yes a switch that changes
  // indexes is refused. The function returns void because ASSERT_EQ needs that; a failure here
  // leaves this helper, not the calling test.
  league.Golfers(PlayedLeague());
  league.Write("League.toml", std::string("[handicap]\n") + r.keys);
  const ToolRun set = league.Run({"config", "set", "handicap.rule", r.name, "--yes"});
  ASSERT_EQ(set.status, 0) << set.err;
}

// Whatever rule wrote them, the golfers' and the scores' exports go into a
// folder that holds nothing else (and so no League.toml), or one with any
// rule's League.toml, without a problem; under the rule they were written by
// they make the same data file.
TEST(ImportRoundTrip, EveryRulesExportImportsIntoAnEmptyFolderUnderEveryRule) {
  // The outer reference is needed for the address comparison further down. With a copy of the
  // element, to == &from would never hold and the byte comparison would be skipped without a
  // failure.
  for (const RuleChoice& from : kRuleChoices) {
    ToolLeague original;
    PlayUnder(original, from);
    TempFolder files;
    for (const char* what : {"golfers", "scores"}) {
      const ToolRun out = original.Run({"export", what, "--output", files.PathOf(std::string(what) + ".csv")});
      ASSERT_EQ(out.status, 0) << out.err;
    }
    // Four targets for each of the three source rules, so twelve pairs in all. The null pointer is
    // the target without settings and has to be tested before its name is read.
    std::vector<const RuleChoice*> into = {nullptr};  // no League.toml
    for (const RuleChoice& r : kRuleChoices) into.push_back(&r);
    for (const RuleChoice* to : into) {
      SCOPED_TRACE(std::string(from.name) + " into " + (to ? to->name : "a folder without League.toml"));
      ToolLeague empty;
      // With the course files gone the import has no home course to fall back on, so it passes
      // just when the exports carry all the ratings and slopes they need. filesystem::remove does
      // not fail on a file that is not there.
      std::filesystem::remove(empty.Path("HoCseDat.Seq"));
      std::filesystem::remove(empty.Path("AwCseDat.Seq"));
      if (to) empty.Write("League.toml", SettingsOf(*to));
      for (const char* what : {"golfers", "scores"}) {
        const ToolRun in = empty.Run({"import", what, files.PathOf(std::string(what) + ".csv")});
        EXPECT_EQ(in.status, 0) << what << ": " << in.err;
        // A status of 0 is not enough here: a mere warning on the error stream also fails the
        // pair.
        EXPECT_EQ(in.err, "") << what;
      }
      // The bytes are compared under the same rule alone, because the stored index depends on the
      // rule; the same scores under another one may give another index.
      if (to == &from) {
        EXPECT_EQ(empty.Read("LeagData.Ran"), original.Read("LeagData.Ran"));
      }
    }
  }
}

TEST(ImportGolfers, AnExistingHandicapGivesTheFiveScoresOfScorbox1AndNoHandicapNoScores) {
  ToolLeague league;
  league.Golfers({MakeGolfer("OLD", "Old", "", 'W', 1.0f)});
  // The lower-case key and tee check that both are stored in capitals. An empty handicap and a
  // handicap of 0 are different things: NONE gets no scores, ZERO gets five.
  league.Write("in.csv",
               kGolfersHeader + "new,12-24-26,Newman,Ned,,,,w,10\r\nnone,,None,,,,,,\r\nzero,,Zero,,,,,R,0\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto golfers = LeagueOf(league);
  // The new golfers follow OLD in the order of the file, so NEW, NONE and ZERO are at 1, 2 and 3.
  ASSERT_EQ(golfers.size(), 4u);
  // Handicap 10 on white tees, rating 72.0, slope 113: five scores of 82 and
  // the index 9.6.
  const GolferRecord& n = golfers[1];
  EXPECT_EQ(n.keyName, FitField("NEW", 15));
  EXPECT_EQ(n.teeType, 'W');
  // The count is stored as three characters: a blank, the digits, and a blank to fill up, so 5 is
  // " 5 " while twenty is " 20".
  EXPECT_EQ(n.totalScores, " 5 ");
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(n.Entry(k), (ScoreEntry{0, 82, 72.0f, 113.0f}));
  EXPECT_EQ(n.Entry(6), ScoreEntry{});
  // Each 82 gives a differential of (82 - 72.0) x 113 / 113 = 10, and 10 x 0.96 is 9.6. The index
  // is therefore not quite the handicap of 10 that was given, because the scores are whole
  // numbers.
  EXPECT_FLOAT_EQ(n.handicapIndex, 9.6f);
  const GolferRecord& none = golfers[2];
  EXPECT_EQ(none.totalScores, " 0 ");
  EXPECT_EQ(none.teeType, ' ');
  EXPECT_EQ(none.handicapIndex, 0.0f);
  EXPECT_EQ(golfers[3].Entry(1), (ScoreEntry{0, 71, 71.2f, 113.0f}));  // handicap 0: the rating, rounded
}

// One faulty import and the message it has to give, shared by the golfers' and the scores' tests.
// The golfers' messages start with the file name, the scores' with what follows it; each test
// builds the full path to match.
struct BadRow {
  std::string header;  // empty: the golfers' header with handicap
  // One or more data rows without the last line end, which the test adds.
  std::string row;
  std::string message;
};

TEST(ImportGolfers, EveryBadRowIsNamedWithItsLineAndColumnAndNothingIsWritten) {
  const std::vector<BadRow> cases = {
      {"", "OLD,,,,,,,,", "in.csv line 2, key: OLD is already in the league"},
      {"", "old,,,,,,,,", "in.csv line 2, key: OLD is already in the league"},
      {"", ",,,,,,,,", "in.csv line 2, key: is empty"},
      {"", " LEAD,,,,,,,,", "in.csv line 2, key: starts with a blank"},
      {"", "SIXTEEN_LETTERS_,,,,,,,,", "in.csv line 2, key: 16 characters where the field holds 15"},
      {"", "K,,,Ten_letterX,,,,,", "in.csv line 2, first_name: 11 characters where the field holds 10"},
      {"", "K,123456789,,,,,,,", "in.csv line 2, entry_date: 9 characters where the field holds 8"},
      {"",
       "K,,\xE2\x82\xAC"
       "uro,,,,,,",
       "in.csv line 2, last_name: holds \"\xE2\x82\xAC\", which code page 437 cannot hold"},
      {"", "K,,\xE2\x98\xBA,,,,,,",
       "in.csv line 2, last_name: holds \"\xE2\x98\xBA\", which a printer would take as a control code"},
      {"", "K,,\xE2\x8C\x82,,,,,,",
       "in.csv line 2, last_name: holds \"\xE2\x8C\x82\", which a printer would take as a control code"},
      {"", "K,,a\tb,,,,,,", "in.csv line 2, last_name: holds a control character"},
      {"", "K,,\xC3(,,,,,,", "in.csv line 2, last_name: is not UTF-8 text"},
      {"", "K,,\"O\"\"Neil\",,,,,,", "in.csv line 2, last_name: a double quote cannot be stored"},
      {"", "K,,,,,,,*,",
       "in.csv line 2, tee: \"*\" marks a golfer for deletion and is refused; finish the deletion in Scorbox1"},
      {"", "K,,,,,,,BLUE,", "in.csv line 2, tee: \"BLUE\" is not B, W, R or empty"},
      {"", "K,,,,,,,W,ten", "in.csv line 2, handicap: \"ten\" is not a number"},
      {"", "K,,,,,,,W,1e999", "in.csv line 2, handicap: \"1e999\" is not a number"},
      {"", "K,,,,,,,,10", "in.csv line 2, handicap: a handicap needs the golfer's tee B, W or R, and he has none"},
      {"", "K,,,,,,,W,40000",
       "in.csv line 2, handicap: \"40000\" is refused: That handicap gives scores of 41739; a score is from 18 to 200"},
      {"", "K,,,,,,,W,-70",
       "in.csv line 2, handicap: \"-70\" is refused: That handicap gives scores of -1; a score is from 18 to 200"},
      {"", "K,,,,,,", "in.csv line 2: 7 fields where the header has 9"},
      {"", "A,,,,,,,,\r\nB,,,,,,,,\r\nA,,,,,,,,", "in.csv line 4, key: A stands twice in the file (first on line 2)"},
      {"", "\"MULTI\",,\"Two\r\nlines\",,,,,,\r\nK,,,,,,,X,", "in.csv line 4, tee: \"X\" is not B, W, R or empty"},
      {"key,last_name,first_name,street,city_state_zip,phone,tee", "K,,,,,,",
       "in.csv line 1, entry_date: the column is missing"},
      {"key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,nickname", "K,,,,,,,,",
       "in.csv line 1, nickname: is not a column of this import"},
      {"key,key,entry_date,last_name,first_name,street,city_state_zip,phone,tee", "K,K,,,,,,,",
       "in.csv line 1, key: stands twice in the header"},
      {"key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,score_count", "K,,,,,,,,21",
       "in.csv line 2, score_count: \"21\" is not a whole number from 0 to 20"},
      {"", "K,\"open,,,,,,,", "in.csv: cannot be read as CSV: line 2: a quoted field is not closed"},
      {"", "K,a\"b,,,,,,,", "in.csv: cannot be read as CSV: line 2:"},
  };
  for (const BadRow& c : cases) {
    // A new league for each row, so that nothing one case leaves behind can decide the next. OLD
    // is there for the two rows that repeat his key, once in lower case.
    ToolLeague league;
    league.Golfers({MakeGolfer("OLD", "Old", "", 'W', 1.0f)});
    const std::string before = league.Read("LeagData.Ran");
    // The shared header already ends its line; a case's own header does not.
    const std::string header = c.header.empty() ? kGolfersHeader : c.header + "\r\n";
    league.Write("in.csv", header + c.row + "\r\n");
    const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
    EXPECT_EQ(run.status, 1) << c.row;
    // Cuts the six characters of "in.csv" off the path, since the expected message begins with
    // that name. The search is then for the full path followed by the message.
    EXPECT_NE(run.err.find(league.Path("in.csv").substr(0, league.Path("in.csv").size() - 6) + c.message),
              std::string::npos)
        << c.row << "\n"
        << run.err;
    EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    EXPECT_EQ(league.Read("LeagData.Ran"), before) << c.row;
    // A refused import leaves no backup either, so the checks have to be finished before the
    // backup is made.
    EXPECT_TRUE(ListBackups(league.folder.Path()).empty()) << c.row;
  }
}

TEST(ImportGolfers, AllProblemsAreListedAtOnceOneALine) {
  ToolLeague league;
  league.Write("in.csv", "\xEF\xBB\xBF" + kGolfersHeader + ",,,,,,,*,\r\nOK,,,,,,,W,\r\nK2,,,,,,,Q,x\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv"), "--dry-run"});
  EXPECT_EQ(run.status, 1);
  const std::string p = league.Path("in.csv");
  EXPECT_EQ(run.err, p + " line 2, key: is empty\n" + p +
                         " line 2, tee: \"*\" marks a golfer for deletion and is refused; finish the deletion in "
                         "Scorbox1\n" +
                         p + " line 4, tee: \"Q\" is not B, W, R or empty\n" + p +
                         " line 4, handicap: \"x\" is not a number\nfairlog: 4 problems found; nothing was written\n");
}

TEST(ImportGolfers, TheLeagueKeepsAtMost500) {
  ToolLeague league;
  // One below the limit, to test both sides of it: two more make 501 and are refused together, one
  // more makes 500 and is taken. The final size of 500 also shows that the refused import did not
  // add its first row.
  league.Golfers(NumberedLeague(499));
  league.Write("in.csv", kGolfersHeader + "N1,,,,,,,,\r\nN2,,,,,,,,\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("the league would hold 501 golfers; it keeps at most 500"), std::string::npos) << run.err;
  league.Write("in.csv", kGolfersHeader + "N1,,,,,,,,\r\n");
  EXPECT_EQ(league.Run({"import", "golfers", league.Path("in.csv")}).status, 0);
  EXPECT_EQ(LeagueOf(league).size(), 500u);
}

TEST(ImportGolfers, AHandicapWithoutAHomeCourseFileIsRefused) {
  ToolLeague league;
  // A handicap is turned into scores with the rating and slope of the golfer's tee on the home
  // course. The row has a valid tee, so the lack of the course file is the one thing left to
  // refuse.
  std::filesystem::remove(league.Path("HoCseDat.Seq"));
  league.Write("in.csv", kGolfersHeader + "K,,,,,,,W,10\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("line 2, handicap: a handicap needs the home course file HoCseDat.Seq"), std::string::npos)
      << run.err;
}

// A home course whose white tees have no values yet (0) gives no scores.
TEST(ImportScores, HomeCourseValuesOutsideTheRuleAreRefusedWhereTheyWouldBeTaken) {
  ToolLeague league;
  // After the name come the ratings for B, W and R, then their slopes. The white tees get an empty
  // rating, which reads as 0, and a slope of 300; the other two tees stay valid.
  league.Write("HoCseDat.Seq",
               "\"Quarry Oak\",\"73.5\",\"\",\"71.2\",\"124\",\"300\",\"113\",\"72\",\"72\",\"70\"\r\n");
  league.Golfers({MakeGolfer("WHITE", "", "", 'W')});
  const std::string before = league.Read("LeagData.Ran");
  league.Write("g.csv", kGolfersHeader + "K,,,,,,,W,10\r\n");
  const ToolRun golfers = league.Run({"import", "golfers", league.Path("g.csv")});
  EXPECT_EQ(golfers.status, 1);
  const std::string g = league.Path("g.csv");
  // One handicap gives two problems, because both home values are taken and each is checked by
  // itself. They are reported under the handicap column, as the file has no rating or slope of its
  // own.
  EXPECT_EQ(golfers.err, g +
                             " line 2, handicap: a handicap takes the home course's course rating of tee W, 0, which "
                             "is refused (A course rating is from 20.0 to 90.0, such as 72.5 or 35.2); set the home "
                             "course in Scorbox1 first\n" +
                             g +
                             " line 2, handicap: a handicap takes the home course's slope of tee W, 300, which is "
                             "refused (A slope is from 55 to 155, such as 113, or 0 for none); set the home course in "
                             "Scorbox1 first\nfairlog: 2 problems found; nothing was written\n");
  // The home values matter just where a row leaves its own out. The first row takes the rating of
  // 0 and is refused, but brings its slope, so the 300 is not mentioned. The second brings both
  // and passes, which is why one problem is counted.
  league.Write("s.csv", "key,date,score,course_rating,slope_rating\r\nWHITE,1012,90,,113\r\nWHITE,1012,90,72,113\r\n");
  const ToolRun scores = league.Run({"import", "scores", league.Path("s.csv")});
  EXPECT_EQ(scores.status, 1);
  EXPECT_EQ(scores.err, league.Path("s.csv") +
                            " line 2, course_rating: an empty or zero course rating takes the home course's, 0, which "
                            "is refused (A course rating is from 20.0 to 90.0, such as 72.5 or 35.2); set the home "
                            "course in Scorbox1 first\nfairlog: 1 problem found; nothing was written\n");
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
}

TEST(ImportDryRun, ChecksAndReportsAndWritesNothing) {
  ToolLeague league;
  league.Golfers({MakeGolfer("OLD")});
  const std::string before = league.Read("LeagData.Ran");
  league.Write("in.csv", kGolfersHeader + "NEW,,,,,,,W,5\r\n");
  // The row is valid, so the status is 0 and the report counts what a real import would add. After
  // it there must be neither a backup folder nor a lock file.
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv"), "--dry-run"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "1 golfer added (1 with five scores from a handicap) (a dry run: nothing was written)\n");
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
  EXPECT_FALSE(FileExists(league.Path("Backups")));
  EXPECT_FALSE(FileExists(league.Path("LeagData.Lck")));
}

TEST(ImportGolfers, AValidImportBacksUpTheLeagueFirst) {
  ToolLeague league;
  league.Golfers({MakeGolfer("OLD")});
  const std::string before = league.Read("LeagData.Ran");
  league.Write("in.csv", kGolfersHeader + "NEW,,,,,,,,\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  // The backup's name is the date and time of the fixture's clock, 2026-12-24 at 10:42:07, so the
  // output can be compared in full.
  EXPECT_EQ(run.out,
            "1 golfer added (0 with five scores from a handicap); the league before it is in the "
            "backup 2026-12-24_104207\n");
  EXPECT_EQ(league.Read("Backups/2026-12-24_104207/LeagData.Ran"), before);
}

TEST(ImportGolfers, ADataFileEndingInAPartialRecordIsRefusedAsCheckReportsIt) {
  ToolLeague league;
  league.Golfers({MakeGolfer("OLD")});
  // One whole record and 100 bytes more. The blanks would look harmless as text, but the file's
  // length is then no multiple of the record length, and the import refuses to add to it.
  league.Write("LeagData.Ran", league.Read("LeagData.Ran") + std::string(100, ' '));
  const std::string before = league.Read("LeagData.Ran");
  league.Write("in.csv", kGolfersHeader + "NEW,,,,,,,,\r\n");
  const ToolRun run = league.Run({"import", "golfers", league.Path("in.csv")});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("LeagData.Ran ends in a partial record of 100 bytes after record 1"), std::string::npos)
      << run.err;
  EXPECT_EQ(league.Read("LeagData.Ran"), before);
  EXPECT_FALSE(FileExists(league.Path("Backups")));
}

// The same scores through the score browser's add.
TEST(ImportScores, EachRowIsAddedAsTheScoreBrowserAddsItInFileOrder) {
  ToolLeague league;
  GolferRecord full = MakeGolfer("FULL", "Full", "", 'B');
  full.SetScoreCount(0);
  // The dates 1 to 20 serve as labels that tell the scores apart. The scores bring their own
  // rating and slope, so the home values of 0 passed here are not used.
  for (int i = 1; i <= 20; ++i) AddScore(full, ScoreEntry{static_cast<std::int16_t>(i), 90, 72.0f, 130.0f}, 0, 0);
  GolferRecord none = MakeGolfer("NONE", "None", "", 'R');
  GolferRecord tee = MakeGolfer("TEELESS", "Teeless", "", ' ');
  league.Golfers({full, none, tee});
  // FULL's two rows stand apart, with another golfer's between them, to show that order is kept
  // per golfer. The rows also cover the ways to fill a rating and slope: both from the home
  // course, the slope alone, and none. The last date, 2296, is 29 February and is accepted.
  league.Write("in.csv",
               "key,date,score,course_rating,slope_rating\r\nfull,12106,80,,\r\nNONE,1012,95,70.5,0\r\nFULL,12116,81,"
               "71,125\r\nTEELESS,2296,99,70,120\r\n");
  const ToolRun run = league.Run({"import", "scores", league.Path("in.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find(';')), "4 scores added to 3 golfers");
  // The expected records come from AddScore itself, called in file order with the home values of
  // each tee: 73.5 and 124 for B, 71.2 and 113 for R. TEELESS has no tee to take them from, so 0
  // is passed.
  GolferRecord wantFull = full, wantNone = none, wantTee = tee;
  AddScore(wantFull, ScoreEntry{12106, 80, 0.0f, 0.0f}, 73.5f, 124.0f);
  AddScore(wantNone, ScoreEntry{1012, 95, 70.5f, 0.0f}, 71.2f, 113.0f);
  AddScore(wantFull, ScoreEntry{12116, 81, 71.0f, 125.0f}, 73.5f, 124.0f);
  AddScore(wantTee, ScoreEntry{2296, 99, 70.0f, 120.0f}, 0, 0);
  const auto golfers = LeagueOf(league);
  EXPECT_EQ(golfers, (std::vector<GolferRecord>{wantFull, wantNone, wantTee}));
  // Twenty kept, the newest first; the two oldest gone.
  EXPECT_EQ(golfers[0].totalScores, " 20");
  // Written out as values, because the comparison above would not notice a mistake in AddScore
  // that both sides share.
  EXPECT_EQ(golfers[0].Entry(1), (ScoreEntry{12116, 81, 71.0f, 125.0f}));
  EXPECT_EQ(golfers[0].Entry(2), (ScoreEntry{12106, 80, 73.5f, 124.0f}));
  // Before the import slot 20 held date 1. Two new scores push every older one down by two slots,
  // so dates 1 and 2 drop out and 3 is now last.
  EXPECT_EQ(golfers[0].Entry(20).date, 3);
  EXPECT_EQ(golfers[1].Entry(1), (ScoreEntry{1012, 95, 70.5f, 113.0f}));
  EXPECT_EQ(golfers[1].teeType, 'R');
}

TEST(ImportScores, BadRowsAreNamedAndNothingIsWritten) {
  // A date is read as a number, so 02306 is reported as 2306. It is 30 February and refused. The
  // score 32768 is one more than a 16-bit field holds and must be refused, not wrapped. The row
  // with date 13456 and score 0 appears twice because each case looks for one message, and both
  // have to be given.
  const std::vector<BadRow> cases = {
      {"", "NOBODY,1012,80", "line 2, key: no golfer NOBODY in the league"},
      {"", "MARKED,1012,80", "line 2, key: MARKED is marked for deletion; finish the deletion in Scorbox1"},
      {"", "WHITE,1012,", "line 2, score: is empty"},
      {"", "WHITE,10.5,80", "line 2, date: \"10.5\" is refused: A date is MMDDY, e.g. 12016 for 1 December 2026"},
      {"", "WHITE,13456,80", "line 2, date: \"13456\" is refused: A date is MMDDY, e.g. 12016 for 1 December 2026"},
      {"", "WHITE,02306,80", "line 2, date: \"2306\" is refused: A date is MMDDY, e.g. 12016 for 1 December 2026"},
      {"", "WHITE,1012,0", "line 2, score: \"0\" is refused: A score is a whole number from 18 to 200"},
      {"", "WHITE,1012,300", "line 2, score: \"300\" is refused: A score is a whole number from 18 to 200"},
      {"", "WHITE,1012,85.4", "line 2, score: \"85.4\" is refused: A score is a whole number from 18 to 200"},
      {"", "WHITE,1012,32768", "line 2, score: \"32768\" is refused: A score is a whole number from 18 to 200"},
      {"key,date,score,course_rating,slope_rating", "WHITE,1012,80,113,72",
       "line 2, course_rating: \"113\" is refused: A course rating is from 20.0 to 90.0, such as 72.5 or 35.2"},
      {"key,date,score,course_rating,slope_rating", "WHITE,1012,80,72,20",
       "line 2, slope_rating: \"20\" is refused: A slope is from 55 to 155, such as 113, or 0 for none"},
      {"key,slot,date,score,course_rating,slope_rating", "EMPTY,1,13456,0,70,113",
       "line 2, date: \"13456\" is refused: A date is MMDDY, e.g. 12016 for 1 December 2026"},
      {"key,slot,date,score,course_rating,slope_rating", "EMPTY,1,13456,0,70,113",
       "line 2, score: \"0\" is refused: A score is a whole number from 18 to 200"},
      {"key,slot,date,score,course_rating,slope_rating", "EMPTY,2,1012,80,70,113",
       "line 2, slot: EMPTY has 1 score, but no row for slot 1"},
      {"key,date,score,course_rating", "WHITE,1012,80,abc", "line 2, course_rating: \"abc\" is not a number"},
      {"", "TEELESS,1012,80",
       "line 2, course_rating: an empty or zero rating or slope needs the golfer's tee B, W or R, and he has none"},
      {"key,date,score,course_rating,slope_rating", "TEELESS,1012,80,70,0",
       "line 2, slope_rating: an empty or zero rating or slope needs the golfer's tee B, W or R, and he has none"},
      {"key,date,score,tee", "WHITE,1012,80,W", "line 1, tee: is not a column of this import"},
      {"key,slot,date,score,course_rating,slope_rating", "WHITE,21,1012,80,70,113",
       "line 2, slot: \"21\" is not a slot from 1 to 20"},
      {"key,slot,date,score,course_rating,slope_rating", "EMPTY,1,1012,80,70,113\r\nEMPTY,1,1013,81,70,113",
       "line 3, slot: slot 1 of EMPTY stands twice (first on line 2)"},
      {"key,slot,date,score,course_rating,slope_rating", "WHITE,1,1012,80,70,113",
       "line 2, key: WHITE has scores already; a file with a slot column only fills golfers without scores"},
      {"key,slot,date,score", "EMPTY,1,1012,80", "line 1, course_rating: the column is missing"},
  };
  for (const BadRow& c : cases) {
    ToolLeague league;
    // Each golfer serves one group of rows: WHITE has a tee and a score already, MARKED is marked
    // for deletion, TEELESS cannot take home values, and EMPTY has no scores, which the form with
    // a slot column demands.
    league.Golfers({MakeGolfer("WHITE", "", "", 'W', 0.0f, {{1, 90, 72, 113}}), MakeGolfer("MARKED", "", "", '*'),
                    MakeGolfer("TEELESS"), MakeGolfer("EMPTY", "", "", 'W')});
    const std::string before = league.Read("LeagData.Ran");
    league.Write("in.csv", (c.header.empty() ? "key,date,score" : c.header) + "\r\n" + c.row + "\r\n");
    const ToolRun run = league.Run({"import", "scores", league.Path("in.csv")});
    EXPECT_EQ(run.status, 1) << c.row;
    EXPECT_NE(run.err.find(league.Path("in.csv") + " " + c.message), std::string::npos) << c.row << "\n" << run.err;
    EXPECT_EQ(league.Read("LeagData.Ran"), before) << c.row;
  }
}

TEST(ImportScores, TheSlotFormIsTakenVerbatimWithTheCountTheGolfersImportKept) {
  ToolLeague league;
  // KEPT is given a count of 5 while he has no scores yet; for ROWS the count is left empty. The
  // scores import has to respect the first and work out the second.
  league.Write("g.csv",
               "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,score_count\r\n"
               "KEPT,,,,,,,W,5\r\nROWS,,,,,,,W,\r\n");
  ASSERT_EQ(league.Run({"import", "golfers", league.Path("g.csv")}).status, 0);
  EXPECT_EQ(LeagueOf(league)[0].totalScores, " 5 ");
  // The slot column stands before the key and slot 6 comes first, so neither the order of columns
  // nor that of rows may matter. Slot 6 with all zeros is an empty slot. Slot 8 has a date and a
  // slope that would be refused within the count.
  league.Write("s.csv",
               "slot,key,date,score,course_rating,slope_rating\r\n"
               "6,KEPT,0,0,0,0\r\n1,KEPT,1012,90,70,113\r\n2,KEPT,1022,91,70,113\r\n3,KEPT,1032,92,70,113\r\n"
               "4,KEPT,1042,93,70,113\r\n5,KEPT,1052,94,70,113\r\n8,KEPT,8,99,70,0\r\n"
               "1,ROWS,1012,80,70,113\r\n");
  const ToolRun run = league.Run({"import", "scores", league.Path("s.csv")});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto golfers = LeagueOf(league);
  // Seven rows were given for KEPT, yet the count stays at 5: the number from the golfers' import
  // wins over the number of rows.
  EXPECT_EQ(golfers[0].totalScores, " 5 ");
  // Beyond the count a slot is kept as it stands, even one the rule refuses.
  EXPECT_EQ(golfers[0].Entry(8), (ScoreEntry{8, 99, 70.0f, 0.0f}));
  EXPECT_EQ(golfers[0].Entry(6), ScoreEntry{});
  EXPECT_FLOAT_EQ(golfers[0].handicapIndex, 19.2f);  // the lowest of five differentials, 20, x 0.96
  // No count was given for ROWS, so it comes from his one row. A single score does not yet give an
  // index, which stays 0.
  EXPECT_EQ(golfers[1].totalScores, " 1 ");
  EXPECT_EQ(golfers[1].handicapIndex, 0.0f);
}

}  // namespace
}  // namespace fairlog::test
