// Moving an area among the areas that have topics (Alt-M on the main menu).
#pragma once

namespace q {

struct Program;

// Lets the user shift the area of the main menu block with Left and Right and, on Enter, writes
// the idea in the new order. block (1..10) is left on the moved area's new place.
void MoveArea(Program& p, int& block, int workingArea);

}  // namespace q
