// STUB: to be replaced by the block operations and the clipboard.
#include "edit/text_tools.h"

#include "program.h"

namespace q {

void RunBlockOperation(Program&, BlockOp, uint8_t, uint8_t, int, int, int, TextLines&, int&, bool&, bool&) {}
void CreateClipboard(Program&) {}

}  // namespace q
