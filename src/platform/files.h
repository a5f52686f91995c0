// Files with numeric results, as the rest of the program expects: 0 success, never a throw.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
constexpr int kMemoryBlocksDestroyed = 7;  // never given here; an opening that meets it is read as "not found"
constexpr int kInvalidAccess = 12;
constexpr int kReadPastEnd = 100;
constexpr int kDiskFull = 101;
constexpr int kNotOpen = 103;
constexpr int kGeneralFailure = 162;
constexpr int kLocked = 33;         // another open of the file holds its lock
constexpr int kFileExists = 80;     // a new file's name is taken (or is a link)
constexpr int kNotRegular = 163;    // a FIFO, device or folder where a plain file was expected
constexpr int kTooLarge = 164;      // a file bigger than its reader allows
constexpr int kHalfWritten = 165;   // a rewrite in place failed and the old bytes could not be put back
// Maps a POSIX errno to the numeric result above.
int FromErrno(int err);
}  // namespace io

enum class OpenMode {
  ReadWrite,  // existing file; fails with 2 when missing
  ReadOnly,   // existing file
  Create,     // create or truncate, then read and write
  CreateNew,      // a new file (0666 less the umask); refuses a name that exists or is a link
  CreatePrivate,  // as CreateNew, readable by the owner only (0600)
};

struct FileInfo {
  bool regular = false;
  bool directory = false;
  bool link = false;  // only when asked not to follow links
  int64_t size = 0;
  uint32_t mode = 0;  // permission bits
  uint64_t links = 0;
  uint64_t device = 0;
  uint64_t inode = 0;
  uint32_t owner = 0;  // user id
  uint32_t group = 0;  // group id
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
  // Cuts the file to size bytes.
  virtual int Truncate(int64_t size) = 0;
  // What the open file is now (a file deleted meanwhile has no links).
  virtual int Stat(FileInfo& out) = 0;
  // Takes an advisory lock on the whole file that lasts while this handle is open and is
  // released by the kernel when the process ends: kLocked when another open of the file holds
  // one. A file system without locks lets every open go ahead.
  virtual int Lock() = 0;
  // Gives the file to another user and group (as far as this user may).
  virtual int SetOwner(uint32_t owner, uint32_t group) = 0;
  // Sets the open file's permission bits: on the file itself, never on whatever a name leads to.
  virtual int SetMode(uint32_t mode) = 0;
};

struct DirEntry {
  std::string name;
  bool isDirectory = false;
};

// The entries a listing gives: those `match` takes (never "."), at most `limit`.
struct ListFilter {
  std::function<bool(const std::string& name)> match;
  size_t limit = static_cast<size_t>(-1);
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int Open(const std::string& path, OpenMode mode, std::unique_ptr<File>& out) = 0;
  virtual int Erase(const std::string& path) = 0;
  virtual int Rename(const std::string& from, const std::string& to) = 0;
  // Renames from to a name nobody has: kFileExists when to is taken (by anything, a link too),
  // and from stays then.
  virtual int RenameNoReplace(const std::string& from, const std::string& to) = 0;
  virtual int GetCwd(std::string& dir) = 0;
  virtual int ChDir(const std::string& dir) = 0;
  // Expands a name to an absolute path (no check that it exists).
  virtual int FullPath(const std::string& name, std::string& out) = 0;
  // Lists the entries of dir the filter takes, in no order; a link to a folder counts as a folder.
  virtual int ListEntries(const std::string& dir, const ListFilter& filter, std::vector<DirEntry>& out) = 0;
  // Every entry of dir whose name matches a DOS-style pattern (* and ?, case-blind), ".." too.
  int List(const std::string& dir, const std::string& pattern, std::vector<DirEntry>& out);
  // At most limit entries of dir whose names begin with prefix (as typed: capitals differ),
  // ".." left out, and the names beginning with "." unless prefix does.
  int ListFolder(const std::string& dir, const std::string& prefix, size_t limit, std::vector<DirEntry>& out);
  // Makes a private (0700) directory for this run's temporary files.
  virtual int MakePrivateDir(std::string& out) = 0;
  virtual int RemoveDir(const std::string& dir) = 0;
  // Makes one folder with the given permissions.
  virtual int MakeDir(const std::string& dir, uint32_t mode) = 0;
  virtual int Stat(const std::string& path, FileInfo& out, bool followLinks = true) = 0;
  // Creates a file with a unique name in the folder of nearPath: "." + its name + ".tmp-" + six
  // letters or digits, with the permissions mode less the umask.
  virtual int CreateTemp(const std::string& nearPath, uint32_t mode, std::string& tempPath,
                         std::unique_ptr<File>& out) = 0;
  // Makes the folder's entries (a rename, a new file) durable.
  virtual int SyncDir(const std::string& dir) = 0;
  // The absolute path of the file path names, every link on the way followed; a dangling link
  // fails as a missing file, a looping one as kFileExists.
  virtual int RealPath(const std::string& path, std::string& out) = 0;
  // What the symbolic link at path holds, as written in it; kInvalidAccess when path is no link.
  virtual int ReadLink(const std::string& path, std::string& out) = 0;
};

// POSIX files; relative paths resolve against the file system's own current directory,
// which starts as baseDir (or the process's directory when empty).
std::unique_ptr<FileSystem> MakePosixFileSystem(const std::string& baseDir = {});

// What a temporary file's name holds between the name of the file it is made beside and its
// unique letters: ".NAME" + kTempTag + six letters or digits.
constexpr const char* kTempTag = ".tmp-";

// Opened files are never FIFOs or devices: opening one fails with kNotRegular, so a planted
// FIFO cannot block the program. Folders fail with kAccessDenied.

// Reads a whole regular file of at most maxBytes (kTooLarge beyond); returns its result.
int ReadWholeFile(FileSystem& fs, const std::string& path, std::string& out,
                  size_t maxBytes = size_t{64} << 20);
// The same for a file already open, read from its start whatever its position.
int ReadWholeOpenFile(File& f, std::string& out, size_t maxBytes);

// Whether two looks at files saw one and the same file.
bool SameFile(const FileInfo& a, const FileInfo& b);

// Makes dir and each missing folder on the way to it, 0700; an existing one is left as it is
// (kNotRegular when it is no folder).
int MakePrivateFolders(FileSystem& fs, const std::string& dir);

// A per-user folder of the base-directory rule: <envValue>/<inside> when envValue is an absolute
// path, else <home>/<fallback>/<inside> when home is one, else "" (not known).
std::string XdgFolder(const char* envValue, const char* home, const char* fallback, const char* inside);

// The folder part of a path ("." for a bare name).
std::string DirName(const std::string& path);

// A typed name with a leading "~/" (or a bare "~") standing for the home folder, as a shell reads
// it; "~user" and a home folder that is not known leave the name as it is.
std::string ExpandHome(const std::string& name, const std::string& home);

// True when name matches the DOS-style pattern (* and ?, letters compared case-blind).
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace q
