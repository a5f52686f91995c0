// A program in a pseudo-terminal, its screen kept by libvterm, for the end-to-end tests.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace q::e2e {

struct ScreenCell {
  std::string text;  // UTF-8, a blank for an empty cell
  int fg = -1, bg = -1;  // palette index; -1 the default colour; -2 an RGB colour (see rgb)
  unsigned fgRgb = 0, bgRgb = 0;
  bool bold = false, blink = false, reverse = false, underline = false;
};

class PtyScreen {
 public:
  PtyScreen(int cols = 80, int rows = 25);
  ~PtyScreen();
  PtyScreen(const PtyScreen&) = delete;
  PtyScreen& operator=(const PtyScreen&) = delete;

  // Starts argv[0] with only PATH, HOME and the given NAME=value pairs in its environment, and
  // XDG_STATE_HOME in its folder's .state unless given.
  // With jobControl the program runs as a shell's foreground job (its own process group under a
  // waiting parent), so that SIGTSTP really stops it: a session leader's group is orphaned.
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
             const std::string& dir = "", bool jobControl = false);
  void Send(std::string_view bytes);
  // Reads the program's output for about ms milliseconds.
  void Pump(int ms);
  // Pumps until cond holds or timeoutMs passes.
  bool WaitFor(const std::function<bool()>& cond, int timeoutMs = 3000);
  bool WaitForText(int row, std::string_view text, int timeoutMs = 3000);
  // Waits for the program to end: its exit code, 128+signal when killed, -1 on timeout.
  int WaitExit(int timeoutMs = 3000);
  // Waits until the program is stopped (job control).
  bool WaitStopped(int timeoutMs = 3000);
  void Resize(int cols, int rows);
  // Closes the terminal, as when its window is closed.
  void Hangup();
  // Writes bytes on the screen as another program on the same terminal would (a message, a
  // stray echo): the program cannot know.
  void Scribble(std::string_view bytes);

  std::string Row(int row) const;  // 1-based, trailing blanks kept
  std::string Screen() const;      // every row, for failure messages
  bool Contains(std::string_view text) const { return Screen().find(text) != std::string::npos; }
  ScreenCell CellAt(int col, int row) const;
  bool AltScreen() const { return altScreen_; }
  bool CursorVisible() const { return cursorVisible_; }
  // Every byte the program wrote so far.
  const std::string& Received() const { return received_; }
  // The cursor's 1-based column and row.
  std::pair<int, int> CursorPos() const;
  // The mouse reports the program asked for: 0 none, 1 clicks, 2 drags, 3 all motion.
  int MouseMode() const { return mouseMode_; }
  pid_t Pid() const { return pid_; }

 private:
  friend struct PtyScreenCallbacks;
  bool ReadOnce(int timeoutMs);

  int cols_, rows_;
  VTerm* vt_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  pid_t pid_ = -1;    // the program
  pid_t child_ = -1;  // the process waited for: the program, or its job-control parent
  bool exited_ = false;
  int status_ = 0;
  std::string received_;
  bool altScreen_ = false;
  bool cursorVisible_ = true;
  int mouseMode_ = 0;
};

}  // namespace q::e2e
