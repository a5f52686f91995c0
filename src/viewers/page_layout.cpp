#include "viewers/page_layout.h"

#include <algorithm>

#include "platform/files.h"

namespace q {

namespace {

constexpr int kCR = 13, kLF = 10, kTab = 9, kLineEnd255 = 255;

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

int TextPieces::At(int64_t pos) {
  if (pos < 0 || pos >= size_ || result_ != 0) return -1;
  auto holds = [pos](const Piece& k) {
    return k.at >= 0 && pos >= k.at && pos < k.at + static_cast<int64_t>(k.bytes.size());
  };
  if (!holds(pieces_[last_])) {
    size_t pick = 0;
    while (pick < pieces_.size() && !holds(pieces_[pick])) ++pick;
    if (pick == pieces_.size()) {
      // Not held: the piece used longest ago makes room.
      pick = 0;
      for (size_t i = 1; i < pieces_.size(); ++i)
        if (pieces_[i].used < pieces_[pick].used) pick = i;
      Piece& k = pieces_[pick];
      const int64_t at = pos - pos % pieceSize_;
      k.at = -1;
      k.bytes.assign(static_cast<size_t>(std::min(pieceSize_, size_ - at)), '\0');
      int r = file_.Seek(start_ + at);
      if (r == 0) r = file_.Read(k.bytes.data(), k.bytes.size());
      if (r != 0) {
        result_ = r;
        return -1;
      }
      k.at = at;
    }
    last_ = pick;
  }
  Piece& k = pieces_[last_];
  k.used = ++clock_;
  return static_cast<uint8_t>(k.bytes[static_cast<size_t>(pos - k.at)]);
}

PageEnd LayOutPage(TextPieces& text, int64_t start, bool hideReferences,
                   const std::function<void(int col, int row, uint8_t ch)>& put) {
  auto write = [&](int col, int row, uint8_t ch) {
    if (put && col >= 1 && col <= kPageCols) put(col, row, ch);
  };
  int row = 1, col = 1;  // col 81: the row is full and the next character goes on below
  int prev = start > 0 ? text.At(start - 1) : -1;
  for (int64_t pos = start;; ++pos) {
    const int c = text.At(pos);
    if (c < 0) return {pos, true};
    if (c == kCR || c == kLF || c == kLineEnd255) {
      // CR LF is one line end; so a page that ended on the CR skips the LF that begins the next.
      if (prev != kCR && ++row > kPageRows) return {pos + 1, false};
      if (prev != kCR) col = 1;
    } else if (c == kTab) {
      col = std::min((col - 1) / 8 * 8 + 9, kPageCols + 1);
    } else if (c < 28 || c > 31) {
      if (col > kPageCols) {
        if (++row > kPageRows) return {pos, false};
        col = 1;
      }
      const bool reference =
          hideReferences && ((IsDigit(c) && (prev == '(' || text.At(pos + 1) == ')')) || (c == ')' && IsDigit(prev)));
      if (reference) {
        write(col - 1, row, ' ');
        write(col + 1, row, ' ');
      } else {
        write(col, row, c < 32 ? ' ' : static_cast<uint8_t>(c));
      }
      ++col;
    }
    prev = c;
  }
}

}  // namespace q
