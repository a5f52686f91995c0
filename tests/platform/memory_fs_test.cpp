// The memory file system answers as the disk does: the same steps on both give the same results.
#include "memory_fs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/rewrite.h"
#include "scratch_dir.h"

namespace q::test {
namespace {

std::string Read(FileSystem& fs, const std::string& path) {
  std::string out;
  const int r = ReadWholeFile(fs, path, out);
  return r ? "error " + std::to_string(r) : out;
}

// One result or reading a line, paths told from base on.
std::vector<std::string> Story(FileSystem& fs, const std::string& base) {
  std::vector<std::string> s;
  auto said = [&](const std::string& what, int r) { s.push_back(what + " " + std::to_string(r)); };
  std::unique_ptr<File> f, g;
  said("create new", fs.Open("a.txt", OpenMode::CreateNew, f));
  said("write", f->Write("hello", 5));
  said("seek past end", f->Seek(8));
  said("write there", f->Write("!", 1));
  said("close", f->Close());
  said("closed read", f->Read(nullptr, 0));
  s.push_back("bytes " + std::to_string(Read(fs, "a.txt").size()));
  said("create existing", fs.Open("a.txt", OpenMode::CreateNew, f));
  said("open missing", fs.Open("missing", OpenMode::ReadOnly, f));
  said("open under a file", fs.Open("a.txt/x", OpenMode::ReadOnly, f));
  said("create in no folder", fs.Open("nodir/x", OpenMode::Create, f));
  said("make folder", fs.MakeDir("d", 0755));
  said("make it again", fs.MakeDir("d", 0755));
  said("open a folder", fs.Open("d", OpenMode::ReadOnly, f));
  said("erase a folder", fs.Erase("d"));
  said("remove a file as folder", fs.RemoveDir("a.txt"));
  said("rename into folder", fs.Rename("a.txt", "d/b.txt"));
  said("rename missing", fs.Rename("a.txt", "d/c.txt"));
  said("make another", fs.MakeDir("e", 0755));
  said("rename file over folder", fs.Rename("d/b.txt", "e"));
  said("remove empty folder", fs.RemoveDir("e"));
  std::vector<DirEntry> list;
  said("list", fs.List("d", "*.TXT", list));
  for (const DirEntry& e : list) s.push_back("  " + e.name + (e.isDirectory ? "/" : ""));
  said("list a file", fs.List("d/b.txt", "*", list));
  said("make a folder inside", fs.MakeDir("d/bin", 0755));
  auto names = [&](const std::string& what, const std::string& prefix, size_t limit) {
    said(what, fs.ListFolder("d", prefix, limit, list));
    std::vector<std::string> shown;
    for (const DirEntry& e : list) shown.push_back("  " + e.name + (e.isDirectory ? "/" : ""));
    std::sort(shown.begin(), shown.end());
    s.insert(s.end(), shown.begin(), shown.end());
  };
  names("list folder", "", 10);
  names("list folder by start", "b.", 10);
  names("list folder by capitals", "B", 10);
  said("list folder up to a bound", fs.ListFolder("d", "", 1, list));
  s.push_back("  " + std::to_string(list.size()) + " of them");
  said("list folder of a file", fs.ListFolder("d/b.txt", "", 10, list));
  said("list folder missing", fs.ListFolder("nodir", "", 10, list));
  said("remove the folder inside", fs.RemoveDir("d/bin"));
  said("open to set its mode", fs.Open("d/b.txt", OpenMode::ReadWrite, f));
  said("set mode", f->SetMode(0640));
  said("close it", f->Close());
  said("replace", ReplaceFileBytes(fs, "d/b.txt", "new"));
  FileInfo info;
  said("stat", fs.Stat("d/b.txt", info));
  s.push_back("mode " + std::to_string(info.mode) + " size " + std::to_string(info.size) + " regular " +
              std::to_string(info.regular));
  said("open read-write", fs.Open("d/b.txt", OpenMode::ReadWrite, f));
  char buf[10];
  said("read past end", f->Read(buf, 10));
  s.push_back("at " + std::to_string(f->Position()));
  said("second open", fs.Open("d/b.txt", OpenMode::ReadWrite, g));
  said("lock", f->Lock());
  said("lock again", g->Lock());
  said("close second", g->Close());
  said("erase while open", fs.Erase("d/b.txt"));
  said("stat the open file", f->Stat(info));
  s.push_back("links " + std::to_string(info.links));
  said("seek", f->Seek(0));
  said("read it still", f->Read(buf, 3));
  s.push_back(std::string(buf, 3));
  said("truncate", f->Truncate(1));
  int64_t size = -1;
  said("size", f->Size(size));
  s.push_back("size " + std::to_string(size));
  said("create", fs.Open("d/r.txt", OpenMode::Create, g));
  said("open read-only", fs.Open("d/r.txt", OpenMode::ReadOnly, g));
  said("write read-only", g->Write("x", 1));
  std::string temp;
  said("temp named", fs.CreateTemp("d/c.txt", 0600, temp, g));
  s.push_back("temp in " + temp.substr(base.size(), 9));
  said("stat temp", fs.Stat(temp, info));
  s.push_back("temp mode " + std::to_string(info.mode));
  said("remove full folder", fs.RemoveDir("d"));
  said("change to missing", fs.ChDir("missing"));
  said("change into", fs.ChDir("d"));
  std::string full;
  said("full path", fs.FullPath("x/../y", full));
  s.push_back(full.substr(base.size()));
  said("sync folder", fs.SyncDir("."));
  return s;
}

TEST(MemoryFileSystem, AnswersAsTheDiskDoes) {
  ScratchDir dir;
  ASSERT_FALSE(dir.path.empty());
  auto disk = MakePosixFileSystem(dir.path);
  MemoryFileSystem mem("/home/user");
  auto lines = [](const std::vector<std::string>& story) {
    std::string out;
    for (const std::string& line : story) out += line + "\n";
    return out;
  };
  const std::string m = lines(Story(mem, "/home/user"));
  EXPECT_EQ(m, lines(Story(*disk, dir.path)));
}

TEST(MemoryFileSystem, HonoursTheUmaskAndKeepsEachRunsFolderPrivate) {
  MemoryFileSystem mem("/w", 027);
  std::unique_ptr<File> f;
  ASSERT_EQ(mem.Open("new", OpenMode::CreateNew, f), io::kOk);
  FileInfo info;
  ASSERT_EQ(mem.Stat("new", info), io::kOk);
  EXPECT_EQ(info.mode, 0640u);
  std::string run, other;
  ASSERT_EQ(mem.MakePrivateDir(run), io::kOk);
  ASSERT_EQ(mem.MakePrivateDir(other), io::kOk);
  EXPECT_NE(run, other);
  ASSERT_EQ(mem.Stat(run, info), io::kOk);
  EXPECT_TRUE(info.directory);
  EXPECT_EQ(info.mode, 0700u);
  ASSERT_EQ(f->SetMode(0400), io::kOk);
  f->Close();
  EXPECT_EQ(mem.Open("new", OpenMode::ReadWrite, f), io::kAccessDenied);  // as for a user without the right
}

}  // namespace
}  // namespace q::test
