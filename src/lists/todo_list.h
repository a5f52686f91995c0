// The to-do list: twenty lines of the idea in the header's Questions, done ones on top.
#pragma once

namespace q {

struct Program;

// Run from the List menu.
void YetToDoList(Program& p);

}  // namespace q
