// A text file as the viewer lays it out: rows of at most 80 code page 437 characters, a line
// longer than a row going on in the rows below. The file is read in pieces as rows are asked
// for, never whole, so a file of any size opens at once and its end is found from the end.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewers/page_layout.h"

namespace q {

class File;

enum class TextKind {
  Unread,    // the first piece could not be read
  NotText,   // NUL bytes or many control bytes in the first piece
  Utf8,      // UTF-8 in the first piece: shown in the code page ("?" for what it lacks)
  CodePage,  // anything else: code page 437 bytes as they are
};

// What the first bytes of a file make it; whole when they are the whole file, else a character
// cut off at their end is taken to go on.
TextKind KindOfText(std::string_view head, bool whole);

using ViewedPage = std::array<std::string, kPageRows>;

class ViewedText {
 public:
  static constexpr int64_t kPiece = int64_t{64} << 10;
  // Reads the first piece (and the last byte, for an old end-of-file mark).
  ViewedText(File& file, int64_t size);

  TextKind Kind() const { return kind_; }
  // Where the text ends: the size, less an end-of-file mark (26) as the last byte.
  int64_t End() const { return end_; }
  // The I/O result of the first failed read (0 while none failed).
  int Result() const { return text_.Result(); }

  // The row that begins at start (below End()): its characters into cells, and where the next
  // row begins. CR LF, CR or LF end a line; a tab goes on to the next multiple of eight.
  int64_t Row(int64_t start, std::string& cells);
  // The page of rows from start into rows (blank past the end); where the next page begins.
  int64_t Page(int64_t start, ViewedPage& rows);
  // Where the row n rows above the row that begins at pos begins (pos may be End()); 0 when
  // fewer rows come before it.
  int64_t RowsBefore(int64_t pos, int n);

 private:
  // Where the line holding the byte before pos begins; a line longer than the walk back allows
  // is taken up at a character boundary that far back.
  int64_t LineStartBefore(int64_t pos);
  // The code page character at pos and the bytes it takes.
  int CharAt(int64_t pos, int64_t& length);

  TextPieces text_;
  TextKind kind_ = TextKind::Unread;
  int64_t end_ = 0;
};

}  // namespace q
