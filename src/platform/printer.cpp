#include "platform/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"

namespace q {

namespace {

constexpr int kNotReady = io::kGeneralFailure;

// Writes all of s. SIGPIPE is held back while writing, so a print command that went away is a
// failed write rather than the end of the program.
int WriteAll(int fd, std::string_view s) {
  sigset_t pipeSet, old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  int rc = io::kOk;
  while (!s.empty()) {
    ssize_t n = write(fd, s.data(), s.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      rc = n < 0 ? io::FromErrno(errno) : kNotReady;
      if (n < 0 && errno == EPIPE) {
        timespec zero{};
        sigtimedwait(&pipeSet, nullptr, &zero);
      }
      break;
    }
    s.remove_prefix(static_cast<size_t>(n));
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  return rc;
}

// What every sink shares: a descriptor open for the job, and the first failure, which sticks
// until the job ends.
class SinkBase : public Printer {
 public:
  ~SinkBase() override {
    if (fd_ >= 0) close(fd_);
  }
  int Line(std::string_view cp437) override { return Put(Encode(cp437)); }
  int FormFeed() override { return Put("\f"); }

 protected:
  virtual std::string Encode(std::string_view cp437) const = 0;
  int Put(std::string_view bytes) {
    if (failed_ == io::kOk) failed_ = fd_ < 0 ? kNotReady : WriteAll(fd_, bytes);
    return failed_;
  }
  // Closes the job's descriptor; the job's result so far.
  int CloseJob() {
    if (fd_ >= 0 && close(fd_) != 0 && failed_ == io::kOk) failed_ = io::FromErrno(errno);
    fd_ = -1;
    int rc = failed_;
    failed_ = io::kOk;
    return rc;
  }

  int fd_ = -1;
  int failed_ = io::kOk;
};

// A device or a file: the raw bytes, code page 437 with CR LF, appended per job.
class DeviceSink final : public SinkBase {
 public:
  explicit DeviceSink(std::string path) : path_(std::move(path)) {}
  int BeginJob() override {
    CloseJob();
    fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0 && errno == ENOENT)
      fd_ = open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    return fd_ < 0 ? io::FromErrno(errno) : io::kOk;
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

// A command fed each job on its standard input, in UTF-8 with LF. The command's own output
// would land on the program's screen, so it goes nowhere.
class CommandSink final : public SinkBase {
 public:
  // A shell command line, or (shell false) a program run with no arguments.
  CommandSink(std::string command, bool shell) : command_(std::move(command)), shell_(shell) {}
  ~CommandSink() override { Reap(); }

  int BeginJob() override {
    CloseJob();
    Reap();
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return kNotReady;
    pid_ = fork();
    if (pid_ == 0) RunChild(fds[0]);
    close(fds[0]);
    if (pid_ < 0) {
      close(fds[1]);
      return kNotReady;
    }
    fd_ = fds[1];
    return io::kOk;
  }

  int EndJob() override {
    int rc = CloseJob();
    int status = Reap();
    if (rc == io::kOk && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) rc = kNotReady;
    return rc;
  }

 private:
  std::string Encode(std::string_view cp437) const override {
    std::string s = Cp437ToUtf8(cp437);
    s += '\n';
    return s;
  }

  [[noreturn]] void RunChild(int input) {
    dup2(input, 0);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    closefrom(3);
    signal(SIGPIPE, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (shell_)
      execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
    else
      execl(command_.c_str(), command_.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  // Waits for the job's command; its wait status, or -1 when there was none.
  int Reap() {
    int status = -1;
    if (pid_ > 0) {
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
    return status;
  }

  std::string command_;
  bool shell_;
  pid_t pid_ = -1;
};

class NeverReady final : public Printer {
 public:
  int BeginJob() override { return kNotReady; }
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
