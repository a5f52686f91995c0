// The outer loop (start, open or re-enter the idea), the main paragraph screen and the inner loop
// that shows the main menu and carries out its choice.
#pragma once

namespace q {

struct Program;

// One pass of the outer loop: the idea started, opened or re-entered, then its main paragraph
// until completed, then the main menu until Escape.
void OuterLoopPass(Program& p);
// Asks for the idea's main paragraph; true when it is completed (F5).
bool MainParagraphScreen(Program& p);
// Shows the main menu again and again and dispatches its choice; returns on Escape there.
void InnerLoop(Program& p);

}  // namespace q
