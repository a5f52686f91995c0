// The printer: print jobs of code page 437 text lines and form feeds, with numeric results.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace q {

// One job is one open and one close of the sink, so a job prints when it ends. Every call gives
// 0 on success; any other result means the printer is not ready and the job is lost.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual int BeginJob() = 0;
  // One line of text, ended as the sink ends lines.
  virtual int Line(std::string_view cp437) = 0;
  // A form feed, with no line end.
  virtual int FormFeed() = 0;
  // Ends the job; a sink that fails only now (a print command that exits non-zero) says so here.
  virtual int EndJob() = 0;
};

// The sink a setting names: "/path" a device or file, appended to per job with the raw bytes
// (code page 437, CR LF); "|command" a shell command fed each job in UTF-8 with LF; empty, "lp"
// when it is on the PATH, otherwise a printer that is never ready.
std::unique_ptr<Printer> MakePrinter(const std::string& setting);

}  // namespace q
