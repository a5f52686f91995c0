#include "shell/move_area.h"

#include <string>
#include <utility>

#include "content/kept_copy.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "shell/main_menu.h"
#include "store/area_names.h"
#include "store/history.h"
#include "store/reshape.h"

namespace q {

namespace {

// Writes the idea with its areas in the new order and takes up the new header; false after a message.
bool CarryOutMove(Program& p, const OneBased<int, kAreaCount>& order) {
  ShowWait(p);
  IdeaRecords records;
  if (LoadIdea(p, records) != io::kOk) {
    MessageBox(p, "Could not access disk");
    return false;
  }
  const bool changed = order != OneBased<int, kAreaCount>{1, 2, 3, 4, 5, 6};
  const int kept = changed ? KeepIdeaCopy(p, "move area") : 0;
  IdeaRecords moved = ReorderAreaRecords(records, order);
  if (ReplaceIdea(p, moved) != io::kOk) {
    MessageBox(p, "Could not access disk");
    return false;
  }
  auto& h = p.store.HeaderBuffer;
  const IdeaRecord& stored = moved[0];
  for (int k = 1; k <= kAreaCount; ++k) {
    h.States[k] = stored.States[k];
    h.Counts[k] = stored.Counts[k];
    h.CustomAreaNames[k] = stored.CustomAreaNames[k];
  }
  ApplyAreaNames(p);
  TellKeptCopy(p, kept);
  return true;
}

}  // namespace

void MoveArea(Program& p, int& block, int workingArea) {
  const IdeaRecord& h = p.store.HeaderBuffer;
  int movable = kAreaCount;
  for (int k = 1; k <= kAreaCount; ++k)
    if (h.States[k] <= EnteringTopics) {
      movable = k - 1;
      break;
    }
  if (movable == 1) return MessageBox(p, "Nowhere to move area to");
  if (block < 1 || block > movable) return MessageBox(p, "Must be on area with topics");

  Console& con = p.con;
  auto& pal = p.screen.pal;
  for (int row = 3; row <= kRows; ++row)
    for (int col = 1; col <= kCols; ++col) con.Put(col, row, Cell{con.Get(col, row).ch, kLightGrayOnBlack});
  const uint8_t panel = MakeAttr(kWhite, pal.OtherMenuColor);
  FillRect(con, 20, 16, 60, 21, panel);
  DrawFrame(p, kWhite, pal.OtherMenuColor, 20, 16, 60, 21);
  GotoAbsolute(con, 20, 16);  // the cursor waits on the panel's corner
  PutText(con, 25, 18, "Move Area    -left right arrows-", panel);
  PutText(con, 25, 19, "    [Enter =move]    [Escape]", panel);

  OneBased<int, kAreaCount> order = {1, 2, 3, 4, 5, 6};
  int at = block;
  const uint8_t pointer = MakeAttr(kWhite | pal.PalBlink, pal.PalRed);
  for (;;) {
    for (int pos = 1; pos <= kAreaCount; ++pos) {
      const BlockPlace place = kBlocks[pos];
      const int k = order[pos];
      con.Put(place.col, place.row, Cell{' ', kLightGrayOnBlack});
      if (k == workingArea) con.Put(place.col, place.row, Cell{16, pointer});
      PutText(con, place.col + 1, place.row, UpperCaseText(p.store.AreaLabel[k]), pos == at ? kBlackOnLightGray : panel);
    }
    const KeyPress key = ReadKeyPress(p);
    if (!key.ext && key.code == key::Escape) return;
    if (key.ext && key.code == key::AltX) Stop(p);
    if (key.ext && key.code == key::Left && at > 1) {
      std::swap(order[at], order[at - 1]);
      --at;
    } else if (key.ext && key.code == key::Right && at < movable) {
      std::swap(order[at], order[at + 1]);
      ++at;
    } else if (!key.ext && key.code == key::Enter) {
      if (CarryOutMove(p, order)) block = at;
      return;
    }
  }
}

}  // namespace q
