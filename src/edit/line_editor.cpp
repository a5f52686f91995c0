// The one-line editor: a boxed entry field, or one line of a longer text under the page editor.
#include "edit/line_editor.h"

#include <algorithm>

#include "edit/line_popups.h"
#include "edit/name_completion.h"
#include "program.h"
#include "screen/boxes.h"
#include "screen/paint.h"
#include "screen/key_reader.h"
#include "screen/layout.h"
#include "screen/text_rules.h"
#include "store/idea_record.h"

namespace q {

namespace {

// Edits one text in place on the console, key by key, until a key ends the call. Run takes the
// start cell from the cursor, then loops: it places the cursor, reads a key and passes it to
// OnChar or, after a 0, through the command table in OnExtended. A handler that returns true ends
// the loop, and the reason goes back in the exit code. In line mode p.edit carries the rest
// between calls: StartColumn, NextLineText and the two GoText flags.
constexpr int kWrapColumn = 79;  // a line reaching this length wraps

// Decides where Ctrl-Left and Ctrl-Right see a word begin. The range 65 to 122 also takes in the
// six signs between Z and a, so an underscore counts as part of a word.
bool IsWordChar(uint8_t c) {
  return (c >= '0' && c <= '9') || (c >= 65 && c <= 122) || (c >= 128 && c <= 168) || (c >= 224 && c <= 237);
}

// Writes the "ins on " / "ins off" indicator at the top right, whatever window is set.
void DrawInsertIndicator(Program& p) {
  PutText(p.con, kInsertIndicatorCol, kInsertIndicatorRow, std::string("ins ") + (p.edit.InsertMode ? "on " : "off"), p.con.TextAttr());
}

class LineEdit {
 public:
  LineEdit(Program& p, std::string& text, int maximum, bool boxed)
      : p_(p), con_(p.con), e_(p.edit), text_(text), requested_(maximum), boxed_(boxed) {}

  LineResult Run();

 private:
  bool FreeText() const { return requested_ == kFreeText; }
  bool LineMode() const { return !boxed_; }
  // A boxed field, a to-do item or a reminder: the line is the whole entry, so the keys that
  // move and cut within a line act here rather than leave it.
  bool WholeEntry() const { return boxed_ || e_.ItemListSwitch || requested_ <= kLineLength; }
  int Len() const { return static_cast<int>(text_.size()); }
  uint8_t At(int pos) const { return static_cast<uint8_t>(text_[pos - 1]); }

  // Screen cell of text position pos, scrolling the window when the cell lies below it.
  void CellOf(int pos, int& col, int& row) const;
  void ScrollWindowUp();
  void MakeVisible(int pos);
  void PlaceCursor();
  void DrawAt(int pos, uint8_t ch);
  void DrawFrom(int from, int extraBlanks = 0);

  // Each returns true when the call ends.
  bool OnChar(uint8_t c);
  bool OnExtended(uint8_t scan);
  bool OnControl(uint8_t c);
  void CompleteFileName();
  // The extended keys' commands.
  bool GoStart();
  bool GoEnd();
  bool LineUp();
  bool LineDown();
  bool Left();
  bool Right();
  bool WordRight();
  bool WordLeft();
  bool ToggleInsert();
  bool Delete();
  void Erase(int from, int count);
  // A key shared with the other one-line entries; never ends the call.
  bool FieldKeyOn(FieldKey key);
  bool ClearToEnd();
  bool InsertLine();
  bool DeleteLine();
  bool Undo();
  bool TextOptions();
  bool AltX();
  bool TakesEntryOnSignal() const;
  bool TakeEntryOnSignal();
  bool WordWrap(bool hadFullLine, uint8_t pushedOff);
  void Backspace();
  void DeleteBack();
  void CtrlRight();
  void CtrlLeft();
  bool F5();
  bool F1();
  void End(LineExit code) { result_.exit = code; }

  // One row of the key table. A command marked lineModeOnly is ignored in a boxed field.
  struct ExtendedKey {
    uint8_t scan;
    bool lineModeOnly;
    bool (LineEdit::*command)();
  };
  static const ExtendedKey kExtendedKeys[];

  Program& p_;
  Console& con_;
  EditState& e_;
  std::string& text_;
  int requested_;
  bool boxed_;
  LineResult result_;
  int width_ = kLineLength;
  int pos_ = 1;
  // Screen cell of text position 1. After scrolling, startRow_ may lie above the window.
  int startCol_ = 1, startRow_ = 1;
};

// Only calculates; MakeVisible does the scrolling. The text runs on at the window's left edge: in
// a window of columns 1 to 80 with startCol_ 3 and startRow_ 10, position 79 has offset 2 + 78 =
// 80 and lands in column 1 of row 11.
void LineEdit::CellOf(int pos, int& col, int& row) const {
  const int winWidth = con_.WinRight() - con_.WinLeft() + 1;
  const int offset = (startCol_ - con_.WinLeft()) + pos - 1;
  col = con_.WinLeft() + offset % winWidth;
  row = startRow_ + offset / winWidth;
}

// Rows are copied from the top down, so a row is read before it is overwritten. startRow_ moves up
// with the picture, which keeps CellOf in step.
void LineEdit::ScrollWindowUp() {
  const uint8_t attr = con_.TextAttr();
  for (int r = con_.WinTop(); r <= con_.WinBottom(); ++r)
    for (int c = con_.WinLeft(); c <= con_.WinRight(); ++c)
      con_.Put(c, r, r < con_.WinBottom() ? con_.Get(c, r + 1) : Cell{' ', attr});
  --startRow_;
}

void LineEdit::MakeVisible(int pos) {
  int col, row;
  CellOf(pos, col, row);
  // The second condition bounds the number of scrolls, even in a window where the row stays out of
  // reach.
  while (row > con_.WinBottom() && startRow_ > con_.WinTop() - 255) {
    ScrollWindowUp();
    --row;
  }
}

void LineEdit::PlaceCursor() {
  MakeVisible(pos_);
  int col, row;
  CellOf(pos_, col, row);
  // CellOf gives screen coordinates, while GotoXY counts from the window's corner.
  con_.GotoXY(col - con_.WinLeft() + 1, row - con_.WinTop() + 1);
}

void LineEdit::DrawAt(int pos, uint8_t ch) {
  int col, row;
  CellOf(pos, col, row);
  // Cells outside the window's rows are dropped without scrolling; only PlaceCursor brings a
  // position into view.
  if (row < con_.WinTop() || row > con_.WinBottom()) return;
  con_.Put(col, row, Cell{ch, con_.TextAttr()});
}

// The blanks wipe what a shortened text leaves behind. After a deletion at position 5 that leaves
// 10 characters, DrawFrom(5, 1) redraws 5 to 10 and blanks 11.
void LineEdit::DrawFrom(int from, int extraBlanks) {
  for (int i = from; i <= Len(); ++i) DrawAt(i, At(i));
  for (int i = 0; i < extraBlanks; ++i) DrawAt(std::max(from, Len() + 1) + i, ' ');
}

LineResult LineEdit::Run() {
  if (text_.size() > 255) text_.resize(255);
  width_ = std::clamp(requested_, 1, kLineLength);
  pos_ = boxed_ ? 1 : std::clamp(e_.StartColumn, 1, kLineLength);

  const ConsoleState saved = SaveConsoleState(con_);
  DrawInsertIndicator(p_);
  RestoreConsoleState(con_, saved);

  startCol_ = con_.CursorCol();
  startRow_ = con_.CursorRow();
  if (boxed_ && width_ <= 78) {
    DrawAt(1, '[');
    DrawAt(width_ + 2, ']');
    ++startCol_;
    if (startCol_ > con_.WinRight()) {
      startCol_ = con_.WinLeft();
      ++startRow_;
    }
  }
  if (!e_.LineDrawn) DrawFrom(1);

  for (;;) {
    PlaceCursor();
    const uint8_t k = KeyReader(p_);
    const bool done = k == 0 ? OnExtended(KeyReader(p_)) : OnChar(k);
    if (done) return result_;
  }
}

bool LineEdit::OnChar(uint8_t c) {
  switch (c) {
    case key::Enter:
      End(FreeText() && LineMode() ? LineExit::NextLine : LineExit::Finish);
      return true;
    case key::Escape:
      if (boxed_ && !p_.screen.req.RemindersRequested) text_.clear();
      End(FreeText() ? LineExit::Finish : LineExit::Abandon);
      return true;
    case key::Tab:
      if (boxed_ && e_.fileNameEntry) CompleteFileName();
      if (!e_.ItemListSwitch) return false;
      result_.ItemMarkRequested = true;
      End(LineExit::None);
      return true;
    case key::Backspace:
      if (e_.backspaceDeletes)
        DeleteBack();
      else if (pos_ > 1)
        Backspace();
      return false;
    default:
      break;
  }
  if (c < 32) return OnControl(c);
  if (c == 255) return false;
  result_.changed = true;
  // A "?" put for a typed character that has no form here: the key reader tells of it.
  if (p_.keys.LastKeyReplaced()) p_.screen.replacementUnshown = true;
  if (pos_ > Len() + 1) text_.resize(pos_ - 1, ' ');
  const bool hadFullLine = Len() == kLineLength;
  uint8_t pushedOff = hadFullLine ? At(kLineLength) : ' ';
  if (!e_.InsertMode) {
    if (pos_ <= Len())
      text_[pos_ - 1] = static_cast<char>(c);
    else
      text_.push_back(static_cast<char>(c));
    DrawAt(pos_, c);
  } else {
    const int newLen = Len() >= width_ ? Len() : Len() + 1;
    text_.insert(text_.begin() + (pos_ - 1), static_cast<char>(c));
    text_.resize(newLen);
    DrawFrom(pos_);
  }
  if (pos_ < width_) ++pos_;
  if (LineMode() && !e_.NoWrap && Len() >= kWrapColumn && (pos_ >= kWrapColumn || e_.InsertMode))
    return WordWrap(hadFullLine && e_.InsertMode, pushedOff);
  return false;
}

// Tab: the name typed so far completed from its folder, the cursor after it.
void LineEdit::CompleteFileName() {
  std::string name = TrimRight(text_);
  if (!CompleteName(p_, name, width_)) return;
  const int oldLen = Len();
  text_ = name;
  DrawFrom(1, std::max(0, oldLen - Len()));
  pos_ = std::min(Len() + 1, width_);
  result_.changed = true;
}

// Cuts the line at its last word and hands the overflow to the next line through NextLineText.
bool LineEdit::WordWrap(bool pushedOffValid, uint8_t pushedOff) {
  // Blanks before a pushed-off character are not trailing: they stay with it.
  if (pos_ < kWrapColumn && !(pushedOffValid && pushedOff != ' ')) {
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    // Without its trailing blanks the line may fit after all.
    if (Len() < kWrapColumn) return false;
  }
  int b = 0;
  // With a blank at 74, 79 characters and pos_ 80, positions 75 to 79 are carried, the line is cut
  // to 73, and StartColumn becomes 80 - 75 + 1 = 6, just after the five carried characters.
  for (int i = Len() - 1; i >= 1; --i)
    if (At(i) == ' ') {
      b = i;
      break;
    }
  // Without a usable blank the break falls at the cursor. With 79 characters and pos_ 80 the carry
  // is empty, the line stays whole and typing goes on in column 1 of the next line.
  if (b == 0 || b < kMinBreakColumn) b = std::max(pos_, kMinBreakColumn);
  const bool blankAtBreak = b <= Len() && At(b) == ' ';
  // A break on a non-blank character carries that character too, so that nothing is lost.
  const int carryStart = blankAtBreak ? b + 1 : b;
  std::string carry = carryStart <= Len() ? text_.substr(carryStart - 1) : std::string();
  // The pushed-off character stood right after the text that is left, so it belongs at the end of
  // the carry.
  if (pushedOffValid) carry.push_back(static_cast<char>(pushedOff));
  // The carry goes in front of the next line's text in either mode, so nothing there is lost. The
  // end of a line parts words, so a carry cut out of a word still stays apart from the next line.
  const bool apart = blankAtBreak || (!carry.empty() && !e_.NextLineText.empty());
  e_.NextLineText = carry + (apart ? " " : "") + e_.NextLineText;
  if (e_.NextLineText.size() > 255) e_.NextLineText.resize(255);
  const int oldLen = Len();
  // Cutting to b - 1 also removes the blank at the break; the separator added above takes its
  // place.
  if (b - 1 < Len()) text_.resize(b - 1);
  DrawFrom(Len() + 1, std::max(0, oldLen - Len()));
  // The cursor follows the carried text only if it stood there or near the line's end. Under
  // ItemListSwitch it stays on this line.
  if ((pos_ >= kWrapColumn || pos_ >= carryStart) && !e_.ItemListSwitch) {
    e_.StartColumn = std::max(1, pos_ - carryStart + 1);
    End(LineExit::WrapOnward);
  } else {
    e_.StartColumn = pos_;
    End(LineExit::WrapStay);
  }
  return true;
}

// Backspace never shifts the line: it leaves a blank where the character was.
void LineEdit::Backspace() {
  result_.changed = true;
  const int target = (pos_ == Len() || pos_ > width_) ? pos_ : pos_ - 1;
  if (target <= Len()) text_[target - 1] = ' ';
  DrawAt(target, ' ');
  if (pos_ >= Len() && !text_.empty()) text_.pop_back();
  --pos_;
}

// Backspace as other editors have it: the character before the cursor goes and the gap closes.
void LineEdit::DeleteBack() { FieldKeyOn(FieldKey::DeleteBack); }

bool LineEdit::FieldKeyOn(FieldKey key) {
  const FieldCut cut = FieldKeyCut(key, text_, pos_, width_);
  Erase(cut.from, cut.count);
  return false;
}

// Looks for a word character after a non-word one: in "ab  cd" position 1 leads to 5. With no
// further word the cursor goes behind the last non-blank character, or behind the text if the
// width has room.
void LineEdit::CtrlRight() {
  for (int i = pos_; i <= Len() - 1; ++i)
    if (!IsWordChar(At(i)) && IsWordChar(At(i + 1))) {
      pos_ = i + 1;
      return;
    }
  int lastNonBlank = 0;
  for (int i = Len(); i >= pos_; --i)
    if (At(i) != ' ') {
      lastNonBlank = i;
      break;
    }
  if (lastNonBlank > 0 && lastNonBlank < Len())
    pos_ = lastNonBlank + 1;
  else if (Len() < width_)
    pos_ = Len() + 1;
}

// From within trailing blanks the first stop is just behind the text: "ab" with four blanks after
// it takes pos_ 5 to 3. From there the next press goes to the start of the word.
void LineEdit::CtrlLeft() {
  bool blankToEnd = true;
  for (int i = std::max(1, pos_ - 1); i <= Len(); ++i)
    if (At(i) != ' ') blankToEnd = false;
  if (blankToEnd) {
    int last = 0;
    for (int i = std::min(pos_ - 2, Len()); i >= 1; --i)
      if (At(i) != ' ') {
        last = i;
        break;
      }
    pos_ = last + 1;
    return;
  }
  for (int j = std::min(pos_ - 1, Len()); j >= 2; --j)
    if (IsWordChar(At(j)) && !IsWordChar(At(j - 1))) {
      pos_ = j;
      return;
    }
  pos_ = 1;
}

bool LineEdit::F5() {
  p_.g.UnwindToMainMenu = false;
  if (e_.NotesSwitch) {
    SetCursor(p_, false);
    MessageBox(p_, "To close out Notes, you must access them through the       Topic Name itself");
    SetCursor(p_, true);
    return false;
  }
  bool complete = false;
  // A free text in line mode completes without a question. Other texts ask first, and only while
  // CompletionOffSwitch is off.
  if (LineMode() && FreeText())
    complete = true;
  else if (!e_.CompletionOffSwitch)
    complete = AskYesNo(p_, "This section completed?");
  if (!complete) return false;
  // Boxed fields and widths of 81 to 240, which include questions and answers, come back empty; a
  // free text in line mode keeps its content.
  if (boxed_ || (requested_ >= 81 && requested_ <= 240)) text_.clear();
  End(LineExit::Completed);
  p_.g.UnwindToMainMenu = false;
  return true;
}

bool LineEdit::F1() {
  if (!e_.QuestionListSwitch && !e_.TopicNamesSwitch) return false;
  SetCursor(p_, false);
  if (e_.QuestionListSwitch)
    ShowQuestionList(p_, result_.stop);
  else
    ShowTopicNames(p_, result_.stop);
  SetCursor(p_, true);
  if (!result_.stop) return false;
  if (TakesEntryOnSignal()) {
    result_.stop = false;
    return TakeEntryOnSignal();
  }
  // As with Alt-X itself, only a boxed field is emptied: a line of a longer text keeps what it holds,
  // since the caller may still save the text before stopping.
  if (boxed_) text_.clear();
  return true;
}

// Each extended key's command; one that returns true ends the call.
const LineEdit::ExtendedKey LineEdit::kExtendedKeys[] = {
    {key::Home, false, &LineEdit::GoStart},
    {key::End, false, &LineEdit::GoEnd},
    {key::Up, true, &LineEdit::LineUp},
    {key::Down, true, &LineEdit::LineDown},
    {key::Left, false, &LineEdit::Left},
    {key::Right, false, &LineEdit::Right},
    {key::CtrlRight, false, &LineEdit::WordRight},
    {key::CtrlLeft, false, &LineEdit::WordLeft},
    {key::Ins, false, &LineEdit::ToggleInsert},
    {key::Del, false, &LineEdit::Delete},
    {key::AltC, true, &LineEdit::ClearToEnd},
    {key::AltN, true, &LineEdit::InsertLine},
    {key::AltY, true, &LineEdit::DeleteLine},
    {key::AltU, true, &LineEdit::Undo},
    {key::F7, true, &LineEdit::TextOptions},
    {key::AltB, true, &LineEdit::TextOptions},
    {key::F1, false, &LineEdit::F1},
    {key::F5, false, &LineEdit::F5},
    {key::AltX, false, &LineEdit::AltX},
};

// Scan codes without a row in the table are ignored, and editing goes on.
bool LineEdit::OnExtended(uint8_t scan) {
  for (const ExtendedKey& k : kExtendedKeys)
    if (k.scan == scan) return (k.lineModeOnly && !LineMode()) ? false : (this->*k.command)();
  return false;
}

// A control key that is a field key acts in a whole entry; in the lines of a longer text, none.
bool LineEdit::OnControl(uint8_t c) {
  if (!WholeEntry()) return false;
  const std::optional<FieldKey> key = FieldKeyOf({false, c});
  return key && FieldKeyOn(*key);
}

bool LineEdit::GoStart() {
  if (WholeEntry()) return FieldKeyOn(FieldKey::GoStart);
  result_.GoTextStart = true;
  End(LineExit::None);
  return true;
}

bool LineEdit::GoEnd() {
  if (WholeEntry()) return FieldKeyOn(FieldKey::GoEnd);
  result_.GoTextEnd = true;
  End(LineExit::None);
  return true;
}

bool LineEdit::LineUp() {
  End(LineExit::PreviousLine);
  return true;
}

bool LineEdit::LineDown() {
  End(LineExit::NextLine);
  return true;
}

bool LineEdit::Left() {
  if (LineMode() && pos_ == 1) {
    End(LineExit::PreviousLineEnd);
    return true;
  }
  if (pos_ > 1) --pos_;
  return false;
}

// The cursor may go one position past the text to append there; in line mode one more press leaves
// for the next line. A boxed field just stops.
bool LineEdit::Right() {
  if (LineMode() && (pos_ > Len() || pos_ == kLineLength)) {
    End(LineExit::NextLine);
    return true;
  }
  if (pos_ <= Len() && pos_ < width_) ++pos_;
  return false;
}

bool LineEdit::WordRight() {
  if (LineMode() && requested_ > kLineLength) {
    const std::string rest = pos_ <= Len() ? text_.substr(pos_ - 1) : std::string();
    const bool blanksOnly = rest.find_first_not_of(' ') == std::string::npos;
    // In a full line with no blank after the cursor, the word under it is the last, so the jump
    // goes straight to the next line. In a shorter line CtrlRight stops behind the text first.
    if (blanksOnly || (Len() == kLineLength && rest.find(' ') == std::string::npos)) {
      End(LineExit::NextLine);
      return true;
    }
  }
  CtrlRight();
  return false;
}

bool LineEdit::WordLeft() {
  if (LineMode() && requested_ > kLineLength && pos_ == 1 && !e_.ItemListSwitch) {
    End(LineExit::PreviousLastWord);
    return true;
  }
  CtrlLeft();
  return false;
}

// The mode lives in p.edit, so it carries over to later calls.
bool LineEdit::ToggleInsert() {
  e_.InsertMode = !e_.InsertMode;
  DrawInsertIndicator(p_);
  return false;
}

bool LineEdit::Delete() {
  const std::string rest = pos_ <= Len() ? text_.substr(pos_ - 1) : std::string();
  if (LineMode() && !e_.ItemListSwitch && rest.find_first_not_of(' ') == std::string::npos) {
    e_.StartColumn = pos_;
    End(LineExit::JoinNext);
    return true;
  }
  if (pos_ <= Len() && !text_.empty()) Erase(pos_, 1);
  return false;
}

// Takes count characters out from position from on, closing the gap on screen too.
void LineEdit::Erase(int from, int count) {
  if (count <= 0 || from > Len()) return;
  text_.erase(from - 1, count);
  DrawFrom(from, count);
  result_.changed = true;
}

// Alt-C: clears from the cursor to the end of the line, and of its screen row.
bool LineEdit::ClearToEnd() {
  const int oldLen = Len();
  if (pos_ <= Len()) text_.resize(pos_ - 1);
  for (int i = pos_; i <= std::max(oldLen, kLineLength); ++i) {
    int col, row;
    CellOf(i, col, row);
    if (row != con_.CursorRow()) break;
    DrawAt(i, ' ');
  }
  result_.changed = true;
  return false;
}

bool LineEdit::InsertLine() {
  result_.changed = true;
  End(LineExit::InsertLine);
  return true;
}

bool LineEdit::DeleteLine() {
  result_.changed = true;
  End(LineExit::DeleteLine);
  return true;
}

bool LineEdit::Undo() {
  if (e_.ItemListSwitch) return false;
  result_.changed = true;
  End(LineExit::Undo);
  return true;
}

bool LineEdit::TextOptions() {
  if (!FreeText() || e_.ItemListSwitch) return false;
  End(LineExit::TextOptions);
  return true;
}

// A stop from outside must not lose a line typed into a stored field: a question, an answer, a
// reminder, or a boxed field that asks for it. Free texts keep their lines on Alt-X already.
bool LineEdit::TakesEntryOnSignal() const {
  return p_.keys.StopSignal() != 0 && (LineMode() ? !FreeText() : e_.signalKeepsEntry);
}

// Ends as Enter would; the caller stores the entry, and its next key read stops the program.
bool LineEdit::TakeEntryOnSignal() {
  p_.g.stopAfterEntry = true;
  return OnChar(key::Enter);
}

bool LineEdit::AltX() {
  if (TakesEntryOnSignal()) return TakeEntryOnSignal();
  result_.stop = true;
  if (boxed_) text_.clear();
  return true;
}

}  // namespace

std::optional<FieldKey> FieldKeyOf(KeyPress k) {
  if (k.ext) {
    if (k.code == key::Home) return FieldKey::GoStart;
    if (k.code == key::End) return FieldKey::GoEnd;
    return std::nullopt;
  }
  switch (k.code) {
    case key::CtrlA: return FieldKey::GoStart;
    case key::CtrlE: return FieldKey::GoEnd;
    case key::CtrlU: return FieldKey::CutToStart;
    case key::CtrlK: return FieldKey::CutToEnd;
    case key::CtrlW: return FieldKey::CutWordBefore;
    default: return std::nullopt;
  }
}

FieldCut FieldKeyCut(FieldKey key, const std::string& text, int& pos, int width) {
  const int len = static_cast<int>(text.size());
  switch (key) {
    case FieldKey::GoStart: pos = 1; return {};
    case FieldKey::GoEnd: pos = std::min(len + 1, width); return {};
    case FieldKey::DeleteBack: {
      // On a full field's last cell, where typing leaves the cursor, the one typed last is there.
      const int target = (pos == width && len == width) ? pos : pos - 1;
      if (target < 1) return {};
      pos = target;
      return {target, target <= len ? 1 : 0};
    }
    case FieldKey::CutToStart: {
      const int count = std::min(pos - 1, len);
      pos = 1;
      return {1, count};
    }
    case FieldKey::CutToEnd: return {pos, len - pos + 1};
    case FieldKey::CutWordBefore: {
      const int end = std::min(pos - 1, len);
      int start = end;
      while (start >= 1 && text[static_cast<size_t>(start - 1)] == ' ') --start;
      while (start >= 1 && text[static_cast<size_t>(start - 1)] != ' ') --start;
      pos = start + 1;
      return {start + 1, end - start};
    }
  }
  return {};
}

LineResult LineEditor(Program& p, std::string& text, int maximum, bool boxed) {
  return LineEdit(p, text, maximum, boxed).Run();
}

}  // namespace q
