/*
 * Fills every colour slot at once, with the struct's defaults or, on a monochrome display, with
 * nothing but black (0) and white (15).
 */
#include "screen/palette.h"

#include "program.h"
#include "screen/paint.h"

namespace q {

void FillPalette(Program& p, bool mono) {
  Palette& pal = p.screen.pal;
  if (!mono) {
    // Menu colours read earlier are lost here, so ReadMenuColours has to run after this.
    pal = Palette{};  // the colour table is the struct's defaults
    return;
  }
  pal.PalBlack = 0;
  pal.PalPromptText = kWhite;
  pal.PalPromptBack = 0;
  pal.PalBlue = 0;
  pal.PalBlink = 0;
  pal.AreaMenuColor = 0;
  pal.PalCyan = 0;
  pal.PalRed = 0;
  pal.TopicMenuColor = 0;
  pal.OtherMenuColor = 0;
  pal.PalLightGray = kWhite;
  pal.PalDarkGray = 0;
  pal.PalLightBlue = kWhite;
  pal.PalLightGreen = kWhite;
  pal.PalLightCyan = kWhite;
  pal.PalLightRed = kWhite;
  pal.PalLightMagenta = kWhite;
  pal.PalYellow = kWhite;
}

}  // namespace q
