// Pass-through files and file systems, the base of the tests' own file systems.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace q::test {

// A file that passes every call through to another one; a wrapper overrides what it changes.
class ForwardingFile : public File {
 public:
  explicit ForwardingFile(std::unique_ptr<File> inner) : inner_(std::move(inner)) {}
  int Seek(int64_t pos) override { return inner_->Seek(pos); }
  int Read(void* buf, size_t n) override { return inner_->Read(buf, n); }
  int Write(const void* buf, size_t n) override { return inner_->Write(buf, n); }
  int Size(int64_t& size) override { return inner_->Size(size); }
  int64_t Position() const override { return inner_->Position(); }
  int Sync() override { return inner_->Sync(); }
  int Close() override { return inner_->Close(); }
  int Truncate(int64_t size) override { return inner_->Truncate(size); }
  int Stat(FileInfo& out) override { return inner_->Stat(out); }
  int Lock() override { return inner_->Lock(); }
  int SetOwner(uint32_t owner, uint32_t group) override { return inner_->SetOwner(owner, group); }
  int SetMode(uint32_t mode) override { return inner_->SetMode(mode); }

 protected:
  File& inner() { return *inner_; }

 private:
  std::unique_ptr<File> inner_;
};

// A file system that passes every call through to another one; a wrapper overrides what it
// changes, and Wrap to hand out files of its own.
class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& inner) : inner_(inner) {}
  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override {
    std::unique_ptr<File> f;
    const int r = inner_.Open(path, mode, f);
    if (r == io::kOk) out = Wrap(std::move(f));
    return r;
  }
  int Erase(const std::string& path) override { return inner_.Erase(path); }
  int Rename(const std::string& from, const std::string& to) override { return inner_.Rename(from, to); }
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    return inner_.RenameNoReplace(from, to);
  }
  int GetCwd(std::string& dir) override { return inner_.GetCwd(dir); }
  int ChDir(const std::string& dir) override { return inner_.ChDir(dir); }
  int FullPath(const std::string& name, std::string& out) override { return inner_.FullPath(name, out); }
  int ListEntries(const std::string& dir, const ListFilter& filter, std::vector<DirEntry>& out) override {
    return inner_.ListEntries(dir, filter, out);
  }
  int MakePrivateDir(std::string& out) override { return inner_.MakePrivateDir(out); }
  int RemoveDir(const std::string& dir) override { return inner_.RemoveDir(dir); }
  int MakeDir(const std::string& dir, uint32_t mode) override { return inner_.MakeDir(dir, mode); }
  int Stat(const std::string& path, FileInfo& out, bool followLinks = true) override {
    return inner_.Stat(path, out, followLinks);
  }
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override {
    std::unique_ptr<File> f;
    const int r = inner_.CreateTemp(nearPath, mode, tempPath, f);
    if (r == io::kOk) out = Wrap(std::move(f));
    return r;
  }
  int SyncDir(const std::string& dir) override { return inner_.SyncDir(dir); }
  int RealPath(const std::string& path, std::string& out) override { return inner_.RealPath(path, out); }
  int ReadLink(const std::string& path, std::string& out) override { return inner_.ReadLink(path, out); }

 protected:
  // The file handed out for one the inner file system opened or created; default: that file.
  virtual std::unique_ptr<File> Wrap(std::unique_ptr<File> f) { return f; }

 private:
  FileSystem& inner_;
};

}  // namespace q::test
