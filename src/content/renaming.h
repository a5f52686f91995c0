// Giving an area or the idea a name of the user's own.
#pragma once

namespace q {

struct Program;

// column, row: where the block's title bar stands; choice: the bar's line; block: the main-menu block.
void RenameArea(Program& p, int column, int row, int choice, int block);
void RenameIdea(Program& p);

}  // namespace q
