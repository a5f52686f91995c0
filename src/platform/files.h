// Files with numeric results, as the rest of the program expects: 0 success, never a throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace q {

namespace io {
constexpr int kOk = 0;
constexpr int kFileNotFound = 2;
constexpr int kPathNotFound = 3;
constexpr int kTooManyOpen = 4;
constexpr int kAccessDenied = 5;
constexpr int kInvalidHandle = 6;
constexpr int kInvalidAccess = 12;
constexpr int kReadPastEnd = 100;
constexpr int kDiskFull = 101;
constexpr int kNotOpen = 103;
constexpr int kGeneralFailure = 162;
// Maps a POSIX errno to the numeric result above.
int FromErrno(int err);
}  // namespace io

enum class OpenMode {
  ReadWrite,  // existing file; fails with 2 when missing
  ReadOnly,   // existing file
  Create,     // create or truncate, then read and write
};

class File {
 public:
  virtual ~File() = default;
  virtual int Seek(int64_t pos) = 0;
  // Reads exactly n bytes; 100 when the file ends first (nothing useful is read then).
  virtual int Read(void* buf, size_t n) = 0;
  // Writes n bytes; 101 when the disk is full.
  virtual int Write(const void* buf, size_t n) = 0;
  virtual int Size(int64_t& size) = 0;
  virtual int64_t Position() const = 0;
  // Makes everything written durable.
  virtual int Sync() = 0;
  virtual int Close() = 0;
};

struct DirEntry {
  std::string name;
  bool isDirectory = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) = 0;
  virtual int Erase(const std::string& path) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  virtual int GetCwd(std::string& dir) = 0;
  virtual int ChDir(const std::string& dir) = 0;
  // Expands a name to an absolute path (no check that it exists).
  virtual int FullPath(const std::string& name, std::string& out) = 0;
  // Lists the entries of dir whose names match a DOS-style pattern (* and ?, case-blind).
  virtual int List(const std::string& dir, const std::string& pattern, std::vector<DirEntry>& out) = 0;
  // Makes a private (0700) directory for this run's temporary files.
  virtual int MakePrivateDir(std::string& out) = 0;
  virtual int RemoveDir(const std::string& dir) = 0;
};

// POSIX files; relative paths resolve against the file system's own current directory,
// which starts as baseDir (or the process's directory when empty).
std::unique_ptr<FileSystem> MakePosixFileSystem(const std::string& baseDir = {});

// Reads a whole file; returns its result.
int ReadWholeFile(FileSystem& fs, const std::string& path, std::string& out);

// True when name matches the DOS-style pattern (* and ?, letters compared case-blind).
bool MatchesPattern(const std::string& name, const std::string& pattern);

// A file system that passes every call through to another one, except that the Nth
// operation (counting opens, seeks, reads, writes, sizes, syncs, closes, erases, renames
// from 1) fails with a chosen result. For tests of what a failing disk does.
class FaultyFileSystem final : public FileSystem {
 public:
  explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}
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
  int Operations() const { return count_; }
  // Returns the result for the next operation: 0 to go ahead, else the injected failure.
  int Tick(bool isWrite = false);

  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override;
  int Erase(const std::string& path) override;
  int Rename(const std::string& from, const std::string& to) override;
  int GetCwd(std::string& dir) override { return inner_.GetCwd(dir); }
  int ChDir(const std::string& dir) override { return inner_.ChDir(dir); }
  int FullPath(const std::string& name, std::string& out) override { return inner_.FullPath(name, out); }
  int List(const std::string& dir, const std::string& pattern, std::vector<DirEntry>& out) override {
    return inner_.List(dir, pattern, out);
  }
  int MakePrivateDir(std::string& out) override { return inner_.MakePrivateDir(out); }
  int RemoveDir(const std::string& dir) override { return inner_.RemoveDir(dir); }

 private:
  FileSystem& inner_;
  int failAt_ = 0;
  int failResult_ = io::kDiskFull;
  int count_ = 0;
  bool failWrites_ = false;
};

}  // namespace q
