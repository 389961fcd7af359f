#pragma once
// The skeleton of the three programs that open the league (Scorbox1,
// Scorprn1, Scorsrt1): the services they run on, the writer's lock, the
// start-up recovery of a stopped deletion, the opening of LeagData.Ran, the
// menu loop, the hand-over to another program of the suite and the end.
#include <map>
#include <span>
#include <stdexcept>
#include <string>

#include "handicap/handicap_rule.h"
#include "records/golfer_file.h"
#include "safekeeping/league_lock.h"
#include "safekeeping/purge_recovery.h"
#include "terminal/key.h"

namespace fairlog {

class Console;
class Clock;
class ProgramStarter;

// The program cannot have the league (another writer holds it, the folder
// cannot be written); it ends before it touches any file.
struct LeagueRefused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What every such program keeps: the data file, open while it runs, the
// writer's lock when it holds it, the league's handicap rule (read from
// League.toml at the start) and the last key read at a menu.
struct LeagueState {
  GolferFile file;
  LeagueLock lock;
  HandicapRule rule;
  Key menuKey;
  // The damaged records of the file (record number, what is wrong), found
  // when it was opened.
  std::map<int, std::string> damaged;
};

class LeagueProgram {
 public:
  virtual ~LeagueProgram() = default;
  LeagueProgram(const LeagueProgram&) = delete;
  LeagueProgram& operator=(const LeagueProgram&) = delete;

  const std::string name;
  Console& con;
  Clock& clock;
  ProgramStarter& starter;
  const std::string folder;

  std::string PathOf(const std::string& file) const { return folder + "/" + file; }
  // Waits for a menu key with the clock running and keeps it as the menu key.
  const Key& MenuKey();
  bool IsWriter() const { return name == kWriterProgram || name == kRoundProgram; }

  // The lock, the league's settings, start-up, the menu until the operator
  // ends the program, the end. Settings that cannot be used end the program
  // (SettingsError) before anything is shown.
  void Run();
  virtual void StartUp() = 0;
  // One round of the menu; false when the operator ends the program.
  virtual bool Menu() = 0;
  // The writer takes the writer's lock (or the one handed over to it) before
  // it reads anything, and throws LeagueRefused when it cannot; a reader
  // only takes over a lock handed to it.
  void ClaimLeague();
  // Finishes or undoes a stopped deletion (saying what it did), then opens
  // LeagData.Ran and builds the program's order of the golfers. Throws
  // FileError when the folder cannot be used and the program must end.
  void OpenLeague();
  // Starts the program in place of this one, the data file closed and the
  // writer's lock handed on. A reader starting the writer takes the lock
  // first, and when it is held says so and stays. Still here, the program
  // could not be started: the reason is shown and the league opened again.
  void HandOver(const std::string& program);

  // Called by a writer before anything is written to the league. First the
  // league must still be the one it locked and opened (else the operator is
  // told and LeagueReplaced ends the program); then the backup of the day is
  // made when there is none yet (before a deletion, always). False, after
  // saying why, when the backup could not be made: the change is not made.
  enum class Change { Edit, Deletion };
  bool BeforeChange(Change change = Change::Edit);
  // The first half of it, for a change that needs no backup of its own.
  void EnsureLeagueIsOurs();
  // A damaged record is built on by nobody: true, after saying so, when
  // record n is one. Correcting or deleting it is how it is mended.
  bool RefuseDamaged(int n);
  // After record n was written: whether it is still damaged.
  void NoteWritten(int n, const GolferRecord& record);
  // Writes record n in place, the change made before, with the changes of
  // other files that go with it (its history's lines, the rounds a
  // correction changes) as one step; a step that fails is said (with what is
  // on disk), and the program stays where it is. False then.
  bool WriteInPlace(int n, const GolferRecord& record, const std::vector<FileChange>& with = {});

 protected:
  LeagueProgram(std::string programName, Console& console, Clock& clockRef, ProgramStarter& starterRef,
                std::string leagueFolder, LeagueState& league)
      : name(std::move(programName)),
        con(console),
        clock(clockRef),
        starter(starterRef),
        folder(std::move(leagueFolder)),
        league_(league) {}

  // Reads the golfers from the open file into the program's own order.
  virtual void BuildOrder() = 0;
  FileAccess Access() const { return IsWriter() ? FileAccess::ReadWrite : FileAccess::ReadOnly; }
  void End();

 private:
  void Recover();
  void FindDamage();
  void Report(const RecoveryResult& recovery);
  std::string Refusal(const LeagueLock::Attempt& attempt) const;
  LeagueState& league_;
};

}  // namespace fairlog
