#pragma once
// Scorrnd1, the round of the week: who plays, the draw, the tee sheet, the
// score sheet that posts every player's score as one step, the results and
// the standings. A writer: it holds the league's lock, handed over by
// Scorbox1 or taken when started from the shell.
#include <optional>
#include <string>

#include "league_screens/league_program.h"
#include "records/golfer_record.h"
#include "records/key_index.h"
#include "round_data/round.h"
#include "round_data/round_settings.h"

namespace fairlog {

class Printer;

struct RoundProgramState : LeagueState {
  GolferRecord record;  // the golfer last read
  KeyIndex index;
  std::optional<Round> round;  // the round being worked on
  bool fromMenu = false;       // started by Scorbox1's menu: Esc goes back there
};

class RoundProgram : public LeagueProgram {
 public:
  RoundProgram(Console& console, Clock& clockRef, Printer& printerRef, ProgramStarter& starterRef,
               std::string leagueFolder, bool startedFromMenu)
      : LeagueProgram(kRoundProgram, console, clockRef, starterRef, std::move(leagueFolder), state),
        printer(printerRef) {
    state.fromMenu = startedFromMenu;
  }

  Printer& printer;
  RoundProgramState state;

  void StartUp() override;
  bool Menu() override;

  // The round file written; a failure is said and false returned.
  bool SaveRound();
  // The points of League.toml's [results]; a setting that cannot be used is
  // said, and nullopt.
  std::optional<PointsTable> Points();
  // How many flights a field makes, from League.toml's [round]; a setting
  // that cannot be used is said, and nullopt.
  std::optional<FlightRule> Flights();
  // The record number of the golfer of key, reading him into the record
  // buffer; 0 when he is not in the league.
  int FindGolfer(const std::string& key);
  // Marks the round's players not yet posted who are no longer in the
  // league (and those back in it), and saves the round when a mark changed.
  void NoteLeavers();

 private:
  void BuildOrder() override;
  void SettleRounds();
};

// A player as the sheets name him, "Last F", in room characters at most: a
// last name too long for it is cut, never the first name's initial
// ("Vanderwesth J" in 13).
std::string ShortName(const RoundPlayer& player, std::size_t room = 20);
std::string NameInRoom(const std::string& lastName, const std::string& firstName, std::size_t room);

}  // namespace fairlog
