#include "memory_fs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace q::test {

namespace {

using Data = MemoryFileSystem::Data;

FileInfo FileInfoOf(const Data& d) {
  FileInfo out;
  out.regular = true;
  out.size = static_cast<int64_t>(d.bytes.size());
  out.mode = d.mode;
  out.links = d.links;
  out.device = 1;
  out.inode = d.inode;
  out.owner = d.owner;
  out.group = d.group;
  return out;
}

class MemoryFile final : public File {
 public:
  MemoryFile(std::shared_ptr<Data> d, bool writable) : d_(std::move(d)), writable_(writable) {}
  ~MemoryFile() override {
    if (open_) Close();
  }

  int Seek(int64_t pos) override {
    if (!open_) return io::kNotOpen;
    if (pos < 0) return io::kInvalidAccess;
    pos_ = pos;
    return io::kOk;
  }
  int Read(void* buf, size_t n) override {
    if (!open_) return io::kNotOpen;
    const size_t size = d_->bytes.size();
    const size_t from = std::min(static_cast<size_t>(pos_), size);
    const size_t got = std::min(n, size - from);
    if (got) std::memcpy(buf, d_->bytes.data() + from, got);
    pos_ += static_cast<int64_t>(got);
    return got == n ? io::kOk : io::kReadPastEnd;
  }
  int Write(const void* buf, size_t n) override {
    if (!open_) return io::kNotOpen;
    if (!writable_) return io::kInvalidHandle;
    const size_t at = static_cast<size_t>(pos_);
    if (d_->bytes.size() < at + n) d_->bytes.resize(at + n, '\0');
    if (n) std::memcpy(d_->bytes.data() + at, buf, n);
    pos_ += static_cast<int64_t>(n);
    return io::kOk;
  }
  int Size(int64_t& size) override {
    if (!open_) return io::kNotOpen;
    size = static_cast<int64_t>(d_->bytes.size());
    return io::kOk;
  }
  int64_t Position() const override { return pos_; }
  int Sync() override { return open_ ? io::kOk : io::kNotOpen; }
  int Close() override {
    if (!open_) return io::kNotOpen;
    if (lock_ == Held::Read) --d_->readLocks;
    if (lock_ == Held::Write) d_->writeLocked = false;
    lock_ = Held::None;
    open_ = false;
    return io::kOk;
  }
  int Truncate(int64_t size) override {
    if (!open_) return io::kNotOpen;
    if (size < 0 || !writable_) return io::kInvalidAccess;
    d_->bytes.resize(static_cast<size_t>(size), '\0');
    return io::kOk;
  }
  int Stat(FileInfo& out) override {
    if (!open_) return io::kNotOpen;
    out = FileInfoOf(*d_);
    return io::kOk;
  }
  int SetOwner(uint32_t owner, uint32_t group) override {
    if (!open_) return io::kNotOpen;
    d_->owner = owner;
    d_->group = group;
    return io::kOk;
  }
  int SetMode(uint32_t mode) override {
    if (!open_) return io::kNotOpen;
    d_->mode = mode & 07777;
    return io::kOk;
  }
  // A reading handle shares the file with other readers; a writing one holds it alone.
  int Lock() override {
    if (!open_) return io::kNotOpen;
    if (lock_ != Held::None) return io::kOk;
    if (d_->writeLocked || (writable_ && d_->readLocks > 0)) return io::kLocked;
    if (writable_) {
      d_->writeLocked = true;
      lock_ = Held::Write;
    } else {
      ++d_->readLocks;
      lock_ = Held::Read;
    }
    return io::kOk;
  }

 private:
  enum class Held { None, Read, Write };
  std::shared_ptr<Data> d_;
  bool writable_;
  bool open_ = true;
  int64_t pos_ = 0;
  Held lock_ = Held::None;
};

bool Inside(const std::string& path, const std::string& dir) {
  const std::string prefix = dir == "/" ? "/" : dir + "/";
  return path.size() > prefix.size() && path.compare(0, prefix.size(), prefix) == 0;
}

std::string BaseName(const std::string& normal) { return normal.substr(normal.rfind('/') + 1); }

}  // namespace

MemoryFileSystem::MemoryFileSystem(const std::string& cwd, uint32_t umask) : cwd_("/"), umask_(umask & 0777) {
  nodes_["/"] = Node{true, 0755, nextInode_++, nullptr};
  const std::string normal = Normal(cwd);
  for (size_t slash = normal.find('/', 1);; slash = normal.find('/', slash + 1)) {
    MakeDir(normal.substr(0, slash), 0755);
    if (slash == std::string::npos) break;
  }
  cwd_ = normal;
}

std::string MemoryFileSystem::Normal(const std::string& path) const {
  const std::string full = !path.empty() && path[0] == '/' ? path : cwd_ + "/" + path;
  std::vector<std::string> parts;
  for (size_t i = 0; i <= full.size();) {
    size_t slash = full.find('/', i);
    if (slash == std::string::npos) slash = full.size();
    const std::string part = full.substr(i, slash - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = slash + 1;
  }
  std::string out;
  for (const std::string& part : parts) out += "/" + part;
  return out.empty() ? "/" : out;
}

const MemoryFileSystem::Node* MemoryFileSystem::Find(const std::string& normal) const {
  const auto it = nodes_.find(normal);
  return it == nodes_.end() ? nullptr : &it->second;
}

int MemoryFileSystem::ParentOk(const std::string& normal) const {
  for (size_t slash = normal.find('/', 1); slash != std::string::npos; slash = normal.find('/', slash + 1)) {
    const Node* n = Find(normal.substr(0, slash));
    if (!n) return io::kFileNotFound;
    if (!n->directory) return io::kPathNotFound;
  }
  return io::kOk;
}

int MemoryFileSystem::Missing(const std::string& normal) const {
  const int r = ParentOk(normal);
  return r ? r : io::kFileNotFound;
}

std::shared_ptr<Data> MemoryFileSystem::NewFile(const std::string& normal, uint32_t mode) {
  auto d = std::make_shared<Data>();
  d->mode = mode & ~umask_ & 07777;
  d->owner = geteuid();
  d->group = getegid();
  d->inode = nextInode_++;
  nodes_[normal] = Node{false, 0, d->inode, d};
  return d;
}

int MemoryFileSystem::Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) {
  if (path.empty()) return io::kFileNotFound;
  const std::string n = Normal(path);
  const Node* node = Find(n);
  if (node && node->directory) return io::kAccessDenied;
  std::shared_ptr<Data> d = node ? node->data : nullptr;
  switch (mode) {
    case OpenMode::ReadOnly:
    case OpenMode::ReadWrite: {
      if (!d) return Missing(n);
      const uint32_t needs = mode == OpenMode::ReadOnly ? 0400 : 0600;
      if ((d->mode & needs) != needs) return io::kAccessDenied;
      break;
    }
    case OpenMode::Create:
      if (d) {
        if ((d->mode & 0600) != 0600) return io::kAccessDenied;
        d->bytes.clear();
        break;
      }
      [[fallthrough]];
    case OpenMode::CreateNew:
    case OpenMode::CreatePrivate:
      if (d) return io::kFileExists;
      if (const int r = ParentOk(n)) return r;
      d = NewFile(n, mode == OpenMode::CreatePrivate ? 0600 : 0666);
      break;
  }
  out = std::make_unique<MemoryFile>(d, mode != OpenMode::ReadOnly);
  return io::kOk;
}

int MemoryFileSystem::Erase(const std::string& path) {
  const std::string n = Normal(path);
  const Node* node = Find(n);
  if (!node) {
    return Missing(n);
  }
  if (node->directory) return io::kAccessDenied;
  --node->data->links;
  nodes_.erase(n);
  return io::kOk;
}

int MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  const std::string a = Normal(from), b = Normal(to);
  const Node* src = Find(a);
  if (!src) return Missing(a);
  if (const int r = ParentOk(b)) return r;
  if (a == b) return io::kOk;
  const Node* dst = Find(b);
  if (!src->directory) {
    if (dst && dst->directory) return io::kAccessDenied;
    if (dst) --dst->data->links;
    nodes_[b] = *src;
    nodes_.erase(a);
    return io::kOk;
  }
  if (Inside(b, a)) return io::kInvalidAccess;
  if (dst && !dst->directory) return io::kPathNotFound;
  if (dst) {
    for (const auto& [name, node] : nodes_)
      if (Inside(name, b)) return io::kGeneralFailure;  // not empty
  }
  std::map<std::string, Node> moved;
  for (auto it = nodes_.begin(); it != nodes_.end();) {
    if (it->first == a || Inside(it->first, a)) {
      moved[b + it->first.substr(a.size())] = it->second;
      it = nodes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& [name, node] : moved) nodes_[name] = node;
  return io::kOk;
}

int MemoryFileSystem::RenameNoReplace(const std::string& from, const std::string& to) {
  const std::string a = Normal(from), b = Normal(to);
  if (!Find(a)) return Missing(a);
  if (Find(b)) return io::kFileExists;
  return Rename(from, to);
}

int MemoryFileSystem::GetCwd(std::string& dir) {
  dir = cwd_;
  return io::kOk;
}

int MemoryFileSystem::ChDir(const std::string& dir) {
  const std::string n = Normal(dir);
  const Node* node = Find(n);
  if (!node || !node->directory) return io::kPathNotFound;
  cwd_ = n;
  return io::kOk;
}

int MemoryFileSystem::FullPath(const std::string& name, std::string& out) {
  out = !name.empty() && name[0] == '/' ? name : cwd_ + "/" + name;  // unchecked and as given, as on a real disk
  return io::kOk;
}

int MemoryFileSystem::ListEntries(const std::string& dir, const ListFilter& filter, std::vector<DirEntry>& out) {
  out.clear();
  const std::string n = Normal(dir.empty() ? "." : dir);
  const Node* node = Find(n);
  if (!node) return Missing(n);
  if (!node->directory) return io::kPathNotFound;
  if (filter.limit > 0 && filter.match("..")) out.push_back({"..", true});
  for (auto it = nodes_.upper_bound(n); it != nodes_.end() && Inside(it->first, n) && out.size() < filter.limit; ++it) {
    const std::string rest = it->first.substr(n == "/" ? 1 : n.size() + 1);
    if (rest.find('/') == std::string::npos && filter.match(rest)) out.push_back({rest, it->second.directory});
  }
  return io::kOk;
}

int MemoryFileSystem::MakePrivateDir(std::string& out) {
  if (!Find("/tmp")) nodes_["/tmp"] = Node{true, 01777, nextInode_++, nullptr};
  std::string name;
  do {
    char buf[32];
    std::snprintf(buf, sizeof buf, "/tmp/quorsel-run-%06llu", static_cast<unsigned long long>(nextTemp_++));
    name = buf;
  } while (Find(name));
  nodes_[name] = Node{true, 0700, nextInode_++, nullptr};
  out = name;
  return io::kOk;
}

int MemoryFileSystem::RemoveDir(const std::string& dir) {
  const std::string n = Normal(dir);
  const Node* node = Find(n);
  if (!node) {
    return Missing(n);
  }
  if (!node->directory) return io::kPathNotFound;
  if (n == "/") return io::kGeneralFailure;
  const auto next = nodes_.upper_bound(n);
  if (next != nodes_.end() && Inside(next->first, n)) return io::kGeneralFailure;  // not empty
  nodes_.erase(n);
  return io::kOk;
}

int MemoryFileSystem::MakeDir(const std::string& dir, uint32_t mode) {
  const std::string n = Normal(dir);
  if (Find(n)) return io::kFileExists;
  if (const int r = ParentOk(n)) return r;
  nodes_[n] = Node{true, mode & ~umask_ & 07777, nextInode_++, nullptr};
  return io::kOk;
}

int MemoryFileSystem::Stat(const std::string& path, FileInfo& out, bool) {
  const std::string n = Normal(path);
  const Node* node = Find(n);
  if (!node) {
    return Missing(n);
  }
  if (node->data) {
    out = FileInfoOf(*node->data);
    return io::kOk;
  }
  out = FileInfo{};
  out.directory = true;
  out.mode = node->mode;
  out.links = 2;
  out.device = 1;
  out.inode = node->inode;
  out.owner = geteuid();
  return io::kOk;
}

int MemoryFileSystem::CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                                 std::unique_ptr<File>& out) {
  const std::string n = Normal(nearPath);
  if (const int r = ParentOk(n)) return r;
  const std::string dir = DirName(n);
  std::string name;
  do {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06llu", static_cast<unsigned long long>(nextTemp_++ % 1000000));
    name = (dir == "/" ? "" : dir) + "/." + BaseName(n) + kTempTag + buf;
  } while (Find(name));
  auto d = NewFile(name, mode);
  tempPath = name;
  out = std::make_unique<MemoryFile>(d, true);
  return io::kOk;
}

int MemoryFileSystem::SyncDir(const std::string& dir) {
  const std::string n = Normal(dir);
  const Node* node = Find(n);
  if (!node) {
    return Missing(n);
  }
  return node->directory ? io::kOk : io::kPathNotFound;
}

int MemoryFileSystem::RealPath(const std::string& path, std::string& out) {
  const std::string n = Normal(path);
  if (!Find(n)) {
    return Missing(n);
  }
  out = n;  // there are no links in memory
  return io::kOk;
}

// This disk holds no links.
int MemoryFileSystem::ReadLink(const std::string& path, std::string&) {
  const std::string n = Normal(path);
  return Find(n) ? io::kInvalidAccess : Missing(n);
}

int MemoryFileSystem::Put(const std::string& path, const std::string& bytes, uint32_t mode) {
  const std::string n = Normal(path);
  const Node* node = Find(n);
  if (node && node->directory) return io::kAccessDenied;
  if (!node) {
    if (const int r = ParentOk(n)) return r;
    NewFile(n, 0)->mode = mode & 07777;
  }
  nodes_[n].data->bytes = bytes;
  return io::kOk;
}

int MemoryFileSystem::Get(const std::string& path, std::string& out) const {
  const Node* node = Find(Normal(path));
  if (!node) return io::kFileNotFound;
  if (!node->data) return io::kAccessDenied;
  out = node->data->bytes;
  return io::kOk;
}

bool MemoryFileSystem::Exists(const std::string& path) const { return Find(Normal(path)) != nullptr; }

}  // namespace q::test
