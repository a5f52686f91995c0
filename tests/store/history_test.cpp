#include "store/history.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "forwarding_fs.h"
#include "idea_file.h"
#include "memory_fs.h"
#include "platform/rewrite.h"
#include "scratch_dir.h"
#include "store/idea_record.h"
#include "store/idea_store.h"

namespace q {
namespace {

using test::MemoryFileSystem;

constexpr const char* kHistory = "/home/user/.local/state/quorsel/history";
constexpr int64_t kDay = 24 * 3600;
constexpr int64_t kStart = 1798761600;  // 2027-01-01

// A small idea file as saving leaves it: the header only, named name.
std::string IdeaBytes(const std::string& name) {
  IdeaRecord h{};
  h.States[0] = MainParagraphPending;
  h.Names[0].set(name);
  const char* labels[] = {"  Tasks           ", "  Resources       ", "  Data/Materials  ",
                          "  Research        ", "  People          ", "  Implementation  "};
  for (int k = 1; k <= 6; ++k) h.Names[k].set(labels[k - 1]);
  return test::RecordBytes(h);
}

int Keep(MemoryFileSystem& fs, const std::string& idea, const std::string& bytes, int64_t now,
         const std::string& op = "sort topics") {
  int number = 0;
  EXPECT_EQ(KeepHistoryCopy(fs, kHistory, idea, bytes, op, now, number), io::kOk);
  return number;
}

// Copy number of the idea, read back whole.
HistoryCopy ReadBack(FileSystem& fs, const std::string& idea, int number) {
  HistoryCopy c;
  std::string problem;
  EXPECT_EQ(ReadHistoryCopy(fs, kHistory, idea, number, c, problem), io::kOk) << problem;
  return c;
}

std::vector<int> Numbers(MemoryFileSystem& fs, const std::string& idea) {
  std::vector<HistoryCopy> copies;
  EXPECT_EQ(ListHistoryCopies(fs, kHistory, idea, copies), io::kOk);
  std::vector<int> out;
  for (const HistoryCopy& c : copies) out.push_back(c.number);
  return out;
}

TEST(History, FolderFollowsTheStateHome) {
  EXPECT_EQ(HistoryFolder("/x/state", "/home/u"), "/x/state/quorsel/history");
  EXPECT_EQ(HistoryFolder("relative", "/home/u"), "/home/u/.local/state/quorsel/history");
  EXPECT_EQ(HistoryFolder(nullptr, "/home/u/"), "/home/u/.local/state/quorsel/history");
  EXPECT_EQ(HistoryFolder(nullptr, ""), "");
}

TEST(History, ACopyIsPrivateWholeAndReadBackAsItWas) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/garden.dat";
  const std::string bytes = IdeaBytes("Garden");
  EXPECT_EQ(Keep(fs, idea, bytes, kStart, "move area"), 1);
  const std::string folder = IdeaHistoryFolder(kHistory, idea);
  FileInfo info;
  ASSERT_EQ(fs.Stat(folder, info), io::kOk);
  EXPECT_EQ(info.mode & 0777, 0700u);
  ASSERT_EQ(fs.Stat(kHistory, info), io::kOk);
  EXPECT_EQ(info.mode & 0777, 0700u);
  ASSERT_EQ(fs.Stat(folder + "/000001.qhist", info), io::kOk);
  EXPECT_EQ(info.mode & 0777, 0600u);
  EXPECT_LT(info.size, static_cast<int64_t>(bytes.size()) / 4);  // compressed
  std::vector<DirEntry> entries;
  fs.List(folder, "*", entries);
  EXPECT_EQ(entries.size(), 2u);  // ".." and the copy: nothing left beside it
  const HistoryCopy c = ReadBack(fs, idea, 1);
  EXPECT_EQ(c.idea, bytes);
  EXPECT_EQ(c.operation, "move area");
  EXPECT_EQ(c.time, kStart);
  EXPECT_EQ(c.ideaPath, idea);
}

TEST(History, TwoIdeasOfOneNameKeepFoldersOfTheirOwn) {
  MemoryFileSystem fs;
  const std::string a = "/home/user/one/idea.dat", b = "/home/user/two/idea.dat";
  EXPECT_NE(IdeaHistoryFolder(kHistory, a), IdeaHistoryFolder(kHistory, b));
  Keep(fs, a, IdeaBytes("One"), kStart);
  Keep(fs, a, IdeaBytes("One"), kStart + 1);
  EXPECT_EQ(Keep(fs, b, IdeaBytes("Two"), kStart + 2), 1);
  EXPECT_EQ(Numbers(fs, a), (std::vector<int>{1, 2}));
  EXPECT_EQ(Numbers(fs, b), (std::vector<int>{1}));
  const HistoryCopy c = ReadBack(fs, b, 1);
  EXPECT_EQ(c.idea, IdeaBytes("Two"));
}

// Another run keeps a copy under the number this one chose, between its listing and its rename.
class RacingRun final : public test::ForwardingFileSystem {
 public:
  explicit RacingRun(MemoryFileSystem& disk) : ForwardingFileSystem(disk), disk_(disk) {}
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override {
    if (raced_++ == 0) disk_.Put(nearPath, "the other run's copy", 0600);
    return ForwardingFileSystem::CreateTemp(nearPath, mode, tempPath, out);
  }

 private:
  MemoryFileSystem& disk_;
  int raced_ = 0;
};

TEST(History, ACopyAnotherRunTookMeanwhileIsNeverWrittenOver) {
  MemoryFileSystem disk;
  const std::string idea = "/home/user/idea.dat";
  Keep(disk, idea, IdeaBytes("First"), kStart);
  RacingRun fs(disk);
  int number = 0;
  ASSERT_EQ(KeepHistoryCopy(fs, kHistory, idea, IdeaBytes("Mine"), "sort topics", kStart + 1, number), io::kOk);
  EXPECT_EQ(number, 3);
  const std::string folder = IdeaHistoryFolder(kHistory, idea);
  std::string bytes;
  ASSERT_EQ(disk.Get(folder + "/000002.qhist", bytes), io::kOk);
  EXPECT_EQ(bytes, "the other run's copy");
  const HistoryCopy c = ReadBack(disk, idea, 3);
  EXPECT_EQ(c.idea, IdeaBytes("Mine"));
  std::vector<DirEntry> entries;
  disk.List(folder, "*", entries);
  EXPECT_EQ(entries.size(), 4u);  // "..", the three copies: no temporary file left
}

// A path whose header no reader would take is refused before anything is written.
TEST(History, ACopyWhoseHeaderCouldNotBeReadIsNotKept) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/" + std::string(3000, '\x01');
  int number = 0;
  EXPECT_EQ(KeepHistoryCopy(fs, kHistory, idea, IdeaBytes("Idea"), "sort topics", kStart, number), io::kTooLarge);
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(fs.Exists(IdeaHistoryFolder(kHistory, idea)));
}

// Numbers go on past six digits, so a stray copy at 999999 never ends the history; only the
// last number a name can hold does, with a result of its own.
TEST(History, NumbersGoOnPastSixDigits) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/idea.dat";
  const std::string folder = IdeaHistoryFolder(kHistory, idea);
  Keep(fs, idea, IdeaBytes("First"), kStart);
  fs.Put(folder + "/999999.qhist", "stray", 0600);
  fs.Put(folder + "/0000007.qhist", "not a name of ours", 0600);
  fs.Put(idea, IdeaBytes("Now"));
  std::string message, error;
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, idea, "", message, error), 0) << error;
  EXPECT_NE(message.find("is copy 1000000\n"), std::string::npos) << message;
  EXPECT_TRUE(fs.Exists(folder + "/1000000.qhist"));
  const HistoryCopy c = ReadBack(fs, idea, 1000000);
  EXPECT_EQ(c.idea, IdeaBytes("Now"));
  EXPECT_EQ(Keep(fs, idea, IdeaBytes("Next"), kStart + 61), 1000001);

  fs.Put(folder + "/999999999.qhist", "stray", 0600);
  int number = 0;
  EXPECT_EQ(KeepHistoryCopy(fs, kHistory, idea, IdeaBytes("Last"), "sort topics", kStart + 62, number),
            kHistoryNumbersUsedUp);
  EXPECT_EQ(RestoreCommand(fs, kHistory, kStart + 63, 1, idea, "", message, error), 1);
  EXPECT_NE(error.find("no copy numbers left"), std::string::npos) << error;
}

// count copies, the first at time from, each step seconds after the one before.
std::vector<int64_t> Series(int count, int64_t from, int64_t step) {
  std::vector<int64_t> out;
  for (int i = 0; i < count; ++i) out.push_back(from + i * step);
  return out;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int n = first; n <= last; ++n) out.push_back(n);
  return out;
}

template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Kept: the last 50 copies and every copy of the last seven days, whichever is more. Each copy
// is kept at its own time, and the last one's keep prunes what the case checks.
TEST(History, PruningKeepsFiftyOrTheLastWeekWhicheverIsMore) {
  const int64_t month = 30 * kDay, hour = 3600;
  struct Case {
    const char* what;
    std::vector<int64_t> times;  // of the copies, in the order they are kept
    std::vector<int> kept;
  } cases[] = {
      {"fewer than 50, all old", Series(40, kStart, kDay) + Series(1, kStart + 39 * kDay + month, 0), Range(1, 41)},
      {"71 within the week", Series(71, kStart, hour), Range(1, 71)},
      {"71 a day apart: the last 50", Series(71, kStart, kDay), Range(22, 71)},
      {"70 an hour apart, then a month later: the last 50",
       Series(70, kStart, hour) + Series(1, kStart + 69 * hour + month, 0), Range(22, 71)},
      {"ten a month old, then 61 within the week", Series(10, kStart, 1) + Series(61, kStart + month, 1),
       Range(11, 71)},
      {"a young copy among old ones shields none of them",
       Series(10, kStart, 1) + Series(1, kStart + month, 0) + Series(9, kStart + 10, 1) +
           Series(51, kStart + month + 1, 1),
       Range(11, 11) + Range(21, 71)},
      {"a copy from the future counts as old",
       Series(4, kStart, 1) + Series(1, kStart + 365 * kDay, 0) + Series(56, kStart + 10, 1),
       Range(1, 4) + Range(6, 61)},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    const std::string idea = "/home/user/idea.dat";
    for (int64_t time : c.times) Keep(fs, idea, IdeaBytes("Idea"), time);
    EXPECT_EQ(Numbers(fs, idea), c.kept) << c.what;
  }
}

// A copy damaged on disk, cut short, or of a size beyond any idea is refused, never believed.
TEST(History, DamagedCopiesAreRefused) {
  const std::string idea = "/home/user/idea.dat";
  struct Case {
    const char* what;
    std::function<void(std::string&)> harm;
  } cases[] = {
      {"a byte of the frame changed", [](std::string& s) { s[s.size() - 10] ^= 0x55; }},
      {"cut short", [](std::string& s) { s.resize(s.size() - 20); }},
      {"a header that is not one", [](std::string& s) { s[0] = 'X'; }},
      {"claiming a huge idea", [](std::string& s) { s.replace(s.find("size=") + 5, 5, "99999999999"); }},
      {"claiming a smaller idea", [](std::string& s) { s.replace(s.find("size=") + 5, 5, "14114"); }},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    Keep(fs, idea, IdeaBytes("Idea"), kStart);
    const std::string file = IdeaHistoryFolder(kHistory, idea) + "/000001.qhist";
    std::string bytes;
    ASSERT_EQ(fs.Get(file, bytes), io::kOk);
    c.harm(bytes);
    fs.Put(file, bytes, 0600);
    HistoryCopy copy;
    std::string problem;
    EXPECT_EQ(ReadHistoryCopy(fs, kHistory, idea, 1, copy, problem), io::kInvalidAccess) << c.what;
    EXPECT_NE(problem.find("damaged"), std::string::npos) << c.what << ": " << problem;
    EXPECT_TRUE(copy.idea.empty()) << c.what;
  }
}

TEST(History, RestoreWritesTheCopyAfterKeepingTheIdeaAsItIs) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/idea.dat";
  fs.Put(idea, IdeaBytes("Before"));
  Keep(fs, idea, IdeaBytes("Before"), kStart);
  fs.Put(idea, IdeaBytes("After"));
  std::string message, error, bytes;
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, "idea.dat", "", message, error), 0) << error;
  fs.Get(idea, bytes);
  EXPECT_EQ(bytes, IdeaBytes("Before"));
  EXPECT_EQ(message, "Copy 1 restored to idea.dat; the idea as it was is copy 2\n");
  const HistoryCopy c = ReadBack(fs, idea, 2);
  EXPECT_EQ(c.idea, IdeaBytes("After"));
  EXPECT_EQ(c.operation, "restore");
  // Into another file: the idea stays as it is.
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 2, "idea.dat", "other.dat", message, error), 0) << error;
  fs.Get("/home/user/other.dat", bytes);
  EXPECT_EQ(bytes, IdeaBytes("After"));
  fs.Get(idea, bytes);
  EXPECT_EQ(bytes, IdeaBytes("Before"));
}

// The idea as it is, already the newest copy (kept before a reshaping, say), is not kept twice.
TEST(History, ARestoreKeepsNoCopyTheNewestAlreadyIs) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/idea.dat";
  Keep(fs, idea, IdeaBytes("Then"), kStart);
  fs.Put(idea, IdeaBytes("Now"));
  Keep(fs, idea, IdeaBytes("Now"), kStart + 1);
  std::string message, error;
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, idea, "", message, error), 0) << error;
  EXPECT_EQ(message, "Copy 1 restored to " + idea + "; the idea as it was is copy 2\n");
  EXPECT_EQ(Numbers(fs, idea), (std::vector<int>{1, 2}));
}

// The idea is held to the newest copy byte for byte, a piece at a time: one byte other anywhere,
// the first of a piece among them, or one more or fewer, and it is kept again.
TEST(History, OnlyTheSameBytesAreTheNewestCopyAlready) {
  const std::string idea = "/home/user/idea.dat";
  const std::string base = IdeaBytes("Long") + std::string(3 * kRecordSize, 'x');  // longer than a piece
  const struct {
    const char* what;
    std::function<void(std::string&)> change;
    std::vector<int> numbers;
  } cases[] = {
      {"the same", [](std::string&) {}, {1}},
      {"its first byte", [](std::string& b) { b[0] ^= 1; }, {1, 2}},
      {"a piece's first byte", [](std::string& b) { b[16384] ^= 1; }, {1, 2}},
      {"its last byte", [](std::string& b) { b.back() ^= 1; }, {1, 2}},
      {"a byte more", [](std::string& b) { b += 'x'; }, {1, 2}},
      {"a byte fewer", [](std::string& b) { b.pop_back(); }, {1, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryFileSystem fs;
    Keep(fs, idea, base, kStart);
    std::string now = base;
    c.change(now);
    fs.Put(idea, now);
    std::string message, error;
    ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, idea, "", message, error), 0) << error;
    EXPECT_EQ(Numbers(fs, idea), c.numbers);
  }
  // A newest copy with bytes after its frame is damaged: the idea is kept again.
  MemoryFileSystem fs;
  Keep(fs, idea, IdeaBytes("Then"), kStart);
  Keep(fs, idea, base, kStart + 1);
  const std::string newest = IdeaHistoryFolder(kHistory, idea) + "/000002.qhist";
  std::string bytes, message, error;
  fs.Get(newest, bytes);
  fs.Put(newest, bytes + "x");
  fs.Put(idea, base);
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, idea, "", message, error), 0) << error;
  EXPECT_EQ(Numbers(fs, idea), (std::vector<int>{1, 2, 3}));
}

// A save cut off in its rewrite is put right before the idea is kept as it was and replaced.
TEST(History, RestorePutsRightAnInterruptedSaveFirst) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/idea.dat";
  Keep(fs, idea, IdeaBytes("Then"), kStart);
  fs.Put(idea, "half a new save");
  fs.Put("/home/user/.idea.dat.old-Ab3xY9", IdeaBytes("Now"));
  std::string message, error;
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, idea, "", message, error), 0) << error;
  EXPECT_FALSE(fs.Exists("/home/user/.idea.dat.old-Ab3xY9"));
  const HistoryCopy c = ReadBack(fs, idea, 2);
  EXPECT_EQ(c.idea, IdeaBytes("Now"));
}

// A copy is judged as opening judges an idea: a part-record at its end is no fault.
TEST(History, ACopyWithAPartRecordAtItsEndIsRestoredAsOpeningWouldTakeIt) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/idea.dat", then = IdeaBytes("Then") + "part of a record";
  Keep(fs, idea, then, kStart);
  std::string message, error, bytes;
  ASSERT_EQ(RestoreCommand(fs, kHistory, kStart + 60, 1, idea, "/home/user/out.dat", message, error), 0) << error;
  fs.Get("/home/user/out.dat", bytes);
  EXPECT_EQ(bytes, then);
}

// Into another file: never one open in a program; a new one gets the idea's permissions, or
// the owner's alone when the idea is gone.
TEST(History, RestoreToAnotherFile) {
  const std::string idea = "/home/user/idea.dat", out = "/home/user/out.dat";
  std::string message, error, bytes;
  {
    MemoryFileSystem fs;
    fs.Put(idea, IdeaBytes("Now"));
    Keep(fs, idea, IdeaBytes("Then"), kStart);
    fs.Put(out, "an idea open elsewhere");
    std::unique_ptr<File> open;
    ASSERT_EQ(fs.Open(out, OpenMode::ReadWrite, open), io::kOk);
    ASSERT_EQ(open->Lock(), io::kOk);
    EXPECT_EQ(RestoreCommand(fs, kHistory, kStart, 1, idea, out, message, error), 1);
    EXPECT_NE(error.find("out.dat is open in Quorsel"), std::string::npos) << error;
    fs.Get(out, bytes);
    EXPECT_EQ(bytes, "an idea open elsewhere");
  }
  for (const bool ideaThere : {true, false}) {
    MemoryFileSystem fs;
    fs.Put(idea, IdeaBytes("Now"), 0640);
    Keep(fs, idea, IdeaBytes("Then"), kStart);
    if (!ideaThere) fs.Erase(idea);
    ASSERT_EQ(RestoreCommand(fs, kHistory, kStart, 1, idea, out, message, error), 0) << error;
    FileInfo info;
    ASSERT_EQ(fs.Stat(out, info), io::kOk);
    EXPECT_EQ(info.mode & 0777, ideaThere ? 0640u : 0600u) << ideaThere;
    fs.Get(out, bytes);
    EXPECT_EQ(bytes, IdeaBytes("Then"));
  }
}

// On a real disk: the idea found through a link or a relative name is one idea; a pipe or a
// read-only file as the output is refused, another name of the idea restores the idea itself,
// and an idea that is gone is written again.
TEST(History, RestoreOnADisk) {
  test::ScratchDir scratch;
  ASSERT_FALSE(scratch.path.empty());
  char real[PATH_MAX];
  ASSERT_TRUE(realpath(scratch.path.c_str(), real));
  const std::string dir = real, history = dir + "/state", idea = dir + "/real/idea.dat";
  std::unique_ptr<FileSystem> fs = MakePosixFileSystem(dir);
  ASSERT_EQ(fs->MakeDir(dir + "/real", 0755), io::kOk);
  ASSERT_EQ(ReplaceFileBytes(*fs, idea, IdeaBytes("Now")), io::kOk);
  ASSERT_EQ(symlink("real/idea.dat", (dir + "/link.dat").c_str()), 0);
  ASSERT_EQ(link(idea.c_str(), (dir + "/other.dat").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  ASSERT_EQ(ReplaceFileBytes(*fs, "ro.dat", "mine"), io::kOk);
  ASSERT_EQ(chmod((dir + "/ro.dat").c_str(), 0444), 0);
  for (const char* name : {"link.dat", "real/idea.dat", "real/../real/idea.dat"}) {
    std::string path;
    EXPECT_EQ(IdeaRealPath(*fs, name, path), io::kOk) << name;
    EXPECT_EQ(path, idea) << name;
  }
  int number = 0;
  ASSERT_EQ(KeepHistoryCopy(*fs, history, idea, IdeaBytes("Then"), "sort topics", kStart, number), io::kOk);
  std::string message, error;
  EXPECT_EQ(RestoreCommand(*fs, history, kStart, 1, "link.dat", "fifo", message, error), 1);
  EXPECT_EQ(error, "quorsel: fifo: not a plain file, left as it is");
  EXPECT_EQ(RestoreCommand(*fs, history, kStart, 1, "link.dat", "ro.dat", message, error), 1);
  EXPECT_EQ(error, "quorsel: ro.dat: read-only, left as it is");
  EXPECT_EQ(test::ReadFileBytes(dir + "/ro.dat"), "mine");
  ASSERT_EQ(RestoreCommand(*fs, history, kStart, 1, "link.dat", "other.dat", message, error), 0) << error;
  EXPECT_EQ(message, "Copy 1 restored to link.dat; the idea as it was is copy 2\n");
  EXPECT_EQ(test::ReadFileBytes(idea), IdeaBytes("Then"));
  FileInfo info;
  ASSERT_EQ(fs->Stat("link.dat", info, false), io::kOk);
  EXPECT_TRUE(info.link);
  // The idea gone, the link left dangling still leads to its copies.
  ASSERT_EQ(unlink(idea.c_str()), 0);
  std::string path;
  EXPECT_EQ(IdeaRealPath(*fs, "link.dat", path), io::kOk);
  EXPECT_EQ(path, idea);
  ASSERT_EQ(RestoreCommand(*fs, history, kStart, 2, "link.dat", "", message, error), 0) << error;
  EXPECT_EQ(message, "Copy 2 restored to link.dat\n");
  EXPECT_EQ(test::ReadFileBytes(idea), IdeaBytes("Now"));
}

TEST(History, RestoreRefusals) {
  const std::string idea = "/home/user/idea.dat";
  struct Case {
    const char* what;
    std::function<void(MemoryFileSystem&, std::unique_ptr<File>&)> prepare;
    int number;
    const char* error;
  } cases[] = {
      {"open in a program",
       [&](MemoryFileSystem& fs, std::unique_ptr<File>& open) {
         fs.Open(idea, OpenMode::ReadWrite, open);
         open->Lock();
       },
       1, "is open in Quorsel"},
      {"a damaged copy",
       [&](MemoryFileSystem& fs, std::unique_ptr<File>&) {
         const std::string file = IdeaHistoryFolder(kHistory, idea) + "/000001.qhist";
         std::string bytes;
         fs.Get(file, bytes);
         bytes[bytes.size() - 5] ^= 1;
         fs.Put(file, bytes, 0600);
       },
       1, "copy 1 is damaged"},
      {"a copy that is not a whole idea",
       [&](MemoryFileSystem& fs, std::unique_ptr<File>&) {
         int n = 0;
         KeepHistoryCopy(fs, kHistory, idea, "not an idea", "sort topics", kStart, n);
       },
       2, "copy 2 is damaged: incorrect file format"},
      {"no such copy", [](MemoryFileSystem&, std::unique_ptr<File>&) {}, 7, "there is no copy 7"},
  };
  for (const Case& c : cases) {
    MemoryFileSystem fs;
    fs.Put(idea, IdeaBytes("Now"));
    Keep(fs, idea, IdeaBytes("Then"), kStart);
    std::unique_ptr<File> open;
    c.prepare(fs, open);
    std::string message, error, bytes;
    EXPECT_EQ(RestoreCommand(fs, kHistory, kStart, c.number, idea, "", message, error), 1) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    fs.Get(idea, bytes);
    EXPECT_EQ(bytes, IdeaBytes("Now")) << c.what;
  }
}

// Counts the bytes read through it.
class CountingReads final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  size_t read = 0;

 private:
  class Counted final : public test::ForwardingFile {
   public:
    Counted(std::unique_ptr<File> f, size_t& read) : ForwardingFile(std::move(f)), read_(read) {}
    int Read(void* buf, size_t n) override {
      read_ += n;
      return ForwardingFile::Read(buf, n);
    }

   private:
    size_t& read_;
  };
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override { return std::make_unique<Counted>(std::move(f), read); }
};

// The listing reads a copy only as far as the idea's header record; one that cannot be read is
// listed as damaged, not left out.
TEST(History, ListingReadsLittleAndShowsADamagedCopy) {
  MemoryFileSystem disk;
  const std::string idea = "/home/user/idea.dat";
  std::string big = IdeaBytes("Big");
  uint32_t x = 1;
  for (int i = 0; i < 40 * static_cast<int>(kRecordSize); ++i) {
    x = x * 1103515245 + 12345;
    big += static_cast<char>(x >> 24);  // no compressing this away
  }
  Keep(disk, idea, big, kStart);
  Keep(disk, idea, IdeaBytes("Small"), kStart + 1);
  const std::string folder = IdeaHistoryFolder(kHistory, idea);
  disk.Put(folder + "/000002.qhist", "quorsel history 1\nno header after all", 0600);
  FileInfo info;
  ASSERT_EQ(disk.Stat(folder + "/000001.qhist", info), io::kOk);
  CountingReads fs(disk);
  std::string out, error;
  ASSERT_EQ(HistoryCommand(fs, kHistory, idea, out, error), 0) << error;
  EXPECT_LT(fs.read, static_cast<size_t>(info.size) / 4);
  EXPECT_NE(out.find("   1  "), std::string::npos) << out;
  EXPECT_NE(out.find("\n   2  damaged\n"), std::string::npos) << out;
}

TEST(History, ListingSaysWhatEachCopyHolds) {
  MemoryFileSystem fs;
  const std::string idea = "/home/user/idea.dat";
  IdeaRecord h = test::RecordAt(IdeaBytes("Idea"), 1);
  h.States[1] = AreaComplete;
  h.Counts[1] = 2;
  h.States[2] = TopicsFixed;
  h.Counts[2] = 1;
  h.CustomAreaNames[2].set("  Widgets");
  Keep(fs, idea, test::RecordBytes(h), kStart, "delete topic");
  Keep(fs, idea, IdeaBytes("Idea"), kStart + 3600, "move area");
  // A long history: the numbers keep one column.
  const std::string folder = IdeaHistoryFolder(kHistory, idea);
  std::string copy;
  fs.Get(folder + "/000002.qhist", copy);
  fs.Put(folder + "/012345.qhist", copy, 0600);
  // The times in the zone they are written in, pinned here.
  const char* zone = std::getenv("TZ");
  const std::string was = zone ? zone : "";
  setenv("TZ", "EST5", 1);
  tzset();
  std::string out, error;
  const int r = HistoryCommand(fs, kHistory, idea, out, error);
  zone ? setenv("TZ", was.c_str(), 1) : unsetenv("TZ");
  tzset();
  ASSERT_EQ(r, 0) << error;
  EXPECT_EQ(out,
            "    1  2026-12-31 19:00:00 -0500  delete topic  Tasks, Widgets; 3 topics\n"
            "    2  2026-12-31 20:00:00 -0500  move area     no areas; 0 topics\n"
            "12345  2026-12-31 20:00:00 -0500  move area     no areas; 0 topics\n");
  ASSERT_EQ(HistoryCommand(fs, kHistory, "/home/user/other.dat", out, error), 0);
  EXPECT_EQ(out, "No copies kept of /home/user/other.dat\n");
}

}  // namespace
}  // namespace q
