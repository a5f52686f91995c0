// The main menu: the whole idea on one screen (the working area) with ten blocks to pick from.
#pragma once

#include <array>

namespace q {

struct Program;

struct BlockPlace {
  int col, row;  // the block's mark cell; its bars start one column to the right
};
// The ten blocks of the main menu ([0] unused): six areas, then Overviews, Main Paragraph,
// Make Report and the text file.
constexpr std::array<BlockPlace, 11> kBlocks = {{
    {0, 0}, {1, 3}, {28, 3}, {55, 3}, {1, 14}, {28, 14}, {55, 14}, {1, 25}, {22, 25}, {43, 25}, {64, 25},
}};

// Shows the working area and runs it until something is picked (p.g.CurrentArea, EntryMode,
// CurrentTopic), Escape (CurrentArea 50), a jump is requested, or an area record cannot be read.
void MainMenu(Program& p);

}  // namespace q
