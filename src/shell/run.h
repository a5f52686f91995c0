// The program's entry from main: start-up, the outer loop, the exit procedure.
#pragma once

namespace q {

struct Program;

// Installs the calls that lower layers make upwards (save, List menu, help, scratchpad, ...).
void InstallHooks(Program& p);
// Start-up in its order, then the outer loop; it ends only by a stop (ProgramStop).
[[noreturn]] void RunProgram(Program& p);
// Runs once after a stop: temporary files erased, idea file closed, the closing screen drawn.
void ExitProcedure(Program& p);
// The run's exit status: 1 after a stop on a fatal message, 128 + the signal number after a stop
// by that signal (stopSignal, 0 for none), 0 after a plain stop.
int ExitStatus(const Program& p, int stopSignal);

}  // namespace q
