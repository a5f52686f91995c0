// The clipboard file of this run: lines copied from one text to paste into another.
#pragma once

#include <string>
#include <vector>

namespace q {

struct Program;

// Creates the empty clipboard file of this run (errors ignored).
void CreateClipboard(Program& p);

enum class ClipboardWrite { Ok, CreateFailed, WriteFailed };
// Replaces the clipboard's contents with the lines, each cut to 80 characters.
ClipboardWrite WriteClipboard(Program& p, const std::vector<std::string>& lines);

enum class ClipboardRead { Ok, NoAccess, Empty };
// Reads up to maxLines records from the start of the clipboard; out is left empty unless Ok.
ClipboardRead ReadClipboard(Program& p, int maxLines, std::vector<std::string>& out);

}  // namespace q
