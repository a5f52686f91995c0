// Filling the colour palette for a colour or a monochrome display.
#pragma once

namespace q {

struct Program;

// Sets the eighteen slots to the colour or monochrome table.
void FillPalette(Program& p, bool mono);

}  // namespace q
