// Help: the menu of the manual's sections (Alt-H) and the pager that leafs through the manual.
#pragma once

#include <cstdint>
#include <string>

namespace q {

struct Program;

// The help menu over the current screen; Alt-H in the main bar, the area menu and the topic menu.
void HelpMenu(Program& p);

// Shows the help text of the data file at dataFile as pages from firstPage (1-based); the help text
// is the first helpSize bytes of the last appendixSize bytes of the file. ioResult is set when the
// file cannot be read; unwind is set by Alt-W. Alt-X stops the program.
void HelpPager(Program& p, int firstPage, const std::string& dataFile, int64_t appendixSize, int64_t helpSize,
               bool hideCursor, bool showPageNumber, uint8_t textColour, uint8_t background, int& ioResult,
               bool& unwind);

}  // namespace q
