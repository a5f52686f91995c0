// The addresses menu: show the list five to a screen, add or edit an item, delete one.
#pragma once

namespace q {

struct Program;
struct AddressBlock;

// Runs the addresses menu on the list in memory; changed is set when an edit or a deletion was
// stored, stop when the user asked to stop the program. A list that is not writable is shown
// but neither edited nor deleted from.
void AddressesMenu(Program& p, AddressBlock& block, bool writable, bool& changed, bool& stop);

}  // namespace q
