// Text helpers for comparisons: case folding of A..Z only, trimming.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace q {

// Trims blanks at both ends and lower-cases A..Z; a text of blanks becomes empty.
void NormalizeText(std::string& text);
// A copy with A..Z lower-cased; every other byte unchanged.
std::string LowerCaseText(std::string_view text);
// Whether text, A..Z taken as a..z, holds the lower-case phrase (a capital in it never matches);
// an empty phrase is held by every text.
bool HoldsLowerCase(std::string_view text, std::string_view phrase);
// A copy (at most 255 characters) with a..z upper-cased.
std::string UpperCaseText(std::string_view text);
// True when the text holds nothing but blanks (or nothing).
bool IsBlankText(std::string_view text);
// Removes blanks at both ends.
std::string Trim(std::string_view text);
// The part of text between the blanks at its ends, without a copy.
std::string_view TrimView(std::string_view text);
// Removes trailing blanks.
std::string TrimRight(std::string_view text);
// Pads with blanks (or cuts) to exactly n characters.
std::string PadTo(std::string_view text, size_t n);
// Breaks text into lines of at most width characters between words (the blanks at a break
// dropped); only a word longer than a line is cut.
std::vector<std::string> WrapWords(std::string_view text, size_t width);

}  // namespace q
