// Telling the user that the idea as it was before a reshaping is kept, and how to get it back.
#pragma once

#include <string>

namespace q {

struct Program;

// After a reshaping that kept copy number (KeepIdeaCopy): a message with the command that
// restores it; when no copy could be kept, "History not kept", once a run.
void TellKeptCopy(Program& p, int number);

// The message for copy number of the idea named name, fitted to the message box; the name is
// quoted for a shell unless it holds only letters, digits and ._/+,:@%-.
std::string KeptCopyMessage(int number, const std::string& name);

}  // namespace q
