// An idea file read from its bytes alone: every field at its written-out offset, so that a
// mistake in the program's own record code shows up as a difference instead of being shared.
#pragma once

#include <string>
#include <string_view>

namespace q::soak {

constexpr size_t kRecord = 14115;

enum class Kind { Header, Area, Topic };

// The record's meaningful content for its kind as one string: the numbers, then every text
// field by its length (the bytes behind a text are left out). Header labels Names[1..6] are
// left out when withLabels is false (in memory they hold the custom names).
std::string Content(std::string_view record, Kind kind, bool withLabels = true);
// The first field in which two records of a kind differ, with both values ("" when none).
std::string FirstDifference(std::string_view a, std::string_view b, Kind kind, bool withLabels = true);

// Whether the whole file has a sound layout; the first fault found, "" when none. The file's
// shape follows from the header: header, then each area begun with its record and its topics;
// records past those are stale copies a topic delete leaves behind.
std::string LayoutFault(std::string_view file);

// Record n (1-based) of area k's topic m (m = 0 the area record itself), by the header's counts.
size_t RecordNumber(std::string_view header, int k, int m = 0);

}  // namespace q::soak
