// "Set Colors": the area, topic and other menu colours, kept in the installation data.
#pragma once

namespace q {

struct Program;

// Run from the List menu.
void SetColours(Program& p);

}  // namespace q
