#include "main/edit_field.h"

#include "terminal/console.h"

namespace fairlog {
namespace {

// Control codes the editor acts on; the extended keys Left, Right, Ins and
// Del are turned into these, so Ctrl-S, Ctrl-D, Ctrl-V and Ctrl-G work too.
constexpr int kTab = 9, kLeft = 19, kRight = 4, kIns = 22, kDel = 7, kBackspace = 8, kRubout = 127, kQuote = 34,
              kRefused = 1;

void SetShape(Console& con, bool insertMode) {
  if (insertMode)
    con.SetCursorShape(11, 13);
  else
    con.SetCursorShape(0, 13);
}

class FieldEditor {
 public:
  FieldEditor(Console& con, bool& insertMode, int row, int col, std::string_view text, int maxLength)
      : con_(con),
        insert_(insertMode),
        row_(row),
        col_(col),
        original_(text),
        text_(text),
        max_(static_cast<std::size_t>(maxLength)),
        k_(text_.size()) {}

  EditedField Run() {
    SetShape(con_, insert_);
    Draw(true);
    con_.MoveCursor(row_, col_);
    con_.ShowCursor(true);
    for (;;) {
      const Key key = *con_.WaitKey(-1, PasteUse::Take);
      if (key.IsPaste()) {
        TypePaste();
        AfterKey();
        continue;
      }
      if (key == keys::Home || key == keys::End) {  // the cursor moves, nothing is edited
        k_ = key == keys::Home ? 0 : text_.size();
        AfterKey();
        continue;
      }
      if (key == keys::PgDn || key == keys::PgUp || key == keys::Up || key == keys::Down) return End(key.Code());
      if (key == keys::Enter) return End(kExitEnter);
      if (key == keys::Esc) {
        text_ = original_;
        return End(kExitEnter);
      }
      Act(key.IsExtended() ? Translate(key) : key.Code());
      AfterKey();
    }
  }

 private:
  static int Translate(const Key& key) {
    if (key == keys::Left) return kLeft;
    if (key == keys::Right) return kRight;
    if (key == keys::Ins) return kIns;
    if (key == keys::Del) return kDel;
    return kRefused;
  }

  // An editing key pressed first acts from the start of the field, where the
  // cursor stands until then.
  void FromStart() {
    if (first_) k_ = 0;
  }

  void Act(int code) {
    switch (code) {
      case kTab:
        FromStart();
        con_.Bell();
        return;
      case kLeft:
        FromStart();
        Step(k_ > 0, -1);
        return;
      case kRight:
        FromStart();
        Step(k_ < text_.size(), +1);
        return;
      case kDel:
        FromStart();
        if (k_ < text_.size())
          text_.erase(k_, 1);
        else
          con_.Bell();
        return;
      case kBackspace:
      case kRubout:
        FromStart();
        if (k_ > 0) text_.erase(--k_, 1);
        return;
      case kIns:
        FromStart();
        insert_ = !insert_;
        SetShape(con_, insert_);
        return;
      default:
        if (code < 32 || code == kQuote || !Put(static_cast<char>(code))) con_.Bell();
    }
  }

  // A paste is typed up to its first line end, which does not leave the
  // field; its control characters are refused, never acted on. It rings the
  // bell once if anything of it was refused or dropped.
  void TypePaste() {
    const PastedLine line = FirstLineOf(con_.Pasted());
    bool refused = line.cut;
    for (char c : line.text) {
      const auto code = static_cast<std::uint8_t>(c);
      if (code < 32 || code == kRubout || code == kQuote || !Put(c)) refused = true;
    }
    if (refused) con_.Bell();
  }

  void Step(bool possible, int by) {
    if (!possible) {
      con_.Bell();
      return;
    }
    k_ = by < 0 ? k_ - 1 : k_ + 1;
  }

  // False when the field has no room for c.
  bool Put(char c) {
    if (first_) {  // typing over a field replaces it
      con_.Write(row_, col_, std::string(text_.size(), ' '));
      text_.clear();
      k_ = 0;
      first_ = false;
    }
    if (insert_) {
      if (text_.size() >= max_) return false;
      text_.insert(k_++, 1, c);
    } else if (k_ < text_.size()) {
      text_[k_++] = c;
    } else if (text_.size() < max_) {
      text_.push_back(c);
      ++k_;
    } else {
      return false;
    }
    return true;
  }

  void Draw(bool reverse) {
    std::string shown = text_;
    if (shown.size() < max_) shown.resize(max_, ' ');
    con_.SetReverse(reverse);
    con_.Write(row_, col_, shown);
    con_.SetReverse(false);
  }

  void AfterKey() {
    con_.ShowCursor(false);
    Draw(true);
    con_.MoveCursor(row_, col_ + static_cast<int>(k_));
    con_.ShowCursor(true);
    first_ = false;
  }

  EditedField End(int code) {
    con_.ShowCursor(false);
    Draw(false);
    con_.MoveCursor(row_, col_);
    return EditedField{text_, code};
  }

  Console& con_;
  bool& insert_;
  int row_, col_;
  std::string original_, text_;
  std::size_t max_;
  std::size_t k_;
  bool first_ = true;
};

}  // namespace

EditedField EditField(Console& con, bool& insertMode, int row, int col, std::string_view text, int maxLength) {
  return FieldEditor(con, insertMode, row, col, text, maxLength).Run();
}

}  // namespace fairlog
