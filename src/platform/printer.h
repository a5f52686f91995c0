// The printer: print jobs of code page 437 text lines and form feeds, with numeric results.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace q {

// Asked again and again while a job waits on its sink (a print command that is slow or does not
// read, a busy device); true ends the job there and then, lost, the command's processes ended.
using StopWaiting = std::function<bool()>;

// One job is one open and one close of the sink, so a job prints when it ends. Every call gives
// 0 on success; any other result means the printer is not ready and the job is lost.
class Printer {
 public:
  virtual ~Printer() = default;
  // stopWaiting is kept until the job ends.
  virtual int BeginJob(StopWaiting stopWaiting) = 0;
  // One line of text, ended as the sink ends lines.
  virtual int Line(std::string_view cp437) = 0;
  // A form feed, with no line end.
  virtual int FormFeed() = 0;
  // Ends the job; a sink that fails only now (a print command that exits non-zero) says so here.
  virtual int EndJob() = 0;
};

// The sink a setting names: "/path" a character device or a regular file, never a link, appended
// to per job with the raw bytes (code page 437, CR LF); "|command" a shell command run in a
// process group of its own and fed each job in UTF-8 with LF, every byte as the glyph the screen
// shows; empty, "lp" when it is on the PATH, otherwise a printer that is never ready.
std::unique_ptr<Printer> MakePrinter(const std::string& setting);

}  // namespace q
