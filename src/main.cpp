// Wires the real platform to the program and runs it.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/terminal.h"
#include "program.h"
#include "report/export.h"
#include "shell/options.h"
#include "shell/run.h"
#include "store/data_file.h"
#include "store/history.h"

namespace {

std::string OwnPath(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) return std::string(buf, static_cast<size_t>(n));
  return argv0 ? argv0 : "quorsel";
}

// The answer to --help or --version: a write that fails (a full disk, a closed output) is told on
// standard error and is no success.
int Answer(const std::string& text) {
  std::string error;
  const int r = q::WriteStandardOutput(text, error);
  if (r) std::fprintf(stderr, "%s\n", error.c_str());
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  q::Options opts = q::ReadOptions(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
  q::ProcessInfo proc;
  proc.homeDir = q::HomeFolder();
  switch (opts.action) {
    case q::Options::Action::Help: return Answer(q::UsageText());
    case q::Options::Action::Version: return Answer(std::string("quorsel ") + q::kVersion + "\n");
    case q::Options::Action::Error: std::fprintf(stderr, "%s\n", opts.error.c_str()); return 2;
    case q::Options::Action::Export: {
      std::string error;
      int r = q::ExportIdeaFile(*q::MakePosixFileSystem(), opts.exportIdea, opts.exportOut,
                                opts.exportFormat == "md" ? q::ExportFormat::Markdown : q::ExportFormat::Html, error);
      if (r) std::fprintf(stderr, "%s\n", error.c_str());
      return r;
    }
    case q::Options::Action::History:
    case q::Options::Action::Restore: {
      std::string out, error;
      const std::string history = q::HistoryFolder(std::getenv("XDG_STATE_HOME"), proc.homeDir);
      int r = opts.action == q::Options::Action::History
                  ? q::HistoryCommand(*q::MakePosixFileSystem(), history, opts.historyIdea, out, error)
                  : q::RestoreCommand(*q::MakePosixFileSystem(), history, q::MakeSystemClock()->EpochSeconds(),
                                      opts.restoreNumber, opts.historyIdea, opts.restoreOut, out, error);
      if (r)
        std::fprintf(stderr, "%s\n", error.c_str());
      else
        r = Answer(out);
      return r;
    }
    case q::Options::Action::Run: break;
  }
  // A full-screen program in a pipe would draw into a file and wait for keys nobody types.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "quorsel: needs a terminal: standard input and output must be a terminal\n");
    return 1;
  }
  // Past a file-size limit a write fails with its error (a full disk, to the program) instead
  // of killing the program with the terminal left raw.
  signal(SIGXFSZ, SIG_IGN);
  auto fs = q::MakePosixFileSystem();
  proc.settings =
      q::ReadSettings(*fs, q::SettingsPath(std::getenv("XDG_CONFIG_HOME"), proc.homeDir.c_str()), proc.homeDir);
  std::string error;
  std::unique_ptr<q::Terminal> term = q::Terminal::Open(error, proc.settings.mouse);
  if (!term) {
    std::fprintf(stderr, "quorsel: %s\n", error.c_str());
    return 1;
  }
  q::Console con(term.get(), term->Mono());
  auto clock = q::MakeSystemClock();
  auto rng = q::MakeRandom();
  // Chosen once: every print job of the run goes to the same sink.
  auto printer = q::MakePrinter(q::PrinterSetting(proc.settings, std::getenv("QUORSEL_PRINTER")));
  proc.args = opts.args;
  proc.programPath = OwnPath(argv[0]);
  proc.dosTextFiles = q::DosTextFiles(proc.settings, std::getenv("QUORSEL_TEXT"));
  proc.historyFolder = q::HistoryFolder(std::getenv("XDG_STATE_HOME"), proc.homeDir);
  q::PrepareDataFile(*fs, proc);
  q::Program p(con, *term, *clock, *rng, *fs, *printer, proc);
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
    term->WriteAfterRestore("\r\n\r\n" + q::ClosingLine() + "\r\n");
  }
  else if (!p.shell.earlyMessage.empty())
    term->WriteAfterRestore(p.shell.earlyMessage + "\r\n");  // a stop before start-up was done
  return q::ExitStatus(p, term->StopSignal());
}
