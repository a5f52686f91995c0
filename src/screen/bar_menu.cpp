// STUB: to be replaced by the bar menu engine.
#include "screen/bar_menu.h"

#include "program.h"

namespace q {

void BarMenu(Program&, uint8_t, int, int, int, const std::vector<std::string>&, int&) {}

}  // namespace q
