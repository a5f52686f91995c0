// Printing: a report with its contents page and numbered pages, and any rows of the screen (Alt-P).
#pragma once

#include "platform/console.h"
#include "screen/screen_snapshot.h"

namespace q {

struct Program;
class LineSource;

// Prints the report's lines (areas first..last) in pages of a length the user gives; before is
// the screen to put back under the page-length question.
void PrintReport(Program& p, int firstArea, int lastArea, LineSource& lines, const ScreenSnapshot& before);

// The Alt-P dialog over the current screen: a heading, a range of rows marked with a bar, and those
// rows printed as they stand. Leaves the screen, window, cursor and colours as it found them;
// stop comes back set when the user pressed Alt-X inside it.
void PrintScreenLines(Program& p, bool& stop);

}  // namespace q
