// The whole program on the fake platform and a disk in memory, driven by random keys for a key
// budget. Whenever something was written and the program waits for its next key, the idea file
// is read with the layout reader of idea_layout.h and checked:
//   - its layout is sound (whole records, the default labels, counts, states, display orders,
//     text lengths within their capacity, as many records as the header's counts need);
//   - the header on disk is the program's header (but for the custom names it holds in memory);
//   - an area or topic buffer saved at its place and not changed since is what the file holds
//     there, or at least somewhere in it (a record read in while its place stayed);
//   - when the file is replaced whole, every topic with any text is still in it, but for as many
//     as the topic counts went down (a topic deleted after its confirmations).
// A key that reads no next key within a limit of polls and waits, or within a minute, has hung.
// The soak starts on an idea with three areas set up. Alt-X, now and then, ends the program,
// which starts again on the same idea file (every sixteenth time on a new idea, for one run).
//
//   quorsel_soak [--keys N] [--seed S]
//
// A finding is printed with the seed and key number that reproduce it, the last keys and the
// screen, and the exit status is 1.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "forwarding_fs.h"
#include "harness.h"
#include "idea_file.h"
#include "idea_layout.h"
#include "memory_fs.h"
#include "platform/scan_codes.h"
#include "program.h"
#include "shell/run.h"

namespace q::soak {
namespace {

using test::MemoryFileSystem;
using test::TestProgram;

// Keys whose handling reads no key in this many polls and waits have hung.
constexpr uint64_t kStepLimit = 2'000'000;
// Wall-clock seconds without a key read after which the program is taken as hung.
constexpr int kWatchdogSeconds = 60;

// Where a record keeps its text file's name.
constexpr size_t kFileNameAt = 13163, kFileNameBytes = 81;

struct KeyChoice {
  std::string name;
  int weight;
};
constexpr const char* kMouseChoice = "mouse";

// Weighted toward what moves through the screens: text, Enter, Escape, arrows, F5, Alt and F keys.
std::vector<KeyChoice> Choices() {
  std::vector<KeyChoice> c;
  for (char ch = 'a'; ch <= 'z'; ++ch) c.push_back({std::string(1, ch), 3});
  for (char ch = 'A'; ch <= 'Z'; ++ch) c.push_back({std::string(1, ch), 1});
  for (char ch : std::string("0123456789 .,-/*?")) c.push_back({std::string(1, ch), 1});
  for (const char* k : {"Y", "y"}) c.push_back({k, 15});
  for (const char* k : {"N", "n"}) c.push_back({k, 6});
  c.push_back({"Enter", 70});
  c.push_back({"Esc", 60});
  c.push_back({"F5", 20});
  for (const char* k : {"Up", "Down", "Left", "Right"}) c.push_back({k, 15});
  for (const char* k : {"Home", "End", "PgUp", "PgDn", "Tab", "Shift-Tab", "Bksp", "Del", "Ins", "Ctrl-Left",
                        "Ctrl-Right", "Ctrl-PgUp", "Ctrl-PgDn"})
    c.push_back({k, 3});
  for (int f = 1; f <= 10; ++f)
    if (f != 5) c.push_back({"F" + std::to_string(f), 4});
  for (char ch = 'A'; ch <= 'Z'; ++ch)
    if (ch != 'X') c.push_back({std::string("Alt-") + ch, 3});
  for (char ch = 'A'; ch <= 'Z'; ++ch) c.push_back({std::string("Ctrl-") + ch, 1});
  c.push_back({kMouseChoice, 12});  // a click or a wheel step anywhere on the screen
  return c;
}

// One key in this many is Alt-X: the program ends and starts again on the idea file.
constexpr int kRestartEvery = 3000;

struct Soak;
[[noreturn]] void Finding(Soak& s, const std::string& what);

// Random keys, a budget of them; before each new key the program is at rest and is checked.
class RandomKeys final : public KeySource {
 public:
  RandomKeys(uint64_t seed, uint64_t budget, Soak& s) : rng_(seed), budget_(budget), soak_(s), choices_(Choices()) {
    std::vector<int> w;
    for (const KeyChoice& c : choices_) w.push_back(c.weight);
    pick_ = std::discrete_distribution<size_t>(w.begin(), w.end());
  }
  void Script(const std::string& keys) {
    for (char c : test::KeyBytes(keys)) pending_.push_back(static_cast<uint8_t>(c));
  }
  bool KeyPressed() override;
  uint8_t ReadKey() override;
  MouseEvent LastMouse() const override { return lastMouse_; }
  uint64_t Keys() const { return keys_; }
  std::atomic<uint64_t> progress{0};
  uint64_t steps = 0;  // polls and waits since the last key
  std::deque<std::string> recent;
  bool lastWasAltX = false;
  std::function<void()> atRest;

 private:
  void Next();
  std::mt19937_64 rng_;
  uint64_t budget_;
  uint64_t keys_ = 0;
  Soak& soak_;
  std::vector<KeyChoice> choices_;
  std::discrete_distribution<size_t> pick_;
  std::deque<uint8_t> pending_;
  std::deque<MouseEvent> pendingMouse_;  // one for each key::Mouse still in pending_
  MouseEvent lastMouse_;
  bool scanCodeNext_ = false;  // the byte read last was the 0 before a scan code
};

struct Done {};

// The file system as the program sees it, telling the soak what changed on the memory disk.
class Watcher final : public test::ForwardingFileSystem {
 public:
  Watcher(MemoryFileSystem& disk, Soak& s) : ForwardingFileSystem(disk), disk_(disk), soak_(s) {}
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override {
    opening_ = path;
    const int r = ForwardingFileSystem::Open(path, mode, out);
    if (mode != OpenMode::ReadOnly) changed = true;
    return r;
  }
  int Erase(const std::string& path) override {
    changed = true;
    return ForwardingFileSystem::Erase(path);
  }
  int Rename(const std::string& from, const std::string& to) override;
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override {
    changed = true;
    opening_.clear();
    return ForwardingFileSystem::CreateTemp(nearPath, mode, tempPath, out);
  }

  // A whole record written: which buffer it is, if it is one.
  void Saving(size_t n, std::string_view bytes);

  bool changed = false;
  std::string ideaPath;
  // What was last written at each record of the idea file since it was last replaced whole.
  enum class Writer { Area, Topic, Other };
  std::map<size_t, Writer> lastWriter;

 private:
  class WatchedFile final : public test::ForwardingFile {
   public:
    WatchedFile(std::unique_ptr<File> f, Watcher& w, std::string path)
        : ForwardingFile(std::move(f)), w_(w), path_(std::move(path)) {}
    int Write(const void* buf, size_t n) override {
      w_.changed = true;
      if (path_ == w_.ideaPath && n) {
        const size_t at = static_cast<size_t>(Position());
        if (at % kRecord == 0 && n == kRecord)
          w_.Saving(at / kRecord + 1, std::string_view(static_cast<const char*>(buf), n));
        else
          for (size_t r = at / kRecord; r <= (at + n - 1) / kRecord; ++r) w_.lastWriter[r + 1] = Writer::Other;
      }
      return inner().Write(buf, n);
    }
    int Truncate(int64_t size) override {
      w_.changed = true;
      if (path_ == w_.ideaPath)
        w_.lastWriter.erase(w_.lastWriter.upper_bound(static_cast<size_t>(size) / kRecord), w_.lastWriter.end());
      return inner().Truncate(size);
    }
    int SetMode(uint32_t mode) override {
      w_.changed = true;
      return inner().SetMode(mode);
    }
    int SetOwner(uint32_t owner, uint32_t group) override {
      w_.changed = true;
      return inner().SetOwner(owner, group);
    }

   private:
    Watcher& w_;
    std::string path_;
  };
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override {
    return std::make_unique<WatchedFile>(std::move(f), *this, opening_);
  }
  MemoryFileSystem& disk_;
  Soak& soak_;
  std::string opening_;
};

struct Soak {
  Soak(uint64_t seed, uint64_t budget) : seed(seed), keys(seed, budget, *this), watch(disk, *this) {}
  void AtRest(Program& p);
  void CheckRewrite(const std::string& before, const std::string& after);

  uint64_t seed;
  MemoryFileSystem disk{"/home/soak"};
  RandomKeys keys;
  Watcher watch;
  TestProgram* run = nullptr;
  // What was checked, for the summary.
  uint64_t layoutChecks = 0, bufferChecks = 0, rewrites = 0, restarts = 0, otherStops = 0;
};

void Finding(Soak& s, const std::string& what) {
  std::fprintf(stderr,
               "soak FINDING at key %llu (seed %llu): %s\nlast keys:", static_cast<unsigned long long>(s.keys.Keys()),
               static_cast<unsigned long long>(s.seed), what.c_str());
  for (const std::string& k : s.keys.recent) std::fprintf(stderr, " %s", k.c_str());
  std::fprintf(stderr, "\nscreen:\n%s", s.run ? s.run->Screen().c_str() : "");
  std::fflush(stderr);
  _exit(1);
}

bool RandomKeys::KeyPressed() {
  if (++steps > kStepLimit) Finding(soak_, "no key read in " + std::to_string(kStepLimit) + " polls and waits");
  if (!pending_.empty()) return true;
  // Now and then a key is typed while the program works or waits.
  if (rng_() % 32 != 0 || keys_ >= budget_) return false;
  Next();
  return true;
}

uint8_t RandomKeys::ReadKey() {
  steps = 0;
  progress.fetch_add(1, std::memory_order_relaxed);
  if (pending_.empty()) {
    if (atRest) atRest();
    if (keys_ >= budget_) throw Done{};
    Next();
  }
  const uint8_t b = pending_.front();
  pending_.pop_front();
  lastMouse_ = {};
  if (scanCodeNext_ && b == key::Mouse) {
    lastMouse_ = pendingMouse_.front();
    pendingMouse_.pop_front();
  }
  scanCodeNext_ = b == 0 && !scanCodeNext_;
  return b;
}

void RandomKeys::Next() {
  ++keys_;
  const bool altX = rng_() % kRestartEvery == 0;
  const std::string& name = altX ? "Alt-X" : choices_[pick_(rng_)].name;
  lastWasAltX = altX;
  if (name == kMouseChoice) {
    using Kind = MouseEvent::Kind;
    const Kind kinds[] = {Kind::Click, Kind::Click, Kind::Click, Kind::WheelUp, Kind::WheelDown};
    pendingMouse_.push_back({kinds[rng_() % 5], static_cast<int>(rng_() % kCols) + 1,
                             static_cast<int>(rng_() % kRows) + 1});
    pending_.push_back(0);
    pending_.push_back(key::Mouse);
  } else {
    Script(name.size() == 1 ? name : "{" + name + "}");
  }
  recent.push_back(name);
  if (recent.size() > 60) recent.pop_front();
}

bool HasText(std::string_view rec) {
  const std::string c = Content(rec, Kind::Topic);
  static const std::string empty = Content(std::string(kRecord, '\0'), Kind::Topic);
  return c != empty;
}

std::string_view Bytes(const IdeaRecord& r) { return {reinterpret_cast<const char*>(&r), sizeof(IdeaRecord)}; }

void Watcher::Saving(size_t n, std::string_view bytes) {
  if (!soak_.run) return;
  const StoreState& st = soak_.run->p.store;
  lastWriter[n] = bytes == Bytes(st.AreaBuffer)    ? Writer::Area
                  : bytes == Bytes(st.TopicBuffer) ? Writer::Topic
                                                   : Writer::Other;
}

int Watcher::Rename(const std::string& from, const std::string& to) {
  changed = true;
  std::string before, after;
  const bool replacing =
      !ideaPath.empty() && to == ideaPath && disk_.Get(to, before) == io::kOk && disk_.Get(from, after) == io::kOk;
  const int r = ForwardingFileSystem::Rename(from, to);
  if (replacing && r == io::kOk) {
    lastWriter.clear();  // positions of the old file
    soak_.CheckRewrite(before, after);
  }
  return r;
}

// Topics with any text in the file before a rewrite are all in it after, but for one when the
// rewrite took a topic away.
void Soak::CheckRewrite(const std::string& before, const std::string& after) {
  ++rewrites;
  if (!LayoutFault(before).empty() || before.size() < kRecord || after.size() < kRecord) return;
  std::set<std::string> kept;
  for (size_t n = 2; n <= after.size() / kRecord; ++n)
    kept.insert(Content(std::string_view(after).substr((n - 1) * kRecord, kRecord), Kind::Topic));
  const std::string_view h = std::string_view(before).substr(0, kRecord),
                         h2 = std::string_view(after).substr(0, kRecord);
  int total = 0, totalAfter = 0, missing = 0;
  for (int k = 1; k <= 6; ++k) {
    total += static_cast<uint8_t>(h[static_cast<size_t>(k)]);
    totalAfter += static_cast<uint8_t>(h2[static_cast<size_t>(k)]);
    if (!(static_cast<uint8_t>(h[11 + static_cast<size_t>(k)]) >= 5)) continue;
    for (int m = 1; m <= static_cast<uint8_t>(h[static_cast<size_t>(k)]); ++m) {
      const std::string_view rec = std::string_view(before).substr((RecordNumber(h, k, m) - 1) * kRecord, kRecord);
      if (HasText(rec) && !kept.count(Content(rec, Kind::Topic))) ++missing;
    }
  }
  if (missing > std::max(0, total - totalAfter))
    Finding(*this, std::to_string(missing) + " topic record(s) with text lost when the idea file was rewritten (" +
                       std::to_string(total) + " topics before, " + std::to_string(totalAfter) + " after)");
}

void Soak::AtRest(Program& p) {
  run->printer.jobs.clear();  // the printouts of a long soak would fill the memory
  if (!watch.changed) return;
  watch.changed = false;
  const StoreState& st = p.store;
  if (st.DataFileName.empty() || !st.ideaFile) return;  // no idea open yet
  if (st.DataFileName != watch.ideaPath) {
    watch.ideaPath = st.DataFileName;
    watch.lastWriter.clear();
  }
  std::string file;
  if (disk.Get(st.DataFileName, file) != io::kOk) Finding(*this, "the idea file " + st.DataFileName + " is gone");
  ++layoutChecks;
  if (std::string fault = LayoutFault(file); !fault.empty()) Finding(*this, "idea file layout: " + fault);
  const std::string_view f = file;
  // The buffer as it should stand on disk at record n. A text file name chosen without saving it
  // serves while the files menu is open and is put back when it closes: that field is not compared.
  auto expected = [&](const IdeaRecord& buffer, size_t n) {
    std::string b(Bytes(buffer));
    b.replace(kFileNameAt, kFileNameBytes, f.substr((n - 1) * kRecord + kFileNameAt, kFileNameBytes));
    return b;
  };
  if (!st.HeaderDirty) {
    ++bufferChecks;
    if (std::string d = FirstDifference(f.substr(0, kRecord), expected(st.HeaderBuffer, 1), Kind::Header, false);
        !d.empty())
      Finding(*this, "the header on disk differs from the program's in " + d);
    for (int k = 1; k <= 6; ++k) {
      const std::string custom = st.HeaderBuffer.CustomAreaNames[k].str();
      if (!custom.empty() && st.HeaderBuffer.Names[k].str() != custom)
        Finding(*this, "area " + std::to_string(k) + " is named \"" + custom + "\" but the program holds \"" +
                           st.HeaderBuffer.Names[k].str() + "\"");
    }
  }
  // A buffer saved at its place and not changed since agrees with the file there, unless the place
  // was written over. A buffer that holds another record of the file was read in while its place
  // stayed (a topic looked at from the area menu); one that holds what the file has nowhere is an
  // edit that never reached the disk.
  auto agrees = [&](size_t n, Watcher::Writer writer, const IdeaRecord& buffer, Kind kind, const char* what) {
    const auto it = watch.lastWriter.find(n);
    if (it == watch.lastWriter.end() || it->second != writer || n > file.size() / kRecord) return;
    ++bufferChecks;
    const std::string b = expected(buffer, n);
    const std::string d = FirstDifference(f.substr((n - 1) * kRecord, kRecord), b, kind);
    if (d.empty()) return;
    for (size_t m = 2; m <= file.size() / kRecord; ++m)
      if (FirstDifference(f.substr((m - 1) * kRecord, kRecord), b, kind).empty()) return;
    Finding(*this, std::string(what) + " record " + std::to_string(n) +
                       " on disk differs from the program's, which the file holds nowhere, in " + d);
  };
  const size_t area = static_cast<size_t>(st.AreaRecordNo);
  if (!st.AreaDirty) agrees(area, Watcher::Writer::Area, st.AreaBuffer, Kind::Area, "area");
  if (!st.TopicDirty && st.CurrentTopic > 0)
    agrees(area + static_cast<size_t>(st.CurrentTopic), Watcher::Writer::Topic, st.TopicBuffer, Kind::Topic, "topic");
}

// An idea to start from, with areas far enough on for the keys to move topics and areas early:
// areas 1 and 2 complete, area 3 with its topics fixed, each topic with a paragraph line.
std::string PreparedIdea(MemoryFileSystem& disk) {
  TestProgram t(disk);
  test::IdeaBuilder b(t, "The soak");
  b.AddArea(1, test::Topics({"Wing", "Tail", "Nose"}, TopicComplete));
  b.AddArea(2, test::Topics({"Glue", "Paint"}, TopicComplete));
  b.AddArea(3, test::Topics({"Shop", "Ask", "Test", "Fly"}));
  std::string file;
  for (IdeaRecord r : b.Records()) {
    if (r.Counts[0] == 0 && r.Names[1].str().empty()) r.Paragraph[1].set("Text " + std::to_string(file.size()));
    file += test::RecordBytes(r);
  }
  const std::string path = "/home/soak/soak.dat";
  disk.Put(path, file);
  return path;
}

// The installation data as built: help pages, colours, addresses, demo.
std::string BuiltData() {
  std::ifstream in(QUORSEL_BUILT_DATA, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace
}  // namespace q::soak

int main(int argc, char** argv) {
  using namespace q::soak;
  uint64_t budget = 100000, seed = 1;
  // A mistyped option or number would soak something else and still say "no finding".
  for (int i = 1; i < argc; i += 2) {
    const std::string opt = argv[i];
    char* end = nullptr;
    const uint64_t n = i + 1 < argc ? std::strtoull(argv[i + 1], &end, 10) : 0;
    if ((opt != "--keys" && opt != "--seed") || !end || end == argv[i + 1] || *end) {
      std::fprintf(stderr, "usage: quorsel_soak [--keys N] [--seed S]\n");
      return 2;
    }
    (opt == "--keys" ? budget : seed) = n;
  }
  Soak s(seed, budget);
  const std::string data = BuiltData();
  if (data.empty()) {
    std::fprintf(stderr, "soak: no data file at %s\n", QUORSEL_BUILT_DATA);
    return 2;
  }
  s.disk.MakeDir("/home/soak/.local", 0755);
  s.disk.Put("/home/soak/.local/quorsel.dat", data, 0600);
  s.disk.Put("/home/soak/notes.txt", "A text file to attach.\r\nIts second line.\r\n");
  s.disk.MakeDir("/home/soak/plans", 0755);
  s.disk.Put("/home/soak/plans/first.txt", "Plans\n");

  std::thread([&s] {
    uint64_t last = ~0ull;
    int still = 0;
    for (;;) {
      std::this_thread::sleep_for(std::chrono::seconds(1));
      const uint64_t now = s.keys.progress.load(std::memory_order_relaxed);
      still = now == last ? still + 1 : 0;
      last = now;
      if (still >= kWatchdogSeconds) Finding(s, "no key read for " + std::to_string(kWatchdogSeconds) + " s");
    }
  }).detach();

  const auto start = std::chrono::steady_clock::now();
  std::string idea = PreparedIdea(s.disk);
  for (;;) {
    TestProgram t(s.disk, &s.keys, &s.watch);
    s.run = &t;
    t.proc.dataFilePath = "/home/soak/.local/quorsel.dat";
    // Now and then a new idea, typed to the main menu, for one run; else the idea of the last run.
    const bool newIdea = idea.empty() || s.restarts % 16 == 15;
    if (!newIdea)
      t.proc.args = {idea};
    else
      s.keys.Script("{Enter}The soak{Enter}soak" + std::to_string(s.restarts) + ".dat{Enter}A soak idea{F5}");
    t.clock.onSleep = [&s] {
      if (++s.keys.steps > kStepLimit) Finding(s, "no key read in " + std::to_string(kStepLimit) + " polls and waits");
    };
    s.keys.atRest = [&s, &t] { s.AtRest(t.p); };
    bool done = false;
    try {
      t.Run([](q::Program& p) { q::RunProgram(p); });
    } catch (const Done&) {
      done = true;
    }
    q::ExitProcedure(t.p);
    if (!t.p.store.DataFileName.empty() && (!newIdea || idea.empty())) idea = t.p.store.DataFileName;
    s.run = nullptr;
    if (done) break;
    ++s.restarts;
    if (!s.keys.lastWasAltX) ++s.otherStops;  // an Escape before any idea was opened, say
    s.watch.changed = true;                   // the next run's first rest checks the file it opened
    s.watch.lastWriter.clear();               // with buffers of its own
  }
  std::string last;
  if (!idea.empty() && s.disk.Get(idea, last) == q::io::kOk && last.size() >= kRecord) {
    std::printf("soak: the idea at the end: %zu records; areas (state/topics):", last.size() / kRecord);
    for (int k = 1; k <= 6; ++k)
      std::printf(" %d/%d", static_cast<uint8_t>(last[11 + static_cast<size_t>(k)]),
                  static_cast<uint8_t>(last[static_cast<size_t>(k)]));
    std::printf("\n");
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: %llu keys in %.1f s (%.0f keys/s), seed %llu, no finding\n",
              static_cast<unsigned long long>(s.keys.Keys()), secs, static_cast<double>(s.keys.Keys()) / secs,
              static_cast<unsigned long long>(seed));
  std::printf(
      "soak: %llu layout checks, %llu buffer comparisons, %llu whole-file rewrites checked, "
      "%llu restarts (%llu not by Alt-X)\n",
      static_cast<unsigned long long>(s.layoutChecks), static_cast<unsigned long long>(s.bufferChecks),
      static_cast<unsigned long long>(s.rewrites), static_cast<unsigned long long>(s.restarts),
      static_cast<unsigned long long>(s.otherStops));
  return 0;
}
