// The report on the screen: 22 lines a page, coloured by what they hold, searched, and a jump
// from any line back to the place in the idea it came from.
#pragma once

namespace q {

struct Program;
class LineSource;

// Shows the report's lines until Escape, a jump (left in JumpTarget with JumpPending) or a
// failure; Alt-X stops the program.
void ReportViewer(Program& p, LineSource& lines);

}  // namespace q
