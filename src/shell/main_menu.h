// The main menu: the whole idea on one screen (the working area) with ten blocks to pick from.
#pragma once

#include <cstdint>

#include "platform/one_based.h"

namespace q {

struct Program;

// What a block of the main menu shows.
enum class BlockShows : uint8_t {
  Area,      // an area's label, and its topics with NOTES and PROGRESS once the topics are fixed
  Label,     // the label alone: Overviews, Main Paragraph, Make Report
  TextFile,  // the idea's text file
};

struct BlockPlace {
  int col, row;       // the block's mark cell; its bars start one column to the right
  int width, height;  // the cells it holds, from the mark cell
  BlockShows shows;
  // The block reached by Left, by Right or Tab, by Up past the first line and by Down past the
  // last; Up lands on the last line of the block above when upToLastLine.
  int left, right, up, down;
  bool upToLastLine;
};
// The ten blocks of the main menu: six areas, then Overviews, Main Paragraph,
// Make Report and the text file. Together they cover rows 3..25.
constexpr OneBased<BlockPlace, 10> kBlocks = {{
    {1, 3, 27, 11, BlockShows::Area, 10, 2, 7, 4, false},
    {28, 3, 27, 11, BlockShows::Area, 1, 3, 8, 5, false},
    {55, 3, 26, 11, BlockShows::Area, 2, 4, 9, 6, false},
    {1, 14, 27, 11, BlockShows::Area, 3, 5, 1, 7, true},
    {28, 14, 27, 11, BlockShows::Area, 4, 6, 2, 8, true},
    {55, 14, 26, 11, BlockShows::Area, 5, 7, 3, 9, true},
    {1, 25, 21, 1, BlockShows::Label, 6, 8, 4, 1, true},
    {22, 25, 21, 1, BlockShows::Label, 7, 9, 5, 2, true},
    {43, 25, 21, 1, BlockShows::Label, 8, 10, 6, 3, true},
    {64, 25, 17, 1, BlockShows::TextFile, 9, 1, 6, 3, false},
}};

// Shows the working area and runs it until something is picked (p.g.CurrentArea, EntryMode,
// CurrentTopic), Escape (CurrentArea 50), a jump is requested, or an area record cannot be read.
void MainMenu(Program& p);

}  // namespace q
