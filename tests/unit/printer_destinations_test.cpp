// Where a report goes in each form: appended to a text or raw file in one
// write or not at all, a PDF file put in place whole (numbered or replaced),
// one whole document per report into a pipe, and nothing half-written when
// the renderer or the disk fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <initializer_list>

#include "printer/print_forms.h"
#include "printer/printer.h"
#include "support/pty.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "support/test_doubles.h"
#include "support/tmux_harness.h"

namespace fairlog {
namespace {

namespace fs = std::filesystem;

// With setUp the report carries a perforation skip of 6, which the raw form turns into the bytes
// "\x1bN\x06" expected further down. An empty list with setUp makes a report that was set up and
// then given no lines.
PrintedReport Report(std::initializer_list<std::string> lines, bool setUp = false) {
  PrintedReport r;
  if (setUp) r.skipOverPerforation = 6;
  r.lines.assign(lines.begin(), lines.end());
  return r;
}

void Send(Printer& printer, const PrintedReport& r) {
  // The skip goes ahead of the lines because the raw stream keeps the order of the calls: the
  // second report has to come out as "\x1bN\x06SECOND\r\n".
  if (r.HasSetUp()) printer.SkipOverPerforation(r.skipOverPerforation);
  for (const auto& line : r.lines) printer.Line(line);
  // Ending the report is what delivers it to a file, so a destination that cannot take it throws
  // from here and not from the lines before.
  printer.EndReport();
}

// An empty form leaves the choice to the printer, which goes by the destination: in these tests
// .txt gives text, .pdf a PDF, a pipe or a queue a PDF, and printer.out or .prn the raw stream.
PrinterSettings To(const std::string& destination, std::optional<PrintForm> form = std::nullopt) {
  PrinterSettings s;
  s.destination = destination;
  s.form = form;
  return s;
}

// Directory iteration has no set order, so the names are sorted to compare with a written list.
// Capitals sort before small letters ("SAVER" before "kept.pdf"), and a subfolder counts as one
// name, its contents left out.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A document cut short has its header but lacks the closing mark, so both ends are looked at. The
// mark has to lie in the last 16 bytes: for 1000 bytes the search starts at 984. Below 17 bytes it
// starts at 0, as the unsigned subtraction would otherwise wrap round.
bool IsWholePdf(const std::string& bytes) {
  return bytes.rfind("%PDF-", 0) == 0 &&
         bytes.find("%%EOF", bytes.size() > 16 ? bytes.size() - 16 : 0) != std::string::npos;
}

// Google Test builds a new fixture for each test, so every test starts with its own TempFolder,
// and a listing of the folder can be compared with an exact set of names.
class DestinationTest : public ::testing::Test {
 protected:
  // SAVER keeps each job it is sent as job1, job2, ... in the folder.
  std::string Saver() {
    // The script takes the first job number with no file yet: with job1 and job2 there, the next
    // run writes job3. Its cat reads to the end of the input, so one run of the command is one job
    // file, and the count of files shows how often it was started.
    const std::string saver = dir.PathOf("SAVER");
    test::WriteFile(saver, "#!/bin/sh\nn=1\nwhile [ -e \"" + folder + "/job$n\" ]; do n=$((n+1)); done\ncat > \"" +
                               folder + "/job$n\"\n");
    ::chmod(saver.c_str(), 0755);
    // The path comes back without the bar; a test puts "|" before it to make a destination.
    return saver;
  }
  // Gives the message of the PrinterError, or an empty string when the report went through, so
  // that comparing with an expected message also fails if nothing was thrown. An exception of
  // another type passes on and fails the test.
  std::string Failure(Printer& printer, const PrintedReport& r) {
    try {
      Send(printer, r);
    } catch (const PrinterError& e) {
      return e.what();
    }
    return "";
  }
  test::TempFolder dir;
  // Set from dir, so it has to be declared after it: members are initialised in the order of their
  // declaration.
  std::string folder = dir.Path();
  // Byte 0x81 is ü in code page 437. It tells the forms apart: the raw stream keeps the byte,
  // while the text form writes the character in UTF-8.
  const PrintedReport first = Report({"FIRST \x81", "=="});
  const PrintedReport second = Report({"SECOND"}, true);
};

// The third case sets a form against the name: report.pdf with the text form is appended to as
// text. The second report's skip shows in the raw file and leaves no trace in the text ones.
TEST_F(DestinationTest, TextAndRawFilesAreAppendedTo) {
  const struct {
    std::string name;
    std::optional<PrintForm> form;
    std::string expected;
  } cases[] = {
      {"PRINTER.TXT", std::nullopt, "FIRST \u00FC\n==\nSECOND\n"},
      {"printer.out", std::nullopt, "FIRST \x81\r\n==\r\n\x1bN\x06SECOND\r\n"},
      {"report.pdf", PrintForm::Text, "FIRST \u00FC\n==\nSECOND\n"},
  };
  for (const auto& c : cases) {
    const std::string path = dir.PathOf(c.name);
    test::WriteFile(path, "old\n");
    SystemPrinter printer(To(path, c.form));
    Send(printer, first);
    Send(printer, second);
    EXPECT_EQ(test::ReadFile(path), "old\n" + c.expected) << c.name;
  }
}

TEST_F(DestinationTest, ACharacterDeviceInTheRawFormTakesAReportAsItGoes) {
  // A pseudo-terminal stands for a printer on a port.
  test::Pty pty;
  ASSERT_TRUE(pty.Open());
  SystemPrinter printer(To(pty.Path()));
  // The skip waits with the lines: it reaches the device at the first SendSoFar, in front of HEAD,
  // and is not sent again with the later parts.
  printer.SkipOverPerforation(6);
  printer.Line("HEAD");
  printer.SendSoFar();
  EXPECT_EQ(pty.Read(), "\x1bN\x06HEAD\r\n");
  printer.Line("one \x81");
  printer.Line("two");
  // Line by itself sends nothing; both lines arrive together with the next SendSoFar.
  EXPECT_EQ(pty.Read(), "");
  printer.SendSoFar();
  EXPECT_EQ(pty.Read(), "one \x81\r\ntwo\r\n");
  printer.SendSoFar();  // nothing new: nothing sent
  printer.Line("foot");
  printer.EndReport();
  // The end of the report sends just what is still held back, not the lines that already went.
  EXPECT_EQ(pty.Read(), "foot\r\n");

  // The same device in the text form, and a raw file, get the report whole at its end.
  SystemPrinter text(To(pty.Path(), PrintForm::Text));
  text.Line("one");
  text.SendSoFar();
  EXPECT_EQ(pty.Read(), "");
  text.Line("two");
  text.EndReport();
  EXPECT_EQ(pty.Read(), "one\ntwo\n");
  const std::string file = dir.PathOf("printer.out");
  SystemPrinter raw(To(file));
  raw.Line("one");
  raw.SendSoFar();
  // For a regular file SendSoFar does not even create it, which keeps the append to a single step
  // at the end.
  EXPECT_FALSE(fs::exists(file));
  raw.EndReport();
  EXPECT_EQ(test::ReadFile(file), "one\r\n");
}

// The name ends in .PDF in capitals and still selects the PDF form without one being set.
TEST_F(DestinationTest, APdfFileIsReplacedByEachReportAndAlwaysWhole) {
  const std::string path = dir.PathOf("report.PDF");
  SystemPrinter printer(To(path));
  Send(printer, first);
  const std::string one = test::ReadFile(path);
  EXPECT_TRUE(IsWholePdf(one));
  Send(printer, second);
  const std::string two = test::ReadFile(path);
  EXPECT_TRUE(IsWholePdf(two));
  // Different bytes show that the second report took the first one's place, since IsWholePdf alone
  // would accept the old document too.
  EXPECT_NE(one, two);
  EXPECT_EQ(Names(folder), std::vector<std::string>{"report.PDF"});  // nothing left aside
}

TEST_F(DestinationTest, PercentNTakesTheSmallestNumberWhoseFileIsNotThere) {
  test::WriteFile(dir.PathOf("list1.pdf"), "kept");
  test::WriteFile(dir.PathOf("list3.pdf"), "kept");
  // With 1 and 3 taken, the first report gets 2. The second finds 1 to 3 taken and gets 4, so the
  // number is looked for again at each report and the gaps are filled.
  SystemPrinter printer(To(dir.PathOf("list%n.pdf")));
  Send(printer, first);
  Send(printer, second);
  EXPECT_EQ(test::ReadFile(dir.PathOf("list1.pdf")), "kept");
  EXPECT_EQ(test::ReadFile(dir.PathOf("list3.pdf")), "kept");
  EXPECT_TRUE(IsWholePdf(test::ReadFile(dir.PathOf("list2.pdf"))));
  EXPECT_TRUE(IsWholePdf(test::ReadFile(dir.PathOf("list4.pdf"))));
  // Text and raw files with %n get a file each too.
  SystemPrinter text(To(dir.PathOf("day%n-%n.txt")));
  Send(text, first);
  Send(text, second);
  EXPECT_EQ(test::ReadFile(dir.PathOf("day1-1.txt")), "FIRST \u00FC\n==\n");
  EXPECT_EQ(test::ReadFile(dir.PathOf("day2-2.txt")), "SECOND\n");
  // Four list files and two day files; a part file left aside would make it more.
  EXPECT_EQ(Names(folder).size(), 6u);
}

TEST_F(DestinationTest, APipeGetsOneWholeDocumentForEachReport) {
  const std::string saver = Saver();
  SystemPrinter pdf(To("|" + saver, PrintForm::Pdf));
  Send(pdf, first);
  Send(pdf, second);
  EXPECT_TRUE(IsWholePdf(test::ReadFile(dir.PathOf("job1"))));
  EXPECT_TRUE(IsWholePdf(test::ReadFile(dir.PathOf("job2"))));
  // Two reports made two jobs. The check has to come before the raw printer runs, because that
  // one's report becomes job3.
  EXPECT_FALSE(test::FileExists(dir.PathOf("job3")));
  SystemPrinter raw(To("|" + saver, PrintForm::Raw));
  Send(raw, second);
  EXPECT_EQ(test::ReadFile(dir.PathOf("job3")), "\x1bN\x06SECOND\r\n");
  // Without a form set, a pipe gets the PDF.
  SystemPrinter byDefault(To("|" + saver));
  Send(byDefault, second);
  EXPECT_TRUE(IsWholePdf(test::ReadFile(dir.PathOf("job4"))));
}

TEST_F(DestinationTest, AListBackedOutBeforeItStartsMakesNoDocumentAndNoJob) {
  const std::string saver = Saver();
  // No lines, only the skip: what is left when a list is set up and then given up.
  const PrintedReport setUpOnly = Report({}, true);
  const struct {
    PrinterSettings settings;
    std::string file;   // what is there afterwards
    std::string bytes;  // and holds
  } cases[] = {
      {To(dir.PathOf("printer.out")), "printer.out", "\x1bN\x06"},  // the raw stream as the design sends it
      {To(dir.PathOf("PRINTER.TXT")), "", ""},
      {To(dir.PathOf("list.pdf")), "", ""},
      {To(dir.PathOf("list%n.pdf")), "", ""},
      {To("|" + saver), "", ""},
      {To("|" + saver, PrintForm::Pdf), "", ""},
  };
  for (const auto& c : cases) {
    SystemPrinter printer(c.settings);
    Send(printer, setUpOnly);
    // The command's script is in the folder from the start, so it belongs to every expected
    // listing; a job file beside it would mean that the command was run.
    std::vector<std::string> expected = {"SAVER"};
    if (!c.file.empty()) expected.push_back(c.file);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder), expected) << c.settings.destination;
    if (!c.file.empty()) {
      EXPECT_EQ(test::ReadFile(dir.PathOf(c.file)), c.bytes);
      // Taken away so that the next case again starts with the script alone.
      fs::remove(dir.PathOf(c.file));
    }
  }
}

TEST_F(DestinationTest, ARendererThatFailsLeavesNothingUnderTheDestinationAndStartsNoCommand) {
  const std::string saver = Saver();
  test::WriteFile(dir.PathOf("kept.pdf"), "the last whole one");
  for (const std::string& destination :
       {dir.PathOf("new.pdf"), dir.PathOf("kept.pdf"), dir.PathOf("n%n.pdf"), "|" + saver}) {
    PrinterSettings s = To(destination, PrintForm::Pdf);
    // The missing font makes the rendering fail, whatever the destination is, so each case shows
    // what was touched before the document was complete.
    s.font = dir.PathOf("no-such-font.ttf");
    SystemPrinter printer(s);
    const std::string message = Failure(printer, first);
    // Only the beginning is compared: rfind from position 0 can match nowhere else, and the rest
    // of the system's error text is left open.
    EXPECT_EQ(message.rfind("printer " + destination + ": cannot make the PDF: the font " + s.font +
                                " cannot be loaded: No such file",
                            0),
              0u)
        << message;
    // No new.pdf, no n1.pdf and no job1: neither a name, a number nor a command was used up by the
    // failed report.
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"SAVER", "kept.pdf"})) << destination;
  }
  EXPECT_EQ(test::ReadFile(dir.PathOf("kept.pdf")), "the last whole one");
}

TEST_F(DestinationTest, AFolderThatCannotBeWrittenLeavesNoFile) {
  test::WriteFile(dir.PathOf("plain"), "a file, not a folder");
  // A folder that cannot be made either: below a file.
  for (const char* name : {"plain/out.pdf", "plain/out%n.pdf", "plain/out.txt", "plain/missing/out.pdf"}) {
    SystemPrinter printer(To(dir.PathOf(name)));
    const std::string message = Failure(printer, first);
    EXPECT_EQ(message.rfind("printer " + dir.PathOf(name) + ": cannot ", 0), 0u) << message;
    // The printer can still name its problem after the failed report, not just before the first
    // one.
    EXPECT_TRUE(printer.Problem()) << name;
  }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"plain"});

  test::ScratchMount mount("1m");
  // The skip leaves the test here, but the checks above have already run, so a machine that cannot
  // mount still covers the folders below a file.
  if (!mount.Mounted()) GTEST_SKIP() << mount.WhyNot();
  // Written while the mount still takes writes, so that the loop has both an existing file to
  // append to and names that would be new.
  test::WriteFile(mount.PathOf("PRINTER.TXT"), "old\n");
  ASSERT_TRUE(mount.SetReadOnly(true));
  for (const char* name : {"report.pdf", "PRINTER.TXT", "r%n.pdf"}) {
    SystemPrinter printer(To(mount.PathOf(name)));
    EXPECT_NE(Failure(printer, first).find("Read-only file system"), std::string::npos) << name;
    ASSERT_TRUE(printer.Problem()) << name;
    EXPECT_NE(printer.Problem()->find("Read-only file system"), std::string::npos) << *printer.Problem();
  }
  EXPECT_EQ(Names(mount.Path()), std::vector<std::string>{"PRINTER.TXT"});
  EXPECT_EQ(test::ReadFile(mount.PathOf("PRINTER.TXT")), "old\n");
}

// A write that takes half, then finds the disk full.
ssize_t HalfThenFull(int fd, const void* bytes, std::size_t count) {
  // The flag outlives the call and is shared by every printer given this function. Odd calls write
  // half, even calls fail with ENOSPC, so each failing report has to use exactly two calls for the
  // next one to start again with a half write.
  static bool half = true;
  half = !half;
  if (!half) return ::write(fd, bytes, count / 2);
  errno = ENOSPC;
  return -1;
}
// Takes the place of ftruncate, to show the case where the half-written part cannot be removed
// again.
int RefusedCut(int, off_t) {
  errno = EPERM;
  return -1;
}

TEST_F(DestinationTest, AnAppendThatFailsCutsTheFileBackAndSaysSo) {
  const std::string path = dir.PathOf("PRINTER.TXT");
  test::WriteFile(path, "old report\n");
  // The braces hand over the write and the cut that the printer uses in place of the system's;
  // here the cut is the real one, so the file really shrinks back to its old length.
  SystemPrinter printer(To(path), {HalfThenFull, ::ftruncate});
  EXPECT_EQ(Failure(printer, first), "printer " + path + ": cannot write: No space left on device");
  EXPECT_EQ(test::ReadFile(path), "old report\n");

  SystemPrinter uncut(To(path), {HalfThenFull, RefusedCut});
  const std::string message = Failure(uncut, first);
  // The 11 bytes are the length of "old report\n", the size before the append. The message gives
  // both errors, the one that stopped the write and the one that stopped the repair.
  EXPECT_EQ(message, "printer " + path +
                         ": cannot write: No space left on device; cutting the file back to its 11 bytes failed: "
                         "Operation not permitted");

  // A file the report would have made is not left behind empty.
  const std::string fresh = dir.PathOf("new.prn");
  SystemPrinter made(To(fresh), {HalfThenFull, ::ftruncate});
  EXPECT_EQ(Failure(made, first), "printer " + fresh + ": cannot write: No space left on device");
  EXPECT_FALSE(test::FileExists(fresh));
}

TEST_F(DestinationTest, AReportOnAFullDiskLeavesThePrinterFileAsItWas) {
  test::ScratchMount mount("64k");
  if (!mount.Mounted()) GTEST_SKIP() << mount.WhyNot();
  const std::string path = mount.PathOf("PRINTER.TXT");
  test::WriteFile(path, "old report\n");
  {  // Fill the disk, then free one page of it: the report fits in part only.
    const int fd = ::open(mount.PathOf("filler").c_str(), O_WRONLY | O_CREAT, 0644);
    const std::string page(4096, 'x');
    // Runs until a write comes up short or fails, which means that the mount is full.
    while (::write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size())) {
    }
    ::ftruncate(fd, ::lseek(fd, 0, SEEK_END) - 4096);
    ::close(fd);
  }
  PrintedReport big;
  // 400 lines of 40 characters and a line end are 16,400 bytes, about four times the 4,096 set
  // free, so the append begins and cannot finish.
  for (int i = 0; i < 400; ++i) big.lines.push_back(std::string(40, static_cast<char>('A' + i % 26)));
  SystemPrinter printer(To(path));
  EXPECT_EQ(Failure(printer, big), "printer " + path + ": cannot write: No space left on device");
  EXPECT_EQ(test::ReadFile(path), "old report\n");
}

TEST_F(DestinationTest, ACommandThatCannotBeStartedSaysSo) {
  // The four cases fail at different points: no such program, a folder that cannot be executed, a
  // program that runs and ends with status 1, and nothing but blanks after the bar.
  const struct {
    std::string destination;
    std::string message;
  } cases[] = {
      {"|/no/such/cmd -x",
       "printer |/no/such/cmd -x: the command /no/such/cmd could not be started: No such file or directory"},
      {"|" + folder, "printer |" + folder + ": the command " + folder + " could not be started: Permission denied"},
      {"|false", "printer |false: the command ended with status 1"},
      {"|  ", "printer |  : no command after |"},
  };
  for (const auto& c : cases) {
    SystemPrinter printer(To(c.destination, PrintForm::Raw));
    EXPECT_EQ(Failure(printer, first), c.message);
  }
  // A command that goes without taking the report: an error of its own, not the end of the program.
  PrintedReport big;
  // In the raw form this is 5000 times 62 bytes, 310,000 in all, more than a Linux pipe holds by
  // default. The write therefore cannot finish into the buffer and has to meet the closed end that
  // the command leaves behind.
  for (int i = 0; i < 5000; ++i) big.lines.push_back(std::string(60, 'x'));
  SystemPrinter early(To("|true", PrintForm::Raw));
  EXPECT_EQ(Failure(early, big), "printer |true: the command ended before it took the whole report");
}

TEST_F(DestinationTest, APrinterCommandGetsNoDescriptorButItsStandardOnes) {
  const std::string marker = dir.PathOf("marker");
  const int fd = ::open(marker.c_str(), O_WRONLY | O_CREAT, 0644);  // not close-on-exec
  ASSERT_GE(fd, 0);
  // Copies made by dup2 stay open across an exec as well. One has a low number and one a high
  // number, so that closing just the first few descriptors would not be enough.
  ASSERT_EQ(::dup2(fd, 7), 7);
  ASSERT_EQ(::dup2(fd, 100), 100);
  const std::string lister = dir.PathOf("LISTER");
  // $$ is the shell's own process, so the listing shows what the command was given and not what ls
  // has open. The cat then takes the whole report, as a command that ends early would be an error.
  test::WriteFile(lister, "#!/bin/sh\nls -l /proc/$$/fd > \"" + folder + "/fds\"\ncat > /dev/null\n");
  ::chmod(lister.c_str(), 0755);
  SystemPrinter printer(To("|" + lister));
  Send(printer, first);
  ::close(7);
  ::close(100);
  ::close(fd);
  const std::string fds = test::ReadFile(dir.PathOf("fds"));
  // The listing shows each descriptor with the file it leads to, so the name would give away a
  // copy under any number, 100 included.
  EXPECT_EQ(fds.find("marker"), std::string::npos) << fds;
  // The shell keeps its own descriptors from 10 on; below that only 0 to 2.
  for (int n = 3; n < 10; ++n) EXPECT_EQ(fds.find(" " + std::to_string(n) + " -> "), std::string::npos) << fds;
  EXPECT_NE(fds.find(" 0 -> pipe:"), std::string::npos) << fds;
  EXPECT_NE(fds.find(" 2 -> pipe:"), std::string::npos) << fds;  // its errors come back for the message
}

TEST_F(DestinationTest, TheProblemOfADestinationIsKnownBeforeAnyReport) {
  test::WriteFile(dir.PathOf("plain"), "");
  fs::create_directory(dir.PathOf("sub"));
  PrinterSettings badFont = To(dir.PathOf("out.pdf"));
  badFont.font = "/no/such/font.ttf";
  const struct {
    PrinterSettings settings;
    // A piece of the message is enough here; the "printer <destination>: " in front of it is
    // checked for every case on its own.
    const char* problem;  // nullptr: none
  } cases[] = {
      {To(dir.PathOf("PRINTER.TXT")), nullptr},
      {To(dir.PathOf("plain")), nullptr},
      {To(dir.PathOf("out%n.pdf")), nullptr},
      {To("/dev/null"), nullptr},
      {To("|sh -c"), nullptr},
      // A folder that is not there is made with the first report.
      {To(dir.PathOf("missing/PRINTER.TXT")), nullptr},
      {To(dir.PathOf("missing/deeper/x%n.pdf")), nullptr},
      {To(dir.PathOf("plain/PRINTER.TXT")), "cannot be written: Not a directory"},
      {To(dir.PathOf("plain/missing/PRINTER.TXT")), "cannot be written: Not a directory"},
      {To(dir.PathOf("sub")), "cannot be written: Is a directory"},
      {To("|/no/such/cmd"), "the command /no/such/cmd cannot be started: No such file or directory"},
      {To("|fairlog-no-such-command -d x"), "the command fairlog-no-such-command cannot be started: No such file"},
      {To("|"), "no command after |"},
      {badFont, "the font /no/such/font.ttf cannot be loaded: No such file or directory"},
  };
  for (const auto& c : cases) {
    // The result is copied out, because the printer is a temporary that is gone at the end of this
    // line.
    const auto problem = SystemPrinter(c.settings).Problem();
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem) << c.settings.destination << ": " << problem.value_or("");
    } else {
      ASSERT_TRUE(problem) << c.settings.destination;
      EXPECT_EQ(problem->rfind("printer " + c.settings.destination + ": ", 0), 0u) << *problem;
      EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
  }
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"plain", "sub"}));  // looking made no file
}

TEST_F(DestinationTest, AFolderThatIsNotThereIsMadeWithTheFirstReport) {
  const struct {
    std::string destination, file;
  } cases[] = {
      {"printouts/report%n.pdf", "printouts/report1.pdf"},
      {"a/b/c/out.pdf", "a/b/c/out.pdf"},
      {"text/PRINTER.TXT", "text/PRINTER.TXT"},
      {"raw/out.prn", "raw/out.prn"},
  };
  for (const auto& c : cases) {
    SystemPrinter printer(To(dir.PathOf(c.destination)));
    // A missing folder is not a problem in itself, even several levels deep as in a/b/c, because
    // the report will make it.
    EXPECT_FALSE(printer.Problem()) << c.destination << ": " << printer.Problem().value_or("");
    Send(printer, first);
    EXPECT_TRUE(test::FileExists(dir.PathOf(c.file))) << c.destination;
  }
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"a", "printouts", "raw", "text"}));
  EXPECT_EQ(Names(dir.PathOf("printouts")), std::vector<std::string>{"report1.pdf"});  // no part left
  EXPECT_TRUE(IsWholePdf(test::ReadFile(dir.PathOf("a/b/c/out.pdf"))));
  EXPECT_EQ(test::ReadFile(dir.PathOf("raw/out.prn")), "FIRST \x81\r\n==\r\n");
}

// An lp on the PATH that keeps its arguments, one a line, and what it was
// sent, as lp1.args and lp1.job, lp2 ...
class QueueTest : public DestinationTest {
 protected:
  void SetUp() override {
    const std::string bin = dir.PathOf("bin");
    fs::create_directory(bin);
    // "$@" in quotes keeps an argument with blanks whole, so the job title takes one line of the
    // .args file. The number is found as in SAVER, and the .job file gets what came on the
    // standard input.
    test::WriteFile(bin + "/lp", "#!/bin/sh\nn=1\nwhile [ -e \"" + folder + "/lp$n.args\" ]; do n=$((n+1)); done\n" +
                                     "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + folder +
                                     "/lp$n.args\"\ncat > \"" + folder + "/lp$n.job\"\n");
    ::chmod((bin + "/lp").c_str(), 0755);
    const char* path = std::getenv("PATH");
    // The folder with this lp goes in front of the old PATH, not in its place: lp is found here
    // first, while the script still finds cat where it usually is.
    savedPath_ = path != nullptr ? path : "";
    ::setenv("PATH", (bin + ":" + savedPath_).c_str(), 1);
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow,
  // also after the one that points PATH at a folder that does not exist.
  void TearDown() override { ::setenv("PATH", savedPath_.c_str(), 1); }
  std::string savedPath_;
};

TEST_F(QueueTest, LpColonQueueNamesEachJobByTheReportsTitle) {
  // A set date makes the title predictable: kind "roster" gives a title ending in "roster
  // 2027-01-01".
  FakeClock clock{{2027, 1, 1, 9, 30, 0, 0}};
  const struct {
    std::string destination;
    std::optional<PrintForm> form;
    std::string kind;
    std::string args;
    bool pdf;
  } cases[] = {
      {"lp:QUEUE", std::nullopt, "roster", "-d\nQUEUE\n-t\nFairlog roster 2027-01-01\n", true},
      {"lp:office", std::nullopt, "cards", "-d\noffice\n-t\nFairlog cards 2027-01-01\n", true},
      // lp: alone is the default queue.
      {"lp:", std::nullopt, "tee sheet", "-t\nFairlog tee sheet 2027-01-01\n", true},
      // The printer's own stream goes raw, for a queue of a dot-matrix printer.
      {"lp:dots", PrintForm::Raw, "groups", "-d\ndots\n-o\nraw\n-t\nFairlog groups 2027-01-01\n", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.destination);
    SystemPrinter printer(To(c.destination, c.form));
    printer.UseClock(clock);
    EXPECT_FALSE(printer.Problem()) << printer.Problem().value_or("");
    // Sent by hand because Send ends a report without a kind, and the kind is what the title is
    // made of.
    for (const auto& line : first.lines) printer.Line(line);
    printer.EndReport(c.kind);
    // The count keeps step with the script's own numbers as long as each case starts lp exactly
    // once; a second job would shift the files of the later cases.
    const std::string job = folder + "/lp" + std::to_string(++n);
    EXPECT_EQ(test::ReadFile(job + ".args"), c.args);
    const std::string sent = test::ReadFile(job + ".job");
    if (c.pdf) {
      EXPECT_TRUE(IsWholePdf(sent));
      // The title stands in the document as well as in lp's arguments, readable as plain bytes.
      EXPECT_NE(sent.find("Fairlog " + c.kind + " 2027-01-01"), std::string::npos);
    } else {
      EXPECT_EQ(sent, "FIRST \x81\r\n==\r\n");
    }
  }
}

TEST_F(QueueTest, AQueueWithoutLpIsNamedBeforeAnyReportAndAQueueNameWithABlankIsRefused) {
  ::setenv("PATH", dir.PathOf("nowhere").c_str(), 1);
  const auto problem = SystemPrinter(To("lp:office")).Problem();
  ASSERT_TRUE(problem);
  EXPECT_EQ(*problem, "printer lp:office: the command lp cannot be started: No such file or directory");
  for (const char* value : {"lp:my office", "lp:a/b", "lp:a#b"}) {
    try {
      // The lambda plays the environment: it gives the value for this one variable and nullptr, as
      // for an unset one, for every other name asked for.
      ReadPrinterSettings([&](const char* name) { return std::string(name) == "FAIRLOG_PRINTER" ? value : nullptr; });
      // Reached only if the value was accepted; without it a missing exception would let the test
      // pass.
      ADD_FAILURE() << value;
    } catch (const PrinterError& e) {
      EXPECT_EQ(std::string(e.what()),
                std::string("FAIRLOG_PRINTER=") + value + ": a print queue's name has no blank, / or #");
    }
  }
}

TEST_F(DestinationTest, OnlyAReportToTheDefaultFileSaysWhereItWentAndOnce) {
  const fs::path before = fs::current_path();
  // The default destination is taken from the current folder, so the test moves into its own to
  // keep PRINTER.TXT out of the place it was started from.
  fs::current_path(folder);
  SystemPrinter byDefault{PrinterSettings{}};
  EXPECT_FALSE(byDefault.TakeWhereItWent());
  Send(byDefault, first);
  // The folder is made canonical first, because the path reported has its symbolic links resolved
  // and the temporary folder's may contain some.
  EXPECT_EQ(byDefault.TakeWhereItWent(), fs::canonical(folder).string() + "/PRINTER.TXT");
  // Taking the path also clears it, so a second call finds nothing until another report goes
  // there.
  EXPECT_FALSE(byDefault.TakeWhereItWent());
  SystemPrinter named(To(dir.PathOf("named.txt")));
  Send(named, first);
  EXPECT_FALSE(named.TakeWhereItWent());
  // A report that could not go there says so instead.
  fs::remove(dir.PathOf("PRINTER.TXT"));
  // A folder under the file's name makes the default destination impossible to write, so the
  // report fails with ReportNotPrinted and leaves no path to take.
  fs::create_directory(dir.PathOf("PRINTER.TXT"));
  PrinterSettings failing;
  failing.unprintedFolder = dir.PathOf("Unprinted");
  SystemPrinter blocked(failing);
  EXPECT_THROW(Send(blocked, first), ReportNotPrinted);
  EXPECT_FALSE(blocked.TakeWhereItWent());
  // The current folder is shared by the whole process; later tests need the old one, and this one
  // goes away with the fixture.
  fs::current_path(before);
}

}  // namespace
}  // namespace fairlog
