// STUB: to be replaced by the line editor.
#include "edit/editors.h"

#include "program.h"

namespace q {

void LineEditor(Program&, std::string&, int, bool, int& exitCode, bool&, bool&) { exitCode = 5; }

}  // namespace q
