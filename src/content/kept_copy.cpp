#include "content/kept_copy.h"

#include "platform/cp437.h"
#include "program.h"
#include "screen/boxes.h"

namespace q {

std::string KeptCopyMessage(int number, const std::string& name) {
  // Quoted when a shell would split it or read it otherwise.
  const bool plain = name.find_first_of(" \t'\"\\$`*?;&|<>()!#~") == std::string::npos;
  return FitMessage("Kept a copy of the idea as it was: quorsel --restore " + std::to_string(number) + " ",
                    plain ? name : "'" + name + "'", "");
}

void TellKeptCopy(Program& p, int number) {
  auto& s = p.store;
  if (number > 0) {
    MessageBox(p, KeptCopyMessage(number, Utf8ToCp437(s.DataFileShown.empty() ? s.DataFileName : s.DataFileShown)));
  } else if (s.HistoryFailed && !s.HistoryFailTold) {
    s.HistoryFailTold = true;
    MessageBox(p, "History not kept");
  }
}

}  // namespace q
