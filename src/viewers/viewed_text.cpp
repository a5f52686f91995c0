#include "viewers/viewed_text.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace q {

namespace {

constexpr int kEndOfFileMark = 0x1A;
constexpr size_t kKeptPieces = 4;
// How far back a line's start is looked for; a longer line is taken up from there, so PgUp in
// it costs a bounded read.
constexpr int64_t kLongestWalkBack = int64_t{256} << 10;

bool IsLineEnd(int b) { return b == '\n' || b == '\r'; }

bool IsText(std::string_view bytes) {
  size_t control = 0;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b == 0) return false;
    if (b < 32 && b != '\t' && b != '\r' && b != '\n' && b != '\f' && b != kEndOfFileMark) ++control;
  }
  return control * 20 <= bytes.size();  // a few stray control bytes are glyphs of the code page
}

bool IsUtf8(std::string_view s, bool whole) {
  while (!s.empty()) {
    char32_t cp = 0;
    const size_t n = ReadUtf8(s, cp);
    if (n == 0) return !whole;  // cut off where the head ends: the rest follows in the file
    if (cp == kNotUtf8) return false;
    s.remove_prefix(n);
  }
  return true;
}

}  // namespace

TextKind KindOfText(std::string_view head, bool whole) {
  if (!IsText(head)) return TextKind::NotText;
  return IsUtf8(head, whole) ? TextKind::Utf8 : TextKind::CodePage;
}

ViewedText::ViewedText(File& file, int64_t size) : text_(file, 0, size, kPiece, kKeptPieces) {
  std::string head;
  for (int64_t i = 0; i < std::min(size, kPiece); ++i) {
    const int b = text_.At(i);
    if (b < 0) return;
    head += static_cast<char>(b);
  }
  end_ = size;
  if (size > 0) {
    const int last = text_.At(size - 1);
    if (last < 0) return;
    if (last == kEndOfFileMark) --end_;  // an old end-of-file mark
  }
  kind_ = KindOfText(head, size <= kPiece);
}

int ViewedText::CharAt(int64_t pos, int64_t& length) {
  length = 1;
  const int b = text_.At(pos);
  if (kind_ != TextKind::Utf8 || b < 0x80) return b;
  char bytes[4];
  size_t have = 0;
  for (; have < sizeof bytes && pos + static_cast<int64_t>(have) < end_; ++have)
    bytes[have] = static_cast<char>(text_.At(pos + static_cast<int64_t>(have)));
  char32_t cp = 0;
  const size_t n = ReadUtf8(std::string_view(bytes, have), cp);
  if (n == 0 || cp == kNotUtf8) return b;  // a stray byte shows as its code page glyph
  length = static_cast<int64_t>(n);
  const int glyph = UnicodeToCp437(cp);
  return glyph >= 0 ? glyph : '?';
}

int64_t ViewedText::Row(int64_t pos, std::string& cells) {
  cells.clear();
  while (pos < end_) {
    const int b = text_.At(pos);
    if (b < 0) return end_;
    if (b == '\n') return pos + 1;
    if (b == '\r') return pos + 1 < end_ && text_.At(pos + 1) == '\n' ? pos + 2 : pos + 1;
    if (cells.size() == kPageCols) return pos;  // the line goes on in the next row
    int64_t length = 1;
    if (b == '\t')
      cells.append(8 - cells.size() % 8, ' ');
    else
      cells += static_cast<char>(CharAt(pos, length));
    pos += length;
  }
  return pos;
}

int64_t ViewedText::Page(int64_t start, ViewedPage& rows) {
  for (std::string& row : rows) {
    row.clear();
    if (start < end_) start = Row(start, row);
  }
  return start;
}

int64_t ViewedText::LineStartBefore(int64_t pos) {
  int64_t k = pos - 1;
  // The line end of the line before, when pos begins a line.
  if (text_.At(k) == '\n' && k > 0 && text_.At(k - 1) == '\r')
    k -= 2;
  else if (IsLineEnd(text_.At(k)))
    k -= 1;
  const int64_t limit = std::max<int64_t>(0, pos - kLongestWalkBack);
  for (; k >= limit; --k)
    if (IsLineEnd(text_.At(k))) return k + 1;
  if (limit == 0) return 0;
  int64_t start = limit;
  if (kind_ == TextKind::Utf8)
    while (start < pos && start < limit + 3 && (text_.At(start) & 0xC0) == 0x80) ++start;
  return start;
}

int64_t ViewedText::RowsBefore(int64_t pos, int n) {
  std::vector<int64_t> starts;
  for (int64_t until = std::min(pos, end_); until > 0 && Result() == 0;) {
    const int64_t line = LineStartBefore(until);
    starts.clear();
    std::string cells;
    for (int64_t r = line; r < until; r = Row(r, cells)) starts.push_back(r);
    if (static_cast<int64_t>(starts.size()) >= n) return starts[starts.size() - static_cast<size_t>(n)];
    n -= static_cast<int>(starts.size());
    until = line;
  }
  return 0;
}

}  // namespace q
