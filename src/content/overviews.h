// The idea overview, the area overviews and the main paragraph viewer.
#pragma once

namespace q {

struct Program;

void ShowOverviews(Program& p, int workingArea, int entryMode);
void ShowMainParagraph(Program& p);

}  // namespace q
