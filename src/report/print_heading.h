// The heading editor of the print dialog: one line of up to maximum characters at the cursor.
#pragma once

#include <string>

namespace q {

struct Program;

// Shows text at the cursor and edits it there; the first character typed before any move replaces
// it. Escape empties it; Alt-X sets stop. Text past the row's end goes on on the next row.
void EditHeading(Program& p, std::string& text, int maximum, bool& stop);

}  // namespace q
