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

}  // namespace q
