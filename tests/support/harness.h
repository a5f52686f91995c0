// The test harness: a Program on a memory console, a scripted keyboard and a fake clock,
// in a temporary folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "faulty_fs.h"
#include "memory_fs.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "program.h"

namespace q::test {

// Turns a key script into key bytes: plain characters as they are, and names in braces:
// {Enter} {Esc} {Tab} {Bksp} {Shift-Tab} {F1}..{F10} {Up} {Down} {Left} {Right} {Home} {End}
// {PgUp} {PgDn} {Ins} {Del} {Ctrl-Left} {Ctrl-Right} {Ctrl-PgUp} {Ctrl-PgDn} {Alt-A}..{Alt-Z}
// {Ctrl-A}..{Ctrl-Z} {{ (a literal brace) and {#NNN} (a raw byte).
std::string KeyBytes(std::string_view script);

// Thrown when the program asks for a key the script does not have: it is waiting, not stopped.
struct KeysRanOut {};

// Keys typed from a script. When the script runs out, reading a key throws KeysRanOut.
// {Signal} in a script is a stop signal as the terminal hands it over: Alt-X, not typed, and
// a read after it stops the program.
class ScriptedKeys final : public KeySource {
 public:
  void Type(std::string_view script);
  // A mouse event after the keys typed so far, as the terminal gives it: the extended key Mouse.
  void Mouse(MouseEvent::Kind kind, int col, int row);
  void Click(int col, int row) { Mouse(MouseEvent::Kind::Click, col, row); }
  // UTF-8 text as the terminal's decoder turns it into keys, all arrived at once as a paste does.
  void Paste(std::string_view utf8);
  bool KeyPressed() override {
    return stopGiven_ || (!bytes_.empty() && (typedAhead || bytes_.front().signal || bytes_.front().pasted));
  }
  uint8_t ReadKey() override;
  int StopSignal() const override { return stopGiven_ ? SIGTERM : 0; }
  bool LastKeyReplaced() const override { return lastReplaced_; }
  MouseEvent LastMouse() const override { return lastMouse_; }
  size_t Left() const { return bytes_.size(); }
  // When true, the keys still to come count as already waiting (typed ahead).
  bool typedAhead = false;
  // Called when the script has run out, before the throw: a test looks here at what the program
  // holds while it waits, before the unwinding puts the scoped switches back. Keys
  // typed here are read on, with no throw.
  std::function<void()> onRanOut;

 private:
  struct Byte {
    uint8_t b = 0;
    bool signal = false;  // the last byte of a stop signal's Alt-X
    bool pasted = false;
    bool replaced = false;
    MouseEvent mouse{};
  };
  std::deque<Byte> bytes_;
  bool stopGiven_ = false;
  bool lastReplaced_ = false;
  MouseEvent lastMouse_;
};

// A clock whose waits cost nothing: sleeping moves time forward.
class FakeClock final : public Clock {
 public:
  int64_t NowMs() override { return ms_; }
  int Seconds() override { return static_cast<int>((ms_ / 1000) % 60); }
  // The wall clock goes with the waits, from a fixed day (2027-01-01 00:00:00 UTC).
  int64_t EpochSeconds() override { return kDayOne + ms_ / 1000; }
  static constexpr int64_t kDayOne = 1798761600;
  void SleepMs(int ms) override {
    ms_ += ms > 0 ? ms : 1;
    if (onSleep) onSleep();
  }
  void Advance(int64_t ms) { ms_ += ms; }
  // Called at every wait, so that a test can look at what the screen shows while it waits.
  std::function<void()> onSleep;

 private:
  int64_t ms_ = 1000;
};

// A random source that returns chosen values in turn (0 when none are left).
class FakeRandom final : public Random {
 public:
  void Seed(uint64_t) override {}
  int Below(int n) override;
  std::deque<int> values;
};

// A printer that keeps each job's text, lines ended by "\n" and form feeds as "\f". With failAt
// n, the nth call (BeginJob, Line, FormFeed and EndJob counted together from 1) and every later
// one in that job fail. With waitAt n, the nth call waits as a slow printer does: onWait is
// called, then the job's StopWaiting is asked up to waitAsks times; told to stop, the call and the
// rest of the job fail.
class FakePrinter final : public Printer {
 public:
  int BeginJob(StopWaiting stopWaiting) override {
    jobs.emplace_back();
    failing_ = false;
    stopWaiting_ = std::move(stopWaiting);
    return Call();
  }
  int Line(std::string_view text) override { return Put(std::string(text) + "\n"); }
  int FormFeed() override { return Put("\f"); }
  int EndJob() override {
    const int rc = Call();
    Wait(endWaitAsks);
    return failing_ ? io::kGeneralFailure : rc;
  }

  std::vector<std::string> jobs;
  int failAt = 0;
  int waitAt = 0;
  int waitAsks = 400;
  int endWaitAsks = 0;  // the job's end waits too, as on a command that is slow to finish
  std::function<void()> onWait;
  int asked = 0;  // how often the wait asked to stop

 private:
  int Call() {
    if (++calls_ == failAt) failing_ = true;
    if (calls_ == waitAt && !failing_) {
      if (onWait) onWait();
      Wait(waitAsks);
    }
    return failing_ ? io::kGeneralFailure : io::kOk;
  }
  void Wait(int asks) {
    for (int n = 0; !failing_ && n < asks && stopWaiting_; ++n) {
      ++asked;
      failing_ = stopWaiting_();
    }
  }
  int Put(const std::string& bytes) {
    int rc = Call();
    if (rc == io::kOk && !jobs.empty()) jobs.back() += bytes;
    return rc;
  }
  int calls_ = 0;
  bool failing_ = false;
  StopWaiting stopWaiting_;
};

// How a run on the test program ended: the routine returned, the program stopped (Alt-X, a fatal
// error), or it sat waiting for a key after the script ran out.
enum class Ended { Returned, Stopped, Waiting };
std::ostream& operator<<(std::ostream& out, Ended e);

class TestProgram {
 public:
  // In a fresh folder on the disk, removed at the end.
  TestProgram();
  // On a memory file system, in its current folder, which stays as the program leaves it; keys
  // from source when given, else from the script; the program reaches the disk through a wrapper
  // of it when one is given.
  explicit TestProgram(MemoryFileSystem& mem, KeySource* source = nullptr, FileSystem* through = nullptr);
  ~TestProgram();

  void Type(std::string_view script) { keys.Type(script); }
  // Runs f on the program and tells how it ended.
  Ended Run(const std::function<void(Program&)>& f);

  // The screen: characters of a row (80), a piece of it, one cell's attribute.
  std::string Row(int row) const;
  std::string Text(int col, int row, int len) const;
  uint8_t Attr(int col, int row) const { return con.Get(col, row).attr; }
  uint8_t Char(int col, int row) const { return con.Get(col, row).ch; }
  // A block of rows, width columns from col, each trailing blanks removed and ended by '\n'.
  std::string Block(int col, int row, int rows, int width) const;
  // The whole screen as 25 lines joined by '\n', trailing blanks removed (for failure output).
  std::string Screen() const { return Block(1, 1, kRows, kCols); }

  std::string Path(const std::string& name) const { return dir + "/" + name; }
  bool Exists(const std::string& name) const;
  std::string FileBytes(const std::string& name) const;
  void WriteFile(const std::string& name, const std::string& bytes) const;

  std::string dir;
  MemoryFileSystem* mem = nullptr;  // the disk when it is in memory
  Console con;
  ScriptedKeys keys;
  FakeClock clock;
  FakeRandom rng;
  FakePrinter printer;
  std::unique_ptr<FileSystem> realFs;    // the disk when it is real
  std::unique_ptr<FaultyFileSystem> fs;  // passes through until told to fail
  ProcessInfo proc;
  std::unique_ptr<Program> prog;
  Program& p;

 private:
  void Prepare();  // the program's folders, as start-up would set them
};

// The screen holds text at (col, row); on failure the whole screen is shown.
testing::AssertionResult Shows(const TestProgram& t, int col, int row, const std::string& text);
// A message or Yes/No box stands on the screen with the text inside it (a long text read across
// its wrapped lines); on failure the whole screen is shown.
testing::AssertionResult MessageShown(const TestProgram& t, const std::string& text);

}  // namespace q::test
