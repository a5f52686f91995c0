#include "platform/files.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "faulty_fs.h"
#include "platform/rewrite.h"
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
  // The names in the folder (or in one inside it), sorted.
  std::vector<std::string> Names(const std::string& sub = "") {
    std::vector<std::string> out;
    DIR* d = opendir((sub.empty() ? dir : dir + "/" + sub).c_str());
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.' || (e->d_name[1] && e->d_name[1] != '.')) out.push_back(e->d_name);
    closedir(d);
    std::sort(out.begin(), out.end());
    return out;
  }
  FileInfo Info(const std::string& name) {
    FileInfo info;
    EXPECT_EQ(fs->Stat(name, info, false), io::kOk) << name;
    return info;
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

TEST_F(FilesTest, ARenameWithoutReplacingRefusesATakenName) {
  Write("new", "mine");
  Write("taken", "theirs");
  ASSERT_EQ(symlink((dir + "/nowhere").c_str(), (dir + "/dangling").c_str()), 0);
  for (const char* name : {"taken", "dangling"}) EXPECT_EQ(fs->RenameNoReplace("new", name), io::kFileExists) << name;
  EXPECT_EQ(Read("taken"), "theirs");
  EXPECT_EQ(Read("new"), "mine");
  EXPECT_EQ(fs->RenameNoReplace("new", "free"), io::kOk);
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "free", "taken"}));
  EXPECT_EQ(Read("free"), "mine");
  std::string target;
  EXPECT_EQ(fs->ReadLink("dangling", target), io::kOk);
  EXPECT_EQ(target, dir + "/nowhere");
  EXPECT_EQ(fs->ReadLink("free", target), io::kInvalidAccess);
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
  // An open file is read from its start wherever it stands.
  ASSERT_EQ(fs->Open("ten", OpenMode::ReadOnly, f), io::kOk);
  char some[4];
  ASSERT_EQ(f->Read(some, sizeof some), io::kOk);
  EXPECT_EQ(ReadWholeOpenFile(*f, bytes, 9), io::kTooLarge);
  bytes.clear();
  EXPECT_EQ(ReadWholeOpenFile(*f, bytes, 10), io::kOk);
  EXPECT_EQ(bytes, "0123456789");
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
  test::FaultyFileSystem faulty(*fs);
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

// Through a link the file it names is rewritten, in its own folder, and the link stays. A link
// that leads nowhere or round in a loop is an error and makes no file anywhere.
TEST_F(FilesTest, ALinkStaysALinkAndTheFileItNamesIsRewritten) {
  ASSERT_EQ(mkdir((dir + "/real").c_str(), 0755), 0);
  Write("real/list", "old");
  ASSERT_EQ(symlink("real/list", (dir + "/list").c_str()), 0);
  ASSERT_EQ(ReplaceFileBytes(*fs, "list", "new bytes"), io::kOk);
  EXPECT_EQ(Read("real/list"), "new bytes");
  EXPECT_TRUE(Info("list").link);
  EXPECT_EQ(Names("real"), std::vector<std::string>{"list"});

  ASSERT_EQ(symlink("real/none", (dir + "/dangling").c_str()), 0);
  ASSERT_EQ(symlink("loop", (dir + "/loop").c_str()), 0);
  EXPECT_EQ(ReplaceFileBytes(*fs, "dangling", "x"), io::kFileNotFound);
  EXPECT_EQ(ReplaceFileBytes(*fs, "loop", "x"), io::kFileExists);
  EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "list", "loop", "real"}));
  EXPECT_EQ(Names("real"), std::vector<std::string>{"list"});
  EXPECT_TRUE(Info("dangling").link);
}

// A file system on which no file may be given to another owner, as for a user who shares a
// file with a group.
class NoGivingAway final : public test::ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;

 private:
  struct Kept final : test::ForwardingFile {
    using ForwardingFile::ForwardingFile;
    int SetOwner(uint32_t, uint32_t) override { return io::kAccessDenied; }
  };
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override { return std::make_unique<Kept>(std::move(f)); }
};

// Another name (a hard link) would keep the old bytes, and a new file that cannot be given the
// old one's owner and group would take them away: such a file is rewritten in place, and keeps
// its names, owner, group and mode.
TEST_F(FilesTest, AFileWithAnotherNameOrAnOwnerToKeepIsRewrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another owner";
  NoGivingAway refusing(*fs);
  const struct {
    const char* what;
    bool hardLink;
    FileSystem* through;
  } cases[] = {{"hard link", true, fs.get()}, {"owner that cannot be put back", false, &refusing}};
  for (const auto& c : cases) {
    Write("list", "old");
    ASSERT_EQ(chown((dir + "/list").c_str(), 4242, 4343), 0);
    ASSERT_EQ(chmod((dir + "/list").c_str(), 0660), 0);
    if (c.hardLink) {
      ASSERT_EQ(link((dir + "/list").c_str(), (dir + "/other").c_str()), 0);
    }
    const FileInfo before = Info("list");
    ASSERT_EQ(ReplaceFileBytes(*c.through, "list", "the new bytes"), io::kOk) << c.what;
    const FileInfo after = Info("list");
    EXPECT_TRUE(SameFile(before, after)) << c.what;
    EXPECT_EQ(Read("list"), "the new bytes") << c.what;
    if (c.hardLink) {
      EXPECT_EQ(Read("other"), "the new bytes") << c.what;
    }
    EXPECT_EQ(after.owner, 4242u) << c.what;
    EXPECT_EQ(after.group, 4343u) << c.what;
    EXPECT_EQ(after.mode, 0660u) << c.what;
    EXPECT_EQ(Names().size(), c.hardLink ? 2u : 1u) << c.what;  // no copy left beside it
    unlink((dir + "/list").c_str());
    unlink((dir + "/other").c_str());
  }
}

// A file of another user, replaced by root, stays that user's.
TEST_F(FilesTest, AReplacedFileKeepsItsOwnerAndGroup) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to hand the file to another owner";
  Write("theirs", "old");
  ASSERT_EQ(chown((dir + "/theirs").c_str(), 4242, 4343), 0);
  const FileInfo before = Info("theirs");
  ASSERT_EQ(ReplaceFileBytes(*fs, "theirs", "new"), io::kOk);
  const FileInfo after = Info("theirs");
  EXPECT_FALSE(SameFile(before, after));  // renamed into place
  EXPECT_EQ(after.owner, 4242u);
  EXPECT_EQ(after.group, 4343u);
}

TEST_F(FilesTest, ANewFileHasThePermissionsTheUmaskLeaves) {
  const struct {
    mode_t umask;
    uint32_t asked, made;
  } cases[] = {{022, 0644, 0644}, {077, 0644, 0600}, {027, 0644, 0640}, {022, 0600, 0600}, {0, 0666, 0666}};
  for (const auto& c : cases) {
    const mode_t old = umask(c.umask);
    const int r = ReplaceFileBytes(*fs, "made", "x", c.asked);
    umask(old);
    ASSERT_EQ(r, io::kOk);
    EXPECT_EQ(Info("made").mode, c.made) << std::oct << c.umask << " " << c.asked;
    unlink((dir + "/made").c_str());
  }
  // Unless asked otherwise, a new file is made as every program makes one: 0666 less the umask.
  const mode_t old = umask(002);
  const int r = ReplaceFileBytes(*fs, "made", "x");
  std::unique_ptr<File> f;
  const int n = fs->Open("new", OpenMode::CreateNew, f);
  umask(old);
  ASSERT_EQ(r, io::kOk);
  ASSERT_EQ(n, io::kOk);
  EXPECT_EQ(Info("made").mode, 0664u);
  EXPECT_EQ(Info("new").mode, 0664u);
}

// Every step of a rewrite in place fails in turn: the file then holds the old bytes or the new
// ones whole (once the next open has put back what was kept), under both its names, with no
// copy left beside it.
TEST_F(FilesTest, ARewriteInPlaceFailingAtAnyStepLeavesTheOldOrTheNewFile) {
  const std::string oldBytes(100000, 'o'), newBytes(70000, 'n');
  Write("list", oldBytes);
  ASSERT_EQ(link((dir + "/list").c_str(), (dir + "/other").c_str()), 0);
  test::FaultyFileSystem faulty(*fs);
  int steps = 0, halfWritten = 0;
  for (int n = 1;; ++n) {
    faulty.FailAt(n);
    const int r = ReplaceFileBytes(faulty, "list", newBytes);
    if (faulty.Operations() < n) break;
    steps = n;
    halfWritten += r == io::kHalfWritten;
    faulty.FailAt(0);
    bool restored = false;
    ASSERT_EQ(RecoverRewrites(*fs, "list", restored), io::kOk) << "step " << n;
    EXPECT_EQ(restored, r == io::kHalfWritten) << "step " << n;
    const std::string bytes = Read("list");
    EXPECT_TRUE(bytes == (r == io::kOk ? newBytes : oldBytes)) << "step " << n << " result " << r;
    EXPECT_EQ(Names(), (std::vector<std::string>{"list", "other"})) << "step " << n;
    EXPECT_EQ(Read("other").size(), bytes.size()) << "step " << n;
    Write("list", oldBytes);  // written through, so both names still share it
  }
  EXPECT_GE(steps, 10);
  EXPECT_GE(halfWritten, 1);  // a kept copy that could not be removed: put back at the next open
}

// At the next open a kept copy goes back over the file and temporary files of unfinished
// rewrites go; names that only look alike, and the copies of other files, stay.
TEST_F(FilesTest, TheNextOpenPutsBackAKeptCopyAndRemovesUnfinishedTemporaryFiles) {
  ASSERT_EQ(mkdir((dir + "/real").c_str(), 0755), 0);
  Write("real/idea", "half new");
  Write("real/.idea.old-Ab3xY9", "the old idea");
  Write("real/.idea.tmp-Qw8rT2", "new, cut off");
  const std::vector<std::string> alike = {".idea.tmp-Qw8rT",   ".idea.tmp-Qw8rT2x", ".idea.tmp-Qw8r.2",
                                          "idea.tmp-Qw8rT2",   ".idea.bak-Qw8rT2",  ".other.old-Ab3xY9",
                                          ".idea.x.tmp-Qw8rT2"};
  for (const std::string& n : alike) Write("real/" + n, "mine");
  ASSERT_EQ(symlink("real/idea", (dir + "/idea").c_str()), 0);  // found where the file really is
  bool restored = false;
  ASSERT_EQ(RecoverRewrites(*fs, "idea", restored), io::kOk);
  EXPECT_TRUE(restored);
  EXPECT_EQ(Read("real/idea"), "the old idea");
  std::vector<std::string> left = alike;
  left.push_back("idea");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Names("real"), left);
  ASSERT_EQ(RecoverRewrites(*fs, "idea", restored), io::kOk);
  EXPECT_FALSE(restored);
}

// A rewrite cut off under one name of a hard-linked file is put right when it is opened under
// another name beside it.
TEST_F(FilesTest, AKeptCopyUnderAnotherNameOfTheFileIsPutBackToo) {
  Write("idea", "half new");
  ASSERT_EQ(link((dir + "/idea").c_str(), (dir + "/other").c_str()), 0);
  Write(".idea.old-Ab3xY9", "the old idea");
  Write(".idea.tmp-Qw8rT2", "new, cut off");
  Write("unrelated", "x");
  Write(".unrelated.old-Ab3xY9", "not this file's");
  bool restored = false;
  ASSERT_EQ(RecoverRewrites(*fs, "other", restored), io::kOk);
  EXPECT_TRUE(restored);
  EXPECT_EQ(Read("idea"), "the old idea");
  EXPECT_EQ(Names(""), (std::vector<std::string>{".unrelated.old-Ab3xY9", "idea", "other", "unrelated"}));
}

// In a folder others may write to, a copy another user planted is neither put over the idea
// nor removed.
TEST_F(FilesTest, ACopyAnotherUserPlantedIsLeftAlone) {
  if (geteuid() != 0) GTEST_SKIP() << "making another user's file needs root";
  Write("idea", "mine");
  for (const char* n : {".idea.old-Ab3xY9", ".idea.tmp-Qw8rT2"}) {
    Write(n, "planted");
    ASSERT_EQ(chown((dir + "/" + n).c_str(), 4242, 4242), 0);
  }
  bool restored = true;
  ASSERT_EQ(RecoverRewrites(*fs, "idea", restored), io::kOk);
  EXPECT_FALSE(restored);
  EXPECT_EQ(Read("idea"), "mine");
  EXPECT_EQ(Names(""), (std::vector<std::string>{".idea.old-Ab3xY9", ".idea.tmp-Qw8rT2", "idea"}));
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

// One rule for the settings, the data file and the history: an absolute value, else an absolute
// home, never a relative one, and no doubled slash.
TEST(XdgFolder, AnAbsoluteValueElseAnAbsoluteHome) {
  struct Case {
    const char *value, *home, *folder;
  } cases[] = {
      {"/x/state", "/home/u", "/x/state/q/f"},
      {"/x/state/", "/home/u", "/x/state/q/f"},
      {"/", "/home/u", "/q/f"},
      {"relative", "/home/u", "/home/u/.fb/q/f"},
      {"", "/home/u/", "/home/u/.fb/q/f"},
      {nullptr, "/", "/.fb/q/f"},
      {nullptr, "relative", ""},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(XdgFolder(c.value, c.home, ".fb", "q/f"), c.folder)
        << (c.value ? c.value : "null") << " " << (c.home ? c.home : "null");
}

TEST_F(FilesTest, PrivateFoldersAreMadeOnTheWayAndAFileInTheWayIsRefused) {
  ASSERT_EQ(MakePrivateFolders(*fs, dir + "/a/b/c"), io::kOk);
  for (const char* name : {"a", "a/b", "a/b/c"}) EXPECT_EQ(Info(name).mode & 0777, 0700u) << name;
  EXPECT_EQ(MakePrivateFolders(*fs, "a/b"), io::kOk);
  Write("a/file", "x");
  EXPECT_EQ(MakePrivateFolders(*fs, "a/file/d"), io::kNotRegular);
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
