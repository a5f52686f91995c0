#include "store/reshape.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "forwarding_fs.h"
#include "harness.h"
#include "idea_file.h"
#include "platform/rewrite.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q {
namespace {

// Every record carries a label in its first paragraph line, so a file reads as a list of labels.
std::string LabelOf(const IdeaRecord& r) { return r.Paragraph[1].str(); }

// Area 1: topics a, b (both complete); area 2: c, d, e shown as e, c, d (e complete, d with a file
// and c with a reminder); area 3: f; area 4 still has only its paragraph.
void OpenSmallIdea(test::TestProgram& t) {
  test::IdeaBuilder idea(t, "Small");
  idea.header.Paragraph[1].set("H");
  const std::vector<std::vector<std::string>> areas = {{"a", "b"}, {"c", "d", "e"}, {"f"}};
  for (int k = 1; k <= 3; ++k) {
    const auto& names = areas[static_cast<size_t>(k - 1)];
    std::vector<test::TopicSpec> topics;
    for (const std::string& n : names) topics.push_back({n, k == 1 || n == "e" ? TopicComplete : AnswersPending});
    idea.AddArea(k, topics, k == 1 ? AreaComplete : TopicsFixed).Paragraph[1].set("A" + std::to_string(k));
    for (int m = 1; m <= static_cast<int>(names.size()); ++m) {
      idea.Topic(k, m).Paragraph[1].set(names[static_cast<size_t>(m - 1)]);
      idea.Topic(k, m).Phrase.set("phrase of " + names[static_cast<size_t>(m - 1)]);
    }
  }
  idea.Order(2, {3, 1, 2});
  idea.Area(2).FileFlags[2] = 1;
  idea.Area(2).ReminderFlags[1] = 1;
  idea.AddArea(4, {}, WritingParagraph).Paragraph[1].set("A4");
  idea.Open();
}

std::string Labels(const std::string& bytes) {
  std::string s;
  for (size_t at = 0; at + kRecordSize <= bytes.size(); at += kRecordSize) {
    IdeaRecord r;
    std::memcpy(static_cast<void*>(&r), bytes.data() + at, kRecordSize);
    s += (s.empty() ? "" : " ") + LabelOf(r);
  }
  return s;
}

IdeaRecord Record(const std::string& bytes, int n) {
  IdeaRecord r;
  std::memcpy(static_cast<void*>(&r), bytes.data() + static_cast<size_t>(n - 1) * kRecordSize, kRecordSize);
  return r;
}

// An area record's topics as the menu shows them: name, state and the file and reminder flags.
std::string Shown(const IdeaRecord& area) {
  std::string s;
  for (int pos = 1; pos <= area.Counts[0]; ++pos) {
    const int m = area.DisplayOrder[pos];
    s += area.Names[m].str() + std::to_string(area.States[m]) + (area.FileFlags[m] ? "F" : "") +
         (area.ReminderFlags[m] ? "!" : "") + " ";
  }
  return s;
}

struct Op {
  const char* name;
  std::function<IdeaRecords(IdeaRecords)> change;
};

const Op kOps[] = {
    {"add", [](IdeaRecords r) { AddTopicRecords(r, 2, "g"); return r; }},
    {"delete", [](IdeaRecords r) { DeleteTopicRecords(r, 2, 3); return r; }},
    {"move topic", [](IdeaRecords r) { MoveTopicRecords(r, 2, 1, 1); return r; }},
    {"move area", [](IdeaRecords r) { return ReorderAreaRecords(r, {3, 1, 2, 4, 5, 6}); }},
};

struct ReshapeFixture : ::testing::Test {
  test::TestProgram t;
  Program& p = t.p;
  std::string oldBytes;

  void SetUp() override {
    OpenSmallIdea(t);
    oldBytes = t.FileBytes("idea.dat");
  }
  // Loads, changes and puts back the idea as the operations do; returns the I/O result.
  int Run(const Op& op) {
    int rc = -1;
    t.Run([&](Program& prog) {
      IdeaRecords records;
      rc = LoadIdea(prog, records);
      if (rc == io::kOk) rc = ReplaceIdea(prog, op.change(records));
    });
    return rc;
  }
  std::set<std::string> Folder() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(t.dir)) names.insert(e.path().filename().string());
    return names;
  }
};

TEST_F(ReshapeFixture, EachOperationGivesTheRecordsInTheirNewPlaces) {
  ASSERT_EQ(Labels(oldBytes), "H A1 a b A2 c d e A3 f A4");
  struct Case {
    const char* op;
    const char* labels;   // the new file, record by record
    const char* area1, *area2, *area3;
    int counts[4];        // header Counts[1..4]
    int states[4];        // header States[1..4]
  } cases[] = {
      // The new topic's record goes behind e; every later record moves one place on.
      {"add", "H A1 a b A2 c d e  A3 f A4", "a9 b9 ", "e9 c7! d7F g0 ", "f7 ", {2, 4, 1, 0}, {9, 5, 5, 1}},
      // Menu position 3 shows d: its record goes, the rest move back, the last stays as a copy.
      {"delete", "H A1 a b A2 c e A3 f A4 A4", "a9 b9 ", "e9 c7! ", "f7 ", {2, 2, 1, 0}, {9, 5, 5, 1}},
      // e goes to the end of area 1; a, b stay, area 2's records from A2 on move one place on.
      {"move topic", "H A1 a b e A2 c d A3 f A4", "a9 b9 e9 ", "c7! d7F ", "f7 ", {3, 2, 1, 0}, {9, 5, 5, 1}},
      // Area 3 first, then 1 and 2; area 4 keeps its place.
      {"move area", "H A3 f A1 a b A2 c d e A4", "f7 ", "a9 b9 ", "e9 c7! d7F ", {1, 2, 3, 0}, {5, 9, 5, 1}},
  };
  for (const Case& c : cases) {
    t.WriteFile("idea.dat", oldBytes);
    ASSERT_EQ(p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile), 0);
    const Op& op = *std::find_if(std::begin(kOps), std::end(kOps), [&](const Op& o) { return std::string(o.name) == c.op; });
    const uint64_t changes = p.store.changeCount;
    ASSERT_EQ(Run(op), io::kOk) << c.op;
    EXPECT_NE(p.store.changeCount, changes) << c.op;  // a kept report is out of date
    const std::string bytes = t.FileBytes("idea.dat");
    EXPECT_EQ(Labels(bytes), c.labels) << c.op;
    const IdeaRecord h = Record(bytes, 1);
    for (int k = 1; k <= 4; ++k) {
      EXPECT_EQ(h.Counts[k], c.counts[k - 1]) << c.op << " area " << k;
      EXPECT_EQ(h.States[k], c.states[k - 1]) << c.op << " area " << k;
      // The file keeps each place's default label, as the format check wants.
      EXPECT_EQ(h.Names[k].str(), p.store.DefaultAreaLabels[k]) << c.op;
    }
    EXPECT_EQ(Shown(Record(bytes, AreaRecordNumber(h, 1))), c.area1) << c.op;
    EXPECT_EQ(Shown(Record(bytes, AreaRecordNumber(h, 2))), c.area2) << c.op;
    EXPECT_EQ(Shown(Record(bytes, AreaRecordNumber(h, 3))), c.area3) << c.op;
    // Every topic record is found again through the new counts, whole.
    for (int k = 1; k <= 3; ++k) {
      const IdeaRecord area = Record(bytes, AreaRecordNumber(h, k));
      for (int m = 1; m <= h.Counts[k]; ++m) {
        const IdeaRecord topic = Record(bytes, AreaRecordNumber(h, k) + m);
        if (area.States[m] == 0) continue;  // the added topic, empty
        EXPECT_EQ(LabelOf(topic), area.Names[m].str()) << c.op;
        EXPECT_EQ(topic.Phrase.str(), "phrase of " + area.Names[m].str()) << c.op;
      }
    }
    // The program carries on with the new file open.
    IdeaRecord back;
    ASSERT_EQ(ReadRecord(*p.store.ideaFile, 2, back), 0);
    EXPECT_EQ(LabelOf(back), LabelOf(Record(bytes, 2))) << c.op;
  }
}

TEST_F(ReshapeFixture, MovedAreasKeepTheirNamesAndTheFileItsPermissions) {
  ::chmod(t.Path("idea.dat").c_str(), 0640);
  p.store.HeaderBuffer.CustomAreaNames[2].set("  Jobs            ");
  ASSERT_EQ(Run(kOps[3]), io::kOk);
  const IdeaRecord h = Record(t.FileBytes("idea.dat"), 1);
  EXPECT_EQ(h.CustomAreaNames[1].str(), p.store.DefaultAreaLabels[3]);  // was area 3
  EXPECT_EQ(h.CustomAreaNames[2].str(), p.store.DefaultAreaLabels[1]);  // was area 1
  EXPECT_EQ(h.CustomAreaNames[4].str(), "");                            // stayed in place
  struct stat st {};
  ASSERT_EQ(::stat(t.Path("idea.dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Every file operation of each reshaping in turn fails: until the new file is renamed into place
// the old idea stays byte for byte, open, with no file left behind.
TEST_F(ReshapeFixture, AFailureAtAnyStepLeavesTheOldIdeaWholeAndOpen) {
  const std::set<std::string> folder = Folder();
  for (const Op& op : kOps) {
    t.WriteFile("idea.dat", oldBytes);
    ASSERT_EQ(p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile), 0);
    t.fs->FailAt(0);
    const int before = t.fs->Operations();
    ASSERT_EQ(Run(op), io::kOk);
    const int steps = t.fs->Operations() - before;
    const std::string newBytes = t.FileBytes("idea.dat");
    ASSERT_NE(newBytes, oldBytes);
    for (int i = 1; i <= steps; ++i) {
      t.WriteFile("idea.dat", oldBytes);
      ASSERT_EQ(p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile), 0);
      t.fs->FailAt(i);
      const int rc = Run(op);
      t.fs->FailAt(0);
      const std::string bytes = t.FileBytes("idea.dat");
      const std::string where = std::string(op.name) + " failing at step " + std::to_string(i);
      EXPECT_EQ(Folder(), folder) << where;
      if (bytes == newBytes) continue;  // failed past the rename: the new idea is in place
      EXPECT_NE(rc, io::kOk) << where;
      EXPECT_TRUE(bytes == oldBytes) << where;
      IdeaRecord back;
      EXPECT_EQ(ReadRecord(*p.store.ideaFile, 2, back), 0) << where;
      EXPECT_EQ(LabelOf(back), "A1") << where;
    }
  }
}

// However the idea is reached (its own name, a link, one of several names), a reshape puts the
// new idea in the file the user knows: a link stays a link to it, every name shows it, nothing is
// left beside it, and later saves go to it under the run's lock.
TEST_F(ReshapeFixture, TheReshapedIdeaIsWhereEveryNameOfItLeads) {
  for (const std::string how : {"own name", "link", "hard link"}) {
    std::filesystem::remove_all(t.Path("real"));
    std::filesystem::remove(t.Path("idea.dat"));
    ASSERT_EQ(::mkdir(t.Path("real").c_str(), 0755), 0);
    const std::string file = how == "own name" ? "idea.dat" : "real/idea.dat";
    t.WriteFile(file, oldBytes);
    if (how == "link") {
      ASSERT_EQ(::symlink("real/idea.dat", t.Path("idea.dat").c_str()), 0);
    } else if (how == "hard link") {
      ASSERT_EQ(::link(t.Path(file).c_str(), t.Path("idea.dat").c_str()), 0);
    }
    const std::set<std::string> folder = Folder();
    ASSERT_EQ(p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile), 0);
    ASSERT_EQ(p.store.ideaFile->Lock(), io::kOk);
    ASSERT_EQ(Run(kOps[0]), io::kOk) << how;
    EXPECT_EQ(Labels(t.FileBytes(file)), "H A1 a b A2 c d e  A3 f A4") << how;
    EXPECT_TRUE(t.FileBytes("idea.dat") == t.FileBytes(file)) << how;
    struct stat st {};
    ASSERT_EQ(::lstat(t.Path("idea.dat").c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), how == "link") << how;
    EXPECT_EQ(Folder(), folder) << how;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(t.Path("real")), {}), how == "own name" ? 0 : 1) << how;
    std::unique_ptr<File> other;
    ASSERT_EQ(t.realFs->Open(file, OpenMode::ReadWrite, other), io::kOk);
    EXPECT_EQ(other->Lock(), io::kLocked) << how;
    other.reset();
    p.store.HeaderBuffer.Paragraph[1].set("saved");
    p.store.HeaderDirty = true;
    t.Run(SaveChanges);
    EXPECT_EQ(LabelOf(Record(t.FileBytes(file), 1)), "saved") << how;
    p.store.ideaFile.reset();
  }
}

// A disk that gives out once the old idea is kept beside it: every later write fails after
// putting half of its bytes down.
class GivingOut final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  int Rename(const std::string& from, const std::string& to) override {
    const int r = ForwardingFileSystem::Rename(from, to);
    gone_ = true;
    return r;
  }

 private:
  class Failing final : public test::ForwardingFile {
   public:
    Failing(std::unique_ptr<File> f, const bool& gone) : ForwardingFile(std::move(f)), gone_(gone) {}
    int Write(const void* buf, size_t n) override {
      if (!gone_) return inner().Write(buf, n);
      inner().Write(buf, n / 2);
      return io::kDiskFull;
    }

   private:
    const bool& gone_;
  };
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override {
    return std::make_unique<Failing>(std::move(f), gone_);
  }
  bool gone_ = false;
};

// A rewrite in place that can neither finish nor put the old idea back stops the program (the
// run must not save into the file), and the next open finds the old idea kept and puts it back.
TEST_F(ReshapeFixture, ARewriteInPlaceThatCanNeitherFinishNorUndoStopsAndIsPutRightNextTime) {
  ASSERT_EQ(::link(t.Path("idea.dat").c_str(), t.Path("also.dat").c_str()), 0);
  GivingOut disk(*t.realFs);
  Program c(t.con, t.keys, t.clock, t.rng, disk, t.printer, t.proc);
  InitAreaWording(c);
  c.store.DataFileName = p.store.DataFileName;
  c.store.HeaderBuffer = p.store.HeaderBuffer;
  ASSERT_EQ(disk.Open(c.store.DataFileName, OpenMode::ReadWrite, c.store.ideaFile), io::kOk);
  bool replaced = false;
  EXPECT_EQ(t.Run([&](Program&) {
    IdeaRecords records;
    if (LoadIdea(c, records) == io::kOk) ReplaceIdea(c, kOps[0].change(records));
    replaced = true;
  }),
            test::Ended::Waiting);  // on the message, before the stop
  EXPECT_TRUE(test::MessageShown(t, "Disk error. Database damaged"));
  EXPECT_FALSE(replaced);
  const std::set<std::string> beside = Folder();
  EXPECT_EQ(std::count_if(beside.begin(), beside.end(),
                          [](const std::string& n) { return n.rfind(".idea.dat.old-", 0) == 0; }),
            1);
  bool restored = false;
  ASSERT_EQ(RecoverRewrites(*t.realFs, "idea.dat", restored), io::kOk);
  EXPECT_TRUE(restored);
  EXPECT_TRUE(t.FileBytes("idea.dat") == oldBytes);
  EXPECT_TRUE(t.FileBytes("also.dat") == oldBytes);
  EXPECT_EQ(Folder(), (std::set<std::string>{"also.dat", "idea.dat"}));
}

// A file system that ends the process at its chosen step, as a crash or a kill would: every
// write, sync, cut, close, owner or mode change, temporary file, rename, erase and folder sync
// is a step; a write cut off puts half of its bytes down first.
class KillingFileSystem final : public test::ForwardingFileSystem {
 public:
  KillingFileSystem(FileSystem& inner, int killAt) : ForwardingFileSystem(inner), killAt_(killAt) {}
  int Erase(const std::string& path) override {
    return Step([&] { return ForwardingFileSystem::Erase(path); });
  }
  int Rename(const std::string& from, const std::string& to) override {
    return Step([&] { return ForwardingFileSystem::Rename(from, to); });
  }
  int CreateTemp(const std::string& near, uint32_t mode, std::string& temp, std::unique_ptr<File>& out) override {
    return Step([&] { return ForwardingFileSystem::CreateTemp(near, mode, temp, out); });
  }
  int SyncDir(const std::string& dir) override {
    return Step([&] { return ForwardingFileSystem::SyncDir(dir); });
  }

 private:
  template <class F>
  int Step(F f, const std::function<void()>& dying = {}) {
    if (++steps_ == killAt_) {
      if (dying) dying();
      ::_exit(9);
    }
    return f();
  }
  class KillingFile final : public test::ForwardingFile {
   public:
    KillingFile(std::unique_ptr<File> f, KillingFileSystem& fs) : ForwardingFile(std::move(f)), fs_(fs) {}
    int Write(const void* buf, size_t n) override {
      return fs_.Step([&] { return inner().Write(buf, n); }, [&] { inner().Write(buf, n / 2); });
    }
    int Sync() override {
      return fs_.Step([&] { return inner().Sync(); });
    }
    int Truncate(int64_t size) override {
      return fs_.Step([&] { return inner().Truncate(size); });
    }
    int Close() override {
      return fs_.Step([&] { return inner().Close(); });
    }
    int SetOwner(uint32_t owner, uint32_t group) override {
      return fs_.Step([&] { return inner().SetOwner(owner, group); });
    }
    int SetMode(uint32_t mode) override {
      return fs_.Step([&] { return inner().SetMode(mode); });
    }

   private:
    KillingFileSystem& fs_;
  };
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override {
    return std::make_unique<KillingFile>(std::move(f), *this);
  }

  int killAt_;
  int steps_ = 0;
};

// A process killed at any step of a reshape leaves, once the next open has tidied up, the old or
// the new idea whole under every name of it, and nothing beside it: neither a temporary copy
// of the new idea nor a kept copy of the old one.
TEST_F(ReshapeFixture, AProcessKilledAtAnyStepLeavesTheOldOrTheNewIdeaAndNothingBeside) {
  for (const bool hardLink : {false, true}) {
    if (hardLink) {
      ASSERT_EQ(::link(t.Path("idea.dat").c_str(), t.Path("also.dat").c_str()), 0);
    }
    const std::set<std::string> folder = Folder();
    for (const Op& op : kOps) {
      t.WriteFile("idea.dat", oldBytes);
      ASSERT_EQ(p.fs.Open(p.store.DataFileName, OpenMode::ReadWrite, p.store.ideaFile), 0);
      ASSERT_EQ(Run(op), io::kOk);
      const std::string newBytes = t.FileBytes("idea.dat");
      int killed = 0;
      for (int killAt = 1;; ++killAt) {
        t.WriteFile("idea.dat", oldBytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
          KillingFileSystem fs(*t.realFs, killAt);
          Program c(t.con, t.keys, t.clock, t.rng, fs, t.printer, t.proc);
          InitAreaWording(c);
          c.store.DataFileName = p.store.DataFileName;
          c.store.HeaderBuffer = p.store.HeaderBuffer;
          if (fs.Open(c.store.DataFileName, OpenMode::ReadWrite, c.store.ideaFile) != io::kOk) ::_exit(2);
          IdeaRecords records;
          if (LoadIdea(c, records) != io::kOk) ::_exit(3);
          ::_exit(ReplaceIdea(c, op.change(records)) == io::kOk ? 0 : 4);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << op.name;
        if (WEXITSTATUS(status) == 0) break;  // every step went through
        ASSERT_EQ(WEXITSTATUS(status), 9) << op.name << " step " << killAt;
        ++killed;
        const std::string where =
            std::string(op.name) + (hardLink ? " (hard link)" : "") + " killed at step " + std::to_string(killAt);
        bool restored = false;
        ASSERT_EQ(RecoverRewrites(*t.realFs, "idea.dat", restored), io::kOk) << where;
        const std::string bytes = t.FileBytes("idea.dat");
        EXPECT_TRUE(bytes == oldBytes || bytes == newBytes) << where;
        if (hardLink) {
          EXPECT_TRUE(t.FileBytes("also.dat") == bytes) << where;
        }
        EXPECT_EQ(Folder(), folder) << where;
      }
      // At least the steps of a rewrite beside the idea: the new file made, written, synced and
      // closed, renamed over the idea, the folder synced.
      EXPECT_GE(killed, 6) << op.name;
    }
  }
}

}  // namespace
}  // namespace q
