// The address list as it lies in the installation data: a count and 200 fixed slots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "store/fixed_text.h"

namespace q {

constexpr int kMaxAddresses = 200;
constexpr size_t kAddressBlockSize = 32404;

#pragma pack(push, 1)
struct AddressItem {
  Str<40> Name;
  Str<40> Number;
  Str<79> Address;
};
#pragma pack(pop)
static_assert(sizeof(AddressItem) == 162);

// Items 1..count are in use, sorted by their lowered names.
struct AddressBlock {
  int count = 0;
  AddressItem items[kMaxAddresses] = {};

  AddressItem& Item(int i) { return items[i - 1]; }
  const AddressItem& Item(int i) const { return items[i - 1]; }
};

// Reads the block's bytes; a count outside 0..200 (a damaged block) is limited to that range and
// every length byte to its field. False, with an empty list, when the size is not the block's.
bool ParseAddressBlock(std::string_view bytes, AddressBlock& out);
// The block's 32404 bytes: the count, the items in use, and zeros in every unused byte, so that
// a deleted entry leaves nothing behind.
std::string AddressBlockBytes(const AddressBlock& block);

// The first item whose lowered name begins with the lowered typed name; 0 when none does.
int FindAddressByPrefix(const AddressBlock& block, std::string_view typed);
// The first item whose normalized name equals the normalized typed name; 0 when none does.
int FindAddressByName(const AddressBlock& block, std::string_view typed);
// Sorts items 1..count by lowered name; items with equal names keep their order.
void SortAddresses(AddressBlock& block);
// Removes item i; the items after it move up one slot.
void RemoveAddress(AddressBlock& block, int i);

// Merges two runs' changes to the list both started from (base), by name: an item only one run
// changed (added, edited, deleted) takes that change; one both changed takes ours, except that
// an item we deleted and they edited is kept with their text. Items with the same name pair up
// in their order. The result is sorted; false, with out untouched, when it would pass 200 items.
bool MergeAddresses(const AddressBlock& base, const AddressBlock& ours, const AddressBlock& theirs, AddressBlock& out);

}  // namespace q
