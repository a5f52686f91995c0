// The text file viewer over a 1 GiB log, a file of 10,000-character lines and one 64 MiB line
// without an end (the worst case of laying out back from a page): the first page
// from opening (also with the file out of the page cache), and the time of one PgDn, PgUp,
// Ctrl-PgDn or Ctrl-PgUp, drawn into the console. The files are made once in a private folder of
// the temporary folder and kept for later runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "program.h"
#include "store/idea_store.h"
#include "viewers/file_viewer.h"

namespace {

// Plays the keys given, then Escape for ever.
class PlayedKeys final : public q::KeySource {
 public:
  void Play(std::vector<uint8_t> keys) {
    keys_ = std::move(keys);
    at_ = 0;
  }
  bool KeyPressed() override { return false; }
  uint8_t ReadKey() override { return at_ < keys_.size() ? keys_[at_++] : 27; }

 private:
  std::vector<uint8_t> keys_;
  size_t at_ = 0;
};

// The folder of the benchmark's files: made private, or taken when it is already ours and private.
std::string BenchDir() {
  const std::string dir =
      (std::filesystem::temp_directory_path() / ("quorsel-bench-" + std::to_string(getuid()))).string();
  mkdir(dir.c_str(), 0700);
  struct stat st {};
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 077) != 0)
    return {};
  return dir;
}

// Makes name in the folder from line(i) for i = 0, 1, ... until it holds size bytes, unless it is there.
bool MakeOnce(const std::string& path, int64_t size, std::string (*line)(int64_t)) {
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) && st.st_size >= size;
  std::string temp = path + ".XXXXXX";
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  std::string block;
  int64_t written = 0;
  bool ok = true;
  for (int64_t i = 0; ok && written < size; ++i) {
    block += line(i);
    if (block.size() >= (size_t{1} << 20)) {
      ok = write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
      written += static_cast<int64_t>(block.size());
      block.clear();
    }
  }
  if (ok && !block.empty()) ok = write(fd, block.data(), block.size()) == static_cast<ssize_t>(block.size());
  ok = close(fd) == 0 && ok && rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) unlink(temp.c_str());
  return ok;
}

// A log line of 40 to 170 characters, so that some go on in a second row.
std::string LogLine(int64_t i) {
  std::string s = "2027-01-03 01:" + std::to_string(10 + i % 50) + ":" + std::to_string(10 + i % 49) + " worker " +
                  std::to_string(i % 16) + " request " + std::to_string(i) + " ";
  s.append(static_cast<size_t>(i * 37 % 130), static_cast<char>('a' + i % 26));
  return s + "\n";
}

// A piece of a line that never ends: the worst case of looking back for a line's start.
std::string EndlessLine(int64_t i) { return std::string(size_t{1} << 20, static_cast<char>('a' + i % 26)); }

std::string LongLine(int64_t i) { return std::string(10000, static_cast<char>('a' + i % 26)) + "\n"; }

struct Viewer {
  PlayedKeys keys;
  q::Console con;
  std::unique_ptr<q::Clock> clock = q::MakeSystemClock();
  std::unique_ptr<q::Random> rng = q::MakeRandom();
  std::unique_ptr<q::FileSystem> fs = q::MakePosixFileSystem();
  std::unique_ptr<q::Printer> printer = q::MakePrinter("/dev/null");
  q::ProcessInfo proc;
  q::Program p{con, keys, *clock, *rng, *fs, *printer, proc};
  std::string path;

  explicit Viewer(std::string file) : path(std::move(file)) {
    q::NewHeaderRecord(p, p.store.HeaderBuffer, "Bench");
    p.store.HeaderBuffer.FileName.set(path);
  }
  // Opens the file, draws its first page, plays the keys and ends on Escape.
  void Run(std::vector<uint8_t> played) {
    keys.Play(std::move(played));
    q::ViewTextFile(p, q::FileScope::Idea);
  }
  // Drops the file from the page cache, as after a reboot.
  void Uncache() const {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return;
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
  }
};

std::string File(const char* name, int64_t size, std::string (*line)(int64_t)) {
  const std::string dir = BenchDir();
  const std::string path = dir + "/" + name;
  return !dir.empty() && MakeOnce(path, size, line) ? path : std::string();
}

const std::string& Log() {
  static const std::string path = File("viewer-1g.log", int64_t{1} << 30, LogLine);
  return path;
}
const std::string& OneLine() {
  static const std::string path = File("viewer-one-line.txt", int64_t{64} << 20, EndlessLine);
  return path;
}
const std::string& Long() {
  static const std::string path = File("viewer-long-lines.txt", int64_t{100} << 20, LongLine);
  return path;
}

// Opening and the first page, and the keys given; cold: with the file out of the page cache.
void Opening(benchmark::State& state, const std::string& path, bool cold, std::vector<uint8_t> keys = {}) {
  if (path.empty()) return state.SkipWithError("no benchmark file");
  Viewer v(path);
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      v.Uncache();
      state.ResumeTiming();
    }
    v.Run(keys);
  }
}

// Keys of one kind, pressed n times after the lead-in keys; the time given is a key's.
void Keys(benchmark::State& state, const std::string& path, std::vector<uint8_t> lead, std::vector<uint8_t> key) {
  if (path.empty()) return state.SkipWithError("no benchmark file");
  constexpr int kPresses = 200;
  Viewer v(path);
  std::vector<uint8_t> played = lead;
  for (int i = 0; i < kPresses; ++i) played.insert(played.end(), key.begin(), key.end());
  for (auto _ : state) {
    state.PauseTiming();
    v.Run(lead);  // the opening and the lead-in, timed apart
    state.ResumeTiming();
    v.Run(played);
  }
  state.counters["key"] = benchmark::Counter(
      static_cast<double>(kPresses), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

const std::vector<uint8_t> kPgDn{0, 81}, kPgUp{0, 73}, kCtrlPgDn{0, 118}, kCtrlPgUp{0, 132};
const std::vector<uint8_t> kEndThenStart{0, 118, 0, 132};

void BM_LogFirstPage(benchmark::State& s) { Opening(s, Log(), false); }
void BM_LogFirstPageUncached(benchmark::State& s) { Opening(s, Log(), true); }
void BM_LogFirstThenLastPageUncached(benchmark::State& s) { Opening(s, Log(), true, kCtrlPgDn); }
void BM_LogPgDn(benchmark::State& s) { Keys(s, Log(), {}, kPgDn); }
void BM_LogPgUpFromTheEnd(benchmark::State& s) { Keys(s, Log(), kCtrlPgDn, kPgUp); }
void BM_LogCtrlPgDnAndCtrlPgUp(benchmark::State& s) { Keys(s, Log(), {}, kEndThenStart); }
void BM_LongLinesFirstPage(benchmark::State& s) { Opening(s, Long(), false); }
void BM_LongLinesFirstThenLastPageUncached(benchmark::State& s) { Opening(s, Long(), true, kCtrlPgDn); }
void BM_LongLinesPgDn(benchmark::State& s) { Keys(s, Long(), {}, kPgDn); }
void BM_LongLinesPgUpFromTheEnd(benchmark::State& s) { Keys(s, Long(), kCtrlPgDn, kPgUp); }
void BM_LongLinesCtrlPgDnAndCtrlPgUp(benchmark::State& s) { Keys(s, Long(), {}, kEndThenStart); }

void BM_OneLineCtrlPgDnAndCtrlPgUp(benchmark::State& s) { Keys(s, OneLine(), {}, kEndThenStart); }
void BM_OneLinePgUpFromTheEnd(benchmark::State& s) { Keys(s, OneLine(), kCtrlPgDn, kPgUp); }

BENCHMARK(BM_LogFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogFirstPageUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogFirstThenLastPageUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogPgDn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogPgUpFromTheEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LogCtrlPgDnAndCtrlPgUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongLinesFirstPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongLinesFirstThenLastPageUncached)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongLinesPgDn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongLinesPgUpFromTheEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LongLinesCtrlPgDnAndCtrlPgUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneLineCtrlPgDnAndCtrlPgUp)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OneLinePgUpFromTheEnd)->Unit(benchmark::kMicrosecond);

}  // namespace
