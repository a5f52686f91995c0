// STUB: to be replaced by the area menu.
#include "content/area_menu.h"

#include "program.h"

namespace q {

void RunAreaMenu(Program&, int, int) {}

}  // namespace q
