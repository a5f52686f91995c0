// The tests' file system that fails on cue.
#pragma once

#include <memory>
#include <string>

#include "forwarding_fs.h"
#include "platform/files.h"

namespace q::test {

// A file system that passes every call through to another one, except that the Nth
// operation (counting opens, seeks, reads, writes, sizes, syncs, closes, truncates, owner changes,
// erases, renames, temporary files, new folders, folder syncs and mode changes, from 1) fails with
// a chosen result. For tests of what a failing disk does.
class FaultyFileSystem final : public ForwardingFileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : ForwardingFileSystem(inner) {}
  // Fail operation number n (0 switches failing off) with result code; counting restarts.
  void FailAt(int n, int result = io::kDiskFull) {
    failAt_ = n;
    failResult_ = result;
    count_ = 0;
  }
  // Fail every write from now on (a full disk).
  void FailWrites(bool on, int result = io::kDiskFull) {
    failWrites_ = on;
    failResult_ = result;
  }
  // A failed write puts the first half of its bytes on the disk, as a disk that fills up does.
  void ShortWrites(bool on) { shortWrites_ = on; }
  bool ShortWrites() const { return shortWrites_; }
  int Operations() const { return count_; }
  // Returns the result for the next operation: 0 to go ahead, else the injected failure.
  int Tick(bool isWrite = false);

  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override;
  int Erase(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  int RenameNoReplace(const std::string& from, const std::string& to) override;
  int MakeDir(const std::string& dir, uint32_t mode) override;
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override;
  int SyncDir(const std::string& dir) override;

 private:
  std::unique_ptr<File> Wrap(std::unique_ptr<File> f) override;

  int failAt_ = 0;
  int failResult_ = io::kDiskFull;
  int count_ = 0;
  bool failWrites_ = false;
  bool shortWrites_ = false;
};

}  // namespace q::test
