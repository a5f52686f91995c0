// Block operations through the clipboard, highlight words and the scratchpad.
#pragma once

#include <cstdint>

#include "edit/editors.h"

namespace q {

struct Program;

enum class BlockOp { Sort = 1, Copy, Cut, Paste, Match, HighlightWord };

// Runs one block operation on lines[1..lineCount] standing from row top, column left.
void RunBlockOperation(Program& p, BlockOp op, uint8_t textColour, uint8_t background, int left, int top,
                       int lineCount, TextLines& lines, int& currentLine, bool& changed, bool& stop);

// Colours the idea's highlight words on the rows from firstRow (line 1 = lines[1]) down to row 25,
// or row 11 inside the scratchpad. Attributes only; the characters stay.
void MarkHighlightWords(Program& p, int firstRow, const TextLines& lines);
// Same, for texts held elsewhere: lines[0] on firstRow.
void MarkHighlightRows(Program& p, int firstRow, const std::string* lines, int count);

// One action of the highlight-word menu.
void HighlightWordsMenu(Program& p);

// The ten-line scratchpad over the main menus (Alt-S).
void Scratchpad(Program& p);

// Creates the empty clipboard file of this run (errors ignored).
void CreateClipboard(Program& p);

}  // namespace q
