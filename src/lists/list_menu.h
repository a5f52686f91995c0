// The List menu (Alt-L) and its tools: search, addresses, go to topic, to-do list, menu colours.
#pragma once

#include <string>

namespace q {

struct Program;
struct AddressBlock;

// Opens the List menu from a bar menu; may leave a jump or stop the program.
void ListMenu(Program& p);

// The tools, each run from the List menu.
void SearchIdea(Program& p);
void GoToTopic(Program& p);
void YetToDoList(Program& p);
void SetColours(Program& p);
// Runs the addresses menu on the list in memory; changed is set when an edit or a deletion was
// stored, stop when the user asked to stop the program.
void AddressesMenu(Program& p, AddressBlock& block, bool& changed, bool& stop);

// The address list and the menu colours in the installation data. A write puts a whole new copy
// of the data file in place, so a failure leaves the old one as it was; both return the I/O result.
int ReadAddressBlock(Program& p, AddressBlock& out);
int WriteAddressBlock(Program& p, const AddressBlock& block);
int WriteMenuColours(Program& p);

}  // namespace q
