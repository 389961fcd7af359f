// The installed kind of fairlog beside the real programs: refused as a
// writer while Scorbox1 has the league, a reader beside it; golfers and
// scores typed into Scorbox1 equal to the same ones imported; the handicap
// page in a real browser at the width of a phone.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "handicap/handicap_order.h"
#include "records/golfer_file.h"
#include "support/browser.h"
#include "support/e2e_steps.h"
#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// The main menu's text, waited for where the folder has no league yet.
const char* const kMainMenu = "Or press <Esc> to quit";
const char* const kHome = "\"Quarry Oak\",\"73.5\",\"72.0\",\"71.2\",\"124\",\"113\",\"113\",\"72\",\"72\",\"70\"\r\n";

// The status stays -1 when the program did not end by itself, for instance when a signal ended it.
struct Ran {
  int status = -1;
  std::string out, err;
};

// Runs the built fairlog as a shell would.
Ran Fairlog(const std::vector<std::string>& args) {
  // Output goes to a folder of its own, so that running the tool leaves nothing of the test's in
  // the league's folder. Both files are read while the returned value is built, before the folder
  // goes out of scope.
  TempFolder io;
  std::string command = ShellQuoted(TmuxSession::BinDir() + "/fairlog");
  for (const auto& a : args) command += " " + ShellQuoted(a);
  // Input from /dev/null keeps a command that asks something from waiting at the terminal of the
  // test.
  command += " >" + io.PathOf("out") + " 2>" + io.PathOf("err") + " </dev/null";
  const int status = std::system(command.c_str());
  // system gives a wait status, not the exit code, so the code has to be taken out of it. If the
  // shell cannot find the program the code is 127, which no test here takes for a refusal.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io.PathOf("out")), ReadFile(io.PathOf("err"))};
}

// While Scorbox1 runs, an import must fail without touching the folder, and the commands that only
// read must work. The same import then succeeds once the program has ended.
TEST(ImportBesideScorbox1, IsRefusedNamingItWhileReadersWorkAndGoesInOnceItHasEnded) {
  TmuxSession t;
  // ZED is written before AMY, so the order of the file differs from the order of the keys.
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("ZED", "Zed", "", 'W'), MakeGolfer("AMY", "Amy", "", 'W')});
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  WriteFile(t.PathOf("AwCseDat.Seq"), kHome);
  TempFolder files;
  WriteFile(files.PathOf("new.csv"),
            "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
            "BOB,,Bob,,,,,W,10\r\n");
  t.Start("Scorbox1");
  // Seeing the count means that Scorbox1 has opened the league; an import started sooner could get
  // there first.
  ASSERT_TRUE(t.WaitFor("There are currently 2 records in the file")) << t.ScreenText();
  const std::string before = ReadFile(t.PathOf("LeagData.Ran"));

  const Ran refused = Fairlog({"--league", t.Folder(), "import", "golfers", files.PathOf("new.csv")});
  EXPECT_EQ(refused.status, 1);
  // The process number in the message must be that of the Scorbox1 in this session, so that the
  // user can find the program to end.
  EXPECT_NE(refused.err.find("fairlog: Scorbox1 (process " + std::to_string(t.PanePid()) + " on "), std::string::npos)
      << refused.err;
  EXPECT_NE(refused.err.find("has this league open; end it first"), std::string::npos) << refused.err;
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), before);
  // The refusal comes before a backup is begun, so not even the Backups folder is made.
  EXPECT_FALSE(FileExists(t.PathOf("Backups")));

  const Ran exported = Fairlog({"--league", t.Folder(), "export", "golfers"});
  EXPECT_EQ(exported.status, 0) << exported.err;
  // The line break before the key shows that AMY starts a row of her own.
  EXPECT_NE(exported.out.find("\r\nAMY,"), std::string::npos);
  EXPECT_EQ(Fairlog({"--league", t.Folder(), "check"}).status, 0);
  // A dry run writes nothing and so is let in beside the running program.
  EXPECT_EQ(Fairlog({"--league", t.Folder(), "import", "golfers", files.PathOf("new.csv"), "--dry-run"}).status, 0);
  EXPECT_EQ(Fairlog({"--league", t.Folder(), "restore", "2026-01-01_000000"}).status, 1);

  t.Keys({"8"});
  // The import below must wait for the process to be gone, not just for the key to be sent, or it
  // would be refused again.
  ASSERT_TRUE(t.WaitForExit());
  // The very command refused above, with nothing changed but the end of Scorbox1.
  const Ran imported = Fairlog({"--league", t.Folder(), "import", "golfers", files.PathOf("new.csv")});
  ASSERT_EQ(imported.status, 0) << imported.err;

  // Appended after the others; the programs' index puts him in key order.
  TmuxSession again(t.Folder());
  again.Start("Scorbox1");
  // Scorbox1 itself counts the imported golfer, which shows that it can open the file the import
  // wrote.
  ASSERT_TRUE(again.WaitFor("There are currently 3 records in the file")) << again.ScreenText();
  // While the import held the league, Scorbox1 would have been refused just
  // the same: the lock is one for every writer.
  again.Keys({"8"});
  ASSERT_TRUE(again.WaitForExit());
  EXPECT_EQ(again.ExitStatus(), 0);
}

// One golfer typed into Scorbox1 with an existing handicap and then given
// one score in the score browser, and the same data imported.
TEST(ImportLikeScorbox1, TheRecordsAreByteForByteWhatScorbox1Writes) {
  // The terminal's folder and the import's are separate and both start without a LeagData.Ran, so
  // each file is created by the program under test.
  TmuxSession t;
  WriteFile(t.PathOf("HoCseDat.Seq"), kHome);
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:")) << t.ScreenText();
  // The order of the answers is the order of the prompts. The key is typed in small letters and
  // looked up as TYPED further down, so putting it into capitals is part of what the import must
  // match.
  for (const std::string field : {"typed", "12-24-26", "Tyler", "Tim", "1 Quarry Lane", "Stonybrook, NY", "555-0199"})
    Answer(t, field);
  // Each question is waited for before it is answered, as keys sent early could land in the wrong
  // field.
  ASSERT_TRUE(t.WaitFor("Do you wish to use an existing handicap?")) << t.ScreenText();
  Answer(t, "y");
  ASSERT_TRUE(t.WaitFor("Tees to be used to establish handicap are: ?")) << t.ScreenText();
  Answer(t, "w");
  ASSERT_TRUE(t.WaitFor("Enter the EXISTING HANDICAP:?")) << t.ScreenText();
  Answer(t, "12.3");
  ASSERT_TRUE(t.WaitFor("Is this correct and ready to put in file?  (Y/N)")) << t.ScreenText();
  t.Keys({"y"});
  // The record is in the file only once the count shows it; the score needs a golfer to go to.
  ASSERT_TRUE(t.WaitFor("There are currently 1 records in the file")) << t.ScreenText();
  // Date, score, course rating and slope rating. The empty rating is a prompt passed with Enter
  // and matches the empty field in the scores' CSV below.
  AddOneScore(t, "TYPED", "w", {"12261", "79", "", "131"});
  t.Keys({"8"});
  ASSERT_TRUE(t.WaitForExit());

  TempFolder league;
  WriteFile(league.PathOf("HoCseDat.Seq"), kHome);
  // The same answers in the same order, with the town quoted because it contains a comma.
  WriteFile(league.PathOf("g.csv"),
            "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\n"
            "typed,12-24-26,Tyler,Tim,1 Quarry Lane,\"Stonybrook, NY\",555-0199,w,12.3\r\n");
  WriteFile(league.PathOf("s.csv"), "key,date,score,course_rating,slope_rating\r\nTYPED,12261,79,,131\r\n");
  const Ran golfers = Fairlog({"--league", league.Path(), "import", "golfers", league.PathOf("g.csv")});
  ASSERT_EQ(golfers.status, 0) << golfers.err;
  const Ran scores = Fairlog({"--league", league.Path(), "import", "scores", league.PathOf("s.csv")});
  ASSERT_EQ(scores.status, 0) << scores.err;
  const std::string typed = ReadFile(t.PathOf("LeagData.Ran"));
  // Checked first, so that two empty files cannot pass as equal.
  ASSERT_EQ(typed.size(), 369u);
  EXPECT_EQ(ReadFile(league.PathOf("LeagData.Ran")), typed);
}

// The text of a PDF as pdftotext lays it out, one line a line.
std::string PdfText(const std::string& pdf) {
  // Returns empty text when pdftotext fails or is not there, which makes the searches in it fail
  // rather than pass.
  TempFolder io;
  const std::string command = "pdftotext -layout " + ShellQuoted(pdf) + " " + io.PathOf("text.txt") + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) return "";
  // The added line break lets a search for a line break and a word find the first line too.
  std::string text = "\n" + ReadFile(io.PathOf("text.txt"));
  // Lines start at their first word.
  std::string out;
  // Starts true so that the first character is treated as the start of a line. Spaces are dropped
  // only until the first other character, so "   100  Smith" becomes "100  Smith" and the gaps
  // between columns stay.
  bool lineStart = true;
  for (char c : text) {
    if (lineStart && c == ' ') continue;
    out += c;
    lineStart = c == '\n';
  }
  return out;
}

// The page in headless Chromium, inside a harness page of this test's own
// that measures what the browser laid out and writes it into the DOM.
const char* const kHarness = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe id="page" src="handicaps.html" style="width:390px;height:3000px;border:0"></iframe>
<pre id="result">not measured</pre>
<script>
window.addEventListener('load', function () {
  var d = document.getElementById('page').contentDocument;
  var out = ['scrollWidth=' + d.documentElement.scrollWidth];
  ['ascending', 'group-A', 'group-B', 'group-C', 'group-D'].forEach(function (id) {
    var t = d.getElementById(id);
    var rows = t ? t.querySelectorAll('tbody tr') : [];
    var right = 0, flat = 0;
    rows.forEach(function (r) {
      var b = r.getBoundingClientRect();
      right = Math.max(right, Math.ceil(b.right));
      if (b.height <= 0) flat++;
    });
    out.push(id + '=' + rows.length + ' right=' + right + ' flat=' + flat);
  });
  out.push('title=' + d.querySelector('h1').textContent);
  out.push('cell=' + d.querySelector('#ascending tbody tr:last-child td:nth-child(2)').textContent);
  out.push('scripts=' + d.querySelectorAll('script').length + ' links=' + d.querySelectorAll('link,img').length);
  out.push('print=' + Array.from(d.styleSheets).some(function (s) {
    return Array.from(s.cssRules).some(function (r) { return r.media && r.media.mediaText === 'print'; });
  }));
  document.getElementById('result').textContent = out.join('\n');
});
</script></body></html>
)";

// The page is measured by the browser and not judged from its HTML: the harness writes what it
// found into its own page, and the dumped DOM brings those numbers back here.
TEST(HandicapPage, FitsAPhoneWidthWithEveryRowAndIsPrintable) {
  std::string chromium;
  FindChromium(chromium);
  // Without a Chromium on the machine the test ends here and measures nothing.
  if (chromium.empty()) return;
  TempFolder league;
  std::vector<GolferRecord> golfers;
  for (int i = 1; i <= 36; ++i)
    golfers.push_back(MakeGolfer("G" + std::to_string(i), "Player" + std::to_string(i), "Pat", 'W',
                                 static_cast<float>(i % 13) + 0.3f));
  // Names as wide as a record holds them, and markup that must stay text.
  golfers.push_back(MakeGolfer("WIDE", "<b>Wolfeschlege", "&Maximilia", 'W', 40.0f));
  // The last golfer's 40.0 is above the 0.3 to 12.3 of the others, so that name is in the last row
  // of the ascending list, the one whose cell the harness reads.
  WriteLeague(league.PathOf("LeagData.Ran"), golfers);
  WriteFile(league.PathOf("HoCseDat.Seq"), kHome);
  // The title has angle brackets, an apostrophe and an ampersand, to see that it is shown as text.
  WriteFile(league.PathOf("Configur.Dat"), "\"FRIDAY <MEN'S> & GUESTS\",4,8,60,1\r\n");
  const Ran page = Fairlog({"--league", league.Path(), "export", "handicaps", "--format", "html", "--output",
                            league.PathOf("handicaps.html")});
  ASSERT_EQ(page.status, 0) << page.err;
  // The harness has to lie beside handicaps.html, because its frame names the page by a relative
  // path.
  WriteFile(league.PathOf("harness.html"), kHarness);

  // File access is needed for the harness to look into its frame, since pages opened from files
  // are otherwise kept apart. The time budget lets the load handler finish before the DOM is
  // dumped.
  const std::string dom = Browser(chromium, "--allow-file-access-from-files --virtual-time-budget=10000 --dump-dom " +
                                                ShellQuoted("file://" + league.PathOf("harness.html")));
  std::smatch m;
  // The result can be matched up to the next angle bracket because the dump writes any bracket in
  // the text as an entity.
  ASSERT_TRUE(std::regex_search(dom, m, std::regex("<pre id=\"result\">([^<]*)</pre>"))) << dom;
  const std::string result = m[1];
  std::smatch width;
  // Also fails when the script did not get to the end, as the text is then still "not measured".
  ASSERT_TRUE(std::regex_search(result, width, std::regex("scrollWidth=(\\d+)"))) << result;
  // A wider document would have to be scrolled sideways on a phone.
  EXPECT_LE(std::stoi(width[1]), 390) << result;
  // 37 golfers: groups of 10, 9, 9 and 9.
  for (const std::string expected : {"ascending=37 ", "group-A=10 ", "group-B=9 ", "group-C=9 ", "group-D=9 "})
    EXPECT_NE(result.find(expected), std::string::npos) << expected << "\n" << result;
  const std::regex rowSpan("right=(\\d+) flat=(\\d+)");
  std::sregex_iterator it(result.begin(), result.end(), rowSpan);
  int tables = 0;
  for (; it != std::sregex_iterator(); ++it, ++tables) {
    // The right edge of the widest row, rounded up. A row that runs past the frame fails here, and
    // one laid out with no height counts as flat and fails on the next line.
    EXPECT_LE(std::stoi((*it)[1]), 390) << result;
    EXPECT_EQ((*it)[2], "0") << result;
  }
  // Without this count the loop would pass when nothing matched: one line for the whole list and
  // four for the groups.
  EXPECT_EQ(tables, 5);
  // The harness reads the heading as text and the dump escapes it once more, so these entities
  // mean that the page showed plain brackets. Taken as markup, they would be missing from the
  // text.
  EXPECT_NE(result.find("title=FRIDAY &lt;MEN'S&gt; &amp; GUESTS"), std::string::npos) << result;
  EXPECT_NE(result.find("cell=&lt;b&gt;Wolfeschlege, &amp;Maximilia"), std::string::npos) << result;
  // The page carries no scripts and no linked files or images, so it can be sent or opened on its
  // own.
  EXPECT_NE(result.find("scripts=0 links=0"), std::string::npos) << result;
  EXPECT_NE(result.find("print=true"), std::string::npos) << result;

  // A picture beside the test output, to look at.
  const std::string shots = TmuxSession::BinDir() + "/../test-output";
  fs::create_directories(shots);
  // The picture is of the page itself, without the harness around it.
  Browser(chromium,
          "--hide-scrollbars --window-size=390,1400 --screenshot=" + ShellQuoted(shots + "/handicaps-390.png") + " " +
              ShellQuoted("file://" + league.PathOf("handicaps.html")));
  EXPECT_TRUE(fs::exists(shots + "/handicaps-390.png"));
}

// How many lines the text of the position cells takes at most, in frames of
// a phone's and a desktop's width.
const char* const kPositionHarness = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"></head><body style="margin:0">
<iframe id="w390" src="handicaps.html" style="width:390px;height:800px;border:0"></iframe>
<iframe id="w1280" src="handicaps.html" style="width:1280px;height:800px;border:0"></iframe>
<pre id="result">not measured</pre>
<script>
window.addEventListener('load', function () {
  var out = [];
  ['w390', 'w1280'].forEach(function (id) {
    var d = document.getElementById(id).contentDocument;
    var most = 0, cells = 0;
    d.querySelectorAll('tbody td:first-child').forEach(function (td) {
      var r = d.createRange();
      r.selectNodeContents(td);
      var lines = new Set(Array.from(r.getClientRects()).map(function (b) { return Math.round(b.top); }));
      most = Math.max(most, lines.size);
      cells++;
    });
    out.push(id + ' cells=' + cells + ' lines=' + most);
  });
  document.getElementById('result').textContent = out.join('\n');
});
</script></body></html>
)";

// The widest positions have three digits, so 500 golfers show whether the column is wide enough.
// Lines are counted by the different heights at which the text of a cell is drawn: a number broken
// in two gives two.
TEST(HandicapPage, ThePositionColumnHoldsFiveHundredOnOneLineOnAPhoneADesktopAndInPrint) {
  std::string chromium;
  FindChromium(chromium);
  if (chromium.empty()) return;
  TempFolder league;
  std::vector<GolferRecord> golfers = NumberedLeague(500);
  // Handicaps run from 0 to 39 and repeat, so many golfers share one and the list still has to
  // show them all.
  for (std::size_t i = 0; i < golfers.size(); ++i) golfers[i].handicapIndex = static_cast<float>(i % 40);
  WriteLeague(league.PathOf("LeagData.Ran"), golfers);
  WriteFile(league.PathOf("HoCseDat.Seq"), kHome);
  ASSERT_EQ(Fairlog({"--league", league.Path(), "export", "handicaps", "--format", "html", "--output",
                     league.PathOf("handicaps.html")})
                .status,
            0);
  WriteFile(league.PathOf("harness.html"), kPositionHarness);
  // Twice the time of the other test, for two frames of 500 golfers each.
  const std::string dom = Browser(chromium, "--allow-file-access-from-files --virtual-time-budget=20000 --dump-dom " +
                                                ShellQuoted("file://" + league.PathOf("harness.html")));
  std::smatch m;
  ASSERT_TRUE(std::regex_search(dom, m, std::regex("<pre id=\"result\">([^<]*)</pre>"))) << dom;
  const std::string result = m[1];
  // 500 in the list and 500 in the four groups.
  EXPECT_NE(result.find("w390 cells=1000 lines=1"), std::string::npos) << result;
  // The harness reports the largest number of lines found in a frame, so a single broken position
  // among the 1000 cells would fail.
  EXPECT_NE(result.find("w1280 cells=1000 lines=1"), std::string::npos) << result;
  // In print: "500" stays one word, on the line of its golfer.
  const std::string pdf = league.PathOf("handicaps.pdf");
  // Printed from the page itself, with the browser's own header and footer off so that their text
  // does not mix with the rows.
  Browser(chromium, "--no-pdf-header-footer --print-to-pdf=" + ShellQuoted(pdf) + " " +
                        ShellQuoted("file://" + league.PathOf("handicaps.html")));
  const std::string text = PdfText(pdf);
  // A position broken in print would leave "50" and "0" on separate lines, and the number followed
  // by a space would not be found at the start of a line.
  for (const char* row : {"\n100 ", "\n499 ", "\n500 "}) EXPECT_NE(text.find(row), std::string::npos) << row;
}

}  // namespace
}  // namespace fairlog::test
