// Block operations on text lines through the clipboard: sort, copy, cut, paste, matches, highlight words.
#pragma once

#include <cstdint>

#include "edit/edit_state.h"

namespace q {

struct Program;

enum class BlockOp { Sort = 1, Copy, Cut, Paste, Match, HighlightWord };

// Runs one block operation on lines[1..lineCount] standing from row top, column left.
void RunBlockOperation(Program& p, BlockOp op, uint8_t textColour, uint8_t background, int left, int top,
                       int lineCount, TextLines& lines, int& currentLine, bool& changed, bool& stop);

}  // namespace q
