#include "shell/data_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <vector>

#include "program.h"
#include "screen/boxes.h"

namespace q {

namespace fs = std::filesystem;

std::string DataFilePath(const char* quorselData, const char* xdgDataHome, const char* home) {
  if (quorselData && *quorselData) return quorselData;
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (xdgDataHome && xdgDataHome[0] == '/') return std::string(xdgDataHome) + "/quorsel/quorsel.dat";
  if (home && *home) return std::string(home) + "/.local/share/quorsel/quorsel.dat";
  return {};
}

namespace {

// The whole file, or nothing when it cannot be read (a folder included).
std::string ReadBytes(const std::string& path) {
  std::string bytes;
  return ReadWholeFile(*MakePosixFileSystem(), path, bytes) == io::kOk ? bytes : std::string();
}

// Puts bytes in place at path whole or not at all: a second run starting at the same moment
// never sees half a file.
bool ReplaceWhole(const std::string& path, const std::string& bytes) {
  std::error_code ec;
  std::string temp = path + ".part" + std::to_string(getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return !ec;
}

}  // namespace

bool EnsureDataFile(const std::string& path, const std::string& shipped) {
  std::error_code ec;
  const std::string fresh = ReadBytes(shipped);
  const auto size = static_cast<size_t>(data::kAppendixSize);
  if (fs::exists(path, ec) && fresh.size() == size && fs::is_regular_file(path, ec) &&
      fs::file_size(path, ec) != size && !ec) {
    // Every piece is found from the end, so a copy of another size would be misread: it is
    // kept aside and a new one made.
    fs::rename(path, path + ".damaged", ec);
  }
  if (fs::exists(path, ec)) {
    // A newer program brings its own help text and demo; the user's colours and addresses stay.
    std::string mine = ReadBytes(path);
    if (fresh.size() == size && mine.size() == size) {
      std::string merged = fresh;
      const size_t from = size - static_cast<size_t>(data::kColoursFromEnd);
      const size_t kept = static_cast<size_t>(data::kColoursFromEnd - data::kAddressFromEnd + data::kAddressSize);
      merged.replace(from, kept, mine, from, kept);
      if (merged != mine) ReplaceWhole(path, merged);
    }
    return true;
  }
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (fresh.empty() && !fs::exists(shipped, ec)) return false;
  if (fs::exists(path, ec)) return true;  // another run made it meanwhile; keep its copy
  if (!ReplaceWhole(path, fresh)) return false;
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  return fs::exists(path, ec);
}

void PrepareDataFile(ProcessInfo& proc) {
  std::string shipped = ShippedDataPath(proc.programPath);
  std::string path = DataFilePath(std::getenv("QUORSEL_DATA"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (path.empty()) {
    proc.dataFilePath = shipped;
    return;
  }
  // Where no copy can be made, the shipped file serves as it is.
  std::error_code ec;
  proc.dataFilePath = EnsureDataFile(path, shipped) && fs::is_regular_file(path, ec) ? path : shipped;
}

namespace {

// Opens the data file and positions it fromEnd bytes before its end.
int OpenAt(Program& p, OpenMode mode, int64_t fromEnd, std::unique_ptr<File>& f, int64_t* sizeOut = nullptr) {
  int r = p.fs.Open(p.proc.dataFilePath, mode, f);
  if (r != io::kOk) return r;
  int64_t size = 0;
  r = f->Size(size);
  if (r == io::kOk) r = size < fromEnd ? io::kReadPastEnd : f->Seek(size - fromEnd);
  if (sizeOut) *sizeOut = size;
  return r;
}

[[noreturn]] void Fail(Program& p, const char* message) {
  MessageBox(p, message);
  Stop(p);
}

}  // namespace

void ReadMenuColours(Program& p) {
  std::unique_ptr<File> f;
  uint8_t c[3];
  if (OpenAt(p, OpenMode::ReadOnly, data::kColoursFromEnd, f) == io::kOk && f->Read(c, 3) == io::kOk) {
    p.screen.pal.AreaMenuColor = c[0];
    p.screen.pal.TopicMenuColor = c[1];
    p.screen.pal.OtherMenuColor = c[2];
  }
  if (f) f->Close();
}

void TransferAddressBlock(Program& p, const std::string& mode) {
  std::unique_ptr<File> dat;
  // "/dl" only reads, so a data file that may not be written still gives its list.
  const OpenMode access = mode == "/dl" ? OpenMode::ReadOnly : OpenMode::ReadWrite;
  if (OpenAt(p, access, data::kAddressFromEnd, dat) != io::kOk) Fail(p, "could not access .exe");
  std::vector<uint8_t> block(static_cast<size_t>(data::kAddressSize));
  std::unique_ptr<File> mmm;
  if (mode == "/dl") {
    // Read before creating, so that a failed read never empties an mmm.mmm already there.
    if (dat->Read(block.data(), block.size()) != io::kOk) Fail(p, "could not access data");
    if (p.fs.Open(data::kTransferFile, OpenMode::Create, mmm) != io::kOk) Fail(p, "could not access disk");
    if (mmm->Write(block.data(), block.size()) != io::kOk) Fail(p, "could not access data");
    if (mmm->Close() != io::kOk) Fail(p, "could not access disk");
  } else {
    int r = p.fs.Open(data::kTransferFile, OpenMode::ReadOnly, mmm);
    if (r == io::kFileNotFound) Fail(p, "file mmm.mmm must be present");
    if (r != io::kOk) Fail(p, "could not access disk");
    int64_t size = 0;
    if (mmm->Size(size) != io::kOk || size != data::kAddressSize) Fail(p, "mmm.mmm incorrect");
    if (mmm->Read(block.data(), block.size()) != io::kOk) Fail(p, "could not access data");
    if (dat->Write(block.data(), block.size()) != io::kOk || dat->Sync() != io::kOk)
      Fail(p, "could not access data");
    if (mmm->Close() != io::kOk) Fail(p, "could not access disk");
    p.fs.Erase(data::kTransferFile);
  }
  dat->Close();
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
