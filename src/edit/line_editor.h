// The one-line editor: a boxed entry field, or one line of a longer text under the page editor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"
#include "screen/key_reader.h"

namespace q {

struct Program;

// The maximum that marks a free text: a paragraph, notes, progress, an overview, the scratchpad.
constexpr int kFreeText = 255;
// A wrapped line is never broken before this column.
constexpr int kMinBreakColumn = 42;

// Why a call ended. A line-mode call ends on every command that leaves the line, and its caller
// moves to another line or carries the command out; a boxed field ends only with Finish,
// Completed or Abandon.
enum class LineExit : uint8_t {
  None = 0,              // Tab under ItemListSwitch; Home or End in a longer text (the flags say which)
  WrapOnward = 1,        // word wrap, the cursor in the carried part: go on at StartColumn of the next line
  WrapStay = 2,          // word wrap, the cursor stays at StartColumn; the next line was changed
  PreviousLine = 3,      // Up
  NextLine = 4,          // Down, Right at the end, Enter in a free text, Ctrl-Right with nothing after
  Finish = 5,            // Enter, or Escape in a free text: keep the text
  Completed = 6,         // F5 accepted: the section is complete
  Abandon = 7,           // Escape outside a free text
  InsertLine = 8,        // Alt-N
  DeleteLine = 9,        // Alt-Y
  TextOptions = 10,      // F7 or Alt-B in a free text
  PreviousLastWord = 11, // Ctrl-Left at position 1: the last word of the previous line
  JoinNext = 12,         // Del with only blanks from the cursor on (StartColumn is the cursor)
  PreviousLineEnd = 13,  // Left at position 1
  Undo = 14,             // Alt-U: back to the text as the page editor began with it
};

// How a call ended. Home, End and Tab end it with LineExit::None and a flag that says which.
struct LineResult {
  LineExit exit = LineExit::None;
  bool changed = false;            // the text was edited
  bool stop = false;               // Alt-X, here or in the F1 lists
  bool GoTextStart = false;        // Home on a line of a longer text
  bool GoTextEnd = false;          // End on a line of a longer text
  bool ItemMarkRequested = false;  // Tab under ItemListSwitch
};

// Edits text in place at the cursor. maximum: 255 a free text, 160 a question, 240 an answer,
// 80 a reminder, other values a plain width. boxed: a single entry field.
// Uses p.edit.InsertMode and the other editor switches.
LineResult LineEditor(Program& p, std::string& text, int maximum, bool boxed);

// The keys other line editors have taught, as every one-line entry has them where its own keys
// leave them free.
enum class FieldKey {
  GoStart,        // Home, Ctrl-A
  GoEnd,          // End, Ctrl-E: after the text, on the last cell at most
  DeleteBack,     // Backspace under backspace = delete: the character before the cursor goes
  CutToStart,     // Ctrl-U
  CutToEnd,       // Ctrl-K
  CutWordBefore,  // Ctrl-W: the word before the cursor and the blanks after it
};

// The field key k is, if any: Home, End, Ctrl-A, E, U, K, W. Backspace is one only by the
// editor's switch, so it is left to the caller.
std::optional<FieldKey> FieldKeyOf(KeyPress k);

// What a field key takes out of the text: count characters from the 1-based position from.
struct FieldCut {
  int from = 1;
  int count = 0;
};

// A field key on text with the 1-based cursor pos in a field of width cells: pos moves, and the
// part to erase comes back for the caller, which draws the field its own way.
FieldCut FieldKeyCut(FieldKey key, const std::string& text, int& pos, int width);

// Readies the console for an entry: the whole screen as the window, the entry's colours, the
// cursor at (col, row) of the screen.
inline void PrepareEntry(Console& con, int col, int row, uint8_t fg, uint8_t bg) {
  con.FullWindow();
  con.TextColor(fg);
  con.TextBackground(bg);
  con.GotoXY(col, row);
}

}  // namespace q
