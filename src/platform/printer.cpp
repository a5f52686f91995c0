#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"

namespace q {

namespace {

constexpr int kNotReady = io::kGeneralFailure;
constexpr int kWaitSliceMs = 50;  // how often a waiting job asks whether to stop waiting
constexpr int kGraceMs = 500;     // how long an ended command has to go before it is killed

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What every sink shares: a descriptor open for the job that never blocks, the job's way to stop
// waiting, and the first failure, which sticks until the job ends.
class SinkBase : public Printer {
 public:
  ~SinkBase() override {
    if (fd_ >= 0) close(fd_);
  }
  int Line(std::string_view cp437) override { return Put(Encode(cp437)); }
  int FormFeed() override { return Put("\f"); }

 protected:
  virtual std::string Encode(std::string_view cp437) const = 0;
  // Gives up a job that was told to stop waiting.
  virtual void Abandon() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  // Asks whether to stop waiting; true once the job is given up.
  bool StopAsked() {
    if (!stopWaiting_ || !stopWaiting_()) return false;
    Abandon();
    failed_ = kNotReady;
    return true;
  }
  int Put(std::string_view bytes) {
    if (failed_ == io::kOk) failed_ = fd_ < 0 ? kNotReady : WriteAll(bytes);
    return failed_;
  }
  // Closes the job's descriptor; the job's result so far.
  int CloseJob() {
    if (fd_ >= 0 && close(fd_) != 0 && failed_ == io::kOk) failed_ = io::FromErrno(errno);
    fd_ = -1;
    int rc = failed_;
    failed_ = io::kOk;
    stopWaiting_ = nullptr;
    return rc;
  }

  int fd_ = -1;
  int failed_ = io::kOk;
  StopWaiting stopWaiting_;

 private:
  // Writes all of s, waiting while the sink is full for as long as the job lets it. SIGPIPE is
  // held back while writing, so a print command that went away is a failed write rather than the
  // end of the program.
  int WriteAll(std::string_view s) {
    sigset_t pipeSet, old;
    sigemptyset(&pipeSet);
    sigaddset(&pipeSet, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
    int rc = io::kOk;
    while (!s.empty()) {
      ssize_t n = write(fd_, s.data(), s.size());
      if (n > 0) {
        s.remove_prefix(static_cast<size_t>(n));
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        pollfd out{fd_, POLLOUT, 0};
        if (poll(&out, 1, kWaitSliceMs) <= 0 && StopAsked()) {
          rc = kNotReady;
          break;
        }
        continue;
      }
      rc = n < 0 ? io::FromErrno(errno) : kNotReady;
      if (n < 0 && errno == EPIPE) {
        timespec zero{};
        sigtimedwait(&pipeSet, nullptr, &zero);
      }
      break;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return rc;
  }
};

// A character device or a regular file: the raw bytes, code page 437 with CR LF, appended per
// job. A link is not followed, and a FIFO or anything else that would block or is no printer
// is refused.
class DeviceSink final : public SinkBase {
 public:
  explicit DeviceSink(std::string path) : path_(std::move(path)) {}
  int BeginJob(StopWaiting stopWaiting) override {
    CloseJob();
    constexpr int kFlags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;
    fd_ = open(path_.c_str(), kFlags);
    if (fd_ < 0 && errno == ENOENT) fd_ = open(path_.c_str(), kFlags | O_CREAT | O_EXCL, 0666);
    if (fd_ < 0) return io::FromErrno(errno);
    struct stat st {};
    if (fstat(fd_, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode))) {
      close(fd_);
      fd_ = -1;
      return io::kNotRegular;
    }
    stopWaiting_ = std::move(stopWaiting);
    return io::kOk;
  }
  int EndJob() override { return CloseJob(); }

 private:
  std::string Encode(std::string_view cp437) const override {
    std::string s(cp437);
    s += "\r\n";
    return s;
  }
  std::string path_;
};

// A command fed each job on its standard input, in UTF-8 with LF: every byte as the glyph the
// screen shows, so a damaged idea's control bytes never reach a terminal or a filter raw. The
// command's own output would land on the program's screen, so it goes nowhere. It runs in a process group of its own,
// so that ending a job ends everything the command started.
class CommandSink final : public SinkBase {
 public:
  // A shell command line, or (shell false) a program run with no arguments.
  CommandSink(std::string command, bool shell) : command_(std::move(command)), shell_(shell) {}
  ~CommandSink() override {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (pid_ > 0) EndGroup();
  }

  int BeginJob(StopWaiting stopWaiting) override {
    CloseJob();
    if (pid_ > 0) EndGroup();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return kNotReady;
    // No handler of ours may run in the child before it has put back the defaults.
    sigset_t all, was;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &was);
    pid_ = fork();
    if (pid_ == 0) RunChild(fds[0]);
    sigprocmask(SIG_SETMASK, &was, nullptr);
    close(fds[0]);
    if (pid_ < 0) {
      close(fds[1]);
      return kNotReady;
    }
    setpgid(pid_, pid_);  // as the child does itself, so the group is there for a kill at once
    // By the system call: glibc 2.36's header lacks the C linkage for C++.
    pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    fcntl(fds[1], F_SETFL, fcntl(fds[1], F_GETFL) | O_NONBLOCK);
    fd_ = fds[1];
    stopWaiting_ = std::move(stopWaiting);
    return io::kOk;
  }

  int EndJob() override {
    if (fd_ >= 0) {
      if (close(fd_) != 0 && failed_ == io::kOk) failed_ = io::FromErrno(errno);
      fd_ = -1;
    }
    while (pid_ > 0 && !LeaderGone(kWaitSliceMs) && !StopAsked()) {
    }
    const int status = pid_ > 0 ? Reap() : -1;
    int rc = CloseJob();
    if (rc == io::kOk && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) rc = kNotReady;
    return rc;
  }

 private:
  std::string Encode(std::string_view cp437) const override {
    std::string s = Cp437TextToUtf8(cp437);
    s += '\n';
    return s;
  }

  void Abandon() override {
    SinkBase::Abandon();
    EndGroup();
  }

  [[noreturn]] void RunChild(int input) {
    setpgid(0, 0);
    dup2(input, 0);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    closefrom(3);
    // The command starts as from a shell: every signal (SIGPIPE and SIGXFSZ, ignored here, too)
    // back to its default, none blocked.
    for (int sig = 1; sig < NSIG; ++sig)
      if (sig != SIGKILL && sig != SIGSTOP) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (shell_)
      execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    else
      execl(command_.c_str(), command_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  // True when the command's first process has ended within ms (it is not reaped yet, so its
  // number, the group's, stays taken).
  bool LeaderGone(int ms) {
    const int64_t end = NowMs() + ms;
    for (;;) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == pid_)
        return true;
      const int64_t left = end - NowMs();
      if (left <= 0) return false;
      pollfd exited{pidfd_, POLLIN, 0};
      poll(&exited, pidfd_ >= 0 ? 1 : 0, static_cast<int>(pidfd_ >= 0 ? left : std::min<int64_t>(left, 10)));
    }
  }

  // Ends the command's whole process group (its first process alone where the group was never
  // made): SIGTERM, a short grace, then SIGKILL for whatever is left; the command is reaped.
  void EndGroup() {
    const auto end = [this](int sig) {
      if (kill(-pid_, sig) != 0) kill(pid_, sig);
    };
    end(SIGTERM);
    LeaderGone(kGraceMs);
    end(SIGKILL);
    Reap();
  }

  // Waits for the command's first process; its wait status.
  int Reap() {
    int status = -1;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (pidfd_ >= 0) close(pidfd_);
    pidfd_ = -1;
    pid_ = -1;
    return status;
  }

  std::string command_;
  bool shell_;
  pid_t pid_ = -1;
  int pidfd_ = -1;  // readable when the command's first process ends; -1 where there is none
};

class NeverReady final : public Printer {
 public:
  int BeginJob(StopWaiting) override { return kNotReady; }
  int Line(std::string_view) override { return kNotReady; }
  int FormFeed() override { return kNotReady; }
  int EndJob() override { return kNotReady; }
};

// The full path of an executable program found on the PATH, or empty.
std::string OnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && dir[0] == '/') {
      std::string candidate = dir + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

std::unique_ptr<Printer> MakePrinter(const std::string& setting) {
  if (!setting.empty() && setting[0] == '|') {
    std::string command = setting.substr(1);
    if (command.find_first_not_of(" \t") == std::string::npos) return std::make_unique<NeverReady>();
    return std::make_unique<CommandSink>(command, true);
  }
  if (!setting.empty()) {
    // Made absolute now: the program changes its current folder later.
    std::string path = setting;
    char cwd[PATH_MAX];
    if (path[0] != '/' && getcwd(cwd, sizeof cwd)) path = std::string(cwd) + "/" + path;
    return std::make_unique<DeviceSink>(path);
  }
  std::string lp = OnPath("lp");
  if (lp.empty()) return std::make_unique<NeverReady>();
  return std::make_unique<CommandSink>(lp, false);
}

}  // namespace q
