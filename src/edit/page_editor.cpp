// The page editor: a text of up to 20 lines on consecutive rows, each line edited by the line editor.
#include "edit/page_editor.h"

#include <algorithm>
#include <vector>

#include "edit/block_ops.h"
#include "edit/highlight.h"
#include "edit/line_editor.h"
#include "program.h"
#include "screen/bar_menu.h"
#include "screen/boxes.h"
#include "screen/paint.h"
#include "screen/screen_snapshot.h"
#include "screen/text_rules.h"
#include "store/idea_record.h"

namespace q {

namespace {

constexpr int kReflowWidth = 79;  // a line this long is broken again

const std::vector<std::string> kTextOptions = {
    "    Sort   Text                ", "    Copy   Text                ", "    Cut    Text                ",
    "    Paste  Text                ", "    Match  Text                ", "    Highlight word             ",
    "    Cancel                     ",
};

bool IsLetterOrDigit(uint8_t c) { return (c >= '0' && c <= '9') || (c >= 65 && c <= 122); }

class PageEdit {
 public:
  PageEdit(Program& p, int lineCount, TextLines& lines, int maximum, bool& stop, bool& changed, bool& completed,
           uint8_t textColour, uint8_t background)
      : p_(p), con_(p.con), e_(p.edit), count_(std::clamp(lineCount, 1, 20)), lines_(lines), max_(maximum),
        stop_(stop), changed_(changed), completed_(completed), colour_(textColour), back_(background) {}

  void Run();

 private:
  std::string& Line(int i) { return lines_[i]; }
  void GotoLine(int i, int col = 1) { con_.GotoXY(col - con_.WinLeft() + 1, top_ + i - 1 - con_.WinTop() + 1); }
  void Redraw(int i);
  void Write(int i);
  void RedrawFrom(int first) {
    for (int i = first; i <= count_; ++i) Redraw(i);
  }
  void DrawPromptRow();
  void Act(const LineResult& r);
  void GoTextEnd();
  void Undo();
  void Abandon();
  void MoveUp();
  void MoveDown();
  void ToPreviousLineEnd();
  void ToPreviousLastWord();
  void InsertLine();
  void DeleteLine();
  void Join();
  void Wrap(LineExit code);
  void TextOptions();

  Program& p_;
  Console& con_;
  EditState& e_;
  int count_;
  TextLines& lines_;
  int max_;
  bool& stop_;
  bool& changed_;
  bool& completed_;
  uint8_t colour_, back_;
  TextLines undo_{};
  int top_ = 1;
  int cur_ = 1;
};

// Cells are put directly: a full row written through the console would wrap, or scroll at row 25.
void PageEdit::Redraw(int i) {
  const int row = top_ + i - 1;
  PutRow(con_, 1, row, Line(i), con_.TextAttr());
}

void PageEdit::Write(int i) {
  PutText(con_, 1, top_ + i - 1, Line(i), con_.TextAttr());
}

// The row above a long text names the hot keys, with their letters picked out.
void PageEdit::DrawPromptRow() {
  const int row = top_ - 1;
  if (row < 1) return;
  const char* text = !p_.g.PromptsOn    ? ""
                     : p_.g.InScratchpad ? "Scratchpad   ===   Block    Undo   ===   [Escape]"
                                         : "             ===   Block    Undo   ===   [Escape]";
  PutRow(con_, 1, row, text, kWhiteOnBlack);
  con_.PutAttr(20, row, kYellowOnBlack);
  con_.PutAttr(29, row, kYellowOnBlack);
}

void PageEdit::Run() {
  stop_ = changed_ = completed_ = false;
  if (count_ >= 10)
    for (int i = 1; i <= count_; ++i) Line(i) = TrimRight(Line(i));
  undo_ = lines_;
  top_ = con_.CursorRow();
  if (count_ >= 10) DrawPromptRow();
  for (int i = 1; i <= count_; ++i) Write(i);
  cur_ = 1;
  SetCursor(p_, true);
  e_.StartColumn = 1;

  LineResult r;
  for (;;) {
    GotoLine(cur_);
    std::string line = Line(cur_);
    if (cur_ < count_) {
      e_.NoWrap = false;
      e_.NextLineText = TrimRight(Line(cur_ + 1));
    } else {
      e_.NoWrap = true;
      e_.NextLineText.clear();
    }
    if (static_cast<int>(line.size()) < e_.StartColumn - 1) line.resize(e_.StartColumn - 1, ' ');
    const int row = top_ + cur_ - 1;
    for (size_t i = 0; i < line.size() && i < static_cast<size_t>(kLineLength); ++i) con_.PutChar(1 + static_cast<int>(i), row, line[i]);
    if (count_ > 4) MarkHighlightWords(p_, top_, lines_, count_);

    e_.LineDrawn = true;
    r = LineEditor(p_, line, max_, false);
    e_.LineDrawn = false;
    changed_ = changed_ || r.changed;
    stop_ = r.stop;

    if (IsBlankText(line))
      line.clear();
    else if (r.exit != LineExit::JoinNext)
      line = TrimRight(line);
    Line(cur_) = line;

    if (stop_) break;
    Act(r);
    if (stop_ || r.exit == LineExit::Finish || r.exit == LineExit::Completed || r.exit == LineExit::Abandon) break;
  }
  e_.StartColumn = 1;
  completed_ = r.exit == LineExit::Completed;
  SetCursor(p_, false);
}

// Carries out the command that ended the line editor's call, one step per exit.
void PageEdit::Act(const LineResult& r) {
  const int setColumn = e_.StartColumn;
  e_.StartColumn = 1;
  if (r.GoTextStart) {
    cur_ = 1;
    return;
  }
  if (r.GoTextEnd) return GoTextEnd();
  switch (r.exit) {
    case LineExit::Undo: return Undo();
    case LineExit::Abandon: return Abandon();
    case LineExit::PreviousLine: return MoveUp();
    case LineExit::NextLine: return MoveDown();
    case LineExit::PreviousLineEnd: return ToPreviousLineEnd();
    case LineExit::PreviousLastWord: return ToPreviousLastWord();
    case LineExit::JoinNext:
      e_.StartColumn = setColumn;
      if (cur_ < count_) Join();
      return;
    case LineExit::WrapOnward:
    case LineExit::WrapStay:
      e_.StartColumn = setColumn;
      if (cur_ < count_) Wrap(r.exit);
      return;
    case LineExit::InsertLine: return InsertLine();
    case LineExit::DeleteLine: return DeleteLine();
    case LineExit::TextOptions:
      if (max_ == kFreeText) TextOptions();
      return;
    case LineExit::None:
    case LineExit::Finish:
    case LineExit::Completed:
      return;
  }
}

// End: the last line when it holds text, else the line after the last one that does.
void PageEdit::GoTextEnd() {
  if (!Line(count_).empty()) {
    cur_ = count_;
    return;
  }
  int last = 0;
  for (int i = 1; i <= count_; ++i)
    if (!Line(i).empty()) last = i;
  cur_ = last == 0 ? 1 : last + 1;
}

void PageEdit::Undo() {
  lines_ = undo_;
  RedrawFrom(1);
  cur_ = 1;
}

// Escape in a question or answer empties the whole text, unless a reminder is being edited.
void PageEdit::Abandon() {
  if (p_.screen.req.RemindersRequested) return;
  for (int i = 1; i <= count_; ++i) Line(i).clear();
}

void PageEdit::MoveUp() {
  if (cur_ > 1) --cur_;
}

void PageEdit::MoveDown() {
  if (cur_ < count_) ++cur_;
}

void PageEdit::ToPreviousLineEnd() {
  if (cur_ == 1) return;
  --cur_;
  const int len = static_cast<int>(Line(cur_).size());
  e_.StartColumn = len >= kLineLength ? kLineLength : len + 1;
}

// Ctrl-Left at the start of a line: the end of a short previous line, or the last word of a full one.
void PageEdit::ToPreviousLastWord() {
  if (cur_ == 1) return;
  --cur_;
  const std::string& s = Line(cur_);
  const int len = static_cast<int>(s.size());
  if (len < kLineLength) {
    e_.StartColumn = len + 1;
    return;
  }
  e_.StartColumn = 1;
  for (int i = kLineLength; i >= 2; --i)
    if (IsLetterOrDigit(static_cast<uint8_t>(s[i - 1])) && !IsLetterOrDigit(static_cast<uint8_t>(s[i - 2]))) {
      e_.StartColumn = i;
      return;
    }
}

// Alt-N: the lines from the current one move down (the last one's text is lost).
void PageEdit::InsertLine() {
  SetCursor(p_, false);
  for (int i = count_; i > cur_; --i) Line(i) = Line(i - 1);
  Line(cur_).clear();
  RedrawFrom(1);
  SetCursor(p_, true);
}

// Alt-Y: the lines after the current one move up.
void PageEdit::DeleteLine() {
  SetCursor(p_, false);
  for (int i = cur_; i < count_; ++i) Line(i) = Line(i + 1);
  Line(count_).clear();
  RedrawFrom(1);
  SetCursor(p_, true);
}

// Del at the end of a line pulls up as many whole words of the next line as fit before column 79.
void PageEdit::Join() {
  const TextLines before = lines_;
  const int col = e_.StartColumn;
  std::string& line = Line(cur_);
  std::string& next = Line(cur_ + 1);
  while (static_cast<int>(line.size()) >= col && !line.empty() && line.back() == ' ') line.pop_back();
  const int room = kReflowWidth - col;
  size_t take = 0;
  if (static_cast<int>(next.size()) < room) {
    take = next.size();
  } else {
    for (int n = std::min<int>(room, static_cast<int>(next.size())); n >= 1; --n)
      if (next[n - 1] == ' ') {
        take = n;
        break;
      }
  }
  line += next.substr(0, take);
  next.erase(0, take);
  if (next.empty()) {
    for (int i = cur_ + 1; i < count_; ++i) Line(i) = Line(i + 1);
    Line(count_).clear();
  }
  if (lines_ != before) changed_ = true;  // text pulled up is an edit to be saved like any other
  RedrawFrom(cur_);
}

// The line editor has cut the current line and put the overflow in front of NextLineText;
// it flows down the text from the next line on.
void PageEdit::Wrap(LineExit code) {
  Redraw(cur_);
  const int first = cur_ + 1;
  std::string text = e_.NextLineText;
  for (int i = first; i <= count_; ++i) {
    if (static_cast<int>(text.size()) < kReflowWidth) {
      Line(i) = text;
      break;
    }
    if (i == count_) {
      Line(i) = text.substr(0, kReflowWidth - 1);
      break;
    }
    int cut = 0;
    for (int n = kReflowWidth - 1; n >= 1; --n)
      if (text[n - 1] == ' ') {
        cut = n;
        break;
      }
    if (cut < kMinBreakColumn) cut = kMinBreakColumn;
    const bool endsInBlank = text.back() == ' ';
    const std::string following = TrimRight(Line(i + 1));
    Line(i) = text.substr(0, cut);
    text = text.substr(cut);
    if (!following.empty()) text += (endsInBlank ? "" : " ") + following;
  }
  RedrawFrom(first);
  cur_ = code == LineExit::WrapStay ? first - 1 : first;
}

void PageEdit::TextOptions() {
  const ScreenSnapshot screen(con_);
  const ConsoleState saved = SaveConsoleState(con_);
  const std::string title =
      p_.g.InScratchpad ? "  Scratchpad Text Options      " : "  Text Options                 ";
  const uint8_t attr = MakeAttr(kWhite, p_.screen.pal.OtherMenuColor);
  for (size_t i = 0; i < title.size(); ++i)
    con_.Put(30 + static_cast<int>(i), 15, Cell{static_cast<uint8_t>(title[i]), attr});
  con_.Put(30, 15, Cell{16, static_cast<uint8_t>(kBlinking | attr)});  // the marker blinks

  SetCursor(p_, false);
  int choice = 1;
  BarMenu(p_, {.column = 30, .row = 16, .modes = {.FramedMenu = true}}, static_cast<int>(kTextOptions.size()),
          kTextOptions, choice);
  screen.Restore();
  RestoreConsoleState(con_, saved);

  if (choice >= 1 && choice <= 6) {
    const BlockOp op = static_cast<BlockOp>(choice);
    if (op == BlockOp::HighlightWord && p_.g.NoHighlight) {
      MessageBox(p_, "Not available this session");
    } else {
      if (op == BlockOp::HighlightWord)
        HighlightWordsMenu(p_);
      else
        RunBlockOperation(p_, op, colour_, back_, 1, top_, count_, lines_, cur_, changed_, stop_);
      if (op == BlockOp::Match || op == BlockOp::HighlightWord) {
        screen.Restore();
        con_.TextColor(colour_);
        con_.TextBackground(back_);
        for (int i = 1; i <= count_; ++i) Redraw(i);
      }
    }
  }
  cur_ = std::clamp(cur_, 1, count_);
  SetCursor(p_, true);
}

}  // namespace

PageResult PageEditor(Program& p, int lineCount, TextLines& lines, int maximum, uint8_t textColour,
                      uint8_t background) {
  PageResult r;
  PageEdit(p, lineCount, lines, maximum, r.stop, r.changed, r.completed, textColour, background).Run();
  return r;
}

}  // namespace q
