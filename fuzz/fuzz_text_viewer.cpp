// Random file contents for the text file viewer: laying out never reads out of bounds, every row
// fits the screen, paging on reaches the end, and every page laid out back from where the next
// one begins begins where paging on found it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "viewers/viewed_text.h"

namespace {

// The input as a file; reads past its end fail as a real file's do.
class BytesFile final : public q::File {
 public:
  explicit BytesFile(std::string bytes) : bytes_(std::move(bytes)) {}
  int Seek(int64_t pos) override {
    pos_ = pos;
    return q::io::kOk;
  }
  int Read(void* buf, size_t n) override {
    if (pos_ < 0 || static_cast<size_t>(pos_) + n > bytes_.size()) return q::io::kReadPastEnd;
    std::memcpy(buf, bytes_.data() + pos_, n);
    pos_ += static_cast<int64_t>(n);
    return q::io::kOk;
  }
  int Write(const void*, size_t) override { return q::io::kInvalidAccess; }
  int Size(int64_t& size) override {
    size = static_cast<int64_t>(bytes_.size());
    return q::io::kOk;
  }
  int64_t Position() const override { return pos_; }
  int Sync() override { return q::io::kOk; }
  int Close() override { return q::io::kOk; }
  int Truncate(int64_t) override { return q::io::kInvalidAccess; }
  int Stat(q::FileInfo&) override { return q::io::kOk; }
  int Lock() override { return q::io::kOk; }
  int SetOwner(uint32_t, uint32_t) override { return q::io::kAccessDenied; }
  int SetMode(uint32_t) override { return q::io::kAccessDenied; }

 private:
  std::string bytes_;
  int64_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BytesFile file(std::string(reinterpret_cast<const char*>(data), size));
  q::ViewedText text(file, static_cast<int64_t>(size));
  if (text.Kind() == q::TextKind::Unread || text.Result() != 0) std::abort();
  if (text.Kind() == q::TextKind::NotText) return 0;
  q::ViewedPage rows;
  std::vector<int64_t> starts{0};
  for (int64_t top = 0;;) {
    const int64_t next = text.Page(top, rows);
    for (const std::string& row : rows)
      if (row.size() > q::kPageCols) std::abort();
    if (next <= top && top < text.End()) std::abort();
    if (next >= text.End()) break;
    if (text.RowsBefore(next, q::kPageRows) != top) std::abort();
    starts.push_back(top = next);
  }
  const int64_t last = text.RowsBefore(text.End(), q::kPageRows);
  if (last < 0 || last > std::max<int64_t>(starts.back(), 0) || text.Result() != 0) std::abort();
  return 0;
}
