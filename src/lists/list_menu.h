// The List menu (Alt-L): search, addresses, go to topic, to-do list, menu colours.
#pragma once

namespace q {

struct Program;

// Opens the List menu from a bar menu; may leave a jump or stop the program.
void ListMenu(Program& p);

}  // namespace q
