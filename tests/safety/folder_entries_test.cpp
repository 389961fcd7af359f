// The entries of the league folder are read, written, made and listed only
// from a descriptor of the folder: a symbolic link planted under an entry's
// name, or under a folder on its way, is refused naming it, and nothing
// outside the folder is read or written through it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "support/folder_contents.h"
#include "support/temp_folder.h"
#include "support/tmux_harness.h"
#include "system/folder_entries.h"

namespace fairlog::test {
namespace {

namespace fs = std::filesystem;

// Gives the exact text a LinkRefused must carry. The path in it is the link's own, not the entry
// asked for: with Rounds a link, a read of Rounds/x.json is refused naming Rounds.
std::string Refusal(const std::string& path) {
  return path + ": is a symbolic link, which Fairlog does not follow out of the league folder";
}

// Two separate folders: the league and a place outside it. Outside holds both a file and a folder
// with a file in it, so a link of either sort has a real target, and a step that followed it would
// succeed and show up in Contents.
class FolderEntries : public ::testing::Test {
 protected:
  FolderEntries() {
    WriteFile(outside.PathOf("victim"), "the victim's own bytes\n");
    fs::create_directory(outside.PathOf("victims"));
    WriteFile(outside.PathOf("victims/x.json"), "a file of the victims' folder\n");
  }
  TempFolder league, outside;
};

TEST_F(FolderEntries, ALinkAtAnEntryOrAFolderOnItsWayIsRefusedAndNothingOutsideChanges) {
  using Operation = std::function<void(const std::string& folder, const std::string& entry)>;
  // Gives calls of different shapes one signature, so that the table below can name them. Results
  // are dropped, since what counts here is whether the call throws.
  const std::map<std::string, Operation> operations = {
      {"read", [](const std::string& f, const std::string& e) { ReadEntry(f, e); }},
      {"write", [](const std::string& f, const std::string& e) { WriteEntrySynced(f, e, "written\n"); }},
      {"replace", [](const std::string& f, const std::string& e) { ReplaceEntry(f, e, "replaced\n"); }},
      {"append", [](const std::string& f, const std::string& e) { AppendToEntry(f, e, "appended\n"); }},
      {"open for writing",
       [](const std::string& f, const std::string& e) { OpenEntry(f, e, O_WRONLY | O_CREAT | O_TRUNC); }},
      {"make a folder", [](const std::string& f, const std::string& e) { MakeEntryFolder(f, e); }},
      {"list a folder", [](const std::string& f, const std::string& e) { ListEntryFolder(f, e); }},
      {"flush a folder", [](const std::string& f, const std::string& e) { SyncEntryFolder(f, e); }},
  };
  // Each row plants one link and asks for one entry. The two names differ where the link is a
  // folder on the way, or the work name League.toml.new that a replacement of League.toml goes
  // through.
  const struct {
    const char* operation;
    const char* link;    // planted in the league folder
    const char* target;  // what it names, outside ("" for nowhere)
    const char* entry;   // what the operation is given
  } cases[] = {
      // The entry itself.
      {"read", "Handicap.Log", "victim", "Handicap.Log"},
      {"write", "LeagData.Jnl", "victim", "LeagData.Jnl"},
      {"replace", "League.toml", "victim", "League.toml"},
      {"append", "DELETED.seq", "victim", "DELETED.seq"},
      {"open for writing", "LeagData.Lck", "victim", "LeagData.Lck"},
      {"make a folder", "Backups", "victims", "Backups"},
      {"list a folder", "Rounds", "victims", "Rounds"},
      {"flush a folder", "Unprinted", "victims", "Unprinted"},
      // A link to nothing yet: following it would make the file outside.
      {"write", "LeagData.Jnl", "made-outside", "LeagData.Jnl"},
      {"append", "Handicap.Log", "made-outside", "Handicap.Log"},
      {"replace", "HoCseDat.Seq", "made-outside", "HoCseDat.Seq"},
      {"make a folder", "Rounds", "made-outside", "Rounds"},
      // A folder on the way to the entry.
      {"read", "Rounds", "victims", "Rounds/x.json"},
      {"write", "Backups", "victims", "Backups/x.json"},
      {"replace", "Rounds", "victims", "Rounds/x.json"},
      {"append", "Rounds", "victims", "Rounds/x.json"},
      {"make a folder", "Backups", "victims", "Backups/2026-12-24_104207"},
      {"list a folder", "Backups", "victims", "Backups/2026-12-24_104207"},
      // The replacement's work name.
      {"replace", "League.toml.new", "victim", "League.toml"},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.operation) + " " + c.entry + " with " + c.link + " a link";
    // The league folder is made anew for each row, so a link left by the row before cannot cause
    // the refusal. The outside folder is kept, since no row may change it.
    fs::remove_all(league.Path());
    fs::create_directory(league.Path());
    const std::string target = outside.PathOf(c.target);
    fs::create_symlink(target, league.PathOf(c.link));
    // Taken after the link is planted and before the operation. For the rows aimed at made-outside
    // the target does not exist, so a file or folder made through the link would appear as a new
    // name in the second listing.
    const auto before = Contents(outside.Path());
    try {
      operations.at(c.operation)(league.Path(), c.entry);
      // Records the failure without leaving the test, so the remaining rows still run. An
      // exception other than LinkRefused is not caught here and fails the test.
      ADD_FAILURE() << what << ": not refused";
    } catch (const LinkRefused& e) {
      EXPECT_EQ(std::string(e.what()), Refusal(league.PathOf(c.link))) << what;
    }
    EXPECT_EQ(Contents(outside.Path()), before) << what;
    // The link must survive as well. A replacement that renamed its new file over the link would
    // leave the outside untouched and still have thrown away what it was asked to refuse.
    EXPECT_TRUE(fs::is_symlink(league.PathOf(c.link))) << what;
  }
}

// The refusal covers names below the league folder, not the path that leads to it. An operator may
// keep the league behind a link, and reading, writing, appending, making and listing must then
// work as usual.
TEST_F(FolderEntries, TheLeagueFolderItselfMayBeReachedThroughALink) {
  fs::create_directory_symlink(league.Path(), outside.PathOf("league"));
  const std::string through = outside.PathOf("league");
  ReplaceEntry(through, "League.toml", "[handicap]\n");
  // True means the folder was made now, false that it was there already; a second call is no
  // error.
  ASSERT_TRUE(MakeEntryFolder(through, "Rounds"));
  EXPECT_FALSE(MakeEntryFolder(through, "Rounds"));
  WriteEntrySynced(through, "Rounds/2026-12-24.json", "{}\n");
  AppendToEntry(through, "Handicap.Log", "one\n");
  AppendToEntry(through, "Handicap.Log", "two\n");
  // Read by the folder's real path, not through the link, to show that the writes landed in the
  // league folder itself.
  EXPECT_EQ(ReadFile(league.PathOf("League.toml")), "[handicap]\n");
  EXPECT_EQ(ReadEntry(through, "Rounds/2026-12-24.json").bytes, "{}\n");
  EXPECT_EQ(ReadFile(league.PathOf("Handicap.Log")), "one\ntwo\n");
  // An empty entry name lists the league folder itself, though the same name is refused for a
  // write. Collecting into a map makes the order of the listing irrelevant, and the exact
  // comparison also shows that no League.toml.new was left behind.
  const auto items = ListEntryFolder(through, "");
  std::map<std::string, FolderItem::Kind> kinds;
  for (const auto& item : items) kinds[item.name] = item.kind;
  EXPECT_EQ(kinds, (std::map<std::string, FolderItem::Kind>{{"Handicap.Log", FolderItem::Kind::File},
                                                            {"League.toml", FolderItem::Kind::File},
                                                            {"Rounds", FolderItem::Kind::Folder}}));
}

// Names are judged by their form, not only by where they lead. Rounds/../../escape climbs out by
// way of a real folder, while Rounds//x and ./LeagData.Ran would stay inside and are refused all
// the same.
TEST_F(FolderEntries, ANameThatWouldLeaveTheFolderIsNoEntryOfIt) {
  for (const char* entry : {"../escape", "Rounds/../../escape", "/etc/passwd", "", "Rounds//x", "./LeagData.Ran"}) {
    // Rounds has to exist for Rounds/../../escape to lead anywhere; create_directories accepts
    // that it is there already from the second name on.
    fs::create_directories(league.PathOf("Rounds"));
    try {
      WriteEntrySynced(league.Path(), entry, "out\n");
      ADD_FAILURE() << entry << ": written";
    } catch (const FileError& e) {
      // The wording is checked too, so that a write failing for another reason, such as a missing
      // folder, does not pass for this refusal.
      EXPECT_NE(std::string(e.what()).find("is not a name inside the folder"), std::string::npos) << e.what();
    }
    // Both names with escape in them lead to this one path, beside the league folder.
    EXPECT_FALSE(FileExists(fs::path(league.Path()).parent_path().string() + "/escape")) << entry;
  }
}

// Links are placed at two depths of the tree, one to a folder and one to a file, because a removal
// that descends into folders must treat a linked folder as a name to unlink, not as a folder to
// empty.
TEST_F(FolderEntries, ARemovalTakesALinkAwayAndNeverWhatItNames) {
  fs::create_directories(league.PathOf("Backups/2026-12-24_104207/Rounds"));
  WriteFile(league.PathOf("Backups/2026-12-24_104207/LeagData.Ran"), "records");
  fs::create_directory_symlink(outside.PathOf("victims"), league.PathOf("Backups/2026-12-24_104207/Rounds/away"));
  fs::create_symlink(outside.PathOf("victim"), league.PathOf("Backups/2026-12-24_104207/Handicap.Log"));
  const auto before = Contents(outside.Path());
  RemoveEntryTree(league.Path(), "Backups/2026-12-24_104207");
  EXPECT_FALSE(fs::exists(league.PathOf("Backups/2026-12-24_104207")));
  EXPECT_EQ(Contents(outside.Path()), before);
  // A link given as the tree itself goes, and only it.
  fs::create_directory_symlink(outside.PathOf("victims"), league.PathOf("Rounds"));
  RemoveEntryTree(league.Path(), "Rounds");
  // Asks about the name itself. The target still exists, so only the link's own absence shows that
  // the removal worked.
  EXPECT_FALSE(fs::is_symlink(league.PathOf("Rounds")));
  EXPECT_EQ(Contents(outside.Path()), before);
  // Not there at all: nothing to do.
  EXPECT_NO_THROW(RemoveEntryTree(league.Path(), "Unprinted/none"));
  EXPECT_NO_THROW(RemoveEntry(league.Path(), "LeagData.Jnl"));
}

// Status and identity are those of the link, as lstat gives them, so a link put in place of a
// league file cannot pass for the file it names.
TEST_F(FolderEntries, ALinkIsAFileOfItsOwnNeverTheOneItNames) {
  fs::create_symlink(outside.PathOf("victim"), league.PathOf("LeagData.Lck"));
  struct stat st {};
  ASSERT_TRUE(StatEntry(league.Path(), "LeagData.Lck", st));
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_TRUE(IdOfEntry(league.Path(), "LeagData.Lck").present);
  EXPECT_NE(IdOfEntry(league.Path(), "LeagData.Lck"), IdOfPath(outside.PathOf("victim")));
  // Rounds has not been made yet: a missing folder on the way gives an absent identity, not an
  // exception.
  EXPECT_FALSE(IdOfEntry(league.Path(), "Rounds/x.json").present);
  // The listing says what each name is without following it.
  fs::create_directory(league.PathOf("Rounds"));
  fs::create_directory_symlink(outside.PathOf("victims"), league.PathOf("Rounds/elsewhere"));
  WriteFile(league.PathOf("Rounds/2026-12-24.json"), "{}");
  std::map<std::string, FolderItem::Kind> kinds;
  for (const auto& item : ListEntryFolder(league.Path(), "Rounds")) kinds[item.name] = item.kind;
  EXPECT_EQ(kinds, (std::map<std::string, FolderItem::Kind>{{"2026-12-24.json", FolderItem::Kind::File},
                                                            {"elsewhere", FolderItem::Kind::Link}}));
  // A folder that does not exist lists as empty, so callers need not ask first whether it is
  // there.
  EXPECT_TRUE(ListEntryFolder(league.Path(), "Backups").empty());
}

// The new bytes arrive in a file of their own, League.toml.new, which would otherwise bring its
// own permissions. Mode 0600 makes a loss visible: under the common umask of 022, a file created
// with 0666 ends up 0644.
TEST_F(FolderEntries, AReplacementKeepsTheOldFilesPermissionsAndLeavesNoWorkName) {
  WriteFile(league.PathOf("League.toml"), "old\n");
  ::chmod(league.PathOf("League.toml").c_str(), 0600);
  ReplaceEntry(league.Path(), "League.toml", "new\n");
  EXPECT_EQ(ReadFile(league.PathOf("League.toml")), "new\n");
  struct stat st {};
  ASSERT_EQ(::stat(league.PathOf("League.toml").c_str(), &st), 0);
  // The mask drops the file type bits that st_mode also holds, leaving the permissions to compare.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(FileExists(league.PathOf("League.toml.new")));
}

}  // namespace
}  // namespace fairlog::test
