// The one-line editor and the multi-line page editor.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace q {

struct Program;

// Line buffer of up to 22 lines, indexed 1..22 ([0] unused), as EditorLines.
using TextLines = std::array<std::string, 23>;

// Edits text in place at the cursor. maximum: 255 a free text, 160 a question, 240 an answer,
// 80 a reminder, other values a plain width. boxed: a single entry field.
// exitCode: why a line-mode call ended (0..14); changed is only ever set; stop: Alt-X.
// Uses p.edit.InsertMode and the other editor switches.
void LineEditor(Program& p, std::string& text, int maximum, bool boxed, int& exitCode, bool& changed,
                bool& stop);

// Edits lines[1..lineCount] on consecutive rows from the cursor's row.
// The three out flags are cleared at the start.
void PageEditor(Program& p, int lineCount, TextLines& lines, int maximum, bool& stop, bool& changed,
                bool& completed, uint8_t textColour, uint8_t background);

}  // namespace q
