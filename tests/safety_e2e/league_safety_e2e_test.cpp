// Two programs on one league folder in real terminals: one writer at a time,
// readers beside it, the lock carried across hand-overs; a league on a
// medium that cannot be written; a disk that fills up.
#include <gtest/gtest.h>

#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "records/golfer_file.h"
#include "support/e2e_steps.h"
#include "support/fairlog_run.h"
#include "support/league_files.h"
#include "support/scratch_mount.h"
#include "support/tmux_harness.h"
#include "text/text.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Shown once Scorbox1 has started and waits for a key. Tests wait for it before touching the
// folder, so that the start-up is over by then.
const char* const kMainMenu = "Or press <Esc> to quit";

// Writes numbered golfers whose handicaps rise with them: K001 Last1 has 11.0 and K005 Last5 has
// 15.0. The numbers are not padded, so golfer 11 is K0011; keys stay distinct at any count. Only
// the data file and the home course are made, and a test that needs more files adds them.
void MakeLeague(const std::string& folder, int golfers = 5) {
  std::vector<GolferRecord> league;
  for (int i = 1; i <= golfers; ++i) {
    const std::string key = "K00" + std::to_string(i);
    league.push_back(MakeGolfer(key, "Last" + std::to_string(i), "First", 'W', 10.0f + static_cast<float>(i)));
  }
  WriteLeague(folder + "/LeagData.Ran", league);
  WriteFile(folder + "/HoCseDat.Seq",
            "\"Quarry Oak\",\"74.1\",\"72.0\",\"70.2\",\"130\",\"113\",\"110\",\"73\",\"72\",\"70\"\r\n");
}

// The key names of the data file in record order, each as often as it stands there.
std::map<std::string, int> Keys(const std::string& folder) {
  // Opened read-only, as this looks at what the programs left and must not alter it. Counting
  // instead of collecting a set lets a golfer written twice show as 2, and the trim removes the
  // blanks that fill up a stored key.
  GolferFile f;
  f.Open(folder + "/LeagData.Ran", FileAccess::ReadOnly);
  std::map<std::string, int> keys;
  for (int n = 1; n <= f.RecordCount(); ++n) ++keys[TrimRight(f.Read(n).keyName)];
  return keys;
}

// Starts from the main menu and fills in only the key and the names of the seven fields. It
// returns right after the last key press without waiting, because the outcome differs by caller: a
// new record count, a full disk or a refusal. A failed ASSERT in here ends this helper, not the
// calling test.
void AddGolfer(TmuxSession& t, const std::string& key) {
  t.Keys({"2"});
  ASSERT_TRUE(t.WaitFor("KeyName:")) << t.ScreenText();
  for (const std::string& field :
       {key, std::string(), std::string("New"), std::string("Al"), std::string(), std::string(), std::string()})
    Answer(t, field);
  ASSERT_TRUE(t.WaitFor("Do you wish to use an existing handicap?")) << t.ScreenText();
  GiveExistingHandicap(t, "w", "10");
  t.Keys({"y"});
}

// Starts at the main menu and returns to it, so that another step can follow directly. After a
// deletion the program asks for the next key name, and the empty answer is what leads back to the
// menu.
void DeleteGolfer(TmuxSession& t, const std::string& key) {
  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, key);
  ASSERT_TRUE(t.WaitFor("<D> = Delete Record")) << t.ScreenText();
  t.Keys({"d"});
  ASSERT_TRUE(t.WaitFor("Y or N ?")) << t.ScreenText();
  Answer(t, "y");
  ASSERT_TRUE(t.WaitFor("Press any key to continue...")) << t.ScreenText();
  t.Keys({"Space"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
}

// The start of the holder's description, for example "Scorbox1 (process 4321 on ". It stops before
// the host name, so the tests need not know it.
std::string Holder(const std::string& program, int pid) {
  return program + " (process " + std::to_string(pid) + " on ";
}

// The exit is awaited first, since status and full text are final only then. The leading Scorbox1
// is the program refused and the holder comes after it, so with the lock at Scorprn1 the text
// reads "Scorbox1: Scorprn1 (process ...".
void ExpectRefused(TmuxSession& b, const std::string& holder) {
  ASSERT_TRUE(b.WaitForExit()) << b.ScreenText();
  EXPECT_EQ(b.ExitStatus(), 1);
  const std::string shown = b.AllText();
  EXPECT_NE(shown.find("Scorbox1: " + holder), std::string::npos) << shown;
  EXPECT_NE(shown.find("has this league open; end it first"), std::string::npos) << shown;
}

// The league goes from 5 golfers to 6 with NEW1, to 5 without K002 and to 6 again with NEW2. The
// refused starts in between must leave no trace in that count, and the next writer must find the
// same 6.
TEST(TwoWriters, TheSecondIsRefusedWithTheHolderNamedAndNoGolferIsLost) {
  TmuxSession a;
  MakeLeague(a.Folder());
  a.Start("Scorbox1");
  ASSERT_TRUE(a.WaitFor("There are currently 5 records in the file")) << a.ScreenText();
  const int holder = a.PanePid();
  {
    // A second session on the first one's folder, in a scope of its own so that it is gone before
    // A goes on working.
    TmuxSession b(a.Folder());
    b.Start("Scorbox1");
    ExpectRefused(b, Holder("Scorbox1", holder));
  }
  AddGolfer(a, "NEW1");
  ASSERT_TRUE(a.WaitFor("There are currently 6 records in the file")) << a.ScreenText();
  {
    TmuxSession b(a.Folder());  // started after the addition, still refused while A runs
    b.Start("Scorbox1");
    ExpectRefused(b, Holder("Scorbox1", holder));
  }
  DeleteGolfer(a, "K002");
  AddGolfer(a, "NEW2");
  ASSERT_TRUE(a.WaitFor("There are currently 6 records in the file")) << a.ScreenText();
  a.Keys({"8"});
  ASSERT_TRUE(a.WaitForExit());

  // Ended, A leaves the league to the next writer.
  TmuxSession b(a.Folder());
  b.Start("Scorbox1");
  ASSERT_TRUE(b.WaitFor("There are currently 6 records in the file")) << b.ScreenText();
  b.Keys({"8"});
  ASSERT_TRUE(b.WaitForExit());
  // Comparing the whole map catches a lost golfer, a deleted one that came back and a key written
  // twice, which a count of 6 alone could miss.
  EXPECT_EQ(Keys(a.Folder()),
            (std::map<std::string, int>{{"K001", 1}, {"K003", 1}, {"K004", 1}, {"K005", 1}, {"NEW1", 1}, {"NEW2", 1}}));
  // Six characters: the opening quote, the four of the key and the first of the blanks that pad it
  // in the archive line.
  EXPECT_EQ(ReadFile(a.PathOf("DELETED.seq")).substr(0, 6), "\"K002 ");
}

// Reading needs no lock of its own: the printing and the sorting program both start while Scorbox1
// holds the league, and a report comes out complete.
TEST(Readers, WorkBesideTheWriterAndBesideEachOther) {
  TmuxSession writer;
  MakeLeague(writer.Folder());
  writer.Start("Scorbox1");
  ASSERT_TRUE(writer.WaitFor("There are currently 5 records in the file")) << writer.ScreenText();
  TmuxSession print(writer.Folder()), order(writer.Folder());
  // The printer setting names a file, so the test can read what would have gone to paper.
  print.Start("Scorprn1", {"FAIRLOG_PRINTER=" + writer.PathOf("roster.out")});
  order.Start("Scorsrt1");
  ASSERT_TRUE(print.WaitFor("There are currently 5 records in the file.")) << print.ScreenText();
  ASSERT_TRUE(order.WaitFor("There are currently 5 records in the file")) << order.ScreenText();
  PrintRoster(print);
  EXPECT_NE(ReadFile(writer.PathOf("roster.out")).find("Last5"), std::string::npos);
  for (TmuxSession* t : {&print, &order, &writer}) t->Keys({"Escape"});
  for (TmuxSession* t : {&print, &order, &writer}) EXPECT_TRUE(t->WaitForExit());
  EXPECT_EQ(print.ExitStatus(), 0);
}

// A new file and a second name for the old one look like a deletion that was cut short. While its
// writer is alive it is work in progress, so a reader must neither finish it nor undo it, and must
// read the league file still in place.
TEST(Readers, ADeletionAtWorkIsLeftToItsWriterAndTheWholeFileIsRead) {
  TmuxSession writer;
  MakeLeague(writer.Folder());
  writer.Start("Scorbox1");
  ASSERT_TRUE(writer.WaitFor("There are currently 5 records in the file")) << writer.ScreenText();
  // The writer's deletion at the moment its old file took the second name.
  WriteFile(writer.PathOf("GolfDele.DAT"), EncodeLeague(NumberedLeague(2)));
  // A hard link gives the one file a second name, so LeagData.Ran still holds 5 golfers while
  // GolfDele.DAT holds 2. A reader that took the wrong file would show 2 on its screen.
  ASSERT_EQ(::link(writer.PathOf("LeagData.Ran").c_str(), writer.PathOf("LeagData.Bak").c_str()), 0);
  TmuxSession print(writer.Folder());
  print.Start("Scorprn1", {"FAIRLOG_PRINTER=" + writer.PathOf("roster.out")});
  ASSERT_TRUE(print.WaitFor("There are currently 5 records in the file.")) << print.ScreenText();
  PrintRoster(print);
  const std::string roster = ReadFile(writer.PathOf("roster.out"));
  for (int i = 1; i <= 5; ++i) EXPECT_NE(roster.find("Last" + std::to_string(i)), std::string::npos) << i;
  // Both files must outlast the reader, since tidying them up would take them from under the
  // running writer.
  EXPECT_TRUE(FileExists(writer.PathOf("GolfDele.DAT")));
  EXPECT_TRUE(FileExists(writer.PathOf("LeagData.Bak")));
  print.Keys({"x"});
  writer.Keys({"8"});
  EXPECT_TRUE(print.WaitForExit());
  EXPECT_TRUE(writer.WaitForExit());
}

// The refusal must come while the reader can still go on. Scorprn1 shows it, returns to its own
// menu and stays alive, and the same key works once the writer has ended.
TEST(HandOver, AReaderStartingTheWriterWhileAnotherHoldsTheLeagueSaysSoAndStays) {
  TmuxSession writer;
  MakeLeague(writer.Folder());
  writer.Start("Scorbox1");
  ASSERT_TRUE(writer.WaitFor(kMainMenu)) << writer.ScreenText();
  TmuxSession print(writer.Folder());
  print.Start("Scorprn1");
  ASSERT_TRUE(print.WaitFor(kProgramMenu)) << print.ScreenText();
  print.Keys({"4"});
  ASSERT_TRUE(print.WaitFor("has this league open; end it first")) << print.ScreenText();
  EXPECT_TRUE(print.WaitFor("Scorbox1 (process " + std::to_string(writer.PanePid())));
  // Any key leaves the message; the menu coming back shows that the failed start did not end the
  // reader.
  print.Keys({"Space"});
  ASSERT_TRUE(print.WaitFor(kProgramMenu)) << print.ScreenText();
  EXPECT_TRUE(print.Alive());
  writer.Keys({"8"});
  ASSERT_TRUE(writer.WaitForExit());
  print.Keys({"4"});  // now free: the hand-over goes through
  ASSERT_TRUE(print.WaitFor(kMainMenu)) << print.ScreenText();
  print.Keys({"8"});
  EXPECT_TRUE(print.WaitForExit());
}

// One session goes from Scorbox1 to each of the other programs and back. In every round a second
// Scorbox1 is started to show that the league stayed locked across the change of program.
TEST(HandOver, TheLockGoesWithTheHandOverAndComesBack) {
  TmuxSession a;
  MakeLeague(a.Folder());
  a.Start("Scorbox1", {"FAIRLOG_PRINTER=" + a.PathOf("out")});
  ASSERT_TRUE(a.WaitFor(kMainMenu)) << a.ScreenText();
  // Read once and used in all rounds: a hand-over replaces the program within the same process, so
  // the holder line keeps this number.
  const int pid = a.PanePid();
  // The key that starts the program, its name, and a text of its menu that shows it is up.
  for (const auto& [key, program, menu] :
       {std::tuple{"5", "Scorprn1", kProgramMenu}, std::tuple{"6", "Scorsrt1", "6 - <E>xit Program."},
        std::tuple{"7", "Scordoc1", "9 - <X>it Program."}}) {
    a.Keys({key});
    ASSERT_TRUE(a.WaitFor(menu)) << a.ScreenText();
    {
      TmuxSession b(a.Folder());
      b.Start("Scorbox1");
      // Scordoc1 carries the lock on as it was: the holder line still names Scorbox1.
      ExpectRefused(b, Holder(std::string(program) == "Scordoc1" ? "Scorbox1" : program, pid));
    }
    // The key that leads back to Scorbox1 differs by menu: 4 in Scorprn1 and Scorsrt1, 8 in
    // Scordoc1. Seeing the main menu again shows that Scorbox1 took over its own lock without
    // being refused by it.
    a.Keys({std::string(program) == "Scorprn1" ? "4" : std::string(program) == "Scorsrt1" ? "4" : "8"});
    ASSERT_TRUE(a.WaitFor(kMainMenu)) << program << ": " << a.ScreenText();
  }
  a.Keys({"8"});
  ASSERT_TRUE(a.WaitForExit());
  EXPECT_EQ(a.ExitStatus(), 0);
}

// Reading must work where nothing can be written, not even a lock file. The league is made while
// the mount is still writable, and the test is skipped where no scratch mount can be had.
TEST(ReadOnlyLeague, IsPrintedFromAndTheWriterSaysWhyItCannotStart) {
  ScratchMount stick("1m");
  if (!stick.Mounted()) GTEST_SKIP() << stick.WhyNot();
  MakeLeague(stick.Path());
  ASSERT_TRUE(stick.SetReadOnly(true));
  // The reports go to an ordinary folder, as the medium of the league takes no files.
  TempFolder out;
  {
    TmuxSession print(stick.Path());
    print.Start("Scorprn1", {"FAIRLOG_PRINTER=" + out.PathOf("roster.out")});
    ASSERT_TRUE(print.WaitFor("There are currently 5 records in the file.")) << print.ScreenText();
    PrintRoster(print);
    print.Keys({"x"});
    ASSERT_TRUE(print.WaitForExit());
    EXPECT_EQ(print.ExitStatus(), 0);
  }
  EXPECT_NE(ReadFile(out.PathOf("roster.out")).find("Last3"), std::string::npos);
  {
    TmuxSession order(stick.Path());
    order.Start("Scorsrt1", {"FAIRLOG_PRINTER=" + out.PathOf("list.out")});
    ASSERT_TRUE(order.WaitFor("6 - <E>xit Program.")) << order.ScreenText();
    order.Keys({"1"});
    ASSERT_TRUE(order.WaitFor("Input name of your golf group:?")) << order.ScreenText();
    order.Keys({"Enter", "Enter", "Enter"});
    ASSERT_TRUE(order.WaitFor("Press <CR> to begin printing.")) << order.ScreenText();
    order.Keys({"Enter"});
    ASSERT_TRUE(order.WaitFor("6 - <E>xit Program.")) << order.ScreenText();
    order.Keys({"e"});
    ASSERT_TRUE(order.WaitForExit());
  }
  EXPECT_NE(ReadFile(out.PathOf("list.out")).find("Last1"), std::string::npos);
  {
    TmuxSession writer(stick.Path());
    writer.Start("Scorbox1");
    // No key is sent: the writer has to end by itself, giving the system's reason and naming the
    // programs that still work on this folder.
    ASSERT_TRUE(writer.WaitForExit()) << writer.ScreenText();
    EXPECT_EQ(writer.ExitStatus(), 1);
    EXPECT_NE(writer.AllText().find("The league folder " + stick.Path() +
                                    " cannot be written (Read-only file system); Scorprn1 and Scorsrt1 can still "
                                    "print from it"),
              std::string::npos)
        << writer.AllText();
  }
  // A deletion stopped on it waits for the writer on a medium it can write.
  ASSERT_TRUE(stick.SetReadOnly(false));
  // Here no writer is alive, so the new file is the remains of a stopped deletion and not work in
  // progress. The medium is made writable only to plant it.
  WriteFile(stick.PathOf("GolfDele.DAT"), EncodeLeague(NumberedLeague(2)));
  ASSERT_TRUE(stick.SetReadOnly(true));
  TmuxSession print(stick.Path());
  print.Start("Scorprn1");
  ASSERT_TRUE(print.WaitForExit()) << print.ScreenText();
  // On a medium that cannot be written the recovery is impossible, so the reader ends with status
  // 1 instead of printing from a league in doubt.
  EXPECT_EQ(print.ExitStatus(), 1);
  EXPECT_NE(print.AllText().find("needs the recovery of a stopped deletion by Scorbox1 on a folder it can write"),
            std::string::npos)
      << print.AllText();
}

// Names a backup folder of the current day in local time, at midnight: on 24 December 2026 it
// gives 2026-12-24_000000.
std::string Today() {
  const std::time_t now = std::time(nullptr);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d_000000", std::localtime(&now));
  return buf;
}

// The full disk is met by a running program: it names the file, keeps the league as it was and
// goes on with the old count.
TEST(FullDisk, ANewGolferThatDoesNotFitIsNamedAndNothingChanges) {
  ScratchMount disk("256k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
  // Searches for a league that ends 37 bytes before a page does. With records of 369 bytes that is
  // 11, as 11 x 369 = 4059 and 4096 - 4059 = 37, so the twelfth record would need 332 bytes of a
  // second page.
  int records = 1;
  while ((records * 369) % 4096 != 4096 - 37) ++records;  // the next record would need a page more
  MakeLeague(disk.Path(), records);
  // The first change of a day makes a backup before anything else. Without this folder that backup
  // would be what fails on the full disk, and the message would be about it and not about the new
  // golfer.
  fs::create_directories(disk.PathOf("Backups/" + Today()));  // the day's backup is made
  TmuxSession t(disk.Path());
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  {
    // Filled only after the main menu is up, so that the start-up still has room for what it
    // writes. Each block is flushed at once, which makes the stream fail, and the loop end, as
    // soon as the disk takes no more.
    std::ofstream filler(disk.PathOf("filler"), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
    }
  }
  const std::string before = ReadFile(disk.PathOf("LeagData.Ran"));
  AddGolfer(t, "NEW1");
  ASSERT_TRUE(t.WaitFor("No space left on device")) << t.ScreenText();
  EXPECT_NE(t.ScreenText().find("LeagData.Ran"), std::string::npos) << t.ScreenText();
  t.Keys({"Space"});
  // The program is still running and counts the golfers as before, so the failed addition did not
  // stay in its memory either.
  ASSERT_TRUE(t.WaitFor("There are currently " + std::to_string(records) + " records in the file")) << t.ScreenText();
  EXPECT_EQ(ReadFile(disk.PathOf("LeagData.Ran")), before);
  t.Keys({"8"});
  EXPECT_TRUE(t.WaitForExit());
}

// What tidying tools, rsync and folder-sync programs do beside a running
// Scorbox1: its next change is refused, and no golfer reported added is lost.
struct Swap {
  // Shown in the failure messages, to tell which of the swaps went wrong.
  const char* name;
  // Done to the league beside the running writer; true when a second writer
  // was let in and added NEW2 (reported added).
  bool (*act)(TmuxSession& writer);
};

// A lock held on a file that has lost its name does not stop another program from making and
// locking a new file under that name. The import may therefore get in or be refused, and both are
// accepted here; the result tells the caller whether NEW2 must be in the league afterwards.
bool RemoveLockAndImport(TmuxSession& a) {
  WriteFile(a.PathOf("new.csv"),
            "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\nNEW2,,New,,,,,W,10\r\n");
  EXPECT_EQ(::unlink(a.PathOf("LeagData.Lck").c_str()), 0);
  const FairlogRun run = RunFairlogCommand({"--league", a.Folder(), "import", "golfers", a.PathOf("new.csv")});
  EXPECT_TRUE(run.status == 0 || run.status == 1) << run.err;
  return run.status == 0;
}

// The first writer's lock moves along with the file, now named x, so the second Scorbox1 finds no
// lock under the league's name and starts. It ends before the first writer goes on, leaving 6
// golfers the first one knows nothing of.
bool MoveLockAndStartASecondWriter(TmuxSession& a) {
  EXPECT_EQ(::rename(a.PathOf("LeagData.Lck").c_str(), a.PathOf("x").c_str()), 0);
  TmuxSession b(a.Folder());
  b.Start("Scorbox1");
  EXPECT_TRUE(b.WaitFor(kMainMenu)) << b.ScreenText();
  AddGolfer(b, "NEW2");
  EXPECT_TRUE(b.WaitFor("There are currently 6 records in the file")) << b.ScreenText();
  b.Keys({"8"});
  EXPECT_TRUE(b.WaitForExit());
  return true;
}

// The bytes stay the same but the file is another one. A comparison of contents would notice
// nothing, while a writer with the old file still open would write to a file that no longer has a
// name in the folder.
bool CopyTheDataFileOverItself(TmuxSession& a) {
  const std::string data = a.PathOf("LeagData.Ran");
  WriteFile(data + ".copy", ReadFile(data));
  EXPECT_EQ(::rename((data + ".copy").c_str(), data.c_str()), 0);
  return false;
}

// Each swap is made on a fresh league while the first writer waits at its menu, so the writer can
// notice it only when it makes its next change.
TEST(SwappedFiles, TheWritersNextChangeIsRefusedAndNoGolferReportedAddedIsLost) {
  for (const Swap& swap : {Swap{"rm LeagData.Lck, fairlog import", RemoveLockAndImport},
                           Swap{"mv LeagData.Lck, a second Scorbox1", MoveLockAndStartASecondWriter},
                           Swap{"cp and mv of LeagData.Ran", CopyTheDataFileOverItself}}) {
    TmuxSession a;
    MakeLeague(a.Folder());
    a.Start("Scorbox1");
    ASSERT_TRUE(a.WaitFor(kMainMenu)) << a.ScreenText();
    const bool secondAdded = swap.act(a);
    AddGolfer(a, "NEW1");
    ASSERT_TRUE(a.WaitFor("Press any key to continue")) << swap.name << a.ScreenText();
    // Only a short piece of the sentence is looked for on the screen; the whole of it is checked
    // after the exit.
    EXPECT_NE(a.ScreenText().find("outside Fairlog;"), std::string::npos) << swap.name << a.ScreenText();
    // This refusal ends the program instead of leading back to the menu, for the files it holds
    // open are no longer those of the league. A new start opens the right ones.
    a.Keys({"Space"});
    ASSERT_TRUE(a.WaitForExit()) << swap.name << a.ScreenText();
    EXPECT_EQ(a.ExitStatus(), 1) << swap.name;
    EXPECT_NE(a.AllText().find("Scorbox1: The league's files in " + a.Folder() +
                               " were moved or replaced by something outside Fairlog; nothing was changed. Start "
                               "the program again."),
              std::string::npos)
        << swap.name << a.AllText();
    // The refused NEW1 must be absent. NEW2 must be there just when its own program reported it
    // added, which makes 6 golfers with it and 5 without.
    const auto keys = Keys(a.Folder());
    EXPECT_EQ(keys.count("NEW1"), 0u) << swap.name;
    EXPECT_EQ(keys.count("NEW2"), secondAdded ? 1u : 0u) << swap.name;
    EXPECT_EQ(keys.size(), secondAdded ? 6u : 5u) << swap.name;
  }
}

// Two commands at once, as cron and an operator may start them; the status
// and output of each.
std::pair<FairlogRun, FairlogRun> AtOnce(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  TempFolder io;
  // Builds one background job of the shell, with output, errors and status each going to a file
  // tagged with the command's letter. Arguments are quoted, so a folder name with a blank stays
  // one argument.
  const auto command = [&](const std::vector<std::string>& args, const std::string& tag) {
    std::string c = ShellQuoted(TmuxSession::BinDir() + "/fairlog");
    for (const auto& arg : args) c += " " + ShellQuoted(arg);
    return "{ " + c + " >" + io.PathOf(tag + ".out") + " 2>" + io.PathOf(tag + ".err") + "; echo $? >" +
           io.PathOf(tag + ".status") + "; } </dev/null & ";
  };
  const std::string both = command(a, "a") + command(b, "b") + "wait";
  // A plain wait returns 0 however the jobs ended, so this shows only that the shell ran. How each
  // command did is read from its status file.
  EXPECT_EQ(std::system(both.c_str()), 0);
  const auto ran = [&](const std::string& tag) {
    return FairlogRun{std::stoi(ReadFile(io.PathOf(tag + ".status"))), ReadFile(io.PathOf(tag + ".out")),
                      ReadFile(io.PathOf(tag + ".err"))};
  };
  return {ran("a"), ran("b")};
}

// The command prints the name of the backup on its first line. With no line end in the output,
// find gives npos and the whole output is taken.
std::string NameMade(const FairlogRun& run) { return run.out.substr(0, run.out.find('\n')); }

// Both commands usually start within the same second, to which the backup names are exact, so the
// names would clash if neither gave way. Many rounds are run because a clash depends on timing,
// and the first failing round ends the test with its number.
TEST(BackupRaces, TwoBackupsAtOnceBothSucceedEachUnderANameOfItsOwnWithEveryFile) {
  TempFolder league;
  MakeLeague(league.Path());
  WriteFile(league.PathOf("AwCseDat.Seq"), "\"Pine\",\"70\"\r\n");
  WriteFile(league.PathOf("DELETED.seq"), "\"GONE\"\r\n");
  const std::vector<std::string> backup = {"--league", league.Path(), "backup"};
  for (int round = 0; round < 200; ++round) {
    const auto [a, b] = AtOnce(backup, backup);
    ASSERT_EQ(a.status, 0) << round << a.err;
    ASSERT_EQ(b.status, 0) << round << b.err;
    ASSERT_NE(NameMade(a), NameMade(b)) << round;
    // Nothing changes the league during this test, so its own files serve as the measure for both
    // backups. A backup that lost a file to the other one, or shares its folder half copied,
    // differs here.
    for (const std::string& name : {NameMade(a), NameMade(b)})
      for (const char* file : {"LeagData.Ran", "HoCseDat.Seq", "AwCseDat.Seq", "DELETED.seq"})
        ASSERT_EQ(ReadFile(league.PathOf("Backups/" + name + "/" + file)), ReadFile(league.PathOf(file)))
            << round << " " << name << " " << file;
  }
}

// Both commands must succeed, whichever gets to the league first. The backup may show the league
// with or without the new golfer, but nothing in between.
TEST(BackupRaces, ABackupBesideAnImportHoldsTheLeagueBeforeOrAfterIt) {
  TempFolder league;
  MakeLeague(league.Path());
  for (int round = 0; round < 40; ++round) {
    const std::string csv = league.PathOf("new.csv");
    // The key is new in every round, so each import really changes the data file and the contents
    // before and after differ. The league grows from 5 golfers to 45 over the 40 rounds.
    WriteFile(csv, "key,entry_date,last_name,first_name,street,city_state_zip,phone,tee,handicap\r\nNEW" +
                       std::to_string(round) + ",,New,,,,,W,10\r\n");
    const std::string before = ReadFile(league.PathOf("LeagData.Ran"));
    const auto [made, imported] =
        AtOnce({"--league", league.Path(), "backup"}, {"--league", league.Path(), "import", "golfers", csv});
    ASSERT_EQ(made.status, 0) << round << made.err;
    ASSERT_EQ(imported.status, 0) << round << imported.err;
    const std::string after = ReadFile(league.PathOf("LeagData.Ran"));
    const std::string held = ReadFile(league.PathOf("Backups/" + NameMade(made) + "/LeagData.Ran"));
    // A copy made while the import was writing would match neither of the two.
    EXPECT_TRUE(held == before || held == after) << round;
    EXPECT_EQ(ReadFile(league.PathOf("Backups/" + NameMade(made) + "/HoCseDat.Seq")),
              ReadFile(league.PathOf("HoCseDat.Seq")));
  }
}

// A symbolic link planted in the league folder while Scorbox1 is at work:
// the write that would go through it is refused with the link named, and
// nothing outside the folder changes.
TEST(PlantedLinks, AJournalLinkBesideScorbox1IsRefusedWhenAScoreIsAddedAndItsTargetStaysAsItWas) {
  TmuxSession t;
  MakeLeague(t.Folder());
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  TempFolder outside;
  const std::string victim = outside.PathOf("victim");
  WriteFile(victim, "the victim's own bytes\n");
  // Planted only after the main menu is up, so the link is met by the write of the score and not
  // by the start-up.
  fs::create_symlink(victim, t.PathOf("LeagData.Jnl"));
  const std::string data = ReadFile(t.PathOf("LeagData.Ran"));

  t.Keys({"3"});
  ASSERT_TRUE(t.WaitFor("Key Name:")) << t.ScreenText();
  Answer(t, "K001");
  ASSERT_TRUE(t.WaitFor("<S>et home course tee type")) << t.ScreenText();
  StartAddScore(t, "w");
  for (const char* answer : {"12246", "85", "", ""}) Answer(t, answer);
  ASSERT_TRUE(t.WaitFor("Press <S> to save this record as shown.")) << t.ScreenText();
  // Nothing has been written up to here; saving is the step that needs the journal and so comes
  // upon the link.
  t.Keys({"s"});
  ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.ScreenText();
  // The message runs over several lines of the screen, so it is looked for in pieces.
  const std::string screen = t.ScreenText();
  // The path, then why: a line each.
  EXPECT_NE(screen.find("./LeagData.Jnl:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("is a symbolic link, which Fairlog does not follow out of the"), std::string::npos) << screen;
  // And what is on disk.
  EXPECT_NE(screen.find("nothing was changed"), std::string::npos) << screen;
  t.Keys({"Space"});

  EXPECT_EQ(ReadFile(victim), "the victim's own bytes\n");
  // Counts the entries outside: the victim is still the only one, so no file was made beside it
  // either.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(fs::is_symlink(t.PathOf("LeagData.Jnl")));
  // The journal comes before the record, so a journal that is refused must leave the data file
  // without the new score.
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), data);
}

// The same link is met by two programs: by Scorbox1 through the backup it makes before a change,
// and by the backup command itself. Neither may put a copy of the league into the folder outside.
TEST(PlantedLinks, ABackupsLinkIsRefusedByScorbox1AndByFairlogBackupAndItsTargetStaysAsItWas) {
  TmuxSession t;
  MakeLeague(t.Folder());
  t.Start("Scorbox1");
  ASSERT_TRUE(t.WaitFor(kMainMenu)) << t.ScreenText();
  TempFolder outside;
  WriteFile(outside.PathOf("notes.txt"), "the target's own file\n");
  // No backup of the day exists yet, so the first change has to go through this name.
  fs::create_directory_symlink(outside.Path(), t.PathOf("Backups"));
  const std::string data = ReadFile(t.PathOf("LeagData.Ran"));

  // The first change of the day makes a backup first: none, so no change.
  AddGolfer(t, "NEW1");
  ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.ScreenText();
  const std::string screen = t.ScreenText();
  EXPECT_NE(screen.find("No backup could be made, so nothing was changed:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("./Backups:"), std::string::npos) << screen;
  EXPECT_NE(screen.find("is a symbolic link, which Fairlog does not follow out of the league folder"),
            std::string::npos)
      << screen;
  t.Keys({"Space"});
  // Unlike after swapped files, the program goes on after the message, and it takes Escape at the
  // main menu to end it.
  t.Keys({"Escape"});
  ASSERT_TRUE(t.WaitForExit()) << t.ScreenText();
  EXPECT_EQ(ReadFile(t.PathOf("LeagData.Ran")), data);

  // Run after Scorbox1 has ended, so the refusal is due to the link and not to a lock. The output
  // must be empty, because a name printed there would report a backup as made.
  const FairlogRun run = RunFairlogCommand({"--league", t.Folder(), "backup"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The whole text is compared. The path is the full one here, as the folder was given by
  // --league, where Scorbox1 showed it as ./Backups.
  EXPECT_EQ(run.err, "fairlog: No backup could be made: " + t.PathOf("Backups") +
                         ": is a symbolic link, which Fairlog does not follow out of the league folder\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(outside.Path()), fs::directory_iterator()), 1);
  EXPECT_EQ(ReadFile(outside.PathOf("notes.txt")), "the target's own file\n");
  EXPECT_TRUE(fs::is_symlink(t.PathOf("Backups")));
}

}  // namespace
}  // namespace fairlog::test
