// The score sheet by holes: a row a player in group order, a cell a hole,
// one key a hole (1 to 9, 0 for 10, + and a digit for 10 and that digit, X
// for a hole picked up), the cursor moving on by itself; gross and adjusted
// totals as typed, the player's par and maxima under the rows. And the
// choice of the holes when a round is opened.
#include <algorithm>

#include "handicap/course_holes.h"
#include "records/league_files.h"
#include "round/holes_screen.h"
#include "round/round_program.h"
#include "round/screens.h"
#include "round_data/nine_posting.h"
#include "round_data/round_holes.h"
#include "round_data/round_posting.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "system/files.h"
#include "terminal/console.h"
#include "text/numform.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Scores are typed hole by hole into a working copy of the open round, one key at a time.
// HoleSheet keeps that copy and a Sheet that refers to it: Show draws the cards, a key is read,
// SetHole stores the score and settles the card, and MoveOn takes the cursor further. The typed
// cards reach p.state.round when Post or KeepTyped copies them there, to be posted or to be saved
// on Esc. AskRoundHoles stands apart: for a round being opened it settles which holes are played
// and how they are scored.
constexpr int kTop = 5, kRows = 13;  // players on rows 5 to 17
// A name of 10, the tees, 18 cells of 3, gross and adjusted of 6 each.
constexpr int kNameCol = 3, kFirstHoleCol = 14, kHoleWidth = 3, kGrossCol = 68, kTotalWidth = 6;

// h counts from 0 within the holes played: hole 0 stands at column 14 and hole 17 at 14 + 3 x 17 =
// 65, so its cell ends just before the gross at 68. On the back nine h = 0 is hole 10.
int HoleCol(int h) { return kFirstHoleCol + kHoleWidth * h; }

// Text wider than the cell is cut, so that one long value cannot push the columns after it out of
// line.
std::string Right(const std::string& text, int width) {
  const auto w = static_cast<std::size_t>(width);
  return text.size() >= w ? text.substr(0, w) : std::string(w - text.size(), ' ') + text;
}

// What the sheet remembers between keys. round refers to HoleSheet's working copy, so a change
// made through Current() changes that copy. at is a place in order, and order holds indexes into
// round.players.
struct Sheet {
  Round& round;
  const HandicapRule& rule;
  std::vector<int> order;
  int at = 0, hole = 0;
  bool plus = false;  // a "+" typed, waiting for its digit
  bool changed = false;
  std::string message{};
  NinesSettings nines{};  // how the league posts nines, for the notes

  // at is used as it stands, so the groups must hold at least one player and each move must keep
  // at within order.
  RoundPlayer& Current() { return round.players[static_cast<std::size_t>(order[static_cast<std::size_t>(at)])]; }
  int Holes() const { return HolesInRound(round); }
};

std::string RowText(const Sheet& s, int row) {
  const RoundPlayer& pl = s.round.players[static_cast<std::size_t>(s.order[static_cast<std::size_t>(row)])];
  std::string text = PadTo(ShortName(pl), 10).substr(0, 10) + std::string(1, pl.tee);
  for (int h = 0; h < s.Holes(); ++h) {
    const auto i = static_cast<std::size_t>(h);
    // A card may have no scores at all until SetHole first sizes it; missing holes are shown as
    // blank ones.
    text += Right(HoleScoreText(i < pl.holeScores.size() ? pl.holeScores[i] : kNoHoleScore), kHoleWidth);
  }
  text = PadTo(text, static_cast<std::size_t>(kGrossCol - kNameCol));
  const CardTotals t = TotalsOf(s.round, pl, s.rule);
  // Without this test an untouched card would show totals beside its empty cells.
  const bool any = std::any_of(pl.holeScores.begin(), pl.holeScores.end(), [](int v) { return v != kNoHoleScore; });
  if (any) text += Right(std::to_string(t.gross), kTotalWidth) + Right(std::to_string(t.adjusted), kTotalWidth);
  return text;
}

// Under the rows: the current player's par and the most each hole counts
// for handicap purposes, with his course and playing handicap.
void ShowHolesOf(Console& con, const Sheet& s, const RoundPlayer& pl) {
  const auto holes = HolesPlayed(s.round, pl.tee);
  // Tees without holes have neither par nor maxima; rows 18 and 19 then stay empty, as Show has
  // just cleared them.
  if (!holes) return;
  const std::vector<int> maxima = PlayerHoleMaxima(s.round, pl, s.rule);
  con.Write(18, kNameCol, "Par of " + std::string(1, pl.tee));
  con.Write(19, kNameCol, "Most");
  for (int h = 0; h < s.Holes(); ++h) {
    const auto i = static_cast<std::size_t>(h);
    con.Write(18, HoleCol(h), Right(std::to_string(holes->par[i]), kHoleWidth));
    con.Write(19, HoleCol(h), Right(std::to_string(maxima[i]), kHoleWidth));
  }
  const std::string handicaps =
      pl.hasIndex ? "CH" + Trim(FreeWhole(pl.courseHandicap)) + " PH" + std::to_string(pl.playingHandicap) : "no index";
  con.Write(18, kGrossCol + 1, handicaps.substr(0, 11));
}

void Show(RoundProgram& p, Sheet& s) {
  Console& con = p.con;
  ClearBlock(con, 4, 19, 2, 78);
  std::string head = "Player    T";
  const int first = SpanOf(s.round.course.played).first;
  for (int h = 0; h < s.Holes(); ++h) head += Right(std::to_string(first + h), kHoleWidth);
  head = PadTo(head, static_cast<std::size_t>(kGrossCol - kNameCol)) + " Gross   Adj";
  con.Write(4, kNameCol, head);
  // The page follows the cursor: player 15, counted from 0, gives 15 / 13 * 13 = 13, so the page
  // starts at player 13 and his row is 5 + 15 - 13 = 7.
  const int top = s.at / kRows * kRows;
  for (int row = top; row < top + kRows && row < static_cast<int>(s.order.size()); ++row)
    con.Write(kTop + row - top, kNameCol, RowText(s, row));
  RoundPlayer& pl = s.Current();
  ShowHolesOf(con, s, pl);
  ClearBlock(con, 21, 23, 1, 80);
  con.Write(21, 2, "1-9; 0 is 10; +1 to +9: 11-19; X picked up; Del clears; <S> posts; <Esc> keeps");
  if (!s.message.empty()) CenterText(con, 22, s.message.substr(0, 78));
  // One note fits, and the first that applies wins: how his nine stands, that the card is posted,
  // why it cannot be, and last the totals that are to be posted.
  std::string note;
  if (const std::string nine = NineStateText(s.round, pl, s.nines); !nine.empty())
    note = nine;
  else if (pl.posted)
    note = "Posted";
  else if (const auto why = NotPostedBecause(s.round, pl))
    note = *why;
  else if (pl.gross)
    note = "Gross" + FreeInt(*pl.gross) + "and adjusted" + FreeInt(pl.adjusted.value_or(*pl.gross)) +
           "to post; the adjusted goes into the record";
  if (!note.empty()) CenterText(con, 23, note.substr(0, 78));
  const int screenRow = kTop + s.at - top;
  const int col = HoleCol(s.hole);
  const auto i = static_cast<std::size_t>(s.hole);
  // The current cell is written a second time over its row, in reverse; a "+" waiting for its
  // digit is shown here and not yet stored in the card.
  con.SetReverse(true);
  con.Write(
      screenRow, col,
      Right(s.plus ? "+" : HoleScoreText(i < pl.holeScores.size() ? pl.holeScores[i] : kNoHoleScore), kHoleWidth));
  con.SetReverse(false);
  con.MoveCursor(screenRow, col + kHoleWidth);
  con.ShowCursor(true);
}

// From the last hole the cursor goes to the next player's first; on the last player's last hole it
// stays, so a further score there replaces the one just typed.
void MoveOn(Sheet& s) {
  if (s.hole + 1 < s.Holes()) {
    ++s.hole;
  } else if (s.at + 1 < static_cast<int>(s.order.size())) {
    ++s.at;
    s.hole = 0;
  }
}

// Each refusal leaves a message, and HoleSheet takes an empty message as the sign that the score
// was stored and the cursor may move on.
void SetHole(Console& con, Sheet& s, int score) {
  RoundPlayer& pl = s.Current();
  if (pl.posted) {
    con.Bell();
    s.message = "This card is posted; it stays as it is";
    return;
  }
  if (!HolesPlayed(s.round, pl.tee)) {
    con.Bell();
    s.message = "The course has no holes for the " + TeeName(pl.tee) + " tees";
    return;
  }
  // The first score gives the card its full length, with the holes not yet played blank; scores
  // already there are kept.
  pl.holeScores.resize(static_cast<std::size_t>(s.Holes()), kNoHoleScore);
  pl.holeScores[static_cast<std::size_t>(s.hole)] = score;
  SettleCard(s.round, pl, s.rule);
  s.changed = true;
}

// The cards into the round and, on 18 holes, every complete card posted.
void Post(RoundProgram& p, Sheet& s) {
  Round& r = *p.state.round;
  // Posted cards are passed over, so their totals stay as they were posted.
  for (RoundPlayer& pl : s.round.players)
    if (!pl.posted) SettleCard(s.round, pl, s.rule);
  r = s.round;
  // Counted before PostRound runs, from the cards as they were typed.
  int kept = 0;
  for (const RoundPlayer& pl : r.players)
    if (!pl.posted && NotPostedBecause(r, pl)) ++kept;
  p.EnsureLeagueIsOurs();
  try {
    const PostingResult result = PostRound(p.folder, r, p.clock.Now(), p.state.rule);
    // substr(1) drops the blank FreeInt puts before a number and keeps the one after it: " 3 "
    // becomes "3 scores posted".
    std::string said = result.posted == 0
                           ? "No new score to post"
                           : FreeInt(result.posted).substr(1) + "scores posted (backup " + result.backup + ")";
    if (kept > 0)
      said += "; " + FreeInt(kept).substr(1) + (kept == 1 ? "card is" : "cards are") +
              " kept for the games, not posted (holes left blank)";
    if (result.waiting > 0)
      said += "; " + FreeInt(result.waiting).substr(1) +
              (result.waiting == 1 ? "nine waits for its pair" : "nines wait for their pair");
    // With nothing posted the typed cards still have to be saved. If that fails, s.changed keeps
    // its value, so Esc will try again to save cards not yet kept.
    if (result.posted == 0 && !p.SaveRound()) return;
    PressAnyKey(p.con, said);
    for (const std::string& problem : result.problems) PressAnyKey(p.con, problem);
  } catch (const FileError& e) {
    PressAnyKey(p.con, std::string("Nothing was posted: ") + e.what());
    try {
      r = ReadRound(p.folder, RoundName(r));
      SettlePosting(p.folder, r);
    } catch (const FileError&) {
    }
  }
  p.OpenLeague();
  // The sheet takes the round back after posting, because SetHole and the notes go by the posted
  // marks in it.
  s.round = r;
  s.changed = false;
}

// SaveRound works on the round in p.state, so the working copy goes there first.
bool KeepTyped(RoundProgram& p, Sheet& s) {
  *p.state.round = s.round;
  return p.SaveRound();
}

}  // namespace

void HoleSheet(RoundProgram& p) {
  Console& con = p.con;
  // Sheet holds a reference to this copy, so it must outlive s; it is declared first for that
  // reason.
  Round working = *p.state.round;
  Sheet s{working, p.state.rule, working.InGroupOrder()};
  try {
    s.nines = ReadNinesSettings(p.folder);
  } catch (const FileError& e) {
    PressAnyKey(con, e.what());  // posting refuses it again, naming the key
  }
  const std::string title = " S C O R E  C A R D S  " + RoundDateText(working) + " ";
  StartScreen(p, title);
  for (;;) {
    Show(p, s);
    const Key key = WaitMenuKey(con, p.clock);
    s.message.clear();
    const HoleKey typed = key.IsChar() ? ReadHoleKey(static_cast<char>(key.Code()), s.plus) : HoleKey{};
    // After a "+" any key that does not complete a score cancels it and does nothing else: Esc
    // then drops the "+" and stays on the sheet.
    if (s.plus && !typed.score) {
      s.plus = false;
      con.Bell();
      s.message = "+ takes a digit: +1 is 11, +0 is 10";
      continue;
    }
    s.plus = false;
    if (typed.score) {
      const int before = s.at;
      SetHole(con, s, *typed.score);
      if (s.at == before && s.message.empty()) MoveOn(s);
    } else if (typed.pending) {
      s.plus = true;
    } else if (key == keys::Del || key == keys::Backspace) {
      // Backspace steps back and clears the hole it lands on, so it undoes the score just typed;
      // on the first hole it clears that one. Del clears in place.
      if (key == keys::Backspace && s.hole > 0) --s.hole;
      // Nothing to clear: SetHole would ring for a posted card and would mark an empty one as
      // changed.
      if (s.Current().posted || s.Current().holeScores.empty()) continue;
      SetHole(con, s, kNoHoleScore);
    } else if (key == keys::Right) {
      s.hole = std::min(s.hole + 1, s.Holes() - 1);
    } else if (key == keys::Left) {
      s.hole = std::max(s.hole - 1, 0);
    } else if (key == keys::Down || key == keys::Enter) {
      s.at = std::min(s.at + 1, static_cast<int>(s.order.size()) - 1);
      // Enter begins the next card at its first hole, while Down keeps the hole, for typing one
      // hole for the whole group.
      if (key == keys::Enter) s.hole = 0;
    } else if (key == keys::Up) {
      s.at = std::max(s.at - 1, 0);
    } else if (key == keys::PgDn) {
      s.at = std::min(s.at + kRows, static_cast<int>(s.order.size()) - 1);
    } else if (key == keys::PgUp) {
      s.at = std::max(s.at - kRows, 0);
    } else if (key.Is('S')) {
      Post(p, s);
      StartScreen(p, title);
    } else if (key == keys::Esc) {
      // When saving fails the loop goes on, with the typed scores still in the working copy.
      if (!s.changed || KeepTyped(p, s)) break;
    } else {
      con.Bell();
    }
  }
  con.ShowCursor(false);
}

// Fills r.course.holes, r.course.played and r.byHoles. When the course's holes cannot be read or
// there are none, it returns early and leaves all three as the caller set them.
void AskRoundHoles(RoundProgram& p, Round& r) {
  Console& con = p.con;
  CourseHoles holes;
  try {
    holes = ReadCourseHoles(p.folder, r.course.home);
  } catch (const FileError& e) {
    PressAnyKey(con, std::string(e.what()) + "; the round is played over 18 holes by totals");
    return;
  }
  if (holes.Empty()) return;
  // The round carries its own copy of the holes, so the cards work from it and not from the
  // course's file.
  r.course.holes = holes;
  for (;;) {
    const std::string a =
        Trim(ReadAccepted(con, 10, 7, "Holes: 1 all 18, 2 the front nine, 3 the back nine? ", [](const std::string& t) {
          const std::string v = Trim(t);
          return v == "1" || v == "2" || v == "3";
        }));
    // The enumerators must stand in the order of the prompt: "1" gives 0 for all 18, "2" gives 1
    // for the front nine.
    r.course.played = static_cast<RoundHoles>(a[0] - '1');
    if (r.course.played == RoundHoles::Eighteen) break;
    // A nine can be played when at least one of the tees has a rating for it; otherwise the
    // question is put again, and all 18 remains a way out.
    bool rated = false;
    for (const auto& tee : holes.tees)
      if (tee && (r.course.played == RoundHoles::Front ? tee->front : tee->back).Given()) rated = true;
    if (rated) break;
    PressAnyKey(con, std::string("No tees of the course have a rating for the ") +
                         (r.course.played == RoundHoles::Front ? "front" : "back") + " nine: give it with item 9");
    ClearBlock(con, 10, 10, 2, 78);
  }
  if (r.course.played != RoundHoles::Eighteen) {
    // A nine is scored hole by hole without asking; totals are offered for 18 holes only.
    r.byHoles = true;
    return;
  }
  const std::string sheet =
      Trim(ReadAccepted(con, 11, 7, "Score sheet: 1 totals, 2 hole by hole? ", [](const std::string& t) {
        const std::string v = Trim(t);
        return v == "1" || v == "2";
      }));
  r.byHoles = sheet == "2";
}

}  // namespace fairlog
