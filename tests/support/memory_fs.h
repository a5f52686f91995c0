// A file system held in memory: folders, files of bytes with their permission bits, renames,
// erasing and whole-file locks, answering with the results the POSIX one gives. For the fuzz
// targets and the soak, which make a fresh disk for every run and could not afford a real one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

namespace q::test {

class MemoryFileSystem final : public FileSystem {
 public:
  // The current folder (made with its parents) and the umask new files and folders honour.
  explicit MemoryFileSystem(const std::string& cwd = "/home/user", uint32_t umask = 022);

  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override;
  int Erase(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int GetCwd(std::string& dir) override;
  int ChDir(const std::string& dir) override;
  int FullPath(const std::string& name, std::string& out) override;
  int ListEntries(const std::string& dir, const ListFilter& filter, std::vector<DirEntry>& out) override;
  int MakePrivateDir(std::string& out) override;
  int RemoveDir(const std::string& dir) override;
  int MakeDir(const std::string& dir, uint32_t mode) override;
  int Stat(const std::string& path, FileInfo& out, bool followLinks = true) override;
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override;
  int SyncDir(const std::string& dir) override;
  int RealPath(const std::string& path, std::string& out) override;
  int ReadLink(const std::string& path, std::string& out) override;

  // For the harness: puts a whole file (its folder must exist), reads one, tells whether a name exists.
  int Put(const std::string& path, const std::string& bytes, uint32_t mode = 0644);
  int Get(const std::string& path, std::string& out) const;
  bool Exists(const std::string& path) const;

  // The bytes and state of one file; open handles share it, so an erased file stays readable
  // through them, as on a real disk.
  struct Data {
    std::string bytes;
    uint32_t mode = 0644;
    uint32_t owner = 0, group = 0;
    uint64_t inode = 0;
    uint64_t links = 1;
    int readLocks = 0;
    bool writeLocked = false;
  };

 private:
  struct Node {
    bool directory = false;
    uint32_t mode = 0755;  // a folder's; a file's lives in its Data
    uint64_t inode = 0;
    std::shared_ptr<Data> data;
  };
  // The absolute path without ".", ".." or doubled slashes.
  std::string Normal(const std::string& path) const;
  // kOk when the folder holding the normal path exists, else the result a real disk gives.
  int ParentOk(const std::string& normal) const;
  // What a real disk says of a name that is not there: its folder's failure, else not found.
  int Missing(const std::string& normal) const;
  const Node* Find(const std::string& normal) const;
  std::shared_ptr<Data> NewFile(const std::string& normal, uint32_t mode);

  std::map<std::string, Node> nodes_;  // by normal path; "/" is always there
  std::string cwd_;
  uint32_t umask_;
  uint64_t nextInode_ = 1;
  uint64_t nextTemp_ = 0;
};

}  // namespace q::test
