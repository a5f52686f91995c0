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
};

// POSIX files; relative paths resolve against the file system's own current directory,
// which starts as baseDir (or the process's directory when empty).
std::unique_ptr<FileSystem> MakePosixFileSystem(const std::string& baseDir = {});

// Opened files are never FIFOs or devices: opening one fails with kNotRegular, so a planted
// FIFO cannot block the program. Folders fail with kAccessDenied.

// Reads a whole regular file of at most maxBytes (kTooLarge beyond); returns its result.
int ReadWholeFile(FileSystem& fs, const std::string& path, std::string& out,
                  size_t maxBytes = size_t{64} << 20);

// Whether two looks at files saw one and the same file.
bool SameFile(const FileInfo& a, const FileInfo& b);

// The folder part of a path ("." for a bare name).
std::string DirName(const std::string& path);

// A typed name with a leading "~/" (or a bare "~") standing for the home folder, as a shell reads
// it; "~user" and a home folder that is not known leave the name as it is.
std::string ExpandHome(const std::string& name, const std::string& home);

// Puts a new file at path whole or not at all, keeping what the user sees as the file: through a
// link the file it names is rewritten in its own folder (a dangling or looping link is an error),
// and an existing file keeps its permissions, owner and group. writer writes the bytes from the
// start of the file it is given; the file ends where it stops.
// Usually writer fills a file beside the old one, which is synced, renamed over it and the folder
// synced; on any failure that file is removed and the old one is untouched. A file with other
// names (hard links), or whose owner or group a new file could not be given, is rewritten in
// place: a copy of the old bytes is kept beside it (named as the temporary file, with ".old-"
// for ".tmp-") while writer writes over it; on a failure the old bytes are put back, and when
// even that fails the result is kHalfWritten and the kept copy stays for RecoverRewrites.
// A new file gets newMode less the umask.
int ReplaceFile(FileSystem& fs, const std::string& path, const std::function<int(File&)>& writer,
                uint32_t newMode = 0666);
int ReplaceFileBytes(FileSystem& fs, const std::string& path, const std::string& bytes,
                     uint32_t newMode = 0666);
// Whether an output the user named may be replaced so: kOk for a plain file whose owner may write
// it (the owner's bit only), or for none yet; a failing look its error; kNotRegular for a link, a device, a pipe or a folder, kAccessDenied for a
// read-only file (a rename over them would carry them away without a word).
int CheckReplaceable(FileSystem& fs, const std::string& path);
// Whether a new file can be put beside path, tried with a private file made there and removed:
// kOk, or why not (the folder missing, not a folder, read-only).
int CheckFolderWritable(FileSystem& fs, const std::string& path);

// Before a file's first use in a run, with its lock held: a copy kept beside it means a rewrite
// in place was cut off, so the copy is written back over the file (restored is set) and removed;
// temporary files of rewrites of it that never finished are removed. Copies made under another
// name of the file in the same folder (a hard link) count too. Returns the first failure to
// restore; the temporary files are removed as far as they can be.
int RecoverRewrites(FileSystem& fs, const std::string& path, bool& restored);

// True when name matches the DOS-style pattern (* and ?, letters compared case-blind).
bool MatchesPattern(const std::string& name, const std::string& pattern);

}  // namespace q
