// Small pieces the List menu's screens share.
#pragma once

#include <string>

#include "edit/line_editor.h"
#include "program.h"

namespace q {

// Blanks rows 1 to 12 white on black, where the List menu's screens stand.
void ClearListRows(Program& p);
// A boxed entry at (col, row) with the cursor shown; returns how it was left.
LineResult EntryField(Program& p, int col, int row, int maximum, std::string& text);
// Leaves the jump for the main loop and unwinds the menus to it.
void RequestJump(Program& p, const JumpPlace& target);

}  // namespace q
