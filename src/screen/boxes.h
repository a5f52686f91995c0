// Frames, the message box, the Yes/No box, the wait notice and the cursor switch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace q {

struct Program;

// The message, question and demo caption boxes: columns kBoxLeft..kBoxRight, kBoxHeight rows
// from their top row.
constexpr int kBoxLeft = 25, kBoxRight = 55, kBoxHeight = 7;
constexpr int kBoxTop = 9;      // mid-screen, where boxes stand
constexpr int kLowBoxTop = 14;  // lower, clear of a topic menu

// A single-line frame around the rectangle; a rectangle one row or one column thin is a rule.
// It leaves the cursor and the current attribute as they were.
void DrawFrame(Program& p, uint8_t frameColour, uint8_t background, int x1, int y1, int x2, int y2);
// The attribute a frame is drawn in: white on a monochrome display.
uint8_t FrameAttr(const Console& con, uint8_t frameColour, uint8_t background);
// Puts the cursor at an absolute screen position, whatever the window is.
void GotoAbsolute(Console& con, int col, int row);
// Shows the message and waits for Enter.
void MessageBox(Program& p, const std::string& message);
// head + name + tail with the start of name cut ("..." in its place) so that the whole, broken
// between words, fits the four rows a message box has above "Enter to Continue".
std::string FitMessage(std::string_view head, std::string_view name, std::string_view tail);
// True for Yes. top: the box's top row.
bool AskYesNo(Program& p, const std::string& question, int top = kBoxTop);
// The "One Moment Please" notice, for work the user waits on; the window is left as it was.
void ShowWait(Program& p);
void SetCursor(Program& p, bool on);
// Shows the message, then stops the program.
[[noreturn]] void FailAndStop(Program& p, const std::string& message);

// Saving and restoring screen rectangles (1-based, inclusive).
struct SavedRect {
  int x1 = 1, y1 = 1, x2 = 0, y2 = 0;
  std::string cells;  // char, attr pairs row by row
};
SavedRect SaveRect(const Console& con, int x1, int y1, int x2, int y2);
void RestoreRect(Console& con, const SavedRect& r);

// The cursor position, window and attribute, to put back after a pop-up.
struct ConsoleState {
  int wx1, wy1, wx2, wy2, col, row;
  uint8_t attr;
};
ConsoleState SaveConsoleState(const Console& con);
void RestoreConsoleState(Console& con, const ConsoleState& s);

}  // namespace q
