#include "platform/cp437.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace q {

namespace {

// Glyphs of 0x00..0x1F, 0x7F and 0x80..0xFF; 0x20..0x7E are ASCII.
constexpr std::array<char16_t, 32> kLow = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

constexpr std::array<char16_t, 128> kHigh = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x0020};

constexpr char kAsciiLow[] = " oo*****#o#????*><|!PS-|^v><L-^v";
// One row is split in two because, joined, its two question marks and exclamation mark would spell
// a trigraph, which older language modes replace with another character.
constexpr char kAsciiHigh[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--?" "?!<>"
    ".:#|++++++|+++++"
    "++++-++++++++-++"
    "+++++++++++#####"
    "aBGpSsutFOOd8fen"
    "=+><()/~o..vn2# ";
// 32 and 128 characters plus the closing zero; a character lost or added in the tables stops the
// build.
static_assert(sizeof kAsciiLow == 33 && sizeof kAsciiHigh == 129);

// Code points typed for glyphs that code page 437 draws with a look-alike.
constexpr std::pair<char32_t, uint8_t> kAliases[] = {
    {0x03B2, 0xE1},  // beta as sharp s
    {0x03BC, 0xE6},  // Greek mu as micro sign
    {0x2713, 0xFB},  // check marks as the square root
    {0x2714, 0xFB},
    {0x00A0, 0xFF},  // no-break space
};

// Code point -> byte for 0x80..0xFE, sorted for binary search.
struct ReverseTable {
  std::array<std::pair<char16_t, uint8_t>, 127> entries{};
  ReverseTable() {
    // 0xFF is left out because its glyph is a plain space, which UnicodeToCp437 answers as 0x20
    // before it looks here.
    for (int b = 0x80; b < 0xFF; ++b) entries[b - 0x80] = {kHigh[b - 0x80], static_cast<uint8_t>(b)};
    // Pairs compare by code point first, which is the order the binary search relies on.
    std::sort(entries.begin(), entries.end());
  }
};

}  // namespace

char32_t Cp437ToUnicode(uint8_t b) {
  if (b < 0x20) return kLow[b];
  if (b < 0x7F) return b;
  // 0x7F lies between the two tables and has its own glyph, a small house.
  if (b == 0x7F) return 0x2302;
  return kHigh[b - 0x80];
}

char Cp437ToDecGraphics(uint8_t b) {
  // 0xB0..0xDB: shades, the single and double box pieces, the full block.
  static constexpr std::string_view kBoxes = "aaaxuuukkuxkjjjk" "mvwtqnttmlvwtqnv" "vwwmmllnnjl0";
  // For example 0xC9, the double top left corner, is index 25 and gives 'l', the single one.
  if (b >= 0xB0 && b < 0xB0 + kBoxes.size()) return kBoxes[b - 0xB0];
  switch (b) {
    case 0xF8: return 'f';  // degree
    case 0xF1: return 'g';  // plus or minus
    case 0xF3: return 'y';  // less or equal
    case 0xF2: return 'z';  // greater or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound
    case 0xF9:
    case 0xFA: return '~';  // middle dot
    default: return 0;
  }
}

char Cp437ToAscii(uint8_t b) {
  if (b < 0x20) return kAsciiLow[b];
  if (b < 0x7F) return static_cast<char>(b);
  if (b == 0x7F) return '^';
  return kAsciiHigh[b - 0x80];
}

// Tries ASCII, then the aliases, then the high table. Glyphs of the bytes below 0x20 are in none
// of them, so a typed U+263A gives -1 and not byte 1.
int UnicodeToCp437(char32_t cp) {
  if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
  for (auto [from, to] : kAliases)
    if (from == cp) return to;
  if (cp > 0xFFFF) return -1;
  static const ReverseTable table;
  // Byte 0 makes the probe sort before any real entry with the same code point, so the search
  // lands on that entry if it exists: U+00E9 finds the pair with 0x82.
  auto it = std::lower_bound(table.entries.begin(), table.entries.end(),
                             std::pair<char16_t, uint8_t>{static_cast<char16_t>(cp), 0});
  if (it != table.entries.end() && it->first == cp) return it->second;
  return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    // U+2551 takes this branch and becomes E2 95 91.
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t ReadUtf8(std::string_view s, char32_t& cp) {
  const uint8_t b = static_cast<uint8_t>(s[0]);
  cp = kNotUtf8;
  if (b < 0x80) {
    cp = b;
    return 1;
  }
  // 80..BF can only continue a character, C0 and C1 would only start overlong forms, and F5 upward
  // would pass U+10FFFF. One byte is skipped.
  if (b < 0xC2 || b > 0xF4) return 1;
  const size_t len = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  // Only the second byte has special limits: after E0 and F0 the low limit shuts out overlong
  // forms, after ED the high limit shuts out surrogates, and after F4 it stops at U+10FFFF.
  const uint8_t lo = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
  const uint8_t hi = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
  char32_t v = b & (len == 2 ? 0x1F : len == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < len; ++k) {
    // The bytes so far are valid but the text ends, so cp stays kNotUtf8 and 0 tells the caller
    // that more bytes could complete it.
    if (k >= s.size()) return 0;
    const uint8_t c = static_cast<uint8_t>(s[k]);
    // The offending byte is not counted, since it may start a character itself: E2 41 skips one
    // byte and the next call reads 'A'.
    if (c < (k == 1 ? lo : 0x80) || c > (k == 1 ? hi : 0xBF)) return k;
    v = (v << 6) | (c & 0x3F);
  }
  cp = v;
  return len;
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c);
    // Bytes below 0x80 pass unchanged, control bytes too, unlike in Cp437TextToUtf8, which turns
    // them into glyphs.
    if (b < 0x80)
      out += c;
    else
      AppendUtf8(out, Cp437ToUnicode(b));
  }
  return out;
}

std::string Cp437TextToUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) AppendGlyph(out, static_cast<uint8_t>(c), true);
  return out;
}

std::string Utf8ToCp437(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    char32_t cp = 0;
    size_t n = ReadUtf8(text, cp);
    // A character cut off at the end becomes one question mark for all its bytes; without this the
    // loop would remove nothing and never finish.
    if (n == 0) n = text.size();
    const int b = cp == kNotUtf8 ? -1 : UnicodeToCp437(cp);
    out += b >= 0 ? static_cast<char>(b) : '?';
    text.remove_prefix(n);
  }
  return out;
}

bool Cp437HoldsName(std::string_view utf8) { return Cp437ToUtf8(Utf8ToCp437(utf8)) == utf8; }

}  // namespace q
