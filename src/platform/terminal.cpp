// The real terminal: a raw /dev/tty, our own diffing ANSI writer, and the key decoder.
// Chosen over a curses library for full control of the bytes, one write per frame and a fixed
// key table that works whatever the terminfo entry says.
#include "platform/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <iterator>

#include "platform/ansi_writer.h"
#include "platform/key_decoder.h"
#include "platform/scan_codes.h"
#include "platform/term_caps.h"

namespace q {

namespace {

// What the signal handlers need; a handler can reach nothing but globals.
struct TtyState {
  int fd = -1;
  int wakeRead = -1, wakeWrite = -1;  // self-pipe: a handler writes a byte, poll() wakes up
  termios saved{}, raw{};
  // What enters and leaves full-screen mode, this terminal's keypad strings included; fixed
  // arrays, so that the signal paths can write them.
  char enter[kAnsiSetup.size() + 64] = {};
  char leave[kAnsiRestore.size() + 64] = {};
  size_t enterSize = 0, leaveSize = 0;
  volatile sig_atomic_t active = 0;  // full-screen session open (also while suspended)
  volatile sig_atomic_t mouse = 0;   // mouse reports asked for on entering the screen
  volatile sig_atomic_t stopSignal = 0;
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t resumed = 0;
  volatile sig_atomic_t suspending = 0;  // inside the SIGTSTP handler
};
TtyState g;

constexpr int kStopSignals[] = {SIGHUP, SIGTERM, SIGINT, SIGQUIT};
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kHandled = 12;
struct SavedAction {
  int sig;
  struct sigaction action;
};
SavedAction g_previous[kHandled];
int g_previousCount = 0;
std::terminate_handler g_previousTerminate = nullptr;

// Async-signal-safe: write() until done or the tty is gone.
void WriteAll(const char* p, size_t n) {
  while (n > 0 && g.fd >= 0) {
    ssize_t w = write(g.fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return;  // EIO after a hangup: nothing to restore on
    }
    p += w;
    n -= static_cast<size_t>(w);
  }
}

void Wake() {
  char c = 1;
  if (write(g.wakeWrite, &c, 1) < 0) {
    // a full pipe already holds a wake-up
  }
}

// Both async-signal-safe, so the signal paths can use them.
void LeaveScreen() {
  if (g.mouse) WriteAll(kMouseOff.data(), kMouseOff.size());
  WriteAll(g.leave, g.leaveSize);
  tcsetattr(g.fd, TCSAFLUSH, &g.saved);
}
void EnterScreen() {
  tcsetattr(g.fd, TCSANOW, &g.raw);  // keys typed ahead are kept
  WriteAll(g.enter, g.enterSize);
  if (g.mouse) WriteAll(kMouseOn.data(), kMouseOn.size());
}

// The keypad in transmit mode first, so that st sends ESC [ 2 ~ and ESC [ 3 ~ for Insert and
// Delete; the setup after it puts the cursor keys back to normal, where a terminal's smkx
// switched them too (PuTTY's Ctrl-arrows swap with the plain ones in application mode).
void SetScreenModes(const KeypadModes& keypad) {
  std::string enter = keypad.on + std::string(kAnsiSetup);
  std::string leave = keypad.off + std::string(kAnsiRestore);
  if (enter.size() > sizeof g.enter || leave.size() > sizeof g.leave) {
    enter = kAnsiSetup;
    leave = kAnsiRestore;
  }
  g.enterSize = enter.copy(g.enter, sizeof g.enter);
  g.leaveSize = leave.copy(g.leave, sizeof g.leave);
}

// A stop signal interrupts a blocked system call (no SA_RESTART), so that a program waiting on
// a file still stops; the others restart it, so that a resize never fails a file operation.
void SetAction(int sig, void (*handler)(int), struct sigaction* old = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = std::find(std::begin(kStopSignals), std::end(kStopSignals), sig) != std::end(kStopSignals) ? 0 : SA_RESTART;
  sigaction(sig, &sa, old);
}

void OnStopSignal(int sig) {
  int saved = errno;
  if (sig == SIGHUP) signal(SIGTTOU, SIG_IGN);  // restoring a lost tty must not stop us
  g.stopSignal = sig;
  Wake();
  errno = saved;
}

void OnWinch(int) {
  int saved = errno;
  g.resized = 1;
  Wake();
  errno = saved;
}

// After any stop, SIGSTOP included: back to raw mode and the alternate screen; the loop repaints.
void OnCont(int) {
  int saved = errno;
  if (g.active && !g.suspending) {
    EnterScreen();
    g.resumed = 1;
    Wake();
  }
  errno = saved;
}

void OnTstp(int) {
  int saved = errno;
  // First, so that a SIGCONT coming while the screen is left does not take it back.
  g.suspending = 1;
  if (g.active) LeaveScreen();
  struct sigaction ours {};
  SetAction(SIGTSTP, SIG_DFL, &ours);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP);
  // Continued (or never stopped: the kernel drops SIGTSTP for an orphaned process group).
  g.suspending = 0;
  sigaction(SIGTSTP, &ours, nullptr);
  if (g.active) {
    EnterScreen();
    g.resumed = 1;
    Wake();
  }
  errno = saved;
}

void OnCrash(int sig) {
  if (g.active) {
    g.active = 0;
    LeaveScreen();
  }
  SetAction(sig, SIG_DFL);
  raise(sig);  // delivered with the default action once this handler returns
}

void RestoreNow() {
  if (!g.active) return;
  g.active = 0;
  LeaveScreen();
  for (int i = 0; i < g_previousCount; ++i) sigaction(g_previous[i].sig, &g_previous[i].action, nullptr);
  g_previousCount = 0;
}

// Whether SIGTSTP was ignored when we started (no job control): then it is left so.
bool InstallHandlers() {
  g_previousCount = 0;
  auto install = [](int sig, void (*handler)(int)) {
    SavedAction& s = g_previous[g_previousCount++];
    s.sig = sig;
    SetAction(sig, handler, &s.action);
  };
  for (int sig : kStopSignals) install(sig, OnStopSignal);
  for (int sig : kCrashSignals) install(sig, OnCrash);
  struct sigaction tstp {};
  sigaction(SIGTSTP, nullptr, &tstp);
  const bool noSuspend = tstp.sa_handler == SIG_IGN;
  if (!noSuspend) install(SIGTSTP, OnTstp);
  install(SIGCONT, OnCont);
  install(SIGWINCH, OnWinch);
  return noSuspend;
}

int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

class TtyTerminal final : public Terminal {
 public:
  TtyTerminal(ColorMode colors, bool utf8, int escDelay) : writer_(colors, utf8), decoder_(escDelay) {
    UpdateSize();
  }

  ~TtyTerminal() override {
    RestoreNow();
    close(g.wakeRead);
    close(g.wakeWrite);
    close(g.fd);
    g.fd = g.wakeRead = g.wakeWrite = -1;
  }

  bool Mono() const override { return writer_.Colors() == ColorMode::Mono; }
  void SetStopHandler(std::function<void()> onStop) override { onStop_ = std::move(onStop); }
  int StopSignal() const override { return stopSignal_; }
  void Restore() override { RestoreNow(); }

  void WriteAfterRestore(std::string_view cp437Text, int dosColour) override {
    RestoreNow();
    std::string text = writer_.PlainText(cp437Text, dosColour);
    WriteAll(text.data(), text.size());
  }

  void Present(const Cells& cells, int cursorCol, int cursorRow, bool cursorVisible) override {
    picture_ = cells;
    cursorCol_ = cursorCol;
    cursorRow_ = cursorRow;
    cursorVisible_ = cursorVisible;
    havePicture_ = true;
    if (!g.active) return;
    ScreenEvents();
    Draw();
  }

  void SetSoftBlink(bool on) { writer_.SetSoftBlink(on); }
  void SetNoSuspend(bool on) { noSuspend_ = on; }

  bool KeyPressed() override {
    if (g.active && ScreenEvents()) Draw();
    pollfd p{g.fd, POLLIN, 0};
    if (!hungUp_ && poll(&p, 1, 0) > 0) ReadInput();
    decoder_.Tick(NowMs());
    while (TerminalKey()) {
    }
    // A pending stop counts as a key, so that whoever polls then reads it and stops.
    return decoder_.HasKey() || g.stopSignal || hungUp_ || stop_ == StopPhase::ScanCodeNext ||
           stop_ == StopPhase::AltXGiven;
  }

  bool LastKeyReplaced() const override { return replaced_; }
  MouseEvent LastMouse() const override { return mouse_; }

  uint8_t ReadKey() override {
    replaced_ = false;
    mouse_ = {};
    for (;;) {
      // A stop signal or a lost terminal is handed to the running screen as Alt-X, so that every
      // editor and menu on the way saves what it saves on Alt-X. A screen that reads on (a
      // message box, a question) is stopped from here; later reads (the exit procedure) get Escape.
      if (stop_ == StopPhase::None && (g.stopSignal || hungUp_)) {
        stopSignal_ = g.stopSignal ? g.stopSignal : SIGHUP;
        g.stopSignal = 0;
        stop_ = StopPhase::ScanCodeNext;
        return 0;
      }
      if (stop_ == StopPhase::ScanCodeNext) {
        stop_ = StopPhase::AltXGiven;
        return key::AltX;
      }
      if (stop_ == StopPhase::AltXGiven) {
        stop_ = StopPhase::Stopped;
        if (onStop_) onStop_();
      }
      if (stop_ == StopPhase::Stopped) return key::Escape;
      if (TerminalKey()) continue;
      if (decoder_.HasKey()) {
        const uint8_t k = decoder_.NextKey();
        replaced_ = decoder_.LastKeyReplaced();
        scanCodeNext_ = k == 0 && !scanCodeNext_;
        mouse_ = decoder_.LastMouse();
        return k;
      }
      int timeout = -1;
      if (decoder_.Holding()) timeout = static_cast<int>(std::max<int64_t>(0, decoder_.Deadline() - NowMs()));
      if (Blinking()) {
        const int toggle = static_cast<int>(kBlinkMs - NowMs() % kBlinkMs);
        timeout = timeout < 0 ? toggle : std::min(timeout, toggle);
      }
      pollfd fds[2] = {{g.fd, POLLIN, 0}, {g.wakeRead, POLLIN, 0}};
      int n = poll(fds, 2, timeout);
      if (n < 0 && errno != EINTR) hungUp_ = true;
      if (g.active && (ScreenEvents() || (Blinking() && BlinkHidden() != blinkHidden_))) Draw();
      if (n > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) ReadInput();
      decoder_.Tick(NowMs());
    }
  }

 private:
  // Ctrl-Z suspends and Ctrl-L redraws on every screen, so no screen ever reads them; a scan
  // code of the same value is another key. True when one was taken.
  bool TerminalKey() {
    if (scanCodeNext_ || !g.active) return false;
    const uint8_t k = decoder_.PeekKey();
    if (k != kCtrlZ && k != kCtrlL) return false;
    decoder_.NextKey();
    if (k == kCtrlZ) {
      // The whole job stops, as the shell's own Ctrl-Z would stop it; the SIGTSTP handler
      // restores the terminal and, once continued, takes it back and has the frame repainted.
      // Started with SIGTSTP ignored, Ctrl-Z does nothing.
      if (!noSuspend_) kill(0, SIGTSTP);
    } else {
      writer_.Invalidate();
      if (havePicture_) Draw();
    }
    return true;
  }

  void ReadInput() {
    char buf[4096];
    ssize_t n = read(g.fd, buf, sizeof buf);
    if (n > 0) {
      decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), NowMs());
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      hungUp_ = true;  // the terminal went away: stop as on SIGHUP
    }
  }

  // Takes the resize and resume news of the signal handlers; true when all must be repainted.
  bool ScreenEvents() {
    char drain[64];
    while (read(g.wakeRead, drain, sizeof drain) > 0) {
    }
    bool repaint = false;
    if (g.resized || g.resumed) {
      g.resized = 0;
      g.resumed = 0;
      UpdateSize();
      writer_.Invalidate();  // terminals reflow or garble the old contents
      repaint = true;
    }
    return repaint && havePicture_;
  }

  void UpdateSize() {
    winsize ws{};
    int cols = kCols, rows = kRows;
    if (ioctl(g.fd, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
      cols = ws.ws_col;
      rows = ws.ws_row;
    }
    writer_.SetSize(cols, rows);
    decoder_.SetMouseOrigin(writer_.OriginCol(), writer_.OriginRow());
    decoder_.SetMouseDropped(writer_.TooSmall());
  }

  void Draw() {
    blinkHidden_ = BlinkHidden();
    std::string frame = writer_.Frame(picture_, cursorCol_, cursorRow_, cursorVisible_, blinkHidden_);
    WriteAll(frame.data(), frame.size());
  }

  // Soft blink: a blinking cell's glyph is shown and hidden in turns, about twice a second.
  static constexpr int64_t kBlinkMs = 270;
  bool Blinking() const {
    if (!writer_.SoftBlink() || !havePicture_) return false;
    for (const Cell& c : picture_)
      if (c.attr & 0x80) return true;
    return false;
  }
  bool BlinkHidden() const { return (NowMs() / kBlinkMs) % 2 == 1; }

  AnsiWriter writer_;
  KeyDecoder decoder_;
  std::function<void()> onStop_;
  Cells picture_{};
  int cursorCol_ = 1, cursorRow_ = 1;
  bool cursorVisible_ = false;
  bool havePicture_ = false;
  bool hungUp_ = false;
  int stopSignal_ = 0;
  // SIGTSTP was ignored when we started: nobody would continue a stopped job.
  bool noSuspend_ = false;
  enum class StopPhase { None, ScanCodeNext, AltXGiven, Stopped };
  StopPhase stop_ = StopPhase::None;
  bool blinkHidden_ = false;
  bool replaced_ = false;  // the key read last stands for a character that cannot be typed
  bool scanCodeNext_ = false;  // the key read last was the 0 before a scan code
  static constexpr uint8_t kCtrlZ = 26, kCtrlL = 12;
  MouseEvent mouse_;       // the event of the key::Mouse read last
};

}  // namespace

std::unique_ptr<Terminal> Terminal::Open(std::string& error, bool mouse) {
  if (g.fd >= 0) {
    error = "the terminal is already open";
    return nullptr;
  }
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open /dev/tty: ") + std::strerror(errno);
    return nullptr;
  }
  termios saved{};
  if (tcgetattr(fd, &saved) != 0) {
    error = std::string("/dev/tty is not a terminal: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  int pipeFds[2];
  if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  g.fd = fd;
  g.wakeRead = pipeFds[0];
  g.wakeWrite = pipeFds[1];
  g.saved = saved;
  termios raw = saved;
  // Raw: Ctrl-C/Z/Q/S, CR and DEL arrive as bytes; eight clean bits for UTF-8.
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  g.raw = raw;
  g.stopSignal = 0;
  g.resized = 0;
  g.resumed = 0;
  g.mouse = mouse ? 1 : 0;

  KeypadModes keypad;
  const TermEnv env = ReadTermEnv(keypad);
  SetScreenModes(keypad);
  auto term = std::make_unique<TtyTerminal>(ChooseColorMode(env), LocaleIsUtf8(), EscDelayFromEnv());
  const char* blink = std::getenv("QUORSEL_BLINK");
  term->SetSoftBlink(WantsSoftBlink(env.term, blink ? blink : ""));
  EnterScreen();
  g.active = 1;
  term->SetNoSuspend(InstallHandlers());
  static bool hooked = false;
  if (!hooked) {
    hooked = true;
    std::atexit(RestoreNow);
    g_previousTerminate = std::set_terminate([] {
      RestoreNow();
      if (g_previousTerminate) g_previousTerminate();
      std::abort();
    });
  }
  return term;
}

}  // namespace q
