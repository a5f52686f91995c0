// STUB: to be replaced by the scratchpad.
#include "edit/text_tools.h"

#include "program.h"

namespace q {

void Scratchpad(Program&) {}

}  // namespace q
