/*
 * Prepares file contents and folder listings for the screen, in code page 437 so that one byte
 * fills one column. TextFileLines first judges the whole file, as text or not and as UTF-8 or not,
 * and then splits it; a single bad sequence makes all of it count as code page bytes. BrowserOrder
 * and BrowserItem do the same service for folder entries, sorting them and fitting each name to
 * its column.
 */
#include <algorithm>

#include "files/text_files.h"
#include "platform/cp437.h"

namespace q {

namespace {

constexpr size_t kLineWidth = 80;
constexpr uint8_t kCutMark = 175;  // »

bool IsText(const std::string& bytes) {
  size_t control = 0;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (b == 0) return false;
    if (b < 32 && b != '\t' && b != '\r' && b != '\n' && b != '\f' && b != 0x1A) ++control;
  }
  // At most one byte in twenty may be a control byte: 100 bytes pass with 5 and fail with 6. An
  // empty file passes.
  return control * 20 <= bytes.size();  // a few stray control bytes are glyphs of the code page
}

bool IsUtf8(const std::string& bytes) {
  std::string_view s(bytes);
  while (!s.empty()) {
    char32_t cp = 0;
    const size_t n = ReadUtf8(s, cp);
    if (n == 0 || cp == kNotUtf8) return false;
    s.remove_prefix(n);
  }
  return true;
}

}  // namespace

bool TextFileLines(const std::string& bytes, std::vector<std::string>& lines) {
  lines.clear();
  if (!IsText(bytes)) return false;
  const bool utf8 = IsUtf8(bytes);
  std::string line;
  // Set while a line has been begun but not ended, so a last line without a line end is kept and a
  // final line end adds no empty line.
  bool open = false;
  auto end = [&] {
    // A line of 81 characters keeps 79 and gets the mark as its 80th.
    if (line.size() > kLineWidth) line = line.substr(0, kLineWidth - 1) + static_cast<char>(kCutMark);
    lines.push_back(line);
    line.clear();
    open = false;
  };
  std::string_view rest(bytes);
  while (!rest.empty()) {
    char32_t c = static_cast<uint8_t>(rest[0]);
    size_t n = 1;
    if (utf8) n = ReadUtf8(rest, c);
    rest.remove_prefix(n);
    if (c == '\n') {
      end();
    } else if (c == '\r') {
      if (!rest.empty() && rest[0] == '\n') rest.remove_prefix(1);
      end();
    } else if (c == '\t') {
      // After 3 columns this adds 5 blanks; at a tab stop it adds a full 8.
      line.append(8 - line.size() % 8, ' ');
      open = true;
    } else if (c == 0x1A && rest.empty()) {
      break;  // an old end-of-file mark
    } else {
      // Below 128 a character is its own byte; above, UTF-8 takes the code page's glyph for it.
      const int b = !utf8 || c < 0x80 ? static_cast<int>(c) : UnicodeToCp437(c);
      line += static_cast<char>(b >= 0 ? b : '?');
      open = true;
    }
  }
  if (open) end();
  return true;
}

std::vector<DirEntry> BrowserOrder(std::vector<DirEntry> entries) {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const DirEntry& e) { return e.name == "."; }),
                entries.end());
  auto rank = [](const DirEntry& e) { return e.name == ".." ? 0 : e.isDirectory ? 1 : 2; };
  std::sort(entries.begin(), entries.end(), [&](const DirEntry& a, const DirEntry& b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : a.name < b.name;
  });
  return entries;
}

std::string BrowserItem(const DirEntry& e) {
  // A folder's 14 columns and the 6 of " <DIR>" make the same 20 that a file name may fill.
  const size_t room = e.isDirectory ? 14 : 20;
  std::string name = Utf8ToCp437(e.name);
  if (name.size() > room) name = name.substr(0, room - 1) + static_cast<char>(kCutMark);
  if (e.isDirectory) name += " <DIR>";
  name.resize(21, ' ');
  return name;
}

}  // namespace q
