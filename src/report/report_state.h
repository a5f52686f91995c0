// State of the reports: the report file and what the last report was built from.
#pragma once

#include <array>
#include <string>

namespace q {

struct ReportState {
  std::string ReportFile;  // in this run's private folder
  bool LastReportKept = false;
  std::array<bool, 7> SectionChoices{};  // [1..6]
};

}  // namespace q
