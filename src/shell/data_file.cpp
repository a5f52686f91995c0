#include "shell/data_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

bool EnsureDataFile(const std::string& path, const std::string& shipped) {
  std::error_code ec;
  if (fs::exists(path, ec)) return true;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Copy under a private name first so that a second run starting at the same moment
  // never sees half a file.
  std::string temp = path + ".part" + std::to_string(getpid());
  if (!fs::copy_file(shipped, temp, fs::copy_options::overwrite_existing, ec)) {
    fs::remove(temp, ec);
    return false;
  }
  fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
  if (fs::exists(path, ec)) {  // the other run won; keep its copy
    fs::remove(temp, ec);
    return true;
  }
  fs::rename(temp, path, ec);
  if (ec) fs::remove(temp, ec);
  return fs::exists(path, ec);
}

void PrepareDataFile(ProcessInfo& proc) {
  std::string shipped = (fs::path(proc.programPath).parent_path() / "quorsel.dat").string();
  std::string path = DataFilePath(std::getenv("QUORSEL_DATA"), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  if (path.empty()) {
    proc.dataFilePath = shipped;
    return;
  }
  EnsureDataFile(path, shipped);
  proc.dataFilePath = path;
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
  if (OpenAt(p, OpenMode::ReadWrite, data::kAddressFromEnd, dat) != io::kOk) Fail(p, "could not access .exe");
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
