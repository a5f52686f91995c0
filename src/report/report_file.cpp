/*
 * Turns report lines into fixed-size records or plain text, and finds a record again by
 * arithmetic. Both sinks gather lines in memory and write once the buffer is full, so Flush has to
 * follow the last Put or the tail stays unwritten. ReportFileLines can seek straight to a line
 * because the records are equally long.
 */
#include "report/report_file.h"

#include "platform/cp437.h"

namespace q {

namespace {
constexpr size_t kBlockLines = 800;
}

int ReportFileSink::Put(std::string_view line) {
  const size_t n = std::min(line.size(), kReportRecord - 1);
  block_ += static_cast<char>(n);
  block_.append(line.substr(0, n));
  block_.append(kReportRecord - 1 - n, '\0');
  return block_.size() >= kBlockLines * kReportRecord ? Flush() : io::kOk;
}

int ReportFileSink::Flush() {
  if (block_.empty()) return io::kOk;
  int rc = f_.Write(block_.data(), block_.size());
  block_.clear();
  return rc;
}

int TextFileSink::Put(std::string_view line) {
  if (dos_) {
    buffer_.append(line);
    buffer_ += "\r\n";
  } else {
    buffer_ += Cp437TextToUtf8(line);
    buffer_ += '\n';
  }
  return buffer_.size() >= 64 * 1024 ? Flush() : io::kOk;
}

int TextFileSink::Flush() {
  if (buffer_.empty()) return io::kOk;
  int rc = f_.Write(buffer_.data(), buffer_.size());
  buffer_.clear();
  return rc;
}

LineRead ReportFileLines::Read(int64_t n, std::string& text) {
  text.clear();
  int64_t size = 0;
  if (n < 1 || f_.Size(size) != io::kOk) return n < 1 ? LineRead::End : LineRead::Failed;
  const int64_t at = (n - 1) * static_cast<int64_t>(kReportRecord);
  if (at + static_cast<int64_t>(kReportRecord) > size) return LineRead::End;
  char rec[kReportRecord];
  if (f_.Seek(at) != io::kOk || f_.Read(rec, kReportRecord) != io::kOk) return LineRead::Failed;
  text.assign(rec + 1, std::min<size_t>(static_cast<uint8_t>(rec[0]), kReportRecord - 1));
  return LineRead::Ok;
}

LineRead ReportFileLines::Count(int64_t& n) {
  int64_t size = 0;
  if (f_.Size(size) != io::kOk) return LineRead::Failed;
  n = size / static_cast<int64_t>(kReportRecord);
  return LineRead::Ok;
}

}  // namespace q
