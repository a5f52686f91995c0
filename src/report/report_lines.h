// The report's lines: a walk over the chosen areas of the idea that writes each line, with the
// place it came from, to a line sink.
#pragma once

#include <string>
#include <string_view>

#include "report/report_state.h"

namespace q {

struct Program;

// Where the lines go; Put gives the I/O result of writing one line.
class LineSink {
 public:
  virtual ~LineSink() = default;
  virtual int Put(std::string_view line) = 0;
};

enum class BuildEnd {
  Done,
  Cancelled,   // Escape or Alt-W typed while building
  WriteFailed, // a line could not be written (code holds the I/O result)
  ReadFailed,  // an area or topic record could not be read
  OpenFailed,  // the idea file could not be opened for the report
};

struct BuildResult {
  BuildEnd end = BuildEnd::Done;
  int code = 0;
  int lines = 0;
};

// Writes the report of the chosen areas, numbering the lines and filling the report index and
// the areas' heading lines as it goes. The three record buffers are left as they were.
BuildResult BuildReport(Program& p, const ReportChoices& choices, LineSink& out);

}  // namespace q
