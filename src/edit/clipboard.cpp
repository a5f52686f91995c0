// The clipboard file: 81-byte records (a length byte and 80 characters), one per line.
#include "edit/clipboard.h"

#include <algorithm>
#include <array>
#include <memory>

#include "program.h"

namespace q {

namespace {

constexpr size_t kRecord = 81;
constexpr size_t kLineMax = kLineLength;

}  // namespace

void CreateClipboard(Program& p) {
  if (p.g.ClipboardFile.empty()) return;
  std::unique_ptr<File> f;
  if (p.fs.Open(p.g.ClipboardFile, OpenMode::Create, f) == io::kOk && f) f->Close();
}

ClipboardWrite WriteClipboard(Program& p, const std::vector<std::string>& lines) {
  std::unique_ptr<File> f;
  if (p.g.ClipboardFile.empty() || p.fs.Open(p.g.ClipboardFile, OpenMode::Create, f) != io::kOk || !f)
    return ClipboardWrite::CreateFailed;
  ClipboardWrite result = ClipboardWrite::Ok;
  for (const std::string& line : lines) {
    std::array<uint8_t, kRecord> rec{};  // zeros after the text, so no stale bytes reach the file
    size_t n = std::min(line.size(), kLineMax);
    rec[0] = static_cast<uint8_t>(n);
    std::copy_n(line.begin(), n, rec.begin() + 1);
    if (f->Write(rec.data(), rec.size()) != io::kOk) {
      result = ClipboardWrite::WriteFailed;
      break;
    }
  }
  f->Close();
  return result;
}

ClipboardRead ReadClipboard(Program& p, int maxLines, std::vector<std::string>& out) {
  out.clear();
  std::unique_ptr<File> f;
  if (p.g.ClipboardFile.empty() || p.fs.Open(p.g.ClipboardFile, OpenMode::ReadOnly, f) != io::kOk || !f)
    return ClipboardRead::NoAccess;
  int64_t size = 0;
  if (f->Size(size) != io::kOk) {
    f->Close();
    return ClipboardRead::NoAccess;
  }
  // A partial record at the end is no record.
  int64_t records = size / static_cast<int64_t>(kRecord);
  if (records == 0) {
    f->Close();
    return ClipboardRead::Empty;
  }
  std::vector<std::string> got;
  for (int64_t i = 0; i < records && static_cast<int>(got.size()) < maxLines; ++i) {
    std::array<uint8_t, kRecord> rec{};
    if (f->Read(rec.data(), rec.size()) != io::kOk) {
      f->Close();
      return ClipboardRead::NoAccess;
    }
    size_t n = std::min<size_t>(rec[0], kLineMax);  // a length byte is never trusted
    got.emplace_back(reinterpret_cast<const char*>(rec.data() + 1), n);
  }
  f->Close();
  out = std::move(got);
  return ClipboardRead::Ok;
}

}  // namespace q
