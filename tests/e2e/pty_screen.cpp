#include "pty_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/cp437.h"

namespace q::e2e {

namespace {

// A steady clock, so that a change of the system time cannot stretch or cut a timeout.
int64_t Now() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

struct PtyScreenCallbacks {
  static int TermProp(VTermProp prop, VTermValue* val, void* user) {
    auto* self = static_cast<PtyScreen*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->altScreen_ = val->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = val->boolean;
    if (prop == VTERM_PROP_MOUSE) self->mouseMode_ = val->number;
    return 1;
  }
  // Answers of the terminal (cursor reports and the like) go back to the program.
  static void Output(const char* s, size_t len, void* user) {
    auto* self = static_cast<PtyScreen*>(user);
    if (self->master_ >= 0 && write(self->master_, s, len) < 0) {
      // the program is gone
    }
  }
};

PtyScreen::PtyScreen(int cols, int rows) : cols_(cols), rows_(rows) {
  vt_ = vterm_new(rows, cols);
  vterm_set_utf8(vt_, 1);
  vterm_output_set_callback(vt_, PtyScreenCallbacks::Output, this);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer to this table, so it must outlive each screen. Callbacks left null
  // are not called.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks cb{};
    cb.settermprop = PtyScreenCallbacks::TermProp;
    return cb;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without the second buffer libvterm ignores the switch to the alternate screen, and altScreen_
  // would stay false.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtyScreen::~PtyScreen() {
  if (child_ > 0 && !exited_) {
    kill(pid_, SIGKILL);
    kill(child_, SIGKILL);
    waitpid(child_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  vterm_free(vt_);
}

bool PtyScreen::Start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                      const std::string& dir, bool jobControl) {
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols_);
  ws.ws_row = static_cast<unsigned short>(rows_);
  int report[2];
  if (pipe(report) != 0) return false;
  child_ = pid_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    close(report[0]);
    if (jobControl) {
      int go[2];
      if (pipe(go) != 0) _exit(126);
      pid_t job = fork();
      if (job > 0) {
        // The "shell": makes the job the terminal's foreground group, then waits for it to end.
        setpgid(job, job);
        tcsetpgrp(0, job);
        if (write(go[1], "g", 1) < 0 || write(report[1], &job, sizeof job) < 0) _exit(126);
        int st = 0;
        while (waitpid(job, &st, 0) == job && !WIFEXITED(st) && !WIFSIGNALED(st)) {
        }
        _exit(WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st));
      }
      setpgid(0, 0);
      char c;
      if (read(go[0], &c, 1) != 1) _exit(126);
      signal(SIGTTOU, SIG_DFL);
    }
    if (!dir.empty() && chdir(dir.c_str()) != 0) _exit(126);
    std::vector<std::string> vars = {std::string("PATH=") + (getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"),
                                     std::string("HOME=") + (getenv("HOME") ? getenv("HOME") : "/tmp")};
    // The idea's kept copies stay in the test's folder, never in the user's own state folder.
    char cwd[4096];
    const bool named =
        std::any_of(env.begin(), env.end(), [](const std::string& v) { return v.rfind("XDG_STATE_HOME=", 0) == 0; });
    if (!named && getcwd(cwd, sizeof cwd)) vars.push_back(std::string("XDG_STATE_HOME=") + cwd + "/.state");
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& v : vars) envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  close(report[1]);
  if (jobControl && read(report[0], &pid_, sizeof pid_) != sizeof pid_) pid_ = -1;
  close(report[0]);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
  return pid_ > 0;
}

void PtyScreen::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(master_, bytes.data(), bytes.size());
    if (n <= 0) {
      if (n < 0 && errno == EAGAIN) {
        // The program may itself be stuck writing; reading its output lets it get on to its input.
        Pump(5);
        continue;
      }
      return;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

bool PtyScreen::ReadOnce(int timeoutMs) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buf[8192];
  ssize_t n = read(master_, buf, sizeof buf);
  if (n <= 0) return false;
  received_.append(buf, static_cast<size_t>(n));
  vterm_input_write(vt_, buf, static_cast<size_t>(n));
  return true;
}

void PtyScreen::Pump(int ms) {
  int64_t end = Now() + ms;
  // Each round waits at most for the time left: output after 30 of 100 ms leaves 70 for the next.
  for (int64_t now = Now(); now < end; now = Now()) ReadOnce(static_cast<int>(end - now));
  while (ReadOnce(0)) {
  }
}

bool PtyScreen::WaitFor(const std::function<bool()>& cond, int timeoutMs) {
  int64_t end = Now() + timeoutMs;
  for (;;) {
    // Pending output is taken in first, so cond judges the newest screen; it is tested at least
    // once, even with a timeout of 0.
    while (ReadOnce(0)) {
    }
    if (cond()) return true;
    if (Now() >= end) return false;
    ReadOnce(5);
  }
}

bool PtyScreen::WaitForText(int row, std::string_view text, int timeoutMs) {
  return WaitFor([&] { return Row(row).find(text) != std::string::npos; }, timeoutMs);
}

int PtyScreen::WaitExit(int timeoutMs) {
  int64_t end = Now() + timeoutMs;
  while (!exited_) {
    // Reading goes on during the wait, as a program blocked on a full terminal would not end.
    // exited_ lets a later call return the kept status without waiting for a reaped process.
    Pump(5);
    if (waitpid(child_, &status_, WNOHANG) == child_) exited_ = true;
    else if (Now() >= end) return -1;
  }
  Pump(50);  // the last output
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

bool PtyScreen::WaitStopped(int timeoutMs) {
  int64_t end = Now() + timeoutMs;
  for (;;) {
    Pump(5);
    // Under job control the program is not a child of this process, so waitpid cannot report its
    // stop; /proc can.
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The name in parentheses may itself hold a ')', so the last one counts. In "12 (key_probe) T
    // 11" the state is two characters after it.
    size_t paren = line.rfind(')');
    if (paren != std::string::npos && paren + 2 < line.size() && line[paren + 2] == 'T') return true;
    if (Now() >= end) return false;
  }
}

void PtyScreen::Resize(int cols, int rows) {
  cols_ = cols;
  rows_ = rows;
  // The screen changes before the program hears of it, so the repaint lands on the new size.
  vterm_set_size(vt_, rows, cols);
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(cols);
  ws.ws_row = static_cast<unsigned short>(rows);
  ioctl(master_, TIOCSWINSZ, &ws);  // the kernel sends SIGWINCH to the program
}

void PtyScreen::Hangup() {
  close(master_);
  // With -1, poll just waits out its time, Send gives up and the destructor does not close the
  // descriptor twice.
  master_ = -1;
}

void PtyScreen::Scribble(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

std::pair<int, int> PtyScreen::CursorPos() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return {pos.col + 1, pos.row + 1};
}

ScreenCell PtyScreen::CellAt(int col, int row) const {
  VTermScreenCell c{};
  ScreenCell out;
  // libvterm counts from 0, so column 80 of row 25 is col 79, row 24. A place off the screen gives
  // a default cell with empty text.
  VTermPos pos{row - 1, col - 1};
  if (!vterm_screen_get_cell(screen_, pos, &c)) return out;
  for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && c.chars[i]; ++i) AppendUtf8(out.text, static_cast<char32_t>(c.chars[i]));
  if (out.text.empty()) out.text.push_back(' ');
  auto colour = [](const VTermColor& v, int& idx, unsigned& rgb, bool fg) {
    // The default mark is tested first because libvterm sets it beside an index or RGB value,
    // which would otherwise be taken for a chosen colour.
    if (fg ? VTERM_COLOR_IS_DEFAULT_FG(&v) : VTERM_COLOR_IS_DEFAULT_BG(&v)) {
      idx = -1;
    } else if (VTERM_COLOR_IS_INDEXED(&v)) {
      idx = v.indexed.idx;
    } else {
      idx = -2;
      rgb = (unsigned(v.rgb.red) << 16) | (unsigned(v.rgb.green) << 8) | v.rgb.blue;
    }
  };
  colour(c.fg, out.fg, out.fgRgb, true);
  colour(c.bg, out.bg, out.bgRgb, false);
  out.bold = c.attrs.bold;
  out.blink = c.attrs.blink;
  out.reverse = c.attrs.reverse;
  out.underline = c.attrs.underline;
  return out;
}

std::string PtyScreen::Row(int row) const {
  std::string s;
  for (int col = 1; col <= cols_; ++col) s += CellAt(col, row).text;
  return s;
}

std::string PtyScreen::Screen() const {
  std::string s;
  for (int r = 1; r <= rows_; ++r) s += Row(r) + "\n";
  return s;
}

}  // namespace q::e2e
