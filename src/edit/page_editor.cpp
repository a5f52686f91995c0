// STUB: to be replaced by the page editor.
#include "edit/editors.h"

#include "program.h"

namespace q {

void PageEditor(Program&, int, TextLines&, int, bool& stop, bool& changed, bool& completed, uint8_t, uint8_t) {
  stop = changed = completed = false;
}

}  // namespace q
