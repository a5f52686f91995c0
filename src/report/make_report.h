// Make Report: where the report goes, which areas and sections it shows, then the report built
// and shown, printed or written to a text file.
#pragma once

namespace q {

struct Program;

// workingArea: the first area not complete (2..7); the report covers the areas before it. A jump
// chosen in the viewer is left in JumpTarget with JumpPending for the main loop.
void MakeReport(Program& p, int workingArea);

}  // namespace q
