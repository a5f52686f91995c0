// The idea's highlight words: marked in colour on every text shown, and their menu.
#pragma once

#include <string>

#include "edit/edit_state.h"

namespace q {

struct Program;

// Colours the idea's highlight words on the rows of lines[1..lineCount] from firstRow (not past
// row 25, or row 11 inside the scratchpad). Attributes only; the characters stay. Only the lines
// of the text on screen are given: the rest of the array may hold an earlier text's lines.
void MarkHighlightWords(Program& p, int firstRow, const TextLines& lines, int lineCount);
// Same, for texts held elsewhere: lines[0] on firstRow.
void MarkHighlightRows(Program& p, int firstRow, const std::string* lines, int count);

// One action of the highlight-word menu.
void HighlightWordsMenu(Program& p);

}  // namespace q
