// State of the program shell: command line and start-up values.
#pragma once

#include <cstdint>
#include <string>

namespace q {

struct ShellState {
  std::string FileArgument;
  uint8_t startAttr = 0x07;  // text attribute current at start, for the exit procedure
};

}  // namespace q
