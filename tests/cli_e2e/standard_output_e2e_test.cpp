// The installed fairlog writing into a full disk and into a pipe whose
// reader goes away, as a shell runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

#include "support/league_files.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"

namespace fairlog::test {
namespace {

// A league big enough that its scores fill any pipe: 300 golfers, 20 scores each.
void BigLeague(const TempFolder& league) {
  // 300 golfers times 20 makes 6000 scores, set against the 64 KiB a Linux pipe holds by default:
  // the export must still be writing when its reader leaves, or the SIGPIPE test proves nothing.
  std::vector<GolferRecord> golfers = NumberedLeague(300);
  for (auto& g : golfers)
    for (int k = 1; k <= GolferRecord::kScoreEntries; ++k) g.Entry(k) = ScoreEntry{1224, 80, 71.5f, 113.0f};
  WriteLeague(league.PathOf("LeagData.Ran"), golfers);
}

// Returns what the script prints. The script goes inside single quotes, so it must hold none
// itself. Each one ends in echo, so bash exits 0 whatever fairlog did, and fairlog's own status
// comes back as text.
std::string Shell(const std::string& script, const TempFolder& io) {
  const std::string command = "bash -c '" + script + "' >" + io.PathOf("out") + " 2>" + io.PathOf("err");
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << script;
  return ReadFile(io.PathOf("out"));
}

// On Linux /dev/full can be opened but fails writes with ENOSPC, so no real disk has to be filled.
TEST(StandardOutput, AFullDiskIsStatusOneWithTheReason) {
  TempFolder league, io;
  BigLeague(league);
  const std::string fairlog = TmuxSession::BinDir() + "/fairlog --league " + league.Path();
  for (const char* format : {"csv", "json"}) {
    const std::string status =
        Shell(fairlog + " export scores --format " + format + " >/dev/full 2>" + io.PathOf("msg") + "; echo $?", io);
    EXPECT_EQ(status, "1\n") << format;
    EXPECT_EQ(ReadFile(io.PathOf("msg")), "fairlog: standard output: No space left on device\n");
  }
  EXPECT_EQ(Shell(fairlog + " check >/dev/full 2>/dev/null; echo $?", io), "1\n");
}

TEST(StandardOutput, AReaderThatGoesAwayEndsItQuietlyBySigpipe) {
  TempFolder league, io;
  BigLeague(league);
  const std::string fairlog = TmuxSession::BinDir() + "/fairlog --league " + league.Path();
  // head leaves after one line. PIPESTATUS, a bash array, gives fairlog's status where $? would
  // give head's; 141 is 128 + 13, the number of SIGPIPE.
  const std::string out =
      Shell(fairlog + " export scores 2>" + io.PathOf("msg") + " | head -1 >/dev/null; echo ${PIPESTATUS[0]}", io);
  EXPECT_EQ(out, "141\n");
  EXPECT_EQ(ReadFile(io.PathOf("msg")), "");
}

TEST(StandardOutput, ASpreadsheetFileIsNeverSentToATerminal) {
  TmuxSession t;
  WriteLeague(t.PathOf("LeagData.Ran"), {MakeGolfer("AMY", "Amy", "", 'W')});
  t.StartWith("fairlog", {{"export", "golfers", "--format", "xlsx"}, {}, "", false});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(t.ExitStatus(), 1);
  EXPECT_NE(t.AllText().find("fairlog: standard output is a terminal; give --output FILE"), std::string::npos)
      << t.AllText();
  // An xlsx file is a ZIP archive and starts with PK, so this shows that no workbook went out
  // before the refusal.
  EXPECT_EQ(t.Output().find("PK"), std::string::npos);
}

}  // namespace
}  // namespace fairlog::test
