// The idea overview, the area overviews and the main paragraph viewer.
#pragma once

#include <cstdint>

namespace q {

struct Program;
enum class EntryMode : uint8_t;

void ShowOverviews(Program& p, int workingArea, EntryMode entryMode);
void ShowMainParagraph(Program& p);

}  // namespace q
