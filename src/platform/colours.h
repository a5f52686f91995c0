// The sixteen text colours and the attributes drawn with them, by name.
#pragma once

#include <cstdint>

namespace q {

// 0..7 serve as text or background colours, 8..15 as text colours only.
constexpr uint8_t kBlack = 0;
constexpr uint8_t kBlue = 1;
constexpr uint8_t kGreen = 2;
constexpr uint8_t kCyan = 3;
constexpr uint8_t kRed = 4;
constexpr uint8_t kMagenta = 5;
constexpr uint8_t kBrown = 6;
constexpr uint8_t kLightGray = 7;
constexpr uint8_t kDarkGray = 8;
constexpr uint8_t kLightBlue = 9;
constexpr uint8_t kLightGreen = 10;
constexpr uint8_t kLightCyan = 11;
constexpr uint8_t kLightRed = 12;
constexpr uint8_t kLightMagenta = 13;
constexpr uint8_t kYellow = 14;
constexpr uint8_t kWhite = 15;

// Added to a text colour or an attribute, it makes the text blink.
constexpr uint8_t kBlinking = 0x80;

// An attribute: text colour (with the blink bit) in the low bits, background in bits 4..6.
constexpr uint8_t MakeAttr(uint8_t fg, uint8_t bg) { return static_cast<uint8_t>(((bg & 0x07) << 4) | (fg & 0x8F)); }

// The attributes that stay the same on a monochrome display.
constexpr uint8_t kLightGrayOnBlack = MakeAttr(kLightGray, kBlack);  // a blank console
constexpr uint8_t kWhiteOnBlack = MakeAttr(kWhite, kBlack);
constexpr uint8_t kBlackOnLightGray = MakeAttr(kBlack, kLightGray);  // bars, highlights, reversed text
constexpr uint8_t kRedOnLightGray = MakeAttr(kRed, kLightGray);
constexpr uint8_t kYellowOnBlack = MakeAttr(kYellow, kBlack);
constexpr uint8_t kWhiteOnBlue = MakeAttr(kWhite, kBlue);
constexpr uint8_t kWhiteOnLightGray = MakeAttr(kWhite, kLightGray);

}  // namespace q
