// Rewriting a file whole without losing it or what the user sees as it, and putting right a
// rewrite that was cut off.
#include "platform/rewrite.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace q {

namespace {

constexpr const char* kKeptTag = ".old-";
constexpr size_t kUniqueChars = 6;  // the letters or digits that make a temporary name unique

// What a name in a folder is to the rewrites made there: a temporary file or a kept copy of a
// rewrite of the file named owner beside it, or neither.
struct Beside {
  enum Kind { Other, Temp, Kept } kind = Other;
  std::string owner;
};
Beside BesideKind(const std::string& entry) {
  const size_t tag = std::strlen(kTempTag);
  if (entry.size() < 2 + tag + kUniqueChars || entry[0] != '.') return {};
  for (size_t i = entry.size() - kUniqueChars; i < entry.size(); ++i) {
    const char c = entry[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return {};
  }
  const std::string kind = entry.substr(entry.size() - kUniqueChars - tag, tag);
  const Beside::Kind k = kind == kTempTag ? Beside::Temp : kind == kKeptTag ? Beside::Kept : Beside::Other;
  if (k == Beside::Other) return {};
  return {k, entry.substr(1, entry.size() - 1 - tag - kUniqueChars)};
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
  // The mode after the owner, which would clear set-id bits, and before the sync that makes it
  // durable with the bytes.
  r = keep ? f->SetMode(old.mode) : io::kOk;
  if (!r) r = writer(*f);
  if (!r) r = f->Sync();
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

std::string OutputProblem(FileSystem& fs, const std::string& path) {
  const int r = CheckReplaceable(fs, path);
  if (r == io::kOk) return {};
  return r == io::kAccessDenied ? ": read-only, left as it is" : ": not a plain file, left as it is";
}

bool NamesOneFile(FileSystem& fs, const std::string& a, const std::string& b) {
  FileInfo x, y;
  return fs.Stat(a, x) == io::kOk && fs.Stat(b, y) == io::kOk && SameFile(x, y);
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
