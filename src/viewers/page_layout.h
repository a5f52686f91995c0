// Pages of a plain text as the help pages show them: 22 rows of 80 columns,
// lines ended by CR, LF or byte 255, tabs every eight columns, long lines going on below.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace q {

class File;

// A byte range of a file, read in pieces (of at most 4000 bytes unless told) as the layout walks
// through it; the last few pieces read are kept, so walking back and forth reads each once.
class TextPieces {
 public:
  static constexpr int64_t kPiece = 4000;
  TextPieces(File& file, int64_t start, int64_t size, int64_t piece = kPiece, size_t kept = 1)
      : file_(file), start_(start), size_(size), pieceSize_(piece), pieces_(std::max<size_t>(kept, 1)) {}
  // The byte at position pos of the text (0-based), or -1 past its end or when a read fails.
  int At(int64_t pos);
  int64_t Size() const { return size_; }
  // The I/O result of the first failed read (0 while none failed).
  int Result() const { return result_; }

 private:
  struct Piece {
    int64_t at = -1;  // text position of its first byte; -1 for none
    uint64_t used = 0;
    std::string bytes;
  };
  File& file_;
  int64_t start_, size_, pieceSize_;
  std::vector<Piece> pieces_;
  size_t last_ = 0;  // the piece read from last
  uint64_t clock_ = 0;
  int result_ = 0;
};

struct PageEnd {
  int64_t next = 0;         // where the next page begins
  bool textEnded = false;   // the text ran out before the page was full
};

constexpr int kPageRows = 22;
constexpr int kPageCols = 80;

// Lays out one page from start; put(col, row, ch) receives each cell written (rows 1..22 of the
// page). With hideReferences a page reference such as "(12)" leaves blanks instead of its digits.
PageEnd LayOutPage(TextPieces& text, int64_t start, bool hideReferences,
                   const std::function<void(int col, int row, uint8_t ch)>& put);

}  // namespace q
