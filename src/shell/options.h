// Options in the manner of Linux tools, read before any screen: -h/--help, -V/--version, --export,
// --history, --restore and "--" to end them. What remains is the program's own command line (a
// data-file name, "/h", "demo", "/dl", "/ul").
#pragma once

#include <string>
#include <vector>

namespace q {

constexpr const char* kVersion = "4.2";

// The line the program leaves on the screen when it ends.
inline std::string ClosingLine() { return std::string("Quorsel ") + kVersion + " Complete"; }

struct Options {
  enum class Action { Run, Help, Version, Export, History, Restore, Error };
  Action action = Action::Run;
  std::vector<std::string> args;  // the program's own command line
  std::string error;              // for Error: the line for standard error
  // --export md|html IDEA [OUT]
  std::string exportFormat;       // "md" or "html"
  std::string exportIdea;
  std::string exportOut;          // empty: standard output
  // --history IDEA, --restore N IDEA [OUT]
  std::string historyIdea;
  int restoreNumber = 0;
  std::string restoreOut;  // empty: the idea itself
};

Options ReadOptions(const std::vector<std::string>& argv);

// The text --help prints.
std::string UsageText();

}  // namespace q
