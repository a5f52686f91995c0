#include "store/data_file.h"

#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/rewrite.h"
#include "program.h"
#include "screen/boxes.h"

namespace q {

namespace {

// The data file is a companion of the program, not an image to load: a larger file is no data
// file of ours and is not read into memory.
constexpr size_t kMaxDataFile = size_t{16} << 20;

// The whole file at path when it can be read, else empty.
std::string ReadBytes(FileSystem& fs, const std::string& path) {
  std::string bytes;
  return ReadWholeFile(fs, path, bytes, kMaxDataFile) == io::kOk ? bytes : std::string();
}

// The help text and demo of fresh with the colours and addresses of mine.
std::string Refreshed(const std::string& fresh, const std::string& mine) {
  std::string merged = fresh;
  const auto from = static_cast<size_t>(data::kAppendixSize - data::kColoursFromEnd);
  const auto kept = static_cast<size_t>(data::kColoursSize + data::kAddressSize);
  merged.replace(from, kept, mine, from, kept);
  return merged;
}

}  // namespace

std::string DataFilePath(const char* quorselData, const char* xdgDataHome, const char* home) {
  if (quorselData && *quorselData) return quorselData;
  return XdgFolder(xdgDataHome, home, ".local/share", "quorsel/quorsel.dat");
}

DataCopy EnsureDataFile(FileSystem& fs, const std::string& path, const std::string& shipped, bool ownCopy) {
  std::string fresh = ReadBytes(fs, shipped);
  if (!data::LooksLikeDataFile(fresh)) fresh.clear();
  FileInfo info;
  if (fs.Stat(path, info) == io::kOk) {
    if (!info.regular) return ownCopy ? DataCopy::Unavailable : DataCopy::NotADataFile;
    const std::string mine = ReadBytes(fs, path);
    if (data::LooksLikeDataFile(mine)) {
      // A newer program brings its own help text and demo; the user's colours and addresses stay.
      // A file the user named, or made read-only, keeps its own.
      if (ownCopy && (info.mode & 0200) && !fresh.empty()) {
        const std::string merged = Refreshed(fresh, mine);
        if (merged != mine) ReplaceFileBytes(fs, path, merged, 0600);
      }
      return DataCopy::Ready;
    }
    // Every piece is found from the end, so another file would be misread. Our own copy is
    // kept aside and a new one made; a file the user named is not ours to move.
    if (!ownCopy) return DataCopy::NotADataFile;
    if (fresh.empty() || fs.Rename(path, path + ".damaged") != io::kOk) return DataCopy::Unavailable;
  }
  if (fresh.empty()) return DataCopy::Unavailable;
  MakePrivateFolders(fs, DirName(path));
  // It holds the address list: for the user's eyes only.
  return ReplaceFileBytes(fs, path, fresh, 0600) == io::kOk ? DataCopy::Ready : DataCopy::Unavailable;
}

void PrepareDataFile(FileSystem& fs, ProcessInfo& proc) {
  const std::string shipped = ShippedDataPath(proc.programPath);
  const char* named = std::getenv("QUORSEL_DATA");
  const bool ownCopy = !(named && *named);
  const std::string path = DataFilePath(named, std::getenv("XDG_DATA_HOME"), proc.homeDir.c_str());
  proc.dataFilePath = shipped;
  proc.dataFileShared = true;
  proc.dataFileProblem.clear();
  if (path.empty()) return;
  // Where no copy can be made (no room, no right to write), the shipped file serves, only read:
  // what one user stores there would turn up in every new user's copy.
  switch (EnsureDataFile(fs, path, shipped, ownCopy)) {
    case DataCopy::Ready:
      proc.dataFilePath = path;
      proc.dataFileShared = false;
      break;
    case DataCopy::Unavailable: break;
    case DataCopy::NotADataFile: proc.dataFileProblem = "Not a Quorsel data file: " + path; break;
  }
}

bool DataFileWriteProtected(Program& p) {
  FileInfo info;
  return !p.proc.dataFileShared && p.fs.Stat(p.proc.dataFilePath, info) == io::kOk && !(info.mode & 0200);
}

bool DataFileKeptAsIs(Program& p) { return p.proc.dataFileShared || DataFileWriteProtected(p); }

int ReadDataPiece(Program& p, int64_t fromEnd, size_t n, std::string& out) {
  std::unique_ptr<File> f;
  int r = p.fs.Open(p.proc.dataFilePath, OpenMode::ReadOnly, f);
  if (r != io::kOk) return r;
  int64_t size = 0;
  r = f->Size(size);
  if (r == io::kOk) r = size < fromEnd ? io::kReadPastEnd : f->Seek(size - fromEnd);
  // out stays empty unless the file was reached and positioned.
  out.clear();
  if (r == io::kOk) out.assign(n, '\0');
  if (r == io::kOk && n) r = f->Read(out.data(), n);
  f->Close();
  return r;
}

int UpdateDataPiece(Program& p, int64_t fromEnd, size_t n, const std::function<int(std::string&)>& change) {
  if (DataFileKeptAsIs(p)) return io::kAccessDenied;
  std::string whole;
  int r = ReadWholeFile(p.fs, p.proc.dataFilePath, whole, kMaxDataFile);
  if (r != io::kOk) return r;
  if (whole.size() < static_cast<size_t>(data::kAppendixSize) || fromEnd < static_cast<int64_t>(n))
    return io::kReadPastEnd;
  const size_t at = whole.size() - static_cast<size_t>(fromEnd);
  std::string piece = whole.substr(at, n);
  if ((r = change(piece)) != io::kOk) return r;
  if (piece.size() != n) return io::kGeneralFailure;
  whole.replace(at, n, piece);
  return ReplaceFileBytes(p.fs, p.proc.dataFilePath, whole, 0600);
}

int WriteDataPiece(Program& p, int64_t fromEnd, const std::string& bytes) {
  return UpdateDataPiece(p, fromEnd, bytes.size(), [&bytes](std::string& piece) {
    piece = bytes;
    return io::kOk;
  });
}

void ReadMenuColours(Program& p) {
  std::string c;
  if (ReadDataPiece(p, data::kColoursFromEnd, static_cast<size_t>(data::kColoursSize), c) != io::kOk) return;
  p.screen.pal.AreaMenuColor = static_cast<uint8_t>(c[0]);
  p.screen.pal.TopicMenuColor = static_cast<uint8_t>(c[1]);
  p.screen.pal.OtherMenuColor = static_cast<uint8_t>(c[2]);
}

void TransferAddressBlock(Program& p, const std::string& mode) {
  const auto blockSize = static_cast<size_t>(data::kAddressSize);
  std::string block;
  if (mode == "/dl") {
    // Read before creating, so that a failed read never empties an mmm.mmm already there.
    const int r = ReadDataPiece(p, data::kAddressFromEnd, blockSize, block);
    if (r != io::kOk) FailAndStop(p, block.empty() ? "could not access .exe" : "could not access data");
    // Written whole or not at all; a FIFO planted under the name is replaced, never written
    // through. The list is personal, so a new copy is the user's alone.
    int written = io::kOk;
    const int w = ReplaceFile(p.fs, data::kTransferFile, [&](File& f) { return written = f.Write(block.data(), blockSize); }, 0600);
    if (w != io::kOk) FailAndStop(p, written != io::kOk ? "could not access data" : "could not access disk");
    return;
  }
  std::string whole;
  if (DataFileKeptAsIs(p) ||
      ReadWholeFile(p.fs, p.proc.dataFilePath, whole, kMaxDataFile) != io::kOk ||
      whole.size() < static_cast<size_t>(data::kAppendixSize))
    FailAndStop(p, "could not access .exe");
  std::unique_ptr<File> mmm;
  int r = p.fs.Open(data::kTransferFile, OpenMode::ReadOnly, mmm);
  if (r == io::kFileNotFound) FailAndStop(p, "file mmm.mmm must be present");
  if (r != io::kOk) FailAndStop(p, "could not access disk");
  int64_t size = 0;
  if (mmm->Size(size) != io::kOk || size != data::kAddressSize) FailAndStop(p, "mmm.mmm incorrect");
  block.assign(blockSize, '\0');
  if (mmm->Read(block.data(), blockSize) != io::kOk) FailAndStop(p, "could not access data");
  if (mmm->Close() != io::kOk) FailAndStop(p, "could not access disk");
  // Replaced whole: a failure half-way leaves the old list, never half of each.
  if (WriteDataPiece(p, data::kAddressFromEnd, block) != io::kOk) FailAndStop(p, "could not access data");
  p.fs.Erase(data::kTransferFile);
}

bool OpenDemoScript(Program& p) {
  std::unique_ptr<File> f;
  int64_t size = 0;
  int r = p.fs.Open(p.proc.dataFilePath, OpenMode::ReadOnly, f);
  if (r != io::kOk) r = p.fs.Open(p.proc.dataFilePath, OpenMode::ReadOnly, f);  // once more
  if (r != io::kOk) return false;
  r = f->Size(size);
  if (r != io::kOk || size < data::kDemoFromEnd || f->Seek(size - data::kDemoFromEnd) != io::kOk) {
    f->Close();
    return false;
  }
  p.screen.demoFile = std::move(f);
  p.screen.demoEnd = size;
  p.screen.CaptionCount = 0;
  return true;
}

}  // namespace q
