#include "faulty_fs.h"

#include <memory>
#include <utility>

namespace q::test {
namespace {

// Wraps a file so that each of its operations goes through the fault counter.
class FaultyFile final : public ForwardingFile {
 public:
  FaultyFile(std::unique_ptr<File> inner, FaultyFileSystem& fs) : ForwardingFile(std::move(inner)), fs_(fs) {}
  int Seek(int64_t pos) override { return Pass([&] { return inner().Seek(pos); }); }
  int Read(void* buf, size_t n) override { return Pass([&] { return inner().Read(buf, n); }); }
  int Write(const void* buf, size_t n) override {
    const int r = fs_.Tick(true);
    if (r == io::kOk) return inner().Write(buf, n);
    if (fs_.ShortWrites()) inner().Write(buf, n / 2);
    return r;
  }
  int Size(int64_t& size) override { return Pass([&] { return inner().Size(size); }); }
  int Sync() override { return Pass([&] { return inner().Sync(); }); }
  int Truncate(int64_t size) override { return Pass([&] { return inner().Truncate(size); }); }
  int SetOwner(uint32_t owner, uint32_t group) override {
    return Pass([&] { return inner().SetOwner(owner, group); });
  }
  int SetMode(uint32_t mode) override { return Pass([&] { return inner().SetMode(mode); }); }
  int Close() override {
    int r = fs_.Tick();
    int c = inner().Close();  // the handle is released even when the close "fails"
    return r ? r : c;
  }

 private:
  template <class F>
  int Pass(F f) {
    int r = fs_.Tick();
    return r ? r : f();
  }
  FaultyFileSystem& fs_;
};

}  // namespace

int FaultyFileSystem::Tick(bool isWrite) {
  ++count_;
  if (failAt_ && count_ == failAt_) return failResult_;
  if (isWrite && failWrites_) return failResult_;
  return io::kOk;
}

std::unique_ptr<File> FaultyFileSystem::Wrap(std::unique_ptr<File> f) {
  return std::make_unique<FaultyFile>(std::move(f), *this);
}

int FaultyFileSystem::Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::Open(path, mode, out);
}

int FaultyFileSystem::Erase(const std::string& path) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::Erase(path);
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::Rename(from, to);
}

int FaultyFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::RenameNoReplace(from, to);
}

int FaultyFileSystem::CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                                 std::unique_ptr<File>& out) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::CreateTemp(nearPath, mode, tempPath, out);
}

int FaultyFileSystem::MakeDir(const std::string& dir, uint32_t mode) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::MakeDir(dir, mode);
}

int FaultyFileSystem::SyncDir(const std::string& dir) {
  if (int r = Tick()) return r;
  return ForwardingFileSystem::SyncDir(dir);
}

}  // namespace q::test
