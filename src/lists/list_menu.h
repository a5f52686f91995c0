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
// stored, stop when the user asked to stop the program. A list that is not writable is shown
// but neither edited nor deleted from.
void AddressesMenu(Program& p, AddressBlock& block, bool writable, bool& changed, bool& stop);

// The address list and the menu colours in the installation data. A write puts a whole new copy
// of the data file in place, so a failure leaves the old one as it was.
// Reads the list, and its bytes as they lie in the file; returns the I/O result.
int ReadAddressBlock(Program& p, AddressBlock& out, std::string& bytes);
enum class AddressSave {
  Saved,
  Merged,  // another run had changed the list meanwhile: both runs' changes were stored
  Full,    // with the other run's changes the list would pass 200 names: nothing was stored
  Failed,
};
// Writes block back. base holds the list's bytes as this run last read or wrote them; when the
// file holds others now, the two runs' changes are merged by name. base becomes what was written.
AddressSave WriteAddressBlock(Program& p, const AddressBlock& block, std::string& base);
// Returns the I/O result.
int WriteMenuColours(Program& p);

}  // namespace q
