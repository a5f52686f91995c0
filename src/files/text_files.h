// Text files attached to the idea or a topic: the files menu, typing a name, the folder browser
// and the viewer with its copy into the clipboard.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace q {

struct Program;

enum class FileScope { Idea, Topic };

// The files menu for the idea's file (HeaderBuffer) or the current topic's (TopicBuffer).
void FilesMenu(Program& p, FileScope scope);

// A folder's entries as the browser lists them: ".." first, then folders, then files, each group
// by name; "." left out.
std::vector<DirEntry> BrowserOrder(std::vector<DirEntry> entries);
// The browser's item for an entry: the name in code page 437, cut to its column with a mark when
// too long, " <DIR>" after a folder, 21 columns.
std::string BrowserItem(const DirEntry& e);

}  // namespace q
