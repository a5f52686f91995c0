#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace q {

int io::FromErrno(int err) {
  switch (err) {
    case 0: return kOk;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kTooManyOpen;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case EINVAL: return kInvalidAccess;
    case EEXIST: return kFileExists;
    case ELOOP: return kFileExists;  // O_NOFOLLOW met a link
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    default: return kGeneralFailure;
  }
}

namespace {

FileInfo Info(const struct stat& st) {
  FileInfo out;
  out.regular = S_ISREG(st.st_mode);
  out.directory = S_ISDIR(st.st_mode);
  out.link = S_ISLNK(st.st_mode);
  out.size = st.st_size;
  out.mode = st.st_mode & 07777;
  out.links = st.st_nlink;
  out.device = st.st_dev;
  out.inode = st.st_ino;
  out.owner = st.st_uid;
  out.group = st.st_gid;
  return out;
}

class PosixFile final : public File {
 public:
  explicit PosixFile(int fd) : fd_(fd) {}
  ~PosixFile() override { Close(); }

  int Seek(int64_t pos) override {
    if (fd_ < 0) return io::kNotOpen;
    if (pos < 0) return io::kInvalidAccess;
    if (lseek(fd_, pos, SEEK_SET) < 0) return io::FromErrno(errno);
    pos_ = pos;
    return io::kOk;
  }
  int Read(void* buf, size_t n) override {
    if (fd_ < 0) return io::kNotOpen;
    size_t done = 0;
    while (done < n) {
      ssize_t r = ::read(fd_, static_cast<char*>(buf) + done, n - done);
      if (r < 0) {
        if (errno == EINTR) continue;
        return io::FromErrno(errno);
      }
      if (r == 0) {
        pos_ += static_cast<int64_t>(done);
        return io::kReadPastEnd;
      }
      done += static_cast<size_t>(r);
    }
    pos_ += static_cast<int64_t>(done);
    return io::kOk;
  }
  int Write(const void* buf, size_t n) override {
    if (fd_ < 0) return io::kNotOpen;
    size_t done = 0;
    while (done < n) {
      ssize_t w = ::write(fd_, static_cast<const char*>(buf) + done, n - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        return io::FromErrno(errno);
      }
      done += static_cast<size_t>(w);
    }
    pos_ += static_cast<int64_t>(done);
    return io::kOk;
  }
  int Size(int64_t& size) override {
    if (fd_ < 0) return io::kNotOpen;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return io::FromErrno(errno);
    size = st.st_size;
    return io::kOk;
  }
  int64_t Position() const override { return pos_; }
  int Sync() override {
    if (fd_ < 0) return io::kNotOpen;
    if (fdatasync(fd_) != 0 && errno != EINVAL) return io::FromErrno(errno);
    return io::kOk;
  }
  int Truncate(int64_t size) override {
    if (fd_ < 0) return io::kNotOpen;
    if (size < 0) return io::kInvalidAccess;
    return ftruncate(fd_, size) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int Stat(FileInfo& out) override {
    if (fd_ < 0) return io::kNotOpen;
    struct stat st {};
    if (fstat(fd_, &st) != 0) return io::FromErrno(errno);
    out = Info(st);
    return io::kOk;
  }
  int Lock() override {
    if (fd_ < 0) return io::kNotOpen;
    // An open-file-description lock: it belongs to this open, not to the process, so closing
    // another handle on the same file (a second reader) never drops it.
    struct flock fl {};
    fl.l_type = (fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDONLY ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    if (fcntl(fd_, F_OFD_SETLK, &fl) == 0) return io::kOk;
    if (errno == EAGAIN || errno == EACCES) return io::kLocked;
    return errno == ENOLCK || errno == EINVAL || errno == ENOSYS ? io::kOk : io::FromErrno(errno);
  }
  int SetOwner(uint32_t owner, uint32_t group) override {
    if (fd_ < 0) return io::kNotOpen;
    return fchown(fd_, static_cast<uid_t>(owner), static_cast<gid_t>(group)) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int SetMode(uint32_t mode) override {
    if (fd_ < 0) return io::kNotOpen;
    return fchmod(fd_, static_cast<mode_t>(mode & 07777)) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int Close() override {
    if (fd_ < 0) return io::kNotOpen;
    int r = ::close(fd_);
    fd_ = -1;
    return r == 0 ? io::kOk : io::FromErrno(errno);
  }

 private:
  int fd_;
  int64_t pos_ = 0;
};

constexpr const char* kRunDirPrefix = "quorsel-";
// What follows a file's name in the names of its temporary files and of the copies a rewrite in
// place keeps; six letters or digits end the name.
constexpr const char* kTempTag = ".tmp-";
constexpr const char* kKeptTag = ".old-";

// The process id in the name of a run's private folder ("quorsel-<pid>-XXXXXX"), 0 for any other name.
pid_t RunDirOwner(const std::string& name) {
  const size_t prefix = std::strlen(kRunDirPrefix);
  if (name.compare(0, prefix, kRunDirPrefix) != 0) return 0;
  size_t end = prefix;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
  if (end == prefix || end - prefix > 9 || end >= name.size() || name[end] != '-' || name.size() - end != 7) return 0;
  return static_cast<pid_t>(std::stol(name.substr(prefix, end - prefix)));
}

// Private folders that runs killed before their exit left behind: only folders of this user,
// private and named as ours, whose process is gone; only their plain files are removed.
void RemoveStaleRunDirs(const std::string& base) {
  DIR* d = opendir(base.c_str());
  if (!d) return;
  std::vector<std::string> stale;
  while (dirent* e = readdir(d)) {
    const pid_t pid = RunDirOwner(e->d_name);
    if (pid <= 0 || pid == getpid()) continue;
    const std::string dir = base + "/" + e->d_name;
    struct stat st {};
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) continue;
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask about
    stale.push_back(dir);
  }
  closedir(d);
  for (const std::string& dir : stale) {
    if (DIR* inner = opendir(dir.c_str())) {
      while (dirent* e = readdir(inner)) {
        const std::string file = dir + "/" + e->d_name;
        struct stat st {};
        if (lstat(file.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(file.c_str());
      }
      closedir(inner);
    }
    rmdir(dir.c_str());
  }
}

class PosixFileSystem final : public FileSystem {
 public:
  explicit PosixFileSystem(std::string base) : cwd_(std::move(base)) {
    if (cwd_.empty()) {
      char buf[PATH_MAX];
      cwd_ = getcwd(buf, sizeof buf) ? buf : "/";
    }
  }

  int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) override {
    if (path.empty()) return io::kFileNotFound;
    // O_NONBLOCK so that opening a FIFO never waits for a writer; it is refused below.
    int flags = O_CLOEXEC | O_NONBLOCK;
    mode_t perms = 0666;  // less the umask, as every program's new files
    switch (mode) {
      case OpenMode::ReadWrite: flags |= O_RDWR; break;
      case OpenMode::ReadOnly: flags |= O_RDONLY; break;
      case OpenMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
      case OpenMode::CreatePrivate: perms = 0600; [[fallthrough]];
      case OpenMode::CreateNew: flags |= O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW; break;
    }
    int fd = ::open(Resolve(path).c_str(), flags, perms);
    if (fd < 0) return io::FromErrno(errno);
    struct stat st {};
    int r = fstat(fd, &st) != 0 ? io::FromErrno(errno)
            : S_ISDIR(st.st_mode) ? io::kAccessDenied
            : !S_ISREG(st.st_mode) ? io::kNotRegular
                                   : io::kOk;
    if (r == io::kOk && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) r = io::FromErrno(errno);
    if (r) {
      ::close(fd);
      return r;
    }
    out = std::make_unique<PosixFile>(fd);
    return io::kOk;
  }
  int Erase(const std::string& path) override {
    return ::unlink(Resolve(path).c_str()) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int Rename(const std::string& from, const std::string& to) override {
    return ::rename(Resolve(from).c_str(), Resolve(to).c_str()) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int GetCwd(std::string& dir) override {
    dir = cwd_;
    return io::kOk;
  }
  int ChDir(const std::string& dir) override {
    std::string full = Resolve(dir);
    struct stat st {};
    if (stat(full.c_str(), &st) != 0) return io::kPathNotFound;
    if (!S_ISDIR(st.st_mode)) return io::kPathNotFound;
    char buf[PATH_MAX];
    cwd_ = realpath(full.c_str(), buf) ? buf : full;
    return io::kOk;
  }
  int FullPath(const std::string& name, std::string& out) override {
    out = Resolve(name);
    return io::kOk;
  }
  int List(const std::string& dir, const std::string& pattern, std::vector<DirEntry>& out) override {
    out.clear();
    std::string full = Resolve(dir.empty() ? "." : dir);
    DIR* d = opendir(full.c_str());
    if (!d) return io::FromErrno(errno);
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name == ".") continue;
      if (!MatchesPattern(name, pattern)) continue;
      struct stat st {};
      bool isDir = stat((full + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
      out.push_back({name, isDir});
    }
    closedir(d);
    return io::kOk;
  }
  int MakePrivateDir(std::string& out) override {
    const char* tmp = std::getenv("TMPDIR");
    const std::string base = tmp && *tmp ? tmp : "/tmp";
    RemoveStaleRunDirs(base);
    // The run's process id in the name tells a later run whether the folder's owner is gone.
    std::string templ = base + "/" + kRunDirPrefix + std::to_string(getpid()) + "-XXXXXX";
    if (!mkdtemp(templ.data())) return io::FromErrno(errno);  // mkdtemp makes it 0700
    out = templ;
    return io::kOk;
  }
  int RemoveDir(const std::string& dir) override {
    return ::rmdir(Resolve(dir).c_str()) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int MakeDir(const std::string& dir, uint32_t mode) override {
    return ::mkdir(Resolve(dir).c_str(), static_cast<mode_t>(mode & 07777)) == 0 ? io::kOk : io::FromErrno(errno);
  }
  int Stat(const std::string& path, FileInfo& out, bool followLinks) override {
    struct stat st {};
    std::string full = Resolve(path);
    if ((followLinks ? ::stat(full.c_str(), &st) : ::lstat(full.c_str(), &st)) != 0) return io::FromErrno(errno);
    out = Info(st);
    return io::kOk;
  }
  int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                 std::unique_ptr<File>& out) override {
    std::string full = Resolve(nearPath);
    std::string base = full.substr(full.rfind('/') + 1);
    std::string templ = DirName(full) + "/." + base + kTempTag + "XXXXXX";
    int fd = mkostemp(templ.data(), O_CLOEXEC);  // 0600, a name nobody could have planted
    if (fd < 0) return io::FromErrno(errno);
    // The umask can only be read by setting it; this program runs on one thread.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    const auto perms = static_cast<mode_t>(mode & 07777 & ~mask);
    if (perms != 0600 && fchmod(fd, perms) != 0) {
      const int r = io::FromErrno(errno);
      ::close(fd);
      ::unlink(templ.c_str());
      return r;
    }
    tempPath = templ;
    out = std::make_unique<PosixFile>(fd);
    return io::kOk;
  }
  int SyncDir(const std::string& dir) override {
    int fd = ::open(Resolve(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return io::FromErrno(errno);
    int r = fsync(fd) == 0 || errno == EINVAL ? io::kOk : io::FromErrno(errno);
    ::close(fd);
    return r;
  }
  int RealPath(const std::string& path, std::string& out) override {
    char buf[PATH_MAX];
    if (!::realpath(Resolve(path).c_str(), buf)) return io::FromErrno(errno);
    out = buf;
    return io::kOk;
  }

 private:
  std::string Resolve(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return cwd_ + "/" + path;
  }
  std::string cwd_;
};

uint8_t Fold(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

bool Match(const char* n, const char* p) {
  for (; *p; ++p) {
    if (*p == '*') {
      for (const char* s = n;; ++s) {
        if (Match(s, p + 1)) return true;
        if (!*s) return false;
      }
    }
    if (!*n) return false;
    if (*p != '?' && Fold(static_cast<uint8_t>(*p)) != Fold(static_cast<uint8_t>(*n))) return false;
    ++n;
  }
  return *n == 0;
}

}  // namespace

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  if (pattern.empty() || pattern == "*.*" || pattern == "*") return true;
  return Match(name.c_str(), pattern.c_str());
}

std::unique_ptr<FileSystem> MakePosixFileSystem(const std::string& baseDir) {
  return std::make_unique<PosixFileSystem>(baseDir);
}

int ReadWholeFile(FileSystem& fs, const std::string& path, std::string& out, size_t maxBytes) {
  std::unique_ptr<File> f;
  int r = fs.Open(path, OpenMode::ReadOnly, f);
  if (r) return r;
  int64_t size = 0;
  r = f->Size(size);
  if (r) return r;
  if (static_cast<uint64_t>(size) > maxBytes) return io::kTooLarge;
  out.assign(static_cast<size_t>(size), '\0');
  r = size ? f->Read(out.data(), out.size()) : io::kOk;
  f->Close();
  return r;
}

std::string DirName(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string ExpandHome(const std::string& name, const std::string& home) {
  if (home.empty() || name.empty() || name[0] != '~' || (name.size() > 1 && name[1] != '/')) return name;
  std::string base = home;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  if (base == "/" && name.size() > 1) base.clear();  // "~/x" is "/x", not "//x"
  return base + name.substr(1);
}

namespace {

// What a name in a folder is to the rewrites made there: a temporary file or a kept copy of a
// rewrite of the file named owner beside it, or neither.
struct Beside {
  enum Kind { Other, Temp, Kept } kind = Other;
  std::string owner;
};
Beside BesideKind(const std::string& entry) {
  const size_t tag = std::strlen(kTempTag);
  if (entry.size() < 2 + tag + 6 || entry[0] != '.') return {};
  for (size_t i = entry.size() - 6; i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
  }
  const std::string kind = entry.substr(entry.size() - 6 - tag, tag);
  const Beside::Kind k = kind == kTempTag ? Beside::Temp : kind == kKeptTag ? Beside::Kept : Beside::Other;
  if (k == Beside::Other) return {};
  return {k, entry.substr(1, entry.size() - 1 - tag - 6)};
}

// The name a temporary file takes once it is a whole kept copy.
std::string KeptName(const std::string& temp) {
  const size_t at = temp.rfind(kTempTag);
  return temp.substr(0, at) + kKeptTag + temp.substr(at + std::strlen(kTempTag));
}

// Writes the bytes of from over to, from the start, cuts to there and syncs it.
int CopyOver(File& from, File& to) {
  int64_t size = 0;
  int r = from.Size(size);
  if (r == io::kOk) r = from.Seek(0);
  if (r == io::kOk) r = to.Seek(0);
  std::string chunk;
  for (int64_t done = 0; r == io::kOk && done < size;) {
    chunk.resize(static_cast<size_t>(std::min<int64_t>(size - done, int64_t{1} << 16)));
    r = from.Read(chunk.data(), chunk.size());
    if (r == io::kOk) r = to.Write(chunk.data(), chunk.size());
    done += static_cast<int64_t>(chunk.size());
  }
  if (r == io::kOk) r = to.Truncate(size);
  if (r == io::kOk) r = to.Sync();
  return r;
}

// Writes the kept copy at kept back over file. With lookedAt, kNotRegular, writing nothing, when
// what opens under kept is not the file that was looked at (a name swapped meanwhile).
int PutBack(FileSystem& fs, const std::string& kept, File& file, const FileInfo* lookedAt = nullptr) {
  std::unique_ptr<File> copy;
  int r = fs.Open(kept, OpenMode::ReadOnly, copy);
  FileInfo opened;
  if (r == io::kOk) r = copy->Stat(opened);
  if (r == io::kOk && lookedAt && (!opened.regular || !SameFile(opened, *lookedAt))) r = io::kNotRegular;
  if (r == io::kOk) r = CopyOver(*copy, file);
  if (copy) copy->Close();
  return r;
}

// The file a rewrite of path puts its bytes in: path itself, or the file a link there names.
// exists tells whether there is one, old what it is.
int RewriteTarget(FileSystem& fs, const std::string& path, std::string& target, FileInfo& old, bool& exists) {
  target = path;
  exists = false;
  int r = fs.Stat(path, old, false);
  if (r == io::kFileNotFound) return io::kOk;
  if (r != io::kOk) return r;
  exists = true;
  if (!old.link) return io::kOk;
  // Followed as the system follows it (which, where shared folders are protected, refuses a
  // stranger's link in one), then named: both must meet in one plain file.
  FileInfo named;
  r = fs.Stat(path, named, true);
  if (r == io::kOk) r = fs.RealPath(path, target);
  if (r == io::kOk) r = fs.Stat(target, old, false);
  if (r != io::kOk) return r;
  if (!old.regular) return io::kNotRegular;
  return SameFile(old, named) ? io::kOk : io::kGeneralFailure;
}

// Gives a new file the owner and group of old; false where this user may not.
bool TakeOwner(File& f, const FileInfo& old) {
  FileInfo made;
  if (f.Stat(made) == io::kOk && made.owner == old.owner && made.group == old.group) return true;
  return f.SetOwner(old.owner, old.group) == io::kOk;
}

// Writes over target itself, its old bytes kept beside it meanwhile. A kept copy that cannot be
// removed would be put back over later saves at the next open, so then the run must end: the
// result is kHalfWritten, and the next open finds the old bytes in it.
int RewriteInPlace(FileSystem& fs, const std::string& target, const std::function<int(File&)>& writer) {
  const std::string dir = DirName(target);
  std::unique_ptr<File> file, copy;
  int r = fs.Open(target, OpenMode::ReadWrite, file);
  if (r != io::kOk) return r;
  std::string temp;
  r = fs.CreateTemp(target, 0600, temp, copy);
  if (r != io::kOk) return r;
  // The copy takes its kept name only once it is whole: a kept copy is always one to put back.
  const std::string kept = KeptName(temp);
  r = CopyOver(*file, *copy);
  const int closed = copy->Close();
  if (r == io::kOk) r = closed;
  bool renamed = false;
  if (r == io::kOk) renamed = (r = fs.Rename(temp, kept)) == io::kOk;
  if (r == io::kOk) r = fs.SyncDir(dir);
  if (r != io::kOk) {
    if (fs.Erase(renamed ? kept : temp) != io::kOk && renamed) return io::kHalfWritten;
    return r;
  }
  r = file->Seek(0);
  if (r == io::kOk) r = writer(*file);
  if (r == io::kOk) r = file->Truncate(file->Position());
  if (r == io::kOk) r = file->Sync();
  if (r != io::kOk && PutBack(fs, kept, *file) != io::kOk) return io::kHalfWritten;
  file->Close();  // everything is synced: a failing close loses nothing
  if (fs.Erase(kept) != io::kOk) return io::kHalfWritten;
  fs.SyncDir(dir);
  return r;
}

}  // namespace

bool SameFile(const FileInfo& a, const FileInfo& b) { return a.device == b.device && a.inode == b.inode; }

int ReplaceFile(FileSystem& fs, const std::string& path, const std::function<int(File&)>& writer,
                uint32_t newMode) {
  std::string target;
  FileInfo old;
  bool exists = false;
  int r = RewriteTarget(fs, path, target, old, exists);
  if (r != io::kOk) return r;
  // A pipe or a device under the name is replaced like a missing file.
  const bool keep = exists && old.regular;
  if (keep && old.links > 1) return RewriteInPlace(fs, target, writer);
  std::string temp;
  std::unique_ptr<File> f;
  r = fs.CreateTemp(target, keep ? 0600 : newMode, temp, f);
  if (r != io::kOk) return r;
  if (keep && !TakeOwner(*f, old)) {
    f->Close();
    fs.Erase(temp);
    return RewriteInPlace(fs, target, writer);
  }
  r = writer(*f);
  if (!r) r = f->Sync();
  if (!r && keep) r = f->SetMode(old.mode);  // after the owner, which would clear set-id bits
  int c = f->Close();
  if (!r) r = c;
  if (!r) r = fs.Rename(temp, target);
  if (r) {
    fs.Erase(temp);
    return r;
  }
  return fs.SyncDir(DirName(target));
}

int RecoverRewrites(FileSystem& fs, const std::string& path, bool& restored) {
  restored = false;
  std::string real;
  int r = fs.RealPath(path, real);
  if (r != io::kOk) return r;
  const std::string dir = DirName(real), base = real.substr(real.rfind('/') + 1);
  FileInfo self;
  r = fs.Stat(real, self, false);
  if (r != io::kOk) return r;
  std::vector<DirEntry> entries;
  if (fs.List(dir, "*", entries) != io::kOk) return io::kOk;  // nothing to be found
  int result = io::kOk;
  bool changed = false;
  for (const DirEntry& e : entries) {
    const Beside b = BesideKind(e.name);
    if (b.kind == Beside::Other) continue;
    // Made for this file under this name, or under another name of it (a hard link beside it).
    FileInfo owner;
    if (b.owner != base && (fs.Stat(dir + "/" + b.owner, owner, false) != io::kOk || !SameFile(owner, self)))
      continue;
    const std::string name = dir + "/" + e.name;
    FileInfo info;
    if (fs.Stat(name, info, false) != io::kOk || info.directory) continue;
    // Only a copy this user or the file's owner made: in a folder others write to, a file planted
    // under such a name is neither put over the idea nor removed.
    if (info.owner != self.owner && info.owner != static_cast<uint32_t>(geteuid())) continue;
    if (b.kind == Beside::Kept && info.regular) {
      std::unique_ptr<File> file;
      r = fs.Open(real, OpenMode::ReadWrite, file);
      if (r == io::kOk) r = PutBack(fs, name, *file, &info);
      if (file) file->Close();
      if (r == io::kNotRegular) continue;
      if (r == io::kOk) r = fs.Erase(name);
      if (r == io::kOk) restored = changed = true;
      if (result == io::kOk) result = r;
      continue;
    }
    changed = fs.Erase(name) == io::kOk || changed;
  }
  if (changed) fs.SyncDir(dir);
  return result;
}

int CheckReplaceable(FileSystem& fs, const std::string& path) {
  FileInfo info;
  const int r = fs.Stat(path, info, false);
  if (r == io::kFileNotFound || r == io::kPathNotFound) return io::kOk;
  if (r != io::kOk) return r;
  if (!info.regular) return io::kNotRegular;
  return info.mode & 0200 ? io::kOk : io::kAccessDenied;
}

int CheckFolderWritable(FileSystem& fs, const std::string& path) {
  std::string temp;
  std::unique_ptr<File> f;
  const int r = fs.CreateTemp(path, 0600, temp, f);
  if (r != io::kOk) return r;
  f->Close();
  return fs.Erase(temp);  // a trial file left behind is a failure too
}

int ReplaceFileBytes(FileSystem& fs, const std::string& path, const std::string& bytes, uint32_t newMode) {
  return ReplaceFile(fs, path, [&](File& f) { return bytes.empty() ? io::kOk : f.Write(bytes.data(), bytes.size()); },
                     newMode);
}

}  // namespace q
