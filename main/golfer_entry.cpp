/*
 * Runs the forms that add a golfer or edit the current one, both driven by one field table and by
 * the exit code with which each field is left. Adding goes from a unique key through the personal
 * fields to the first handicap, whose screens save or drop the golfer. Editing passes over the key
 * and then asks whether to save, quit or go on. What is typed goes straight into the shared
 * p.state.record, so for an edit that record must already hold the golfer at the index's current
 * position.
 */
#include <optional>

#include "main/edit_field.h"
#include "main/first_scores.h"
#include "main/main_program.h"
#include "main/screens.h"
#include "records/key_and_tee.h"
#include "screen/entry.h"
#include "screen/screen.h"
#include "terminal/console.h"
#include "text/text.h"

namespace fairlog {
namespace {

// Each label is 18 characters long, so one written at column 7 ends just before column 25. The
// edit screen writes label and value as one string and depends on this.
constexpr int kLabelColumn = 7, kFieldColumn = 25;
// Fields count from 1, which leaves 0 free for kFinish.
constexpr int kKeyField = 1, kFirstPersonalField = 2, kLastField = 7;
constexpr int kFinish = 0;  // the last field was left with Enter

// The member pointer lets the same code draw, edit and store whichever record field is meant.
struct FieldLayout {
  int row;
  const char* label;
  std::string GolferRecord::*member;
  std::size_t width;
};

// The position in the table is the field number less one, so the order must agree with kKeyField,
// kFirstPersonalField and kLastField.
const FieldLayout kFields[kLastField] = {
    {7, "         KeyName: ", &GolferRecord::keyName, GolferRecord::kKeyNameWidth},
    {8, "    Today's Date: ", &GolferRecord::entryDate, GolferRecord::kEntryDateWidth},
    {9, "       Last Name: ", &GolferRecord::lastName, GolferRecord::kLastNameWidth},
    {10, "      First Name: ", &GolferRecord::firstName, GolferRecord::kFirstNameWidth},
    {11, "  Street Address: ", &GolferRecord::street, GolferRecord::kStreetWidth},
    {12, "  City,State,Zip: ", &GolferRecord::cityStateZip, GolferRecord::kCityStateZipWidth},
    {13, "           Phone: ", &GolferRecord::phone, GolferRecord::kPhoneWidth},
};

// Takes 1 to kLastField; kFinish must never get here, as it would index before the table.
const FieldLayout& Spec(int field) { return kFields[field - 1]; }

// Only Enter on the last field finishes. Down stops there, while Up from the key wraps round to
// it. Esc arrives as kExitEnter too, the editor having put the old text back, so it also moves on.
int NextField(int field, int exitCode) {
  switch (exitCode) {
    case kExitEnter: return field == kLastField ? kFinish : field + 1;
    case kExitDown: return field == kLastField ? kLastField : field + 1;
    case kExitUp: return field == kKeyField ? kLastField : field - 1;
    case kExitPgDn: return kLastField;
    case kExitPgUp: return kKeyField;
    default: return field;
  }
}

void DrawAddScreen(MainProgram& p) {
  Console& con = p.con;
  ClearWorkArea(con);
  CenterText(con, 2, "    A D D   O R   E D I T   R E C O R D S   ");
  ClearWorkArea(con);
  // Each restart of the form passes here, so nothing typed for a refused key is carried over.
  p.state.record.Clear();
  for (const FieldLayout& f : kFields) con.Write(f.row, kLabelColumn, f.label);
  con.Write(14, 2, std::string(77, '='));
  con.Write(15, 3, "Enter an existing handicp or any old scores for new golfers after entering");
  con.Write(16, 3, "the personal data. Do not enter any data on a golfer without also entering");
  con.Write(17, 3, "an existing handicap OR scores. If this should happen, delete golfer from ");
  con.Write(18, 3, "files and reenter. Or complete entry and then add scores using option # 5");
  con.Write(19, 3, "on the Main Menu. To exit now, press Escape key.");
}

void DrawEditScreen(MainProgram& p) {
  Console& con = p.con;
  CenterText(con, 2, "   E D I T  S C O R E  R E C O R D S  ");
  ClearBlock(con, 19, 19, 2, 77);
  ClearWorkArea(con);
  for (const FieldLayout& f : kFields) con.Write(f.row, kLabelColumn, f.label + p.state.record.*f.member);
}

// Fields 2 to 7 start from their text without its trailing blanks and are
// stored into the record as soon as they are left.
int EditPersonalField(MainProgram& p, int field) {
  const FieldLayout& f = Spec(field);
  std::string& value = p.state.record.*f.member;
  const EditedField edited =
      EditField(p.con, p.state.insertMode, f.row, kFieldColumn, TrimRight(value), static_cast<int>(f.width));
  // Padded back to the full width, undoing the trim made for editing, whichever key left the
  // field.
  value = FitField(edited.text, f.width);
  return edited.exitCode;
}

// Restart begins the form again with an empty record; Leave abandons the golfer without saving.
enum class KeyCheck { Accepted, Restart, Leave };

// The key of a new golfer: not empty, no leading blank, not in the index.
// Trailing blanks are dropped first, as the stored field pads with them anyway.
KeyCheck TakeNewKey(MainProgram& p, int& exitCode) {
  Console& con = p.con;
  const EditedField edited = EditField(con, p.state.insertMode, Spec(kKeyField).row, kFieldColumn, "",
                                       static_cast<int>(GolferRecord::kKeyNameWidth));
  exitCode = edited.exitCode;
  const std::string key = KeyAsStored(edited.text);
  const auto fault = KeyFaultOf(key);
  // Esc in the key field restores its empty text and so ends up here; a second Esc at this message
  // leaves the form.
  if (fault == KeyFault::Empty) {
    con.Write(4, 10, "You MUST enter a KeyName, Press Escape to Exit");
    con.Write(5, 10, "Press Carriage Return to continue with entry.");
    return p.MenuKey() == keys::Esc ? KeyCheck::Leave : KeyCheck::Restart;
  }
  if (fault == KeyFault::BlankFirst) {
    PressAnyKey(con, "A space is not allowed as the first character");
    return KeyCheck::Restart;
  }
  const std::string trimmed = TrimRight(key);
  // A duplicate ends the adding altogether instead of restarting it.
  if (p.state.index.FindKey(trimmed, p.state.file, p.state.record)) {
    ShowPersonnelRecord(p);
    PressAnyKey(con, " KeyName exists - duplicates are not allowed");
    return KeyCheck::Leave;
  }
  // Shows the key as it was taken, which can differ from what was typed.
  con.Write(Spec(kKeyField).row, kFieldColumn, trimmed);
  p.state.record.keyName = FitField(trimmed, GolferRecord::kKeyNameWidth);
  return KeyCheck::Accepted;
}

// Runs the fields of a new golfer from the key on; Accepted when the last
// field was left with Enter.
KeyCheck TakeNewGolfer(MainProgram& p) {
  int field = kKeyField;
  while (field != kFinish) {
    int code = kExitEnter;
    if (field == kKeyField) {
      const KeyCheck check = TakeNewKey(p, code);
      if (check != KeyCheck::Accepted) return check;
    } else {
      code = EditPersonalField(p, field);
    }
    // PgDn on the key jumps to field 7, and Enter there finishes, so fields 2 to 6 may never be
    // visited and then stay as Clear left them.
    field = NextField(field, code);
  }
  return KeyCheck::Accepted;
}

// Y, or any other answer but N (NO) and Enter, is yes; Esc is no.
bool WantsExistingHandicap(const std::optional<std::string>& answer) {
  if (!answer) return false;
  const std::string a = Trim(UpperCase(*answer));
  // " no " is trimmed and raised to NO and declines, but "nope" counts as yes.
  return !a.empty() && a != "N" && a != "NO";
}

void AskForFirstHandicap(MainProgram& p) {
  Console& con = p.con;
  CenterText(con, 19, ">>> Press ENTER to quit editing <<< ");
  p.state.record.teeType = kNoTees;
  ClearBlock(con, 19, 19, 2, 77);
  ClearBlock(con, 21, 22, 1, 80);
  con.Write(21, 3, "Do you wish to use an existing handicap?");
  const std::optional<std::string> answer =
      AskQuestion(con, 22, 3, "Enter <Y> if Yes, else enter a Carriage Return:? ");
  // Either screen does its own confirming and saving, so nothing is left to do after it returns.
  if (WantsExistingHandicap(answer))
    ExistingHandicapScreen(p);
  else
    NewScoresScreen(p);
}

void AddGolfer(MainProgram& p) {
  for (;;) {
    DrawAddScreen(p);
    const KeyCheck check = TakeNewGolfer(p);
    if (check == KeyCheck::Leave) return;
    // Restart is the one result that goes round again.
    if (check == KeyCheck::Accepted) return AskForFirstHandicap(p);
  }
}

// The golfer's key cannot be changed here: the key field passes on to the
// next field as Enter would, so the index always matches the file.
void EditFields(MainProgram& p) {
  DrawEditScreen(p);
  int field = kFirstPersonalField;
  while (field != kFinish) {
    // Up from field 2 gives field 1, which is not edited but leads back to 2 on the next pass.
    const int next = field == kKeyField ? kFirstPersonalField : NextField(field, EditPersonalField(p, field));
    // Coming back to field 2 from another field redraws all the fields from the record, showing
    // the values as stored.
    if (next == kFirstPersonalField && field != kFirstPersonalField) DrawEditScreen(p);
    field = next;
  }
}

// GoOn returns to the first personal field with the edits kept.
enum class SaveAnswer { Save, Quit, GoOn };

SaveAnswer AskToSave(MainProgram& p) {
  Console& con = p.con;
  CenterText(con, 19, ">>> Press ENTER to quit editing <<< ");
  ClearBlock(con, 19, 19, 2, 78);
  ClearBlock(con, 21, 23, 1, 80);
  CenterText(con, 21, "Press <S> to save this record as shown");
  CenterText(con, 22, "Press <Esc> to quit without saving edits");
  CenterText(con, 23, "Press any other key to continue editing");
  const Key key = p.MenuKey();
  ClearBlock(con, 21, 23, 1, 80);
  if (key == keys::Esc) return SaveAnswer::Quit;
  return key.Is('S') ? SaveAnswer::Save : SaveAnswer::GoOn;
}

void EditGolfer(MainProgram& p) {
  // Checked before the form opens, so a record refused as damaged is neither edited nor written
  // back.
  if (p.RefuseDamaged(p.state.index.CurrentRecordNumber())) return;
  for (;;) {
    EditFields(p);
    const SaveAnswer answer = AskToSave(p);
    // Nothing is written; the edits stand only in p.state.record.
    if (answer == SaveAnswer::Quit) return;
    if (answer == SaveAnswer::Save) {
      // The record keeps its number and its key, so the index needs no update. The form is left
      // even when BeforeChange declines the write.
      if (p.BeforeChange()) p.WriteInPlace(p.state.index.CurrentRecordNumber(), p.state.record);
      CenterText(p.con, 2, "  B R O W S E  S C O R E  R E C O R D S  ");
      return;
    }
  }
}

}  // namespace

void GolferEntryScreen(MainProgram& p, EntryMode mode) {
  if (mode == EntryMode::Edit) return EditGolfer(p);
  // Refused before any data is typed, so nothing is typed in vain.
  if (p.state.file.RecordCount() >= kMaxGolfers) {
    // The number is spelled out in the text, so it has to follow any change to kMaxGolfers.
    PressAnyKey(p.con, "The data file is full (500 golfers): no golfer can be added");
    return;
  }
  AddGolfer(p);
}

}  // namespace fairlog
