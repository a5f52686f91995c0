// STUB: to be replaced by the terminal backend.
#include "platform/terminal.h"

namespace q {

std::unique_ptr<Terminal> Terminal::Open(std::string& error) {
  error = "no terminal backend yet";
  return nullptr;
}

}  // namespace q
