// State of the reports: the report file, where each of its lines came from, and what the last
// report was built from.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/one_based.h"
#include "store/idea_place.h"
#include "store/idea_record.h"

namespace q {

// Lines past this many get no index entry.
constexpr int kReportIndexSize = 20000;

// The sections a report shows and the areas it covers.
struct ReportChoices {
  int firstArea = 1, lastArea = 1;
  bool paragraphs = true, questions = true, notes = true, progress = true, overviews = true;
  bool labels = true;
};

struct ReportState {
  std::string ReportFile;  // in this run's private folder
  // The last report was shown or printed when the idea's change count was keptAtChange; it is
  // offered again while the idea has not changed since.
  bool LastReportKept = false;
  uint64_t keptAtChange = 0;
  // Where line n came from at [n - 1]; it grows as the lines are written (a line past it has a
  // blank entry), so a program that makes no report never pays for it.
  std::vector<JumpPlace> ReportIndex;
  OneBased<int, kAreaCount> AreaHeadingLines{};  // the line of an area's "AREA:" heading, minus 2
  // What the report file was last built for, so that a repeated report goes the same way.
  bool lastToPrinter = false;
  ReportChoices lastChoices;

  void Keep(uint64_t changeCount) {
    LastReportKept = true;
    keptAtChange = changeCount;
  }
};

}  // namespace q
