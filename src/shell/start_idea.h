// Getting an open idea file with a valid header: the new-idea screen, opening the file named on
// the command line, and the idea's title screen.
#pragma once

namespace q {

struct Program;

// The new-idea screen: names the idea and its file; creates the file or opens it when it exists.
// Returns with the idea file open and its header loaded and saved, or stops the program.
void StartNewIdea(Program& p);
// First pass: opens the command line's file (or falls back to the new-idea screen).
// Later passes: the title screen, until Enter or Alt-W.
void OpenIdea(Program& p);

}  // namespace q
