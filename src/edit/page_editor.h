// The page editor: a text of up to 20 lines on consecutive rows, each line edited by the line editor.
#pragma once

#include <cstdint>

#include "edit/edit_state.h"

namespace q {

struct Program;

// How a page edit ended: Alt-X asked to stop, a line changed, F5 closed the section.
struct PageResult {
  bool stop = false;
  bool changed = false;
  bool completed = false;
};

// Edits lines[1..lineCount] on consecutive rows from the cursor's row.
PageResult PageEditor(Program& p, int lineCount, TextLines& lines, int maximum, uint8_t textColour,
                      uint8_t background);

}  // namespace q
