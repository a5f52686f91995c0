#include "manual_layout.h"

#include <cctype>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/cp437.h"
#include "viewers/help_sections.h"

namespace q {

namespace {

constexpr size_t kWidth = 80;
constexpr size_t kRowsPerPage = help::kPageRows;
constexpr size_t kLastRow = help::kMaxPages * kRowsPerPage;  // rows past it cannot be reached

struct Layout {
  std::string text;
  size_t rows = 0;  // rows laid out so far; every row is one line, since no line is wider than a row
  int lineNo = 0;   // of the source, for messages

  [[noreturn]] void Fail(const std::string& why) const {
    throw std::runtime_error("manual line " + std::to_string(lineNo) + ": " + why);
  }
  void Row(const std::string& cp437) {
    text += cp437;
    text += "\r\n";
    ++rows;
  }
  void FillTo(size_t row) {
    while (rows < row) Row("");
  }
};

std::string Trim(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// One source line as code page 437, refused when the pager would not show it as written.
std::string ScreenLine(const Layout& l, std::string_view utf8) {
  std::string out;
  while (!utf8.empty()) {
    char32_t cp = 0;
    size_t n = ReadUtf8(utf8, cp);
    if (n == 0 || cp == kNotUtf8) l.Fail("not UTF-8");
    utf8.remove_prefix(n);
    int b = cp < 0x80 ? static_cast<int>(cp) : UnicodeToCp437(cp);
    if (b < 0x20 || b == 0x7F || b == 0xFF) l.Fail("a character the help pages cannot show");
    out += static_cast<char>(b);
  }
  if (out.size() > kWidth) l.Fail("longer than 80 characters");
  // The pager hides page references such as "(12)": a digit touching a parenthesis would vanish.
  for (size_t i = 0; i + 1 < out.size(); ++i) {
    bool digitThenClose = std::isdigit(static_cast<unsigned char>(out[i])) && out[i + 1] == ')';
    bool openThenDigit = out[i] == '(' && std::isdigit(static_cast<unsigned char>(out[i + 1]));
    if (digitThenClose || openThenDigit) l.Fail("a digit next to a parenthesis would not show");
  }
  return out;
}

// The heading of a section: its name in capitals, centred, underlined with a double rule.
void Heading(Layout& l, const std::string& name) {
  std::string caps;
  for (char c : name) caps += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string indent((kWidth - caps.size()) / 2, ' ');
  l.Row(indent + caps);
  l.Row(indent + std::string(caps.size(), '\xCD'));
}

}  // namespace

std::string LayOutManual(const std::string& source, size_t size) {
  Layout l;
  size_t next = 0;          // the next section of the menu
  size_t blankRun = 0;      // blank source lines not yet laid out
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < source.size()) {
    size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  for (const std::string& line : lines) {
    ++l.lineNo;
    if (!line.empty() && line[0] == '#') continue;
    if (line.rfind("[section ", 0) == 0 && line.back() == ']') {
      if (next == help::kSections.size()) l.Fail("more sections than the help menu has");
      std::string name = Trim(std::string_view(line).substr(9, line.size() - 10));
      const help::HelpSection& s = help::kSections[next++];
      if (name != Trim(s.item)) l.Fail("the next section is \"" + Trim(s.item) + "\"");
      size_t first = static_cast<size_t>(s.firstPage - 1) * kRowsPerPage;
      if (l.rows > first) {
        l.Fail("section \"" + name + "\" must begin on page " + std::to_string(s.firstPage) +
               ", but the text before it runs onto page " + std::to_string((l.rows - 1) / kRowsPerPage + 1));
      }
      l.FillTo(first);
      Heading(l, name);
      blankRun = 0;
      continue;
    }
    if (next == 0) {
      if (Trim(line).empty()) continue;
      l.Fail("text before the first section");
    }
    if (line == "[page]") {
      blankRun = 0;
      if (l.rows % kRowsPerPage) l.FillTo((l.rows / kRowsPerPage + 1) * kRowsPerPage);
      continue;
    }
    if (Trim(line).empty()) {
      ++blankRun;  // blank lines count only when text follows them on the same page
      continue;
    }
    std::string row = ScreenLine(l, line);
    for (; blankRun; --blankRun) {
      if (l.rows % kRowsPerPage) l.Row("");
    }
    l.Row(row);
    if (l.rows > kLastRow) l.Fail("the manual runs past page " + std::to_string(help::kMaxPages));
  }
  if (next != help::kSections.size()) {
    throw std::runtime_error("the manual ends before section \"" + Trim(help::kSections[next].item) + "\"");
  }
  if (l.text.size() > size) {
    throw std::runtime_error("the manual takes " + std::to_string(l.text.size()) + " bytes; the help text holds " +
                             std::to_string(size));
  }
  // Blank lines fill the rest, so that leafing on past the last page shows nothing but blank pages.
  std::string out = l.text;
  if ((size - out.size()) % 2) out += ' ';
  while (out.size() < size) out += "\r\n";
  return out;
}

}  // namespace q
