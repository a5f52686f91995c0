// STUB: to be replaced by start-up, the main loop and the exit procedure.
#include "shell/run.h"

#include "program.h"

namespace q {

void InstallHooks(Program&) {}
void RunProgram(Program& p) { Stop(p); }
void ExitProcedure(Program&) {}

}  // namespace q
