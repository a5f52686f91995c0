// STUB: to be replaced by renaming.
#include "content/renaming.h"

#include "program.h"

namespace q {

void RenameArea(Program&, int, int, int, int) {}
void RenameIdea(Program&) {}

}  // namespace q
