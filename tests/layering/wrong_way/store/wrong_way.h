// A store header that reaches up into the shell: the layering check must refuse it.
#pragma once

#include "platform/files.h"
#include "program.h"
#include "shell/main_loop.h"
#include "../shell/run.h"

// It writes the report's state; the screen's below it is open, as is p.shell.x in a comment or a text.
inline void Forget(q::Program& p) {
  p.report.LastReportKept = false;
  p.screen.CaptionCount = 0;
  Say(p, "p.shell.FileArgument");
}
// It names the report's state through the Program's type as well.
inline auto ReportOf() { return &q::Program::report; }
