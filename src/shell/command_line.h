// The command line: which idea to open, highlight words off, the demo, the address-list transfers.
#pragma once

#include <string>
#include <vector>

namespace q {

struct CommandLine {
  bool noHighlight = false;
  std::string transfer;      // "/ul" or "/dl" (normalized) when that is the only parameter
  std::string fileArgument;  // the idea file to open; empty for the new-idea screen
  int count = 0;             // the parameters that count: 0 means the new-idea screen
  bool demo = false;
};

CommandLine ReadCommandLine(const std::vector<std::string>& args);

// "/h" (either case): highlight words off, and the next word is the idea file's name.
bool IsHighlightSwitch(const std::string& a);

}  // namespace q
