// Text files attached to the idea or a topic: the files menu, typing a name, the folder browser
// and the viewer with its copy into the clipboard.
#pragma once

namespace q {

struct Program;

enum class FileScope { Idea, Topic };

// The files menu for the idea's file (HeaderBuffer) or the current topic's (TopicBuffer).
void FilesMenu(Program& p, FileScope scope);

}  // namespace q
