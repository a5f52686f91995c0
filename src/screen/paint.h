// Small drawing helpers: cells written directly, with no wrap and no scroll.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace q {

constexpr uint8_t kCheckMark = 251;
constexpr uint8_t kHorizontalRule = 196;  // the single line drawn across the screen

// Writes text from (col, row) in attr; stops at column 80.
inline void PutText(Console& con, int col, int row, std::string_view text, uint8_t attr) {
  for (unsigned char ch : text) {
    if (col > kCols) break;
    con.Put(col++, row, Cell{ch, attr});
  }
}

// Writes text from (col, row) in attr, going on at column 1 of the next rows (not past row 25).
inline void PutWrapped(Console& con, int col, int row, std::string_view text, uint8_t attr) {
  for (unsigned char ch : text) {
    if (col > kCols) {
      col = 1;
      ++row;
    }
    if (row > kRows) break;
    con.Put(col++, row, Cell{ch, attr});
  }
}

// Blanks the rectangle in attr.
inline void FillRect(Console& con, int x1, int y1, int x2, int y2, uint8_t attr) {
  for (int r = y1; r <= y2; ++r)
    for (int c = x1; c <= x2; ++c) con.Put(c, r, Cell{' ', attr});
}

inline void FillRows(Console& con, int y1, int y2, uint8_t attr) { FillRect(con, 1, y1, kCols, y2, attr); }

// Writes text from (col, row) and blanks the rest of the row, all in attr.
inline void PutRow(Console& con, int col, int row, std::string_view text, uint8_t attr) {
  FillRect(con, col, row, kCols, row, attr);
  PutText(con, col, row, text, attr);
}

// The black-on-white key prompt bar across row 1, its hot letters red on a colour display.
inline void DrawPromptBar(Console& con, std::string_view text, std::initializer_list<int> hotColumns) {
  PutRow(con, 1, 1, text, kBlackOnLightGray);
  if (!con.Mono())
    for (int c : hotColumns) con.PutAttr(c, 1, kRedOnLightGray);
}


}  // namespace q
