// The 80x25 text screen: a cell array plus the text-window calls every screen uses.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/colours.h"

namespace q {

constexpr int kCols = 80;
constexpr int kRows = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = kLightGrayOnBlack;
  bool operator==(const Cell&) const = default;
};

using Cells = std::array<Cell, kCols * kRows>;

// Whatever shows the cells to a person: the terminal backend, or nothing in tests.
class Display {
 public:
  virtual ~Display() = default;
  // Draws the cells; the cursor is 1-based (column, row).
  virtual void Present(const Cells& cells, int cursorCol, int cursorRow, bool cursorVisible) = 0;
};

// The 80x25 screen of character and attribute cells, with a text window, a cursor relative
// to it, a current attribute, and writes that wrap and scroll inside the window.
// Texts are code page 437 bytes.
class Console {
 public:
  explicit Console(Display* display = nullptr, bool mono = false) : display_(display), mono_(mono) {}

  // --- direct cell access, 1-based (column, row); out-of-range reads give a blank cell
  Cell Get(int col, int row) const;
  void Put(int col, int row, Cell c);
  void PutChar(int col, int row, uint8_t ch);
  void PutAttr(int col, int row, uint8_t attr);
  const Cells& AllCells() const { return cells_; }
  void SetAllCells(const Cells& c) { cells_ = c; }

  // --- text window (absolute 1-based corners); GotoXY and WhereX/Y are relative to it
  void Window(int x1, int y1, int x2, int y2);
  void FullWindow() { Window(1, 1, kCols, kRows); }
  int WinLeft() const { return wx1_; }
  int WinTop() const { return wy1_; }
  int WinRight() const { return wx2_; }
  int WinBottom() const { return wy2_; }
  void GotoXY(int x, int y);
  int WhereX() const { return cx_ - wx1_ + 1; }
  int WhereY() const { return cy_ - wy1_ + 1; }
  int CursorCol() const { return cx_; }  // absolute
  int CursorRow() const { return cy_; }

  // --- attribute: low nibble text colour (with blink bit 7 through TextColor), bits 4..6 background
  void TextColor(uint8_t c) { attr_ = static_cast<uint8_t>((attr_ & 0x70) | (c & 0x8F)); }
  void TextBackground(uint8_t b) { attr_ = static_cast<uint8_t>((attr_ & 0x8F) | ((b & 0x07) << 4)); }
  uint8_t TextAttr() const { return attr_; }
  void SetTextAttr(uint8_t a) { attr_ = a; }

  // --- writing in the window
  void Write(std::string_view text);
  void WriteLn(std::string_view text = {});
  void WriteAt(int col, int row, std::string_view text);  // GotoXY (window-relative) + Write
  void ClrScr();  // clears the window in the current attribute, cursor to its top left
  void ClrEol();  // clears from the cursor to the window's right edge

  // --- display
  bool Mono() const { return mono_; }
  void SetMono(bool m) { mono_ = m; }
  bool CursorVisible() const { return cursorOn_; }
  void SetCursorVisible(bool on) { cursorOn_ = on; }
  // Sends the cells to the display; callers do this right before waiting for a key or for time.
  void Flush();

 private:
  void ScrollUp();
  void NewLine();

  Display* display_;
  bool mono_;
  Cells cells_{};
  int wx1_ = 1, wy1_ = 1, wx2_ = kCols, wy2_ = kRows;
  int cx_ = 1, cy_ = 1;  // absolute cursor
  uint8_t attr_ = kLightGrayOnBlack;
  bool cursorOn_ = true;
};

}  // namespace q
