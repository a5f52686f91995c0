// The List menu's pieces of the installation data: the address list and the menu colours.
#include <string>

#include "lists/address_block.h"
#include "lists/list_menu.h"
#include "program.h"
#include "store/data_file.h"

namespace q {

int ReadAddressBlock(Program& p, AddressBlock& out) {
  std::string bytes;
  const int r = ReadDataPiece(p, data::kAddressFromEnd, kAddressBlockSize, bytes);
  if (r == io::kOk) ParseAddressBlock(bytes, out);
  return r;
}

int WriteAddressBlock(Program& p, const AddressBlock& block) {
  return WriteDataPiece(p, data::kAddressFromEnd, AddressBlockBytes(block));
}

int WriteMenuColours(Program& p) {
  const Palette& pal = p.screen.pal;
  const char colours[3] = {static_cast<char>(pal.AreaMenuColor), static_cast<char>(pal.TopicMenuColor),
                           static_cast<char>(pal.OtherMenuColor)};
  return WriteDataPiece(p, data::kColoursFromEnd, std::string(colours, 3));
}

}  // namespace q
