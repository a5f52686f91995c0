// Wires the real platform to the program and runs it.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "program.h"
#include "shell/data_file.h"
#include "shell/run.h"

namespace {

std::string OwnPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0 ? argv0 : "quorsel";
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  std::unique_ptr<q::Terminal> term = q::Terminal::Open(error);
  if (!term) {
    std::fprintf(stderr, "quorsel: %s\n", error.c_str());
    return 1;
  }
  q::Console con(term.get(), term->Mono());
  auto clock = q::MakeSystemClock();
  auto rng = q::MakeRandom();
  auto fs = q::MakePosixFileSystem();
  q::ProcessInfo proc;
  for (int i = 1; i < argc; ++i) proc.args.emplace_back(argv[i]);
  proc.programPath = OwnPath(argv[0]);
  q::PrepareDataFile(proc);
  q::Program p(con, *term, *clock, *rng, *fs, proc);
  term->SetStopHandler([] { throw q::ProgramStop{}; });
  q::InstallHooks(p);
  try {
    q::RunProgram(p);
  } catch (const q::ProgramStop&) {
  }
  q::ExitProcedure(p);
  term->Restore();
  if (p.shell.exitInstalled) {
    // As the closing screen has them: the parting line in light green, the closing line plain.
    term->WriteAfterRestore(p.g.PartingLine, p.screen.pal.PalLightGreen);
    term->WriteAfterRestore("\r\n\r\nQuorsel 4.2 Complete\r\n");
  }
  else if (!p.shell.earlyMessage.empty())
    term->WriteAfterRestore(p.shell.earlyMessage + "\r\n");  // a stop before start-up was done
  return 0;
}
