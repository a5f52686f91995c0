// The addresses menu: show the list five to a screen, add or edit an item, delete one.
#include "lists/addresses.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lists/address_block.h"
#include "lists/list_kit.h"
#include "program.h"
#include "screen/pager.h"
#include "screen/screen_kit.h"

namespace q {

namespace {

constexpr uint8_t kFrameCorner = 201;
constexpr int kPerScreen = 5;

const std::vector<std::string> kAddressItems = {" Display list ", " Edit item    ", " Delete item  ",
                                                " Exit         "};
enum { kDisplay = 1, kEdit, kDelete };

// An entry field; false when the user asked to stop or left it blank.
bool EditField(Program& p, int col, int row, int maximum, std::string& text, bool& stop) {
  stop = EntryField(p, col, row, maximum, text).stop;
  return !stop && !IsBlankText(text);
}

// Five items to a screen: the name and the number on one row, the address below.
void DisplayList(Program& p, const AddressBlock& block, bool& stop) {
  ClearListRows(p);
  if (block.count == 0) {
    MessageBox(p, "No items currently");
    return;
  }
  const Palette& pal = p.screen.pal;
  PutRow(p.con, 1, 1, "List:  (PgeUp  PgeDn  Escape)", MakeAttr(kWhite, pal.PalBlue));
  LinesOf items(block.count);
  PagerSetup s;
  s.source = &items;
  s.firstRow = 2;
  s.pageLines = kPerScreen;
  s.rowsPerLine = 2;
  s.clearFirst = 2;
  s.clearLast = 12;
  s.clearAttr = kWhiteOnBlack;
  s.otherKey = PagerStep::Redraw;
  s.drawLine = [&](Pager&, int row, int64_t n, const std::string&) {
    const AddressItem& item = block.Item(static_cast<int>(n));
    PutText(p.con, 1, row, item.Name.str(), MakeAttr(pal.PalYellow, kBlack));
    PutText(p.con, 32, row, item.Number.str(), MakeAttr(pal.PalLightCyan, kBlack));
    PutText(p.con, 1, row + 1, item.Address.str(), kWhiteOnBlack);
  };
  s.stop = [&](Program&) { stop = true; };
  Pager(p, std::move(s)).Run();
}

// Edits the first item whose name begins with the typed one, or adds a new item; nothing is
// stored unless the number and the address are both given, except that a stop signal in the
// number or the address takes that field as Enter and stores the item with the other field as it
// stands. A name alone, taken on a signal, changes nothing.
void EditItem(Program& p, AddressBlock& block, bool& changed, bool& stop) {
  const ScopedFlag kept(p.edit.signalKeepsEntry);
  ClearListRows(p);
  PutText(p.con, 30, 3, "List:", kWhiteOnBlack);
  PutText(p.con, 1, 5, "Name to edit:             (Escape=Exit)", kWhiteOnBlack);
  std::string name;
  if (!EditField(p, 1, 6, 30, name, stop)) return;
  const auto signalled = [&p] { return p.g.stopAfterEntry; };
  if (signalled()) return;
  int i = FindAddressByPrefix(block, name);
  if (i > 0 && name != block.Item(i).Name.str()) {
    // The first letters stand for the whole name: it is shown to keep or change, and a changed
    // name is another item's, or a new one's, never a rename of the one found.
    const std::string found = block.Item(i).Name.str();
    name = found;
    FillRows(p.con, 6, 6, kWhiteOnBlack);  // the longer field replaces the first one
    if (!EditField(p, 1, 6, 40, name, stop)) return;
    if (name != found) i = FindAddressByName(block, name);
  }
  AddressItem item;
  if (i > 0) {
    item = block.Item(i);
  } else if (block.count >= kMaxAddresses) {
    MessageBox(p, "List is full to 200");
    return;
  }
  std::string number = item.Number.str(), address = item.Address.str();
  PutText(p.con, 1, 7, "Number:", kWhiteOnBlack);
  if (!signalled() && !EditField(p, 1, 8, 40, number, stop)) return;
  PutText(p.con, 1, 9, "Address:", kWhiteOnBlack);
  if (!signalled() && !EditField(p, 1, 10, 78, address, stop)) return;
  if (i == 0) i = ++block.count;
  item.Name.set(name);
  item.Number.set(number);
  item.Address.set(address);
  block.Item(i) = item;
  SortAddresses(block);
  changed = true;
}

// Deletes the item of the whole name typed (case and surrounding blanks aside).
void DeleteItem(Program& p, AddressBlock& block, bool& changed, bool& stop) {
  if (block.count == 0) {
    MessageBox(p, "No names to delete");
    return;
  }
  for (;;) {
    ClearListRows(p);
    PutText(p.con, 30, 3, "List:", kWhiteOnBlack);
    PutText(p.con, 30, 5, "Name to delete:             (Escape=Exit)", kWhiteOnBlack);
    std::string name;
    if (!EditField(p, 30, 6, 40, name, stop)) return;
    if (int i = FindAddressByName(block, name)) {
      RemoveAddress(block, i);
      changed = true;
      return;
    }
    MessageBox(p, "Name not found");
  }
}

}  // namespace

void AddressesMenu(Program& p, AddressBlock& block, bool writable, bool& changed, bool& stop) {
  const uint8_t heading = MakeAttr(kWhite, p.screen.pal.OtherMenuColor);
  PutText(p.con, 34, 4, "  Addresses     ", heading);
  p.con.Put(34, 5, Cell{kFrameCorner, heading});
  int choice = 0;
  BarMenu(p, {.column = 35, .row = 6, .modes = {.FramedMenu = true}}, static_cast<int>(kAddressItems.size()),
          kAddressItems, choice);
  if (choice == kMenuLeft) {
    stop = true;
    return;
  }
  if (p.g.UnwindToMainMenu) return;
  if (choice == kDisplay) return DisplayList(p, block, stop);
  if (choice != kEdit && choice != kDelete) return;
  if (!writable) return MessageBox(p, "Address list is write-protected");
  if (choice == kEdit) EditItem(p, block, changed, stop);
  if (choice == kDelete) DeleteItem(p, block, changed, stop);
}

}  // namespace q
