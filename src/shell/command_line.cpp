/*
 * Turns the parameters into a CommandLine by their number and the place of the highlight switch;
 * with three or more, only the first is looked at.
 */
#include "shell/command_line.h"

#include "screen/text_rules.h"

namespace q {

bool IsHighlightSwitch(const std::string& a) { return a == "/h" || a == "/H"; }

CommandLine ReadCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  const int n = static_cast<int>(args.size());
  cl.count = n;
  if (n == 0) return cl;
  cl.noHighlight = IsHighlightSwitch(args[0]) || (n == 2 && IsHighlightSwitch(args[1]));
  if (n == 1) {
    std::string t = args[0];
    NormalizeText(t);
    if (t == "/ul" || t == "/dl") cl.transfer = t;
  }
  if (n == 2 && IsHighlightSwitch(args[0])) {
    cl.fileArgument = args[1];
  } else if (IsHighlightSwitch(args[0])) {
    cl.count = 0;  // "/h" alone, or with two more: the new-idea screen
  } else {
    // Covers "idea /h" too: the name comes first and noHighlight is already set.
    cl.fileArgument = args[0];
  }
  cl.demo = LowerCaseText(cl.fileArgument) == "demo";
  return cl;
}

}  // namespace q
