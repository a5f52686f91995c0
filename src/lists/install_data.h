// The List menu's pieces of the installation data: the address list and the menu colours. A write
// puts a whole new copy of the data file in place, so a failure leaves the old one as it was.
#pragma once

#include <string>

namespace q {

struct Program;
struct AddressBlock;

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
