#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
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

// The process id in the name of a run's private folder ("quorsel-<pid>-XXXXXX"), 0 for any other name.
pid_t RunDirOwner(const std::string& name) {
  const size_t prefix = std::strlen(kRunDirPrefix);
  if (name.compare(0, prefix, kRunDirPrefix) != 0) return 0;
  size_t end = prefix;
  while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
  // Wants one to nine digits, which keeps the number within a pid_t, then a dash and six
  // characters. With pid 1234 the digits start at index 8, end is 12, and a 19-character name
  // leaves exactly 7.
  if (end == prefix || end - prefix > 9 || end >= name.size() || name[end] != '-' || name.size() - end != 7) return 0;
  return static_cast<pid_t>(std::stol(name.substr(prefix, end - prefix)));
}

// Private folders that runs killed before their exit left behind: only folders of this user,
// private and named as ours, whose process is gone; only their plain files are removed.
void RemoveStaleRunDirs(const std::string& base) {
  DIR* d = opendir(base.c_str());
  if (!d) return;
  // Names are collected first and removed after the listing is closed, so the folder does not
  // change while it is being read.
  std::vector<std::string> stale;
  while (dirent* e = readdir(d)) {
    const pid_t pid = RunDirOwner(e->d_name);
    if (pid <= 0 || pid == getpid()) continue;
    const std::string dir = base + "/" + e->d_name;
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder is not taken for one.
    if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() || (st.st_mode & 077) != 0) continue;
    // Signal 0 sends nothing and only asks whether the process exists. A number since reused by
    // another process keeps the folder until a later run.
    if (kill(pid, 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to ask about
    stale.push_back(dir);
  }
  closedir(d);
  for (const std::string& dir : stale) {
    if (DIR* inner = opendir(dir.c_str())) {
      while (dirent* e = readdir(inner)) {
        const std::string file = dir + "/" + e->d_name;
        struct stat st {};
        // Skipping directories also skips the "." and ".." entries; a link is removed itself, not
        // what it points to.
        if (lstat(file.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) unlink(file.c_str());
      }
      closedir(inner);
    }
    // Fails if something is still inside, and the folder then stays. The result is ignored because
    // the cleanup must not stop the run.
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
  int RenameNoReplace(const std::string& from, const std::string& to) override {
    const std::string a = Resolve(from), b = Resolve(to);
    if (::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) == 0) return io::kOk;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return io::FromErrno(errno);
    // A file system without the flag: a new link fails on a taken name as well.
    if (::link(a.c_str(), b.c_str()) != 0) return io::FromErrno(errno);
    return ::unlink(a.c_str()) == 0 ? io::kOk : io::FromErrno(errno);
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
  int ListEntries(const std::string& dir, const ListFilter& filter, std::vector<DirEntry>& out) override {
    out.clear();
    const std::string full = Resolve(dir.empty() ? "." : dir);
    DIR* d = opendir(full.c_str());
    if (!d) return io::FromErrno(errno);
    while (out.size() < filter.limit) {
      const dirent* e = readdir(d);
      if (!e) break;
      const std::string name = e->d_name;
      if (name == "." || !filter.match(name)) continue;
      struct stat st {};
      out.push_back({name, stat((full + "/" + name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)});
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
  int ReadLink(const std::string& path, std::string& out) override {
    char buf[PATH_MAX];
    const ssize_t n = ::readlink(Resolve(path).c_str(), buf, sizeof buf);
    if (n < 0) return io::FromErrno(errno);
    if (static_cast<size_t>(n) == sizeof buf) return io::kTooLarge;
    out.assign(buf, static_cast<size_t>(n));
    return io::kOk;
  }

 private:
  std::string Resolve(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return cwd_ + "/" + path;
  }
  std::string cwd_;
};

// Folds ASCII letters only; bytes from 0x80 up, as in UTF-8 names, must match exactly.
uint8_t Fold(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 32) : c; }

// Compares the whole name with a pattern of *, ? and letters in either case. Both strings must end
// together.
bool Match(const char* n, const char* p) {
  for (; *p; ++p) {
    if (*p == '*') {
      // The star tries the rest of the pattern at each remaining position, the end included, so it
      // can stand for nothing. With AB.TXT and *.txt the tries at A and B fail and the one at the
      // dot succeeds.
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

int FileSystem::List(const std::string& dir, const std::string& pattern, std::vector<DirEntry>& out) {
  return ListEntries(dir, {[&](const std::string& name) { return MatchesPattern(name, pattern); }}, out);
}

int FileSystem::ListFolder(const std::string& dir, const std::string& prefix, size_t limit,
                           std::vector<DirEntry>& out) {
  // A hidden name starts with a non-empty prefix only when the prefix begins with "." too.
  auto starts = [&](const std::string& name) {
    return name != ".." && name.starts_with(prefix) && (!prefix.empty() || !name.starts_with('.'));
  };
  return ListEntries(dir, {starts, limit}, out);
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  // "*.*" means every name, as in DOS; Match alone would demand a dot in it.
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
  r = ReadWholeOpenFile(*f, out, maxBytes);
  f->Close();
  return r;
}

int ReadWholeOpenFile(File& f, std::string& out, size_t maxBytes) {
  int64_t size = 0;
  int r = f.Size(size);
  if (r) return r;
  if (static_cast<uint64_t>(size) > maxBytes) return io::kTooLarge;
  if (f.Position() != 0 && (r = f.Seek(0)) != io::kOk) return r;
  out.assign(static_cast<size_t>(size), '\0');
  return size ? f.Read(out.data(), out.size()) : io::kOk;
}

int MakePrivateFolders(FileSystem& fs, const std::string& dir) {
  if (dir.empty() || dir == "." || dir == "/") return io::kOk;
  FileInfo info;
  if (fs.Stat(dir, info) == io::kOk) return info.directory ? io::kOk : io::kNotRegular;
  int r = MakePrivateFolders(fs, DirName(dir));
  if (r == io::kOk) r = fs.MakeDir(dir, 0700);
  return r == io::kFileExists ? io::kOk : r;
}

std::string XdgFolder(const char* envValue, const char* home, const char* fallback, const char* inside) {
  const auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == '/') s.pop_back();
    return s;
  };
  // A relative value is invalid and ignored.
  if (envValue && envValue[0] == '/') return trimmed(envValue) + "/" + inside;
  if (home && home[0] == '/') return trimmed(home) + "/" + fallback + "/" + inside;
  return {};
}

// "a" gives ".", "/a" gives "/", and "/a/b" gives "/a".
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

bool SameFile(const FileInfo& a, const FileInfo& b) { return a.device == b.device && a.inode == b.inode; }

}  // namespace q
