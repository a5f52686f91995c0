#include "content/kept_copy.h"

#include "platform/cp437.h"
#include "program.h"
#include "screen/boxes.h"

namespace q {

namespace {

// name as one word a shell takes as it is. Only what no shell reads otherwise goes bare; anything
// else (brackets, braces, a leading tilde...) is quoted whole, a quote in it closed, escaped and
// opened again.
std::string ShellWord(const std::string& name) {
  const bool plain = !name.empty() && name.find_first_not_of(
                                          "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                          "0123456789._/+,:@%-") == std::string::npos;
  if (plain) return name;
  std::string out = "'";
  for (char c : name) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string KeptCopyMessage(int number, const std::string& name) {
  return FitMessage("Kept a copy of the idea as it was: quorsel --restore " + std::to_string(number) + " ",
                    ShellWord(name), "");
}

void TellKeptCopy(Program& p, int number) {
  auto& s = p.store;
  if (number > 0) {
    MessageBox(p, KeptCopyMessage(number, Utf8ToCp437(s.dataFileShown.empty() ? s.DataFileName : s.dataFileShown)));
  } else if (s.historyFailed && !s.historyFailTold) {
    s.historyFailTold = true;
    MessageBox(p, "History not kept");
  }
}

}  // namespace q
