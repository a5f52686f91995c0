#include "screen/palette.h"

#include "program.h"

namespace q {

namespace {

constexpr Palette kColourPalette{};  // the struct's defaults

// Black backgrounds, white text, nothing blinking.
constexpr Palette kMonoPalette{
    .PalBlack = kBlack,
    .PalPromptText = kWhite,
    .PalPromptBack = kBlack,
    .PalBlue = kBlack,
    .PalBlink = 0,
    .AreaMenuColor = kBlack,
    .PalCyan = kBlack,
    .PalRed = kBlack,
    .TopicMenuColor = kBlack,
    .OtherMenuColor = kBlack,
    .PalLightGray = kWhite,
    .PalDarkGray = kBlack,
    .PalLightBlue = kWhite,
    .PalLightGreen = kWhite,
    .PalLightCyan = kWhite,
    .PalLightRed = kWhite,
    .PalLightMagenta = kWhite,
    .PalYellow = kWhite,
};

}  // namespace

void FillPalette(Program& p, bool mono) { p.screen.pal = mono ? kMonoPalette : kColourPalette; }

}  // namespace q
