// A disk that fills up during an append: a new golfer's record and a line of
// DELETED.seq are whole or absent, and the message names the file.
#include <gtest/gtest.h>

#include <sys/statvfs.h>
#include <cerrno>
#include <filesystem>
#include <fstream>

#include "records/golfer_file.h"
#include "records/league_files.h"
#include "records/record_journal.h"
#include "support/league_files.h"
#include "support/scratch_mount.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/files.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Writes the first half of the bytes and stops short, then finds the disk
// full: what writes that run out of room part way do.
bool gHalfWritten = false;
ssize_t FillsUpHalfWay(int fd, const void* bytes, std::size_t size, off_t at) {
  if (gHalfWritten) {
    errno = ENOSPC;
    return -1;
  }
  gHalfWritten = true;
  return ::pwrite(fd, bytes, size / 2, at);
}

ssize_t FullAtOnce(int, const void*, std::size_t, off_t) {
  errno = ENOSPC;
  return -1;
}

TEST(FullDisk, ANewGolferIsWrittenWholeOrNotAtAll) {
  TempFolder dir;
  const std::string path = dir.PathOf(kDataFileName);
  WriteLeague(path, NumberedLeague(5));
  const std::string before = ReadFile(path);
  for (WriteCall call : {&FillsUpHalfWay, &FullAtOnce}) {
    gHalfWritten = false;
    GolferFile file;
    file.Open(path);
    file.SetWriteCall(call);
    try {
      file.Write(6, MakeGolfer("NEW1"));
      FAIL() << "the write went through";
    } catch (const FileError& e) {
      // The message says what is on disk.
      EXPECT_EQ(std::string(e.what()), path + ": No space left on device; nothing was changed");
    }
    EXPECT_EQ(file.RecordCount(), 5);
    EXPECT_EQ(ReadFile(path), before);  // no fragment of the new record
    EXPECT_FALSE(fs::exists(dir.PathOf(kJournalFile)));
  }
}

TEST(FullDisk, AnArchiveLineIsAppendedWholeOrNotAtAll) {
  TempFolder dir;
  const std::string path = dir.PathOf(kArchiveFile);
  WriteFile(path, "\"K001\",\"\",\"\",\"\",\" 5 \"\r\n");
  const std::string before = ReadFile(path);
  gHalfWritten = false;
  EXPECT_THROW(AppendWhole(path, "\"K002           \",\"\",\"\",\"\",\" 5 \"\r\n", FillsUpHalfWay), FileError);
  EXPECT_EQ(ReadFile(path), before);
  AppendWhole(path, "\"K003\"\r\n");  // the next one starts on a line of its own
  EXPECT_EQ(ReadFile(path), before + "\"K003\"\r\n");
}

// Fills the file system so that fewer than `room` bytes stay free beyond the
// last page of path.
void FillUp(const ScratchMount& disk) {
  std::ofstream filler(disk.PathOf("filler"), std::ios::binary);
  const std::string block(4096, 'x');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

TEST(FullDisk, ARealFullDiskLeavesNoFragment) {
  ScratchMount disk("256k");
  if (!disk.Mounted()) GTEST_SKIP() << disk.WhyNot();
  // 100 records end 37 bytes short of a page's end, so the next record
  // would run into a page the disk no longer has.
  int records = 1;
  while ((records * 369) % 4096 != 4096 - 37) ++records;
  ASSERT_LE(records, 500);
  const std::string data = disk.PathOf(kDataFileName);
  WriteLeague(data, NumberedLeague(records));
  const std::string archive = disk.PathOf(kArchiveFile);
  WriteFile(archive, std::string(4096 - 20, 'a'));
  FillUp(disk);
  const std::string beforeData = ReadFile(data), beforeArchive = ReadFile(archive);

  GolferFile file;
  file.Open(data);
  try {
    file.Write(records + 1, MakeGolfer("NEW1"));
    FAIL() << "the disk was not full";
  } catch (const FileError& e) {
    // The journal, written first, is what no longer fits.
    EXPECT_NE(std::string(e.what()).find(data), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(": No space left on device"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(fs::exists(disk.PathOf(kJournalFile)));
  EXPECT_EQ(fs::file_size(data), beforeData.size());
  EXPECT_EQ(ReadFile(data), beforeData);
  EXPECT_THROW(AppendWhole(archive, std::string(46, 'l')), FileError);
  EXPECT_EQ(ReadFile(archive), beforeArchive);
}

}  // namespace
}  // namespace fairlog::test
