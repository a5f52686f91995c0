// "Search Idea": the blocks of the idea that hold a phrase, with a jump to each.
#pragma once

namespace q {

struct Program;

// Run from the List menu; may leave a jump to a block found or stop the program.
void SearchIdea(Program& p);

}  // namespace q
