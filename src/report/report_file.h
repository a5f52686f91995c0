// The report file: one 81-byte record a line (a length byte, then 80 characters), written in
// blocks of 800 lines and read back line by line for the viewer and the printer; and the text
// file a report can be written to instead.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/files.h"
#include "report/report_lines.h"
#include "screen/pager.h"

namespace q {

constexpr size_t kReportRecord = 81;

// Gathers lines into blocks of 800 records; each full block is one write.
class ReportFileSink final : public LineSink {
 public:
  explicit ReportFileSink(File& f) : f_(f) {}
  int Put(std::string_view line) override;
  // Writes the last, partly filled block.
  int Flush();

 private:
  File& f_;
  std::string block_;
};

// Lines of a text file: UTF-8 with LF ends, or (dos) code page 437 with CR LF, as written.
class TextFileSink final : public LineSink {
 public:
  TextFileSink(File& f, bool dos) : f_(f), dos_(dos) {}
  int Put(std::string_view line) override;
  int Flush();

 private:
  File& f_;
  bool dos_;
  std::string buffer_;
};

// The report file's lines, read record by record.
class ReportFileLines final : public LineSource {
 public:
  explicit ReportFileLines(File& f) : f_(f) {}
  LineRead Read(int64_t n, std::string& text) override;
  LineRead Count(int64_t& n) override;

 private:
  File& f_;
};

}  // namespace q
