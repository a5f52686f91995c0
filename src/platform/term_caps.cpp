#include "platform/term_caps.h"

#include <langinfo.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "platform/files.h"

namespace q {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& p) {
  return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Signed, so bytes FF FF give -1, terminfo's mark for an absent number. The caller checks the
// bounds.
int Le16(const std::string& e, size_t at) {
  auto b = [&](size_t i) { return static_cast<unsigned char>(e[i]); };
  return static_cast<int16_t>(b(at) | (b(at + 1) << 8));
}

int Le32(const std::string& e, size_t at) {
  auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(e[i])); };
  return static_cast<int32_t>(b(at) | (b(at + 1) << 8) | (b(at + 2) << 16) | (b(at + 3) << 24));
}

constexpr int kColorsIndex = 13;  // position of "colors" among terminfo's numbers
constexpr int kKeypadLocalIndex = 88, kKeypadXmitIndex = 89;  // rmkx, smkx among its strings
constexpr size_t kMaxKeypadString = 32;  // real ones are a few bytes
constexpr size_t kMaxTerminfoEntry = 64 * 1024;  // compiled entries stay far below this

// Where the parts of a compiled entry start (term(5)); valid is false for a damaged header.
struct EntryLayout {
  bool valid = false;
  int width = 2;  // bytes per number: 2 legacy, 4 in the 32-bit format
  int nums = 0, strings = 0, tableSize = 0;
  size_t numbersAt = 0, offsetsAt = 0, tableAt = 0;
};

EntryLayout Layout(const std::string& e) {
  EntryLayout l;
  if (e.size() < 12) return l;
  const int magic = Le16(e, 0);
  l.width = magic == 0432 ? 2 : magic == 01036 ? 4 : 0;
  const int names = Le16(e, 2), bools = Le16(e, 4);
  l.nums = Le16(e, 6);
  l.strings = Le16(e, 8);
  l.tableSize = Le16(e, 10);
  if (l.width == 0 || names < 0 || bools < 0 || l.nums < 0 || l.strings < 0 || l.tableSize < 0) return l;
  l.numbersAt = 12 + static_cast<size_t>(names) + static_cast<size_t>(bools);
  if (l.numbersAt % 2) ++l.numbersAt;
  l.offsetsAt = l.numbersAt + static_cast<size_t>(l.nums) * static_cast<size_t>(l.width);
  l.tableAt = l.offsetsAt + static_cast<size_t>(l.strings) * 2;
  l.valid = true;
  return l;
}

// The entry of a terminal from the first folder that has one; false when none has, or when
// the one found cannot be read (a FIFO, a device or a giant in its place is not read).
bool ReadTerminfoEntry(const std::string& term, std::string& entry) {
  if (term.empty() || term.find('/') != std::string::npos || term[0] == '.') return false;
  std::vector<std::string> dirs;
  if (std::string d = Env("TERMINFO"); !d.empty()) dirs.push_back(d);
  if (std::string h = Env("HOME"); !h.empty()) dirs.push_back(h + "/.terminfo");
  std::stringstream list(Env("TERMINFO_DIRS"));
  for (std::string d; std::getline(list, d, ':');)
    if (!d.empty()) dirs.push_back(d);
  for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) dirs.emplace_back(d);
  static const char kHex[] = "0123456789abcdef";
  unsigned char first = static_cast<unsigned char>(term[0]);
  std::string hex{kHex[first >> 4], kHex[first & 15]};
  auto fs = MakePosixFileSystem();
  for (const std::string& d : dirs) {
    for (const std::string& sub : {std::string(1, term[0]), hex}) {
      const int r = ReadWholeFile(*fs, d + "/" + sub + "/" + term, entry, kMaxTerminfoEntry);
      if (r == io::kFileNotFound || r == io::kPathNotFound) continue;
      return r == io::kOk;
    }
  }
  return false;
}

}  // namespace

ColorMode ChooseColorMode(const TermEnv& env) {
  const std::string& t = env.term;
  if (env.noColor || t.empty() || StartsWith(t, "dumb")) return ColorMode::Mono;
  int colors = env.terminfoColors;
  bool known = colors != kNoTerminfoEntry;
  // An entry without a colour count (-1) also ends here, so COLORTERM cannot override it; with no
  // entry at all (-2) the terminal's name decides below.
  if (known && colors < 8) return ColorMode::Mono;
  std::string ct = Lower(env.colorTerm);
  if (ct == "truecolor" || ct == "24bit") return ColorMode::TrueColor;
  if (EndsWith(t, "256color") || colors >= 256) return ColorMode::Palette256;
  if (colors >= 16 || StartsWith(t, "xterm")) return ColorMode::Ansi16;
  return ColorMode::Ansi8;
}

bool WantsSoftBlink(const std::string& term, const std::string& option) {
  if (option == "soft") return true;
  if (option == "hard") return false;
  // Any other option, empty included, leaves the choice to the terminal's name.
  return StartsWith(term, "linux");
}

int TerminfoColorsFromEntry(const std::string& e) {
  const EntryLayout l = Layout(e);
  if (!l.valid || l.nums <= kColorsIndex) return -1;
  const size_t at = l.numbersAt + static_cast<size_t>(kColorsIndex) * static_cast<size_t>(l.width);
  if (at + static_cast<size_t>(l.width) > e.size()) return -1;
  int v = l.width == 2 ? Le16(e, at) : Le32(e, at);
  return v < 0 ? -1 : v;
}

std::string TerminfoStringFromEntry(const std::string& e, int index) {
  const EntryLayout l = Layout(e);
  if (!l.valid || index < 0 || index >= l.strings) return "";
  const size_t tableEnd = l.tableAt + static_cast<size_t>(l.tableSize);
  if (tableEnd > e.size()) return "";
  const int offset = Le16(e, l.offsetsAt + static_cast<size_t>(index) * 2);
  if (offset < 0 || offset >= l.tableSize) return "";  // absent (-1) or cancelled (-2)
  const size_t start = l.tableAt + static_cast<size_t>(offset);
  const size_t end = e.find('\0', start);
  if (end == std::string::npos || end >= tableEnd) return "";  // runs off its table
  return e.substr(start, end - start);
}

KeypadModes KeypadModesFromEntry(const std::string& e) {
  KeypadModes m{TerminfoStringFromEntry(e, kKeypadXmitIndex), TerminfoStringFromEntry(e, kKeypadLocalIndex)};
  if (m.on.empty() || m.off.empty() || m.on.size() > kMaxKeypadString || m.off.size() > kMaxKeypadString) return {};
  return m;
}

KeypadModes KeypadModesWithoutEntry(const std::string& term) {
  if (term.empty() || StartsWith(term, "dumb") || StartsWith(term, "linux")) return {};
  return {"\x1b[?1h\x1b=", "\x1b[?1l\x1b>"};
}

Terminfo ReadTerminfo(const std::string& term) {
  std::string entry;
  if (!ReadTerminfoEntry(term, entry)) return {kNoTerminfoEntry, KeypadModesWithoutEntry(term)};
  return {TerminfoColorsFromEntry(entry),
          Layout(entry).valid ? KeypadModesFromEntry(entry) : KeypadModesWithoutEntry(term)};
}

TermEnv ReadTermEnv(KeypadModes& keypad) {
  TermEnv env;
  env.term = Env("TERM");
  env.colorTerm = Env("COLORTERM");
  env.noColor = !Env("NO_COLOR").empty();
  const Terminfo info = ReadTerminfo(env.term);
  env.terminfoColors = info.colors;
  keypad = info.keypad;
  return env;
}

bool LocaleIsUtf8() {
  if (Env("QUORSEL_UTF8") == "1") return true;
  // Ask the C library for the user's LC_CTYPE without leaving the program's locale changed.
  std::string saved = std::setlocale(LC_CTYPE, nullptr);
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "")) {
    std::string cs = Lower(nl_langinfo(CODESET));
    utf8 = cs == "utf-8" || cs == "utf8";
  } else {
    // The locale is not installed: trust its name.
    std::string name = Env("LC_ALL");
    // The C library's own precedence: LC_ALL, then LC_CTYPE, then LANG.
    if (name.empty()) name = Env("LC_CTYPE");
    if (name.empty()) name = Env("LANG");
    name = Lower(name);
    utf8 = name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
  }
  // Restored from a copy, because a later setlocale may overwrite the string an earlier one
  // returned.
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

int EscDelayFromEnv() {
  std::string v = Env("ESCDELAY");
  // Five digits at most keep atoi in range: "99999" becomes 10000, while "100000" and "-5" give
  // 25.
  if (v.empty() || v.size() > 5 || !std::all_of(v.begin(), v.end(), ::isdigit)) return 25;
  return std::min(std::atoi(v.c_str()), 10000);
}

}  // namespace q
