// A place in the idea that a jump opens: kept for every report line, found by the search and Go
// to Topic, carried by the main loop to the menu that shows it.
#pragma once

#include <cstdint>

namespace q {

// The section of a complete topic that a jump opens at once (None: the topic as it comes).
enum class Section : uint8_t { None = 0, Questions = 1, Answers = 2, Notes = 3, Progress = 4 };

struct JumpPlace {
  uint8_t choice = 0;  // 1..kAreaCount an area, kOverviews or kMainParagraph
  uint8_t topic = 0;   // topic position in the area menu (0 the area itself); for kOverviews the area (0 the idea)
  Section section = Section::None;
};

}  // namespace q
