#include "screen/boxes.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "program.h"
#include "screen/key_reader.h"
#include "screen/paint.h"
#include "screen/text_rules.h"

namespace q {

namespace {

constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;
// The message box's text window: the columns inside its frame, the rows above "Enter to Continue".
constexpr int kInsideWidth = kBoxRight - kBoxLeft - 1, kMessageRows = 4;


// Blanks the inside of a box in the given colours; leaves the window set to it.
void ClearInside(Console& con, int x1, int y1, int x2, int y2, uint8_t text, uint8_t back) {
  con.Window(x1, y1, x2, y2);
  con.TextColor(text);
  con.TextBackground(back);
  con.ClrScr();
}

constexpr std::string_view kYesNo = "  <Y>es    <N>o";
constexpr int kYesNoCol = 2, kYesNoRow = 4;  // in the box's window

// True when the click is on the first occurrence of word in the Yes/No line of a box at top.
bool ClickOn(const MouseEvent& m, int top, std::string_view word) {
  const int col = kBoxLeft + kYesNoCol + static_cast<int>(kYesNo.find(word));
  const int row = top + kYesNoRow;
  return ClickIn(m, col, row, col + static_cast<int>(word.size()) - 1, row);
}

// Reads one key, both parts of an extended key, and tells whether it was a plain Enter or a click
// in the box at top. Outside the demo the keyboard is read directly, so the global hot keys are
// inert here.
bool ReadIsEnter(Program& p, int top) {
  auto read = [&p] { return p.g.DemoRunning ? KeyReaderPastUnwind(p) : ReadKeyDirect(p); };
  const uint8_t k = read();
  if (k == 0) return read() == key::Mouse && ClickIn(LastMouse(p), kBoxLeft, top, kBoxRight, top + kBoxHeight - 1);
  return k == key::Enter;
}

}  // namespace

void GotoAbsolute(Console& con, int col, int row) { con.GotoXY(col - con.WinLeft() + 1, row - con.WinTop() + 1); }

void DrawFrame(Program& p, uint8_t frameColour, uint8_t background, int x1, int y1, int x2, int y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  Console& con = p.con;
  const uint8_t a = FrameAttr(con, frameColour, background);
  auto put = [&](int c, int r, uint8_t ch) { con.Put(c, r, Cell{ch, a}); };
  if (y1 == y2) {
    for (int c = x1; c <= x2; ++c) put(c, y1, kHorizontal);
  } else if (x1 == x2) {
    for (int r = y1; r <= y2; ++r) put(x1, r, kVertical);
  } else {
    put(x1, y1, kTopLeft);
    put(x2, y1, kTopRight);
    put(x1, y2, kBottomLeft);
    put(x2, y2, kBottomRight);
    for (int c = x1 + 1; c < x2; ++c) {
      put(c, y1, kHorizontal);
      put(c, y2, kHorizontal);
    }
    for (int r = y1 + 1; r < y2; ++r) {
      put(x1, r, kVertical);
      put(x2, r, kVertical);
    }
  }
}

uint8_t FrameAttr(const Console& con, uint8_t frameColour, uint8_t background) {
  return MakeAttr(con.Mono() ? kWhite : frameColour, background);
}

std::string FitMessage(std::string_view head, std::string_view name, std::string_view tail) {
  const auto whole = [&](std::string_view shown) { return std::string(head) + std::string(shown) + std::string(tail); };
  std::string text = whole(name);
  for (size_t cut = 1; cut <= name.size() && WrapWords(text, kInsideWidth).size() > kMessageRows; ++cut)
    text = whole("..." + std::string(name.substr(cut)));
  return text;
}

void MessageBox(Program& p, const std::string& message) {
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  const int bottom = kBoxTop + kBoxHeight - 1;
  const SavedRect under = SaveRect(con, kBoxLeft, kBoxTop, kBoxRight, bottom);
  DrawFrame(p, p.screen.pal.PalLightRed, p.screen.pal.PalBlack, kBoxLeft, kBoxTop, kBoxRight, bottom);
  ClearInside(con, kBoxLeft + 1, kBoxTop + 1, kBoxRight - 1, bottom - 1, kBlack, kLightGray);
  const bool isShort = message.size() <= 29;
  if (isShort) {
    // A message of 28 or 29 characters starts one column earlier, so that it ends inside the frame
    // with a blank before the border where there is room for one.
    const int col = std::min(27, std::max(26, 54 - static_cast<int>(message.size())));
    con.GotoXY(col - 25, 2);
    con.Write(message);
  } else {
    // Lines broken between words, each padded to the window's width so the next starts a row.
    std::string rows;
    for (const std::string& line : WrapWords(message, kInsideWidth)) {
      if (!rows.empty()) rows.resize((rows.size() + kInsideWidth - 1) / kInsideWidth * kInsideWidth, ' ');
      rows += line;
    }
    con.GotoXY(1, 1);
    con.Write(rows);
  }
  con.WriteAt(2, isShort ? 4 : 5, "Enter to Continue");
  con.GotoXY(2, 5);
  if (p.g.DemoRunning) TickWait(p, 1);
  while (!ReadIsEnter(p, kBoxTop)) {
  }
  RestoreRect(con, under);
  RestoreConsoleState(con, state);
}

bool AskYesNo(Program& p, const std::string& question, int top) {
  const int bottom = top + kBoxHeight - 1;
  p.g.UnwindToMainMenu = false;
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  SetCursor(p, false);
  const SavedRect under = SaveRect(con, kBoxLeft, top, kBoxRight, bottom);
  DrawFrame(p, p.screen.pal.PalLightGreen, p.screen.pal.PalBlack, kBoxLeft, top, kBoxRight, bottom);
  ClearInside(con, kBoxLeft + 1, top + 1, kBoxRight - 1, bottom - 1, kBlack,
              p.screen.pal.PalBlue == kBlue ? kCyan : kLightGray);
  con.WriteAt(2, 2, question);
  con.WriteAt(kYesNoCol, kYesNoRow, kYesNo);
  if (p.g.DemoRunning) TickWait(p, 1);
  bool answer = false;
  for (;;) {
    const uint8_t k = KeyReader(p);
    if (k == 'Y' || k == 'y') {
      answer = true;
      break;
    }
    if (k == 'N' || k == 'n' || k == key::Escape) break;
    if (k != 0 || KeyReader(p) != key::Mouse) continue;
    // A click on the answer's word answers; elsewhere it is no answer at all.
    if (ClickOn(LastMouse(p), top, "<Y>es")) {
      answer = true;
      break;
    }
    if (ClickOn(LastMouse(p), top, "<N>o")) break;
  }
  RestoreRect(con, under);
  con.SetTextAttr(state.attr);
  SetCursor(p, true);
  RestoreConsoleState(con, state);
  return answer;
}

void ShowWait(Program& p) {
  Console& con = p.con;
  const uint8_t back = p.screen.pal.TopicMenuColor;
  const uint8_t notice = MakeAttr(kWhite, back);
  FillRect(con, 31, 11, 50, 13, notice);
  PutText(con, 31, 12, " One Moment Please ", notice);
  DrawFrame(p, kWhite, back, 30, 10, 50, 14);
  // The cursor waits on the corner, and the frame's attribute is left, as they always were.
  con.SetTextAttr(FrameAttr(con, kWhite, back));
  GotoAbsolute(con, 30, 10);
  con.Flush();  // the long operation that follows reads no key, so nothing else would show it
}

void SetCursor(Program& p, bool on) { p.con.SetCursorVisible(on); }

void FailAndStop(Program& p, const std::string& message) {
  MessageBox(p, message);
  StopOnFailure(p);
}

SavedRect SaveRect(const Console& con, int x1, int y1, int x2, int y2) {
  SavedRect r{x1, y1, x2, y2, {}};
  for (int row = y1; row <= y2; ++row)
    for (int col = x1; col <= x2; ++col) {
      const Cell c = con.Get(col, row);
      // Two bytes a cell, in the order RestoreRect reads them: a 31 by 7 box takes 434 bytes.
      r.cells += static_cast<char>(c.ch);
      r.cells += static_cast<char>(c.attr);
    }
  return r;
}

void RestoreRect(Console& con, const SavedRect& r) {
  size_t i = 0;
  for (int row = r.y1; row <= r.y2; ++row)
    for (int col = r.x1; col <= r.x2; ++col, i += 2) {
      if (i + 1 >= r.cells.size()) return;
      con.Put(col, row, Cell{static_cast<uint8_t>(r.cells[i]), static_cast<uint8_t>(r.cells[i + 1])});
    }
}

ConsoleState SaveConsoleState(const Console& con) {
  return ConsoleState{con.WinLeft(), con.WinTop(), con.WinRight(), con.WinBottom(),
                      con.CursorCol(), con.CursorRow(), con.TextAttr()};
}

void RestoreConsoleState(Console& con, const ConsoleState& s) {
  // The window comes first because GotoAbsolute works out the cursor position from the window then
  // in force.
  con.Window(s.wx1, s.wy1, s.wx2, s.wy2);
  GotoAbsolute(con, s.col, s.row);
  con.SetTextAttr(s.attr);
}

}  // namespace q
