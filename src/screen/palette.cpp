#include "screen/palette.h"

#include "program.h"

namespace q {

void FillPalette(Program& p, bool mono) {
  Palette& pal = p.screen.pal;
  if (!mono) {
    pal = Palette{};  // the colour table is the struct's defaults
    return;
  }
  pal.PalBlack = 0;
  pal.PalPromptText = 15;
  pal.PalPromptBack = 0;
  pal.PalBlue = 0;
  pal.PalBlink = 0;
  pal.AreaMenuColor = 0;
  pal.PalCyan = 0;
  pal.PalRed = 0;
  pal.TopicMenuColor = 0;
  pal.OtherMenuColor = 0;
  pal.PalLightGray = 15;
  pal.PalDarkGray = 0;
  pal.PalLightBlue = 15;
  pal.PalLightGreen = 15;
  pal.PalLightCyan = 15;
  pal.PalLightRed = 15;
  pal.PalLightMagenta = 15;
  pal.PalYellow = 15;
}

}  // namespace q
