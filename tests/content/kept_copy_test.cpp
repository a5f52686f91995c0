#include "content/kept_copy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "forwarding_fs.h"
#include "harness.h"
#include "idea_file.h"
#include "memory_fs.h"
#include "store/history.h"
#include "store/idea_record.h"
#include "topic_fixture.h"

namespace q {
namespace {

using test::Ended;
using test::ForwardingFile;
using test::ForwardingFileSystem;
using test::IdeaBuilder;
using test::kAdd;
using test::kDelete;
using test::kMove;
using test::kRename;
using test::kSort;
using test::MemoryFileSystem;
using test::RunArea;
using test::TestProgram;

constexpr const char* kHistory = "/home/user/state/quorsel/history";
constexpr const char* kIdea = "/home/user/idea.dat";

// A disk on which the history folder cannot be written: full (files can be made there, but
// nothing written to them) or read-only (nothing can be made there).
class BadHistoryDisk final : public ForwardingFileSystem {
 public:
  BadHistoryDisk(FileSystem& inner, bool full) : ForwardingFileSystem(inner), full_(full) {}
  int MakeDir(const std::string& dir, uint32_t mode) override {
    return !full_ && Inside(dir) ? io::kAccessDenied : ForwardingFileSystem::MakeDir(dir, mode);
  }
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override {
    if (!full_ && Inside(nearPath)) return io::kAccessDenied;
    std::unique_ptr<File> f;
    const int r = ForwardingFileSystem::CreateTemp(nearPath, mode, tempPath, f);
    if (r == io::kOk) out = Inside(nearPath) ? std::make_unique<Full>(std::move(f)) : std::move(f);
    return r;
  }

 private:
  struct Full final : ForwardingFile {
    using ForwardingFile::ForwardingFile;
    int Write(const void*, size_t) override { return io::kDiskFull; }
  };
  static bool Inside(const std::string& path) { return path.rfind(kHistory, 0) == 0; }
  bool full_;
};

// Area 1 with three topics, area 2 with two, all complete but Beta.
void OpenIdea(TestProgram& t) {
  t.proc.historyFolder = kHistory;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", TopicComplete}, {"Beta"}, {"Gamma", TopicComplete}});
  idea.AddArea(2, {{"Delta", TopicComplete}, {"Eps", TopicComplete}});
  idea.Open();
}

std::string Bytes(MemoryFileSystem& mem, const std::string& path) {
  std::string bytes;
  mem.Get(path, bytes);
  return bytes;
}

struct Operation {
  const char* name;
  std::string keys;  // up to the message that follows the change
  int area;
};
const Operation kOperations[] = {
    {"sort topics", kSort + "{Down}{Enter}", 1},
    {"rename topic", "{Down}" + kRename + "{Ctrl-Y}Omega{Enter}", 1},
    {"add topic", kAdd + "Theta{Enter}", 2},
    {"delete topic", "{Down}" + kDelete + "y{Enter}y", 1},
    {"move topic", "{Down}{Down}" + kMove + "{Down}{Enter}", 1},
};

// Each change of the topic list keeps one copy of the idea as it was, which restores it byte for
// byte, and the message says how.
TEST(KeptCopy, EachTopicListChangeKeepsOneCopyThatRestoresTheIdea) {
  for (const Operation& op : kOperations) {
    MemoryFileSystem mem;
    TestProgram t(mem);
    OpenIdea(t);
    const std::string before = Bytes(mem, kIdea);
    EXPECT_EQ(RunArea(t, op.keys, op.area), Ended::Waiting) << op.name;
    EXPECT_TRUE(MessageShown(t, "Kept a copy of the idea as it was: quorsel --restore 1 idea.dat")) << op.name;
    EXPECT_NE(Bytes(mem, kIdea), before) << op.name << ": the change is made";
    std::vector<HistoryCopy> copies;
    ASSERT_EQ(ListHistoryCopies(mem, kHistory, kIdea, copies), io::kOk);
    ASSERT_EQ(copies.size(), 1u) << op.name;
    EXPECT_EQ(copies[0].operation, op.name);
    EXPECT_EQ(copies[0].time, test::FakeClock::kDayOne + 1);
    std::string message, error;
    ASSERT_EQ(RestoreCommand(mem, kHistory, 0, 1, kIdea, "/home/user/back.dat", message, error), 0) << error;
    EXPECT_EQ(Bytes(mem, "/home/user/back.dat"), before) << op.name;
  }
}

// Escape while sorting, or a rename to the same name, changes nothing and keeps nothing.
TEST(KeptCopy, NothingChangedNothingKept) {
  for (const std::string& keys :
       {kSort + "{Down}{Up}{Enter}{Esc}", kSort + "{Down}{Esc}{Esc}", kRename + "{Enter}{Esc}"}) {
    MemoryFileSystem mem;
    TestProgram t(mem);
    OpenIdea(t);
    EXPECT_EQ(RunArea(t, keys, 1), Ended::Returned) << keys;
    std::vector<HistoryCopy> copies;
    ListHistoryCopies(mem, kHistory, kIdea, copies);
    EXPECT_TRUE(copies.empty()) << keys;
  }
}

// A full disk or a read-only history folder: the change is made all the same, and the user told
// once a run that no copy was kept.
TEST(KeptCopy, AHistoryThatCannotBeWrittenLeavesTheChangeMadeAndSaysSoOnce) {
  for (const bool full : {true, false}) {
    MemoryFileSystem mem;
    BadHistoryDisk disk(mem, full);
    TestProgram t(mem, nullptr, &disk);
    OpenIdea(t);
    EXPECT_EQ(RunArea(t, kSort + "{Down}{Enter}", 1), Ended::Waiting) << full;
    EXPECT_TRUE(MessageShown(t, "History not kept")) << full;
    IdeaRecord area{};
    const std::string bytes = Bytes(mem, kIdea);
    std::memcpy(&area, bytes.data() + kRecordSize, kRecordSize);
    EXPECT_EQ(area.Names[area.DisplayOrder[1]].str(), "Beta") << full;
    // The second change is made without a word.
    EXPECT_EQ(RunArea(t, kSort + "{Down}{Enter}{Esc}", 1), Ended::Returned) << full;
    std::vector<DirEntry> left;
    mem.List(IdeaHistoryFolder(kHistory, kIdea), "*", left);
    EXPECT_LE(left.size(), 1u) << full << ": nothing half-written left behind";
  }
}

TEST(KeptCopy, ANameIsQuotedUnlessEveryCharacterIsPlain) {
  struct Case {
    const char *name, *word;
  } cases[] = {
      {"garden.dat", "garden.dat"},
      {"a/b-c_d+e,f:g@h%i.dat", "a/b-c_d+e,f:g@h%i.dat"},
      {"my idea.dat", "'my idea.dat'"},
      {"it's.dat", "'it'\\''s.dat'"},
      {"idea[1].dat", "'idea[1].dat'"},
      {"{a,b}.dat", "'{a,b}.dat'"},
      {"~/idea.dat", "'~/idea.dat'"},
      {"a=b", "'a=b'"},
      {"", "''"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(KeptCopyMessage(1, c.name),
              "Kept a copy of the idea as it was: quorsel --restore 1 " + std::string(c.word));
}

TEST(KeptCopy, TheMessageFitsItsBoxWithTheCommand) {
  EXPECT_EQ(KeptCopyMessage(12, "garden.dat"), "Kept a copy of the idea as it was: quorsel --restore 12 garden.dat");
  EXPECT_EQ(KeptCopyMessage(3, "my idea.dat"), "Kept a copy of the idea as it was: quorsel --restore 3 'my idea.dat'");
  const std::string longName = "/home/somebody/with/a/very/long/folder/name/for/ideas/garden.dat";
  const std::string m = KeptCopyMessage(7, longName);
  EXPECT_NE(m.find("--restore 7 ..."), std::string::npos) << m;
  EXPECT_NE(m.find("garden.dat"), std::string::npos) << m;
  EXPECT_LE(m.size(), 4u * 29);
}

}  // namespace
}  // namespace q
