// Code page 437: the glyph of every byte in Unicode, a plain-ASCII stand-in, and the way back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace q {

// The Unicode code point drawn for a code page 437 byte (0 and 255 draw as a space).
char32_t Cp437ToUnicode(uint8_t b);

// A printable ASCII character that looks most like the glyph; single lines for double ones.
char Cp437ToAscii(uint8_t b);

// The VT100 line-drawing character for a byte's glyph, 0 when it has none there. Double lines
// come out single; used where the terminal cannot take UTF-8.
char Cp437ToDecGraphics(uint8_t b);

// The code page 437 byte typed for a code point, or -1 when there is none. Never gives
// 1..31 or 127: those would arrive as control keys.
int UnicodeToCp437(char32_t cp);

// Appends the code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

constexpr char32_t kNotUtf8 = 0xFFFFFFFF;
// Reads the UTF-8 character at the start of s (not empty) into cp and gives its length; 0 when s
// ends inside it; for an invalid sequence cp is kNotUtf8 and the length the bytes to skip.
size_t ReadUtf8(std::string_view s, char32_t& cp);

// A text of the program (one line) as the screen shows it, in UTF-8: control bytes, such as a
// damaged file may hold, become their glyphs and never reach a terminal or a parser raw.
std::string Cp437TextToUtf8(std::string_view text);

// File names: the system's are UTF-8, the program's texts code page 437 ("?" where none fits).
std::string Cp437ToUtf8(std::string_view text);
std::string Utf8ToCp437(std::string_view text);
// True when a name comes back the same from its code page 437 form; a "?" put there for a
// missing character, a byte that is not UTF-8 or a control character never does.
bool Cp437HoldsName(std::string_view utf8);

// Appends the glyph of a byte: UTF-8 when the terminal takes it, ASCII otherwise.
inline void AppendGlyph(std::string& out, uint8_t b, bool utf8) {
  if (b >= 0x20 && b < 0x7F) {
    out += static_cast<char>(b);
  } else if (utf8) {
    AppendUtf8(out, Cp437ToUnicode(b));
  } else {
    out += Cp437ToAscii(b);
  }
}

}  // namespace q
