#include "content/renaming.h"

#include <algorithm>
#include <string>

#include "edit/line_editor.h"
#include "program.h"
#include "screen/boxes.h"
#include "screen/paint.h"
#include "screen/text_rules.h"
#include "store/area_names.h"
#include "store/idea_store.h"

namespace q {

namespace {

// A boxed entry of at most maximum characters at (col, row) on a blanked stretch of width cells;
// false when the user stopped the program there.
bool EnterName(Program& p, int col, int row, int width, int maximum, uint8_t colour, std::string& text) {
  Console& con = p.con;
  PutText(con, col, row, std::string(static_cast<size_t>(width), ' '), MakeAttr(colour, p.screen.pal.PalBlack));
  PrepareEntry(con, col, row, colour, p.screen.pal.PalBlack);
  const bool cursorWasOn = con.CursorVisible();
  SetCursor(p, true);
  const ScopedFlag kept(p.edit.signalKeepsEntry);
  const bool stop = LineEditor(p, text, maximum, true).stop;
  SetCursor(p, cursorWasOn);
  return !stop;
}

}  // namespace

void RenameArea(Program& p, int column, int row, int choice, int block) {
  if (choice > 1 || block < 1 || block > kAreaCount) {
    MessageBox(p, "Must be on top bar of an          Area name");
    return;
  }
  Console& con = p.con;
  const auto& pal = p.screen.pal;
  const int col = std::max(1, column - 1);
  con.FullWindow();
  const int top = std::max(1, row - 1);
  FillRect(con, col, top, kCols, top, MakeAttr(kWhite, pal.PalBlue));
  const std::string_view rename = "Rename: ";
  PutText(con, col, top, rename, MakeAttr(kWhite | pal.PalBlink, pal.PalRed));
  PutText(con, col + static_cast<int>(rename.size()), top, "Enter or Escape", MakeAttr(kWhite, pal.PalRed));

  const std::string& label = p.store.AreaLabel[block];
  std::string entry = label.size() > 2 ? label.substr(2, 18) : std::string();
  if (!EnterName(p, col, row, 20, 18, kWhite, entry)) Stop(p);
  if (TrimRight(entry).empty()) return;

  std::string name = "  " + entry;
  if (name.size() < 18) name = PadTo(name, 18);
  p.store.HeaderBuffer.CustomAreaNames[block].set(name);
  SaveNow(p, {.header = true});
  DeriveAreaWording(p, block, name);
}

void RenameIdea(Program& p) {
  Console& con = p.con;
  const auto& pal = p.screen.pal;
  con.FullWindow();
  PutText(con, 1, 2, "Idea:", MakeAttr(pal.PalYellow | pal.PalBlink, pal.PalBlack));
  std::string entry = p.store.HeaderBuffer.Names[0].str();
  if (!EnterName(p, 6, 2, 42, 40, pal.PalYellow, entry)) Stop(p);
  if (TrimRight(entry).empty()) return;
  p.store.HeaderBuffer.Names[0].set(entry);
  SaveNow(p, {.header = true});
}

}  // namespace q
