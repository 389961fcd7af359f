// The entry screen: key checks, moving between fields, Add and Edit modes.
#include "entry_fixture.h"
#include "support/golden_screen.h"

namespace fairlog::test {
namespace {

using namespace keys;

// Runs the entry screen in its two modes against a scripted terminal, with each Add test opening
// the league it needs. Fields 1 to 7 (key, date, last name, first name, street, city, phone) wait
// on rows 7 to 13, so field n is on row n + 6. What is typed goes into program.state.record, which
// tests read after the screen has ended, while FileBytes() shows whether anything reached the
// file. Edit mode works on the record already in that state, so it must be loaded first.
class AddModeTest : public EntryScreenTest {};

TEST_F(AddModeTest, ScreenShowsLabelsAndAdviceAndWaitsOnTheKey) {
  OpenLeague();
  term.Snap().Press(Esc).Press(Esc);
  Add();
  const ScreenBuffer& s = term.snaps.at(0);
  ExpectScreen(s, "add_screen");
  EXPECT_EQ(s.cursorRow, 7);
  EXPECT_EQ(s.cursorCol, 25);
}

TEST_F(AddModeTest, EmptyKeyExplainsAndEscLeavesWithNothingWritten) {
  OpenLeague();
  // Enter on the empty key brings up the explanation, and the Esc after it answers that message.
  term.Press(Enter).Snap().Press(Esc);
  Add();
  ExpectScreen(term.snaps.at(0), "add_empty_key");
  EXPECT_TRUE(term.ScriptDone());
  // A league without golfers is a file of no bytes.
  EXPECT_EQ(FileBytes(), "");
}

TEST_F(AddModeTest, EmptyKeyThenAnyKeyStartsTheEntryAgain) {
  OpenLeague();
  Line("k");
  term.Press(Up);  // back to the key field, which starts empty again
  // The "x" only dismisses the message. The snapshot after it shows that it was not taken as the
  // first letter of the new key.
  term.Press(Enter).Type("x").Snap().Press(Esc).Press(Esc);
  Add();
  const ScreenBuffer& s = term.snaps.at(0);
  // The message is gone and the key empty; the clock stays from the wait.
  ExpectScreen(s, "add_screen_again");
  EXPECT_EQ(s.cursorRow, 7);
  EXPECT_EQ(program.state.record.keyName, std::string(15, ' '));  // the record was cleared
}

// The blank typed after the message dismisses it in the same way, and the cursor is back on the
// key row.
TEST_F(AddModeTest, LeadingBlankIsRefusedAndTheEntryStartsAgain) {
  OpenLeague();
  Line(" SMITH");
  term.Snap().Type(" ").Snap().Press(Esc).Press(Esc);
  Add();
  EXPECT_EQ(At(term.snaps.at(0), 22, 18, 45), "A space is not allowed as the first character");
  EXPECT_EQ(term.tones, 1);
  EXPECT_EQ(term.snaps.at(1).cursorRow, 7);
  EXPECT_EQ(FileBytes(), "");
}

class DuplicateKeyTest : public EntryScreenTest, public ::testing::WithParamInterface<const char*> {};

// Both spellings come down to the same stored key, so both must give the same screen.
TEST_P(DuplicateKeyTest, ShowsTheGolferFoundAndLeavesWithoutAdding) {
  // Street and phone are filled so that the screen has the found golfer's details to show.
  GolferRecord smith = MakeGolfer("SMITH", "Smith", "John");
  smith.street = FitField("1 Main St", 30);
  smith.phone = FitField("555-1234", 13);
  OpenLeague({MakeGolfer("ADAMS", "Adams", "Al"), smith});
  const std::string before = FileBytes();
  Line(GetParam());
  // Enter leaves the message, and with it the screen.
  term.Snap().Press(Enter);
  Add();
  ExpectScreen(term.snaps.at(0), "add_duplicate_key");
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(FileBytes(), before);
  EXPECT_EQ(program.state.index.Count(), 2);
}

// Trailing blanks typed after the key do not make it a new key.
INSTANTIATE_TEST_SUITE_P(Keys, DuplicateKeyTest, ::testing::Values("smith", "SMITH   "));

// The snapshot comes before any key press: the refusal must stand there at once, not after a whole
// golfer has been typed.
TEST_F(AddModeTest, FullFileIsRefusedBeforeAnythingIsTyped) {
  OpenLeague(NumberedLeague(kMaxGolfers));
  const std::string before = FileBytes();
  term.Snap().Press(Enter);
  Add();
  EXPECT_NE(Row(term.snaps.at(0), 22).find("The data file is full (500 golfers)"), std::string::npos);
  EXPECT_TRUE(term.ScriptDone());
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(AddModeTest, KeyIsShownAndStoredUpperCasedAndFieldsPadded) {
  OpenLeague();
  Line("smith");
  term.Snap();
  TypePersonalData();
  term.Snap();
  Line("");  // new scores
  Line("w");
  // Dropping the golfer here keeps the file empty but leaves the typed values in
  // program.state.record, where the checks below find them.
  Line("");  // no count: the golfer is dropped
  Add();
  EXPECT_EQ(At(term.snaps.at(0), 7, 25, 15), "SMITH          ");
  EXPECT_EQ(term.snaps.at(0).cursorRow, 8);
  ExpectScreen(term.snaps.at(1), "add_existing_handicap_question");
  const GolferRecord& r = program.state.record;
  // Each text is padded to its full width in the record: 15 characters for the key, 8 for the
  // date, 10 for the first name, 13 for the phone.
  EXPECT_EQ(r.keyName, "SMITH          ");
  EXPECT_EQ(r.entryDate, "07/04/93");
  EXPECT_EQ(r.lastName, "Smith          ");
  EXPECT_EQ(r.firstName, "John      ");
  EXPECT_EQ(r.cityStateZip, FitField("Springfield,IL", 30));
  EXPECT_EQ(r.phone, "555-1234     ");
  EXPECT_EQ(FileBytes(), "");
}

TEST_F(AddModeTest, DoubleQuoteIsRefusedInTheFields) {
  OpenLeague();
  // One quote each in key, date and last name makes the three bells. Only the quote is dropped and
  // typing goes on, so O"Neil becomes ONeil; the date had nothing else and stays blank. PgDn then
  // jumps to Phone, where Enter finishes.
  term.Type("A\"B").Press(Enter).Type("\"").Press(Enter).Type("O\"Neil").Press(PgDn).Press(Enter);
  Line("");
  Line("w");
  Line("");
  Add();
  EXPECT_EQ(program.state.record.keyName, FitField("AB", 15));
  EXPECT_EQ(program.state.record.entryDate, std::string(8, ' '));
  EXPECT_EQ(program.state.record.lastName, FitField("ONeil", 15));
  EXPECT_EQ(term.bells, 3);
}

// Where the editor goes from a field on each exit key: the row it waits on.
struct Move {
  const char* name;
  int from;  // field 1 to 7
  ScriptKey key;
  // The field's number plus 6, or 22 for the question that follows Phone.
  int row;
};

// A case shows in the test's name by its own name, not by its bytes.
void PrintTo(const Move& c, std::ostream* os) { *os << c.name; }

class NextFieldTest : public EntryScreenTest, public ::testing::WithParamInterface<Move> {};

// Fills the fields before the one under test, types a letter there and presses the key. For
// StreetUp that is K, then x three times, then y on row 11 and Up, which must end on row 10.
TEST_P(NextFieldTest, EditorWaitsOnTheNextField) {
  const Move& m = GetParam();
  OpenLeague();
  // An empty key would bring up its message instead of moving on, so field 1 gets a letter of its
  // own.
  if (m.from > 1) Line("K");
  for (int f = 2; f < m.from; ++f) Line("x");
  term.Type(m.from > 1 ? "y" : "K").Press(m.key).Snap();
  // The script stops right after the snapshot. The editor then waits for a key that does not come,
  // and the exception ends the screen.
  EXPECT_THROW(Add(), ScriptExhausted);
  const ScreenBuffer& s = term.snaps.at(0);
  EXPECT_EQ(s.cursorRow, m.row) << Dump(s);
  EXPECT_EQ(s.cursorCol, m.row == 22 ? 52 : 25);  // Enter on Phone: the existing-handicap question
  if (m.row == 7) {
    EXPECT_EQ(At(s, 7, 25, 15), std::string(15, ' '));  // the key starts again empty
  }
}

// Up from the key wraps round to Phone, but Down and PgDn on Phone stay there; Enter is the one
// key here that goes on from Phone to the question.
INSTANTIATE_TEST_SUITE_P(Table, NextFieldTest,
                         ::testing::Values(Move{"KeyEnter", 1, Enter, 8}, Move{"KeyDown", 1, Down, 8},
                                           Move{"KeyUp", 1, Up, 13}, Move{"KeyPgDn", 1, PgDn, 13},
                                           Move{"KeyPgUp", 1, PgUp, 7}, Move{"DateEnter", 2, Enter, 9},
                                           Move{"DatePgDnToPhone", 2, PgDn, 13}, Move{"DateUpToKey", 2, Up, 7},
                                           Move{"DatePgUpToKey", 2, PgUp, 7}, Move{"StreetUp", 5, Up, 10},
                                           Move{"StreetDown", 5, Down, 12}, Move{"StreetPgUp", 5, PgUp, 7},
                                           Move{"CityEnter", 6, Enter, 13}, Move{"PhoneDownStays", 7, Down, 13},
                                           Move{"PhoneUp", 7, Up, 12}, Move{"PhonePgDnStays", 7, PgDn, 13},
                                           Move{"PhonePgUpToKey", 7, PgUp, 7},
                                           Move{"PhoneEnterFinishes", 7, Enter, 22}),
                         [](const ::testing::TestParamInfo<Move>& param) { return std::string(param.param.name); });

TEST_F(AddModeTest, BackToTheKeyKeepsTheFieldsTypedAndChecksTheNewKey) {
  OpenLeague({MakeGolfer("TAKEN")});
  Line("FIRST");
  Line("07/04/93");
  term.Type("Jones").Press(PgUp);
  // The key is checked again each time it is left, not just on the first pass.
  Line("taken");  // a key in use is still refused
  term.Press(Enter);
  Add();
  // The lookup has put the stored golfer in the shared record, over the values typed so far.
  EXPECT_EQ(program.state.record.keyName, FitField("TAKEN", 15));  // the golfer found
  term.snaps.clear();

  Line("FIRST");
  Line("07/04/93");
  // PgUp returns to the key with Jones already kept. PgDn then goes from the new key straight to
  // Phone, so the last name is not typed a second time.
  term.Type("Jones").Press(PgUp).Type("second").Press(PgDn).Press(Enter);
  Line("");
  Line("w");
  Line("");
  Add();
  EXPECT_EQ(program.state.record.keyName, FitField("SECOND", 15));
  EXPECT_EQ(program.state.record.lastName, FitField("Jones", 15));
}

class EditModeTest : public EntryScreenTest {
 protected:
  // Records are in the order SMITH, JONES, ADAMS, which is not key order. JONES is record 2 with a
  // neighbour on each side, so a write to the wrong place shows up in one of them.
  void SetUp() override {
    for (const char* key : {"SMITH", "JONES", "ADAMS"}) {
      GolferRecord g = MakeGolfer(key, std::string(key) + "son", "Pat", 'W', 12.5f, {{1012, 90, 72.0f, 113.0f}});
      g.entryDate = "01/02/93";
      g.phone = FitField("555-0000", 13);
      golfers.push_back(g);
    }
    OpenLeague(golfers);
    // Loads JONES into the record that Edit() works on. A fatal failure here keeps the test body
    // from running with no golfer loaded.
    ASSERT_TRUE(program.state.index.FindKey("JONES", program.state.file, program.state.record));
    before = FileBytes();
  }
  std::vector<GolferRecord> golfers;
  std::string before;
};

TEST_F(EditModeTest, ShowsTheStoredFieldsAndStartsOnTheDate) {
  term.Snap();
  // Six Enters: five go from the date to Phone, and the sixth brings up the save question that Esc
  // then answers.
  for (int f = 2; f <= 7; ++f) term.Press(Enter);
  term.Press(Esc);
  Edit();
  const ScreenBuffer& s = term.snaps.at(0);
  ExpectScreen(s, "edit_jones");
  EXPECT_EQ(s.cursorRow, 8);
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(EditModeTest, SWritesTheGolferBackUnderHisOwnRecordNumber) {
  term.Press(Enter);
  // Typing in a filled field replaces its old text, so nothing of JONESson is left.
  Line("Brown");
  for (int f = 4; f <= 7; ++f) term.Press(Enter);
  term.Snap().Type("s");
  Edit();
  ExpectScreen(term.snaps.at(0), "edit_jones_save_question");
  ExpectScreen(con, "edit_jones_saved");
  GolferRecord expected = golfers[1];
  expected.lastName = FitField("Brown", 15);
  // The whole record is compared, so the fields passed over with Enter and the stored score must
  // come back unchanged.
  EXPECT_EQ(Stored(2), expected);
  EXPECT_EQ(Stored(1), golfers[0]);
  EXPECT_EQ(Stored(3), golfers[2]);
  // The same length shows that the record was written in place and not appended.
  EXPECT_EQ(FileBytes().size(), before.size());
}

TEST_F(EditModeTest, EscAtTheQuestionWritesNothing) {
  // The new date reaches only the record in memory.
  Line("12/12/93");
  for (int f = 3; f <= 7; ++f) term.Press(Enter);
  term.Press(Esc);
  Edit();
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(EditModeTest, AnyOtherKeyShowsTheRecordAgainAndGoesBackToTheDate) {
  Line("12/12/93");
  for (int f = 3; f <= 7; ++f) term.Press(Enter);
  term.Type("x").Snap();
  // The second pass starts on the date again and needs all six Enters to get back to the question.
  for (int f = 2; f <= 7; ++f) term.Press(Enter);
  term.Type("S");
  Edit();
  const ScreenBuffer& s = term.snaps.at(0);
  ExpectScreen(s, "edit_jones_new_date");
  EXPECT_EQ(s.cursorRow, 8);
  EXPECT_EQ(Stored(2).entryDate, "12/12/93");
}

// The key is not editable here: moves towards it land on the date, and what
// is typed there goes into the date, never into the key or the index.
TEST_F(EditModeTest, TheKeyCannotBeChanged) {
  // Two Enters lead to the first name; PgUp, which goes to the key in Add mode, must stop at the
  // date.
  term.Press(Enter).Press(Enter).Press(PgUp).Snap();
  term.Type("ZZZ").Press(Up).Snap();
  term.Press(Enter);
  for (int f = 3; f <= 7; ++f) term.Press(Enter);
  term.Type("s");
  Edit();
  EXPECT_EQ(term.snaps.at(0).cursorRow, 8);
  EXPECT_EQ(term.snaps.at(1).cursorRow, 8);
  EXPECT_EQ(At(term.snaps.at(1), 7, 25, 15), "JONES          ");
  const GolferRecord stored = Stored(2);
  EXPECT_EQ(stored.keyName, FitField("JONES", 15));
  // The date's text is not checked, so ZZZ is stored as typed, padded to 8.
  EXPECT_EQ(stored.entryDate, FitField("ZZZ", 8));
  EXPECT_EQ(Stored(1), golfers[0]);
  EXPECT_EQ(Stored(3), golfers[2]);
  GolferRecord found;
  EXPECT_TRUE(program.state.index.FindKey("JONES", program.state.file, found));
  EXPECT_EQ(found, stored);
}

TEST_F(EditModeTest, UpFromLastNameRedrawsTheDisplay) {
  // Up goes back to the date and redraws, PgDn and Enter then lead to the save question, and Esc
  // leaves it.
  term.Press(Enter).Type("Changed").Press(Up).Snap().Press(PgDn).Press(Enter).Press(Esc);
  Edit();
  EXPECT_EQ(At(term.snaps.at(0), 9, 25, 15), "Changed        ");  // stored as soon as left
  EXPECT_EQ(term.snaps.at(0).cursorRow, 8);
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace fairlog::test
