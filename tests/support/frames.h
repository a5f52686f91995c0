// A display that keeps every screen the program showed, for boxes that are gone by the time a
// routine returns (captions, message boxes).
#pragma once

#include <string>
#include <vector>

#include "harness.h"

namespace q::test {

class FrameRecorder final : public Display {
 public:
  void Present(const Cells& cells, int, int, bool) override { frames.push_back(cells); }

  static std::string Text(const Cells& cells, int col, int row, int len) {
    std::string s;
    for (int c = col; c < col + len; ++c) s += static_cast<char>(At(cells, c, row).ch);
    return s;
  }
  static uint8_t Attr(const Cells& cells, int col, int row) {
    return At(cells, col, row).attr;
  }
  static const Cell& At(const Cells& cells, int col, int row) {
    return cells[static_cast<size_t>((row - 1) * kCols + col - 1)];
  }
  // The first frame showing text at (col, row), or nullptr.
  const Cells* Find(const std::string& text, int col, int row) const {
    for (const Cells& f : frames)
      if (Text(f, col, row, static_cast<int>(text.size())) == text) return &f;
    return nullptr;
  }

  std::vector<Cells> frames;
};

// Puts the recorder behind the test program's console (the program holds the console by reference).
inline void Record(TestProgram& t, FrameRecorder& rec) {
  Console c(&rec, t.con.Mono());
  c.SetAllCells(t.con.AllCells());
  t.con = c;
}

}  // namespace q::test
