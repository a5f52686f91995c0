// Starts full-screen programs in an 80x25 pseudo-terminal, in turn, and reports what a user feels:
// time to the first settled frame, bytes and latency per typed letter, peak memory.
//   start_probe RUNS QUORSEL [OTHER]
// OTHER (nano, say) runs in turn with QUORSEL, and the ratios are printed.
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kQuietMs = 60;  // output that pauses this long has settled
constexpr int kLetters = 20;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Run {
  double firstFrameMs = 0;
  double bytesPerKey = 0;
  double keyLatencyMs = 0;
  long peakKb = 0;
};

// Reads until the output has been quiet for kQuietMs; returns the bytes and when the last came.
size_t Drain(int fd, Clock::time_point& last, int firstWaitMs = 5000) {
  size_t total = 0;
  int wait = firstWaitMs;
  char buf[65536];
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, wait) <= 0) return total;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return total;
    total += static_cast<size_t>(n);
    last = Clock::now();
    wait = kQuietMs;
  }
}

Run Once(const std::string& program, const char* dir) {
  Run r;
  winsize ws{};
  ws.ws_col = 80;
  ws.ws_row = 25;
  int master = -1;
  const bool isNano = program.find("nano") != std::string::npos;
  Clock::time_point start = Clock::now();
  pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid == 0) {
    if (chdir(dir) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("HOME", dir, 1);
    setenv("XDG_DATA_HOME", dir, 1);
    if (isNano) execlp(program.c_str(), program.c_str(), "--ignorercfiles", "probe.txt", nullptr);
    else execl(program.c_str(), program.c_str(), nullptr);
    _exit(127);
  }
  Clock::time_point last = start;
  Drain(master, last);
  r.firstFrameMs = Ms(last - start);
  size_t bytes = 0;
  double latency = 0;
  for (int i = 0; i < kLetters; ++i) {
    Clock::time_point sent = Clock::now(), got = sent;
    if (write(master, "a", 1) != 1) break;
    bytes += Drain(master, got, 1000);
    latency += Ms(got - sent);
  }
  r.bytesPerKey = static_cast<double>(bytes) / kLetters;
  r.keyLatencyMs = latency / kLetters;
  // Leave: Alt-X here; in nano Ctrl-X, then "no" to saving.
  if (isNano) {
    (void)!write(master, "\x18", 1);
    Clock::time_point t;
    Drain(master, t, 500);
    (void)!write(master, "n", 1);
  } else {
    (void)!write(master, "\x1bx", 2);
  }
  Clock::time_point t;
  Drain(master, t, 1000);
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) == pid) r.peakKb = ru.ru_maxrss;
  close(master);
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

struct Summary {
  double first, bytes, latency, peak;
};

Summary Summarize(const std::vector<Run>& runs) {
  std::vector<double> a, b, c, d;
  for (const Run& r : runs) {
    a.push_back(r.firstFrameMs);
    b.push_back(r.bytesPerKey);
    c.push_back(r.keyLatencyMs);
    d.push_back(static_cast<double>(r.peakKb));
  }
  return {Median(a), Median(b), Median(c), Median(d)};
}

void Print(const char* name, const Summary& s) {
  std::printf("%-10s first frame %7.2f ms   %6.1f bytes/key   %6.2f ms/key   peak %6.0f KB\n", name, s.first,
              s.bytes, s.latency, s.peak);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: start_probe RUNS QUORSEL [OTHER]\n");
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string mine = argv[2];
  const std::string other = argc > 3 ? argv[3] : "";
  char dir[] = "/tmp/quorsel-probe-XXXXXX";
  if (!mkdtemp(dir)) return 1;
  std::vector<Run> a, b;
  for (int i = 0; i < runs; ++i) {
    a.push_back(Once(mine, dir));
    if (!other.empty()) b.push_back(Once(other, dir));
  }
  std::error_code ec;  // a folder left behind must not cost the figures
  std::filesystem::remove_all(dir, ec);
  Summary sa = Summarize(a);
  std::printf("medians of %d runs, each in an 80x25 pseudo-terminal, %d letters typed\n", runs, kLetters);
  Print("quorsel", sa);
  if (!other.empty()) {
    Summary sb = Summarize(b);
    Print(std::filesystem::path(other).filename().c_str(), sb);
    std::printf("ratios     first frame %.2f   bytes/key %.2f   ms/key %.2f   peak memory %.2f\n", sa.first / sb.first,
                sa.bytes / sb.bytes, sa.latency / sb.latency, sa.peak / sb.peak);
  }
  return 0;
}
