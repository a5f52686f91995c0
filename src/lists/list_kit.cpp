#include "lists/list_kit.h"

#include "screen/screen_kit.h"

namespace q {

void ClearListRows(Program& p) {
  p.con.FullWindow();
  FillRows(p.con, 1, 12, kWhiteOnBlack);
  p.con.TextColor(kWhite);
  p.con.TextBackground(kBlack);
}

LineResult EntryField(Program& p, int col, int row, int maximum, std::string& text) {
  PrepareEntry(p.con, col, row, kWhite, kBlack);
  SetCursor(p, true);
  const LineResult r = LineEditor(p, text, maximum, true);
  SetCursor(p, false);
  return r;
}

// This only sets state; the caller must still return for the unwinding to begin.
void RequestJump(Program& p, const JumpPlace& target) {
  p.g.JumpTarget = target;
  p.g.JumpPending = true;
  p.g.UnwindToMainMenu = true;
}

}  // namespace q
