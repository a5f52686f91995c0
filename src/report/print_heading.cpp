#include "report/print_heading.h"

#include <cctype>

#include "edit/line_editor.h"
#include "program.h"
#include "screen/screen_kit.h"

namespace q {

namespace {

bool WordChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'z'); }

class HeadingEditor {
 public:
  // The start cell and attribute are taken once, because placing the cursor later moves it off the
  // start.
  HeadingEditor(Program& p, std::string& text, int maximum)
      : p_(p), text_(text), max_(static_cast<size_t>(maximum)), col_(p.con.CursorCol()), row_(p.con.CursorRow()),
        attr_(p.con.TextAttr()) {}

  void Run(bool& stop) {
    Draw(0);
    for (;;) {
      Place();
      const KeyPress k = ReadKeyPress(p_);
      if (k.ext && k.code == key::AltX) {
        stop = true;
        return;
      }
      if (!k.ext && k.code == key::Enter) return;
      if (!k.ext && k.code == key::Escape) {
        Draw(text_.size());
        text_.clear();
        return;
      }
      const size_t before = text_.size();
      // Every character the idea can hold, accented letters too; a "?" put for one it cannot
      // is told of by the key reader, as in every text.
      if (!k.ext && k.code >= ' ' && k.code != 255) {
        if (p_.keys.LastKeyReplaced()) p_.screen.replacementUnshown = true;
        Type(static_cast<char>(k.code));
      } else if (!k.ext && k.code == key::Backspace && p_.edit.backspaceDeletes) {
        Field(FieldKey::DeleteBack);
      } else if (!k.ext && k.code == key::Backspace) {
        if (pos_ >= text_.size() && !text_.empty()) text_.pop_back();
        else if (pos_ > 0 && pos_ < text_.size()) text_[pos_ - 1] = ' ';
        if (pos_ > 0) --pos_;
      } else if (const std::optional<FieldKey> field = FieldKeyOf(k)) {
        Field(*field);
      } else if (k.ext) {
        Extended(k.code);
      }
      if (!(k.ext && k.code == key::Ins)) moved_ = true;
      Draw(before);
    }
  }

 private:
  void Type(char c) {
    if (!moved_) {
      Draw(text_.size());
      text_.clear();
      Draw(0);
      pos_ = 0;
    }
    if (p_.edit.InsertMode || pos_ >= text_.size()) {
      if (pos_ <= text_.size()) text_.insert(pos_, 1, c);
      // Inserting into a full text pushes its last character out.
      if (text_.size() > max_) text_.resize(max_);
    } else {
      text_[pos_] = c;
    }
    if (pos_ + 1 < max_) ++pos_;
  }

  // A key the heading shares with every one-line entry; the text is drawn again after it.
  void Field(FieldKey key) {
    int pos = static_cast<int>(pos_) + 1;
    const FieldCut cut = FieldKeyCut(key, text_, pos, static_cast<int>(max_));
    if (cut.count > 0 && cut.from <= static_cast<int>(text_.size()))
      text_.erase(static_cast<size_t>(cut.from - 1), static_cast<size_t>(cut.count));
    pos_ = static_cast<size_t>(pos - 1);
  }

  void Extended(uint8_t code) {
    switch (code) {
      case key::Left:
        if (pos_ > 0) --pos_;
        break;
      case key::Right:
        if (pos_ < text_.size() && pos_ + 1 < max_) ++pos_;
        break;
      case key::CtrlLeft:
        while (pos_ > 0 && !WordChar(text_[pos_ - 1])) --pos_;
        while (pos_ > 0 && WordChar(text_[pos_ - 1])) --pos_;
        break;
      // Stops at the next word's start or the text's end: in "ab, cd" from 0 to 4.
      case key::CtrlRight:
        while (pos_ < text_.size() && WordChar(text_[pos_])) ++pos_;
        while (pos_ < text_.size() && !WordChar(text_[pos_])) ++pos_;
        if (pos_ >= max_) pos_ = max_ - 1;
        break;
      case key::Ins:
        p_.edit.InsertMode = !p_.edit.InsertMode;
        break;
      case key::Del:
        if (pos_ < text_.size()) text_.erase(pos_, 1);
        break;
      default:
        break;
    }
  }

  // Writes the text, blanking what an older, longer text left (clear characters after it).
  void Draw(size_t clear) {
    const size_t n = std::max(text_.size(), clear);
    for (size_t i = 0; i < n; ++i) {
      int c = 0, r = 0;
      At(i, c, r);
      if (r <= kRows) p_.con.Put(c, r, Cell{static_cast<uint8_t>(i < text_.size() ? text_[i] : ' '), attr_});
    }
  }

  // With 80 columns and a start in column 22, index 58 falls in column 80 and index 59 in column 1
  // of the next row.
  void At(size_t i, int& c, int& r) const {
    const size_t abs = static_cast<size_t>(col_ - 1) + i;
    c = static_cast<int>(abs % kCols) + 1;
    r = row_ + static_cast<int>(abs / kCols);
  }

  void Place() {
    int c = 0, r = 0;
    At(pos_, c, r);
    p_.con.GotoXY(c, std::min(r, kRows));
  }

  Program& p_;
  std::string& text_;
  size_t max_;
  int col_, row_;
  uint8_t attr_;
  size_t pos_ = 0;
  bool moved_ = false;
};

}  // namespace

// The caller sets the cursor position and text colours first; they fix where and how the text is
// drawn.
void EditHeading(Program& p, std::string& text, int maximum, bool& stop) {
  stop = false;
  HeadingEditor(p, text, maximum).Run(stop);
}

}  // namespace q
