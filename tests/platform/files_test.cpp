#include "platform/files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scratch_dir.h"

namespace q {
namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch.path.empty());
    dir = scratch.path;
    fs = MakePosixFileSystem(dir);
  }

  void Write(const std::string& name, const std::string& bytes) { std::ofstream(dir + "/" + name) << bytes; }
  std::string Read(const std::string& name) {
    std::ifstream in(dir + "/" + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  std::vector<std::string> Names() {
    std::vector<std::string> out;
    DIR* d = opendir(dir.c_str());
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.')) out.push_back(e->d_name);
    closedir(d);
    return out;
  }

  test::ScratchDir scratch{"quorsel-files"};
  std::string dir;
  std::unique_ptr<FileSystem> fs;
};

TEST_F(FilesTest, NewFilesRefuseTakenNamesAndLinks) {
  Write("taken", "old");
  ASSERT_EQ(symlink((dir + "/nowhere").c_str(), (dir + "/dangling").c_str()), 0);
  ASSERT_EQ(symlink((dir + "/taken").c_str(), (dir + "/link").c_str()), 0);
  std::unique_ptr<File> f;
  for (const char* name : {"taken", "dangling", "link"}) {
    EXPECT_EQ(fs->Open(name, OpenMode::CreateNew, f), io::kFileExists) << name;
    EXPECT_EQ(fs->Open(name, OpenMode::CreatePrivate, f), io::kFileExists) << name;
  }
  EXPECT_EQ(Read("taken"), "old");
  EXPECT_NE(access((dir + "/nowhere").c_str(), F_OK), 0);

  ASSERT_EQ(fs->Open("fresh", OpenMode::CreatePrivate, f), io::kOk);
  f->Close();
  FileInfo info;
  ASSERT_EQ(fs->Stat("fresh", info), io::kOk);
  EXPECT_EQ(info.mode, 0600u);
}

TEST_F(FilesTest, FifosAreRefusedWithoutWaitingAndReadsAreBounded) {
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0600), 0);
  std::unique_ptr<File> f;
  EXPECT_EQ(fs->Open("fifo", OpenMode::ReadOnly, f), io::kNotRegular);
  EXPECT_EQ(fs->Open("fifo", OpenMode::ReadWrite, f), io::kNotRegular);
  EXPECT_EQ(fs->Open("/dev/null", OpenMode::ReadOnly, f), io::kNotRegular);
  EXPECT_EQ(fs->Open(".", OpenMode::ReadOnly, f), io::kAccessDenied);

  Write("ten", "0123456789");
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(*fs, "ten", bytes, 9), io::kTooLarge);
  EXPECT_EQ(ReadWholeFile(*fs, "ten", bytes, 10), io::kOk);
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_EQ(ReadWholeFile(*fs, "fifo", bytes), io::kNotRegular);
}

TEST_F(FilesTest, ReplacingKeepsTheModeAndLeavesNoTemporaryFile) {
  Write("list", "old");
  ASSERT_EQ(chmod((dir + "/list").c_str(), 0640), 0);
  ASSERT_EQ(ReplaceFileBytes(*fs, "list", "new bytes"), io::kOk);
  EXPECT_EQ(Read("list"), "new bytes");
  FileInfo info;
  ASSERT_EQ(fs->Stat("list", info), io::kOk);
  EXPECT_EQ(info.mode, 0640u);
  ASSERT_EQ(ReplaceFileBytes(*fs, "made", "x", 0600), io::kOk);
  ASSERT_EQ(fs->Stat("made", info), io::kOk);
  EXPECT_EQ(info.mode, 0600u);
  EXPECT_EQ(Names().size(), 2u);
}

// What a rename would carry away without a word: a link (and the file it names), a pipe, a
// read-only file.
TEST_F(FilesTest, OnlyAWritablePlainFileIsReplaceable) {
  Write("plain", "x");
  Write("target", "x");
  ASSERT_EQ(symlink("target", (dir + "/link").c_str()), 0);
  ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
  Write("readonly", "x");
  ASSERT_EQ(chmod((dir + "/readonly").c_str(), 0444), 0);
  const struct {
    const char* name;
    int result;
  } cases[] = {{"plain", io::kOk},         {"none", io::kOk},          {"link", io::kNotRegular},
               {"fifo", io::kNotRegular}, {".", io::kNotRegular}, {"readonly", io::kAccessDenied}};
  for (const auto& c : cases) EXPECT_EQ(CheckReplaceable(*fs, c.name), c.result) << c.name;
}

// A failure at any step leaves the old file whole and the folder without strays.
TEST_F(FilesTest, AFailureAtAnyStepOfAReplaceLeavesTheOldFile) {
  Write("list", "old");
  FaultyFileSystem faulty(*fs);
  int steps = 0;
  for (int n = 1;; ++n) {
    faulty.FailAt(n);
    int r = ReplaceFileBytes(faulty, "list", "new bytes");
    if (faulty.Operations() < n) break;  // every step went through: nothing left to fail
    steps = n;
    // A failed folder sync comes after the rename: the new file is in place, the failure reported.
    EXPECT_NE(r, io::kOk) << "step " << n;
    EXPECT_EQ(Names(), std::vector<std::string>{"list"}) << "step " << n;
    if (Read("list") != "old") {
      EXPECT_EQ(Read("list"), "new bytes");
      Write("list", "old");
    }
  }
  EXPECT_GE(steps, 5);  // temp, write, sync, close, mode, rename, folder sync
  faulty.FailAt(0);
  EXPECT_EQ(ReplaceFileBytes(faulty, "list", "new bytes"), io::kOk);
  EXPECT_EQ(Read("list"), "new bytes");
}

TEST_F(FilesTest, TruncateCutsTheFile) {
  Write("rec", "0123456789");
  std::unique_ptr<File> f;
  ASSERT_EQ(fs->Open("rec", OpenMode::ReadWrite, f), io::kOk);
  ASSERT_EQ(f->Truncate(4), io::kOk);
  f->Close();
  EXPECT_EQ(Read("rec"), "0123");
}


// The lock belongs to one open of the file: a second open cannot take it, closing that second
// handle (a reader of the idea) leaves the first one's lock, and it goes with the first handle.
TEST_F(FilesTest, ALockIsHeldByOneOpenOfTheFile) {
  Write("idea", "x");
  std::unique_ptr<File> first, second, reader;
  ASSERT_EQ(fs->Open("idea", OpenMode::ReadWrite, first), io::kOk);
  ASSERT_EQ(first->Lock(), io::kOk);
  ASSERT_EQ(fs->Open("idea", OpenMode::ReadOnly, reader), io::kOk);
  reader->Close();
  ASSERT_EQ(fs->Open("idea", OpenMode::ReadWrite, second), io::kOk);
  EXPECT_EQ(second->Lock(), io::kLocked);
  first->Close();
  EXPECT_EQ(second->Lock(), io::kOk);
}

// Private folders of runs that ended without their exit are removed by the next run's; a live
// run's folder, another name and a link stay.
TEST_F(FilesTest, AStaleRunFolderIsRemovedWhenItsProcessIsGone) {
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_GT(dead, 0);
  waitpid(dead, nullptr, 0);
  const std::string stale = "quorsel-" + std::to_string(dead) + "-abcdef";
  const std::string live = "quorsel-" + std::to_string(getppid()) + "-abcdef";
  for (const std::string& d : {stale, live, std::string("quorsel-x-abcdef")}) {
    ASSERT_EQ(mkdir((dir + "/" + d).c_str(), 0700), 0);
    Write(d + "/12345.iii", "report");
  }
  ASSERT_EQ(symlink((dir + "/" + live).c_str(), (dir + "/quorsel-" + std::to_string(dead) + "-linked").c_str()), 0);
  setenv("TMPDIR", dir.c_str(), 1);
  std::string mine;
  const int r = fs->MakePrivateDir(mine);
  unsetenv("TMPDIR");
  ASSERT_EQ(r, io::kOk);
  EXPECT_EQ(Read(live + "/12345.iii"), "report");
  EXPECT_EQ(Read("quorsel-x-abcdef/12345.iii"), "report");
  struct stat st {};
  EXPECT_NE(lstat((dir + "/" + stale).c_str(), &st), 0);
  EXPECT_EQ(lstat((dir + "/quorsel-" + std::to_string(dead) + "-linked").c_str(), &st), 0);
  EXPECT_EQ(mine.rfind(dir + "/quorsel-" + std::to_string(getpid()) + "-", 0), 0u) << mine;
  rmdir(mine.c_str());
}

TEST(ExpandHome, OnlyALeadingTildeSlashOrABareTildeIsTheHomeFolder) {
  struct Case {
    std::string name, home, expanded;
  } cases[] = {
      {"~/out.md", "/home/me", "/home/me/out.md"},
      {"~", "/home/me", "/home/me"},
      {"~/", "/home/me/", "/home/me/"},
      {"~/out.md", "/", "/out.md"},
      {"~me/out.md", "/home/me", "~me/out.md"},
      {"a/~/out.md", "/home/me", "a/~/out.md"},
      {" ~/out.md", "/home/me", " ~/out.md"},
      {"~/out.md", "", "~/out.md"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExpandHome(c.name, c.home), c.expanded) << c.name << " " << c.home;
}

}  // namespace
}  // namespace q
