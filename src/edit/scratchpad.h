// The ten-line scratchpad over the main menus (Alt-S).
#pragma once

namespace q {

struct Program;

void Scratchpad(Program& p);

}  // namespace q
