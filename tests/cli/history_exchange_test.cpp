// The index history exported a line of Handicap.Log a row, each field a
// column as the line holds it, and imported back: a row that makes no line
// of the history is named and nothing is written; a history of the league's
// own is never replaced.
#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

const std::string kHeader =
    "mark,written,key,history,kind,number,scores,index_before,index_after,differentials,year_before";

// Under the current rule: SMITH with six scores and a seventh played before
// the last of them (so that his later lines are superseded), JONES with
// five, and BJÖRN, whose key code page 437 holds in a byte of its own, with
// one.
void LeagueWithAPast(ToolLeague& l) {
  l.Write("League.toml", "[handicap]\nrule = \"current\"\n");
  l.Write("g.csv",
          "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee\r\n"
          "SMITH,,Smith,S,,,,W\r\nJONES,,Jones,J,,,,W\r\nBJ\xC3\x96RN,,\xC3\x85str\xC3\xB6m,B,,,,W\r\n");
  std::string scores = "key,date,score\r\n";
  for (int k = 0; k < 6; ++k)
    scores += "SMITH,2026-11-0" + std::to_string(k + 2) + "," + std::to_string(84 + k) + "\r\n";
  for (int k = 0; k < 5; ++k) scores += "JONES,2026-11-1" + std::to_string(k) + "," + std::to_string(90 - k) + "\r\n";
  scores += "BJ\xC3\x96RN,2026-11-20,95\r\n";
  l.Write("s.csv", scores);
  ASSERT_EQ(l.Run({"import", "golfers", l.Path("g.csv")}).status, 0);
  ASSERT_EQ(l.Run({"import", "scores", l.Path("s.csv")}).status, 0);
  l.Write("late.csv", "key,date,score\r\nSMITH,2026-11-01,79\r\n");
  const ToolRun late = l.Run({"import", "scores", l.Path("late.csv")});
  ASSERT_EQ(late.status, 0) << late.err;
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> LinesOf(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const auto next = text.find(end, at);
    lines.push_back(text.substr(at, next - at));
    at = next == std::string::npos ? text.size() : next + end.size();
  }
  return lines;
}

std::string FilesOf(const ToolLeague& l) {
  std::string all;
  for (const char* name : {"LeagData.Ran", "Handicap.Log"})
    all += std::string(name) + "=" + (FileExists(l.Path(name)) ? l.Read(name) : "(none)") + "\n";
  return all;
}

// The golfers and scores of a league imported into a new one; its history
// is then what that import wrote.
void GolfersAndScoresOf(ToolLeague& from, ToolLeague& to) {
  to.Write("League.toml", from.Read("League.toml"));
  for (const char* what : {"golfers", "scores"}) {
    to.Write(std::string(what) + ".csv", from.Run({"export", what}).out);
    const ToolRun in = to.Run({"import", what, to.Path(std::string(what) + ".csv")});
    ASSERT_EQ(in.status, 0) << in.err;
  }
}

TEST(HistoryExchange, EachRowIsALineOfTheLogFieldByField) {
  ToolLeague l;
  LeagueWithAPast(l);
  const std::string log = l.Read("Handicap.Log");
  ASSERT_NE(log.find("\nS\t2026-12-24\tSMITH\t"), std::string::npos) << "a superseded line: " << log;
  const ToolRun csv = l.Run({"export", "history"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const auto rows = LinesOf(csv.out, "\r\n");
  const auto lines = LinesOf(log, "\n");
  ASSERT_EQ(rows.size(), lines.size() + 1);
  EXPECT_EQ(rows[0], kHeader);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The fields hold no comma or quote; a start's "-" before is kept from
    // a spreadsheet's hands by an apostrophe; the key is UTF-8.
    std::string row = rows[i + 1];
    for (char& c : row)
      if (c == ',') c = '\t';
    row = ReplaceAll(ReplaceAll(row, "\t'-\t", "\t-\t"), "BJ\xC3\x96RN", "BJ\x99RN");
    EXPECT_EQ(row, lines[i]);
  }
  const ToolRun json = l.Run({"export", "history", "--format", "json"});
  EXPECT_NE(json.out.find("\"key\": \"BJ\xC3\x96RN\",\n    \"history\": 1,\n    \"kind\": \"start\""),
            std::string::npos)
      << json.out;
  EXPECT_EQ(l.Run({"export", "history", "--format", "html"}).status, 2);
}

// Through a spreadsheet and through CSV, the same log in an empty league.
TEST(HistoryExchange, TheExportImportsBackAsTheSameLog) {
  ToolLeague from;
  LeagueWithAPast(from);
  for (const char* format : {"csv", "xlsx"}) {
    SCOPED_TRACE(format);
    ToolLeague to;
    GolfersAndScoresOf(from, to);
    const ToolRun out = from.Run({"export", "history", "--format", format, "--output", to.Path("history.file")});
    ASSERT_EQ(out.status, 0) << out.err;
    const std::string before = FilesOf(to);
    const ToolRun dry = to.Run({"import", "history", to.Path("history.file"), "--dry-run"});
    EXPECT_EQ(dry.status, 0) << dry.err;
    EXPECT_EQ(FilesOf(to), before);
    const ToolRun in = to.Run({"import", "history", to.Path("history.file")});
    ASSERT_EQ(in.status, 0) << in.err;
    EXPECT_NE(in.out.find("lines of the history replacing those of the import"), std::string::npos) << in.out;
    EXPECT_EQ(to.Read("Handicap.Log"), from.Read("Handicap.Log"));
    EXPECT_EQ(to.Read("LeagData.Ran"), from.Read("LeagData.Ran"));
    EXPECT_EQ(to.Run({"check"}).status, 0) << to.Run({"check"}).out;
    // Imported once, the history is the league's own: not replaced again.
    const ToolRun again = to.Run({"import", "history", to.Path("history.file")});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.err.find("Handicap.Log line "), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("which an import does not replace"), std::string::npos) << again.err;
  }
}

// One field of one row spoilt: the row and what is wrong named, nothing
// written.
TEST(HistoryExchange, ARowThatIsNoLineOfTheHistoryIsNamedAndNothingIsWritten) {
  ToolLeague from;
  LeagueWithAPast(from);
  const std::string csv = from.Run({"export", "history"}).out;
  const auto rows = LinesOf(csv, "\r\n");
  // The export with the fifth line of the file, SMITH's first score (a
  // line superseded), made another.
  const std::string row = rows[4];
  const auto with = [&](const std::string& other) {
    std::string file;
    for (std::size_t i = 0; i < rows.size(); ++i) file += (i == 4 ? other : rows[i]) + "\r\n";
    return file;
  };
  struct Case {
    const char* what;
    std::string file;
    const char* said;
  } const cases[] = {
      {"a mark that is neither", with("X" + row.substr(1)), "line 5: is not a line of the history"},
      {"a day that is none", with(ReplaceAll(row, ",2026-12-24,", ",2026-13-24,")), "line 5: is not a line"},
      {"a kind that is none", with(ReplaceAll(row, ",score,", ",middle,")), "line 5: is not a line"},
      {"an index of two decimals", with(ReplaceAll(row, ",1:12.0/0.0", ",1:12.05/0.0")), "line 5: is not a line"},
      {"a score cut short", with(ReplaceAll(row, "/84/72/113", "/84/72")), "line 5: is not a line"},
      {"a field fewer", with(row.substr(0, row.rfind(','))), "line 5: holds 10 fields"},
      {"a tab in the key", with(ReplaceAll(row, "SMITH", "\"SM\tITH\"")), "line 5, key: holds a tab"},
      {"a key code page 437 cannot hold", with(ReplaceAll(row, "SMITH", "SM\xE2\x82\xACTH")), "line 5, key: "},
      {"a column missing", ReplaceAll(csv, ",year_before", ""), "line 1, year_before: the column is missing"},
      {"a column of another export", ReplaceAll(csv, "mark,", "slot,"), "line 1, slot: is not a column of the history"},
      {"a score the records do not hold", ReplaceAll(csv, "/84/", "/99/"), "does not hold the scores of SMITH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ToolLeague to;
    GolfersAndScoresOf(from, to);
    const std::string before = FilesOf(to);
    to.Write("history.csv", c.file);
    const ToolRun in = to.Run({"import", "history", to.Path("history.csv")});
    EXPECT_EQ(in.status, 1);
    EXPECT_NE(in.err.find(c.said), std::string::npos) << in.err;
    EXPECT_NE(in.err.find("nothing was written"), std::string::npos) << in.err;
    EXPECT_EQ(FilesOf(to), before);
  }
}

// A history beyond what an import of golfers and scores writes is the
// league's own; the import refuses to replace it and changes nothing.
TEST(HistoryExchange, ALeaguesOwnHistoryIsNotReplaced) {
  ToolLeague from;
  LeagueWithAPast(from);
  from.Write("history.csv", from.Run({"export", "history"}).out);
  const std::string before = FilesOf(from);
  const ToolRun in = from.Run({"import", "history", from.Path("history.csv")});
  EXPECT_EQ(in.status, 1);
  EXPECT_NE(in.err.find("the league has a history of its own"), std::string::npos) << in.err;
  EXPECT_EQ(FilesOf(from), before);
}

}  // namespace
}  // namespace fairlog::test
