#include "platform/console.h"

#include <algorithm>

namespace q {

namespace {
bool InScreen(int col, int row) { return col >= 1 && col <= kCols && row >= 1 && row <= kRows; }
// Row by row from zero: (80, 25) gives 24 * 80 + 79 = 1999, the last cell.
size_t Index(int col, int row) { return static_cast<size_t>((row - 1) * kCols + (col - 1)); }
}  // namespace

Cell Console::Get(int col, int row) const {
  if (!InScreen(col, row)) return Cell{' ', kLightGrayOnBlack};
  return cells_[Index(col, row)];
}

void Console::Put(int col, int row, Cell c) {
  if (InScreen(col, row)) cells_[Index(col, row)] = c;
}

void Console::PutChar(int col, int row, uint8_t ch) {
  if (InScreen(col, row)) cells_[Index(col, row)].ch = ch;
}

void Console::PutAttr(int col, int row, uint8_t attr) {
  if (InScreen(col, row)) cells_[Index(col, row)].attr = attr;
}

void Console::Window(int x1, int y1, int x2, int y2) {
  // An invalid window is ignored; the one set before stays.
  if (x1 < 1 || y1 < 1 || x2 > kCols || y2 > kRows || x1 > x2 || y1 > y2) return;
  wx1_ = x1;
  wy1_ = y1;
  wx2_ = x2;
  wy2_ = y2;
  cx_ = wx1_;
  cy_ = wy1_;
}

void Console::GotoXY(int x, int y) {
  int ax = wx1_ + x - 1;
  int ay = wy1_ + y - 1;
  // A target outside the window leaves the cursor where it was, so WriteAt then writes at the old
  // position.
  if (x < 1 || y < 1 || ax > wx2_ || ay > wy2_) return;
  cx_ = ax;
  cy_ = ay;
}

void Console::ScrollUp() {
  // Going from the top down, each row is read before it is overwritten.
  for (int r = wy1_; r < wy2_; ++r)
    for (int c = wx1_; c <= wx2_; ++c) cells_[Index(c, r)] = cells_[Index(c, r + 1)];
  for (int c = wx1_; c <= wx2_; ++c) cells_[Index(c, wy2_)] = Cell{' ', attr_};
}

void Console::NewLine() {
  cx_ = wx1_;
  if (cy_ < wy2_)
    ++cy_;
  else
    ScrollUp();
}

void Console::Write(std::string_view text) {
  for (unsigned char ch : text) {
    switch (ch) {
      case 13: cx_ = wx1_; break;
      case 10:  // line feed: down one row, same column
        if (cy_ < wy2_)
          ++cy_;
        else
          ScrollUp();
        break;
      case 7: break;  // bell: nothing to ring
      case 8:
        if (cx_ > wx1_) --cx_;
        break;
      default:
        cells_[Index(cx_, cy_)] = Cell{ch, attr_};
        // The wrap comes right after the last column is filled, so a character in the window's
        // bottom right cell scrolls the window at once.
        if (cx_ < wx2_)
          ++cx_;
        else
          NewLine();
    }
  }
}

void Console::WriteLn(std::string_view text) {
  Write(text);
  NewLine();
}

void Console::WriteAt(int col, int row, std::string_view text) {
  GotoXY(col, row);
  Write(text);
}

void Console::ClrScr() {
  for (int r = wy1_; r <= wy2_; ++r)
    for (int c = wx1_; c <= wx2_; ++c) cells_[Index(c, r)] = Cell{' ', attr_};
  cx_ = wx1_;
  cy_ = wy1_;
}

void Console::ClrEol() {
  for (int c = cx_; c <= wx2_; ++c) cells_[Index(c, cy_)] = Cell{' ', attr_};
}

void Console::Flush() {
  if (display_) display_->Present(cells_, cx_, cy_, cursorOn_);
}

}  // namespace q
