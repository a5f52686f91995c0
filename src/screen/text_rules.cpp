#include "screen/text_rules.h"

#include <algorithm>
#include <cstring>

namespace q {

void NormalizeText(std::string& text) { text = LowerCaseText(Trim(text)); }

bool IsBlankText(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string Trim(std::string_view text) { return std::string(TrimView(text)); }

std::string_view TrimView(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  size_t e = text.find_last_not_of(' ');
  return text.substr(b, e - b + 1);
}

std::string LowerCaseText(std::string_view text) {
  std::string out(text);
  // Upper and lower case lie 32 apart in ASCII: 'A' 65 becomes 'a' 97.
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

// Only the places where the phrase's first character stands, in either case, are compared, found
// by memchr; so no lowered copy of the lines a search walks past is made, nor a look at each of
// their characters.
bool HoldsLowerCase(std::string_view line, std::string_view phrase) {
  if (phrase.empty()) return true;
  const auto lowered = [](char a) { return a >= 'A' && a <= 'Z' ? static_cast<char>(a + 32) : a; };
  const char first = phrase[0];
  if (phrase.size() > line.size() || (first >= 'A' && first <= 'Z')) return false;  // no lowered letter is a capital
  const char capital = first >= 'a' && first <= 'z' ? static_cast<char>(first - 32) : first;
  const char* at = line.data();
  const char* const last = line.data() + (line.size() - phrase.size());  // the last place it can start
  while (at <= last) {
    const size_t left = static_cast<size_t>(last - at) + 1;
    const auto* small = static_cast<const char*>(std::memchr(at, first, left));
    const auto* big =
        capital == first ? nullptr : static_cast<const char*>(std::memchr(at, capital, small ? small - at : left));
    const char* start = big ? big : small;
    if (!start) return false;
    if (std::equal(phrase.begin() + 1, phrase.end(), start + 1, [&](char p, char c) { return lowered(c) == p; }))
      return true;
    at = start + 1;
  }
  return false;
}

std::string UpperCaseText(std::string_view text) {
  std::string out(text.substr(0, 255));
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

std::string TrimRight(std::string_view text) {
  size_t e = text.find_last_not_of(' ');
  return e == std::string_view::npos ? std::string() : std::string(text.substr(0, e + 1));
}

std::string PadTo(std::string_view text, size_t n) {
  std::string out(text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

std::vector<std::string> WrapWords(std::string_view text, size_t width) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    if (text.size() <= width) {
      lines.emplace_back(text);
      break;
    }
    // The last blank that lets the line end within the width; none: the word is cut.
    size_t end = text.rfind(' ', width);
    const bool cut = end == std::string_view::npos || end == 0;
    if (cut) end = width;
    std::string_view line = text.substr(0, end);
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    lines.emplace_back(line);
    text.remove_prefix(end);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
  return lines;
}

}  // namespace q
