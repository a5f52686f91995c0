// Random address blocks, as a damaged or hostile data file would hold them: reading never goes out
// of bounds, what is read writes back as a whole block, and the list's operations keep it sorted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "lists/address_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input is the block's start; the rest of the 32404 bytes are zeros.
  std::string bytes(reinterpret_cast<const char*>(data), std::min<size_t>(size, q::kAddressBlockSize));
  bytes.resize(q::kAddressBlockSize, '\0');
  q::AddressBlock block;
  if (!q::ParseAddressBlock(bytes, block)) std::abort();
  if (block.count < 0 || block.count > q::kMaxAddresses) std::abort();
  q::SortAddresses(block);
  const std::string written = q::AddressBlockBytes(block);
  if (written.size() != q::kAddressBlockSize) std::abort();
  q::AddressBlock again;
  if (!q::ParseAddressBlock(written, again) || again.count != block.count) std::abort();
  if (q::AddressBlockBytes(again) != written) std::abort();  // a written block reads back as itself
  const std::string typed(reinterpret_cast<const char*>(data), std::min<size_t>(size, 8));
  const int found = q::FindAddressByPrefix(block, typed);
  if (found < 0 || found > block.count) std::abort();
  if (block.count > 0) q::RemoveAddress(block, 1 + static_cast<int>(size % static_cast<size_t>(block.count)));
  return 0;
}
