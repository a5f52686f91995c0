// The page editor: a text of up to 20 lines on consecutive rows, each line edited by the line editor.
#pragma once

#include <cstdint>

#include "edit/edit_state.h"

namespace q {

struct Program;

// Edits lines[1..lineCount] on consecutive rows from the cursor's row.
// The three out flags are cleared at the start.
void PageEditor(Program& p, int lineCount, TextLines& lines, int maximum, bool& stop, bool& changed,
                bool& completed, uint8_t textColour, uint8_t background);

}  // namespace q
