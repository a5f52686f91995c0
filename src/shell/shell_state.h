// State of the program shell: command line and start-up values.
#pragma once

#include <cstdint>
#include <string>

namespace q {

struct ShellState {
  std::string FileArgument;
  int argumentCount = 0;     // the parameters that count, after the "/h" rule (0: the new-idea screen)
  uint8_t startAttr = kLightGrayOnBlack;  // text attribute current at start, for the exit procedure
  bool exitInstalled = false;  // the exit procedure runs only once start-up has installed it
  bool exitDone = false;
  std::string earlyMessage;    // what a stop before that leaves on the screen
};

}  // namespace q
