// The List menu's pieces of the installation data: the address list and the menu colours.
#include "lists/install_data.h"

#include <memory>
#include <string>

#include "lists/address_block.h"
#include "program.h"
#include "store/data_file.h"

namespace q {

int ReadAddressBlock(Program& p, AddressBlock& out, std::string& bytes) {
  const int r = ReadDataPiece(p, data::kAddressFromEnd, kAddressBlockSize, bytes);
  if (r == io::kOk) ParseAddressBlock(bytes, out);
  return r;
}

AddressSave WriteAddressBlock(Program& p, const AddressBlock& block, std::string& base) {
  constexpr int kFull = -1;  // no io result is negative
  bool merged = false;
  std::string written;
  const int r = UpdateDataPiece(p, data::kAddressFromEnd, kAddressBlockSize, [&](std::string& now) {
    // Another run stored the list since this one read it: its changes are kept too.
    merged = now != base;
    if (!merged) {
      now = AddressBlockBytes(block);
    } else {
      auto was = std::make_unique<AddressBlock>(), theirs = std::make_unique<AddressBlock>(),
           both = std::make_unique<AddressBlock>();
      ParseAddressBlock(base, *was);
      ParseAddressBlock(now, *theirs);
      if (!MergeAddresses(*was, block, *theirs, *both)) return kFull;
      now = AddressBlockBytes(*both);
    }
    written = now;
    return io::kOk;
  });
  if (r == kFull) return AddressSave::Full;
  if (r != io::kOk) return AddressSave::Failed;
  base = written;
  return merged ? AddressSave::Merged : AddressSave::Saved;
}

int WriteMenuColours(Program& p) {
  const Palette& pal = p.screen.pal;
  const char colours[3] = {static_cast<char>(pal.AreaMenuColor), static_cast<char>(pal.TopicMenuColor),
                           static_cast<char>(pal.OtherMenuColor)};
  return WriteDataPiece(p, data::kColoursFromEnd, std::string(colours, 3));
}

}  // namespace q
