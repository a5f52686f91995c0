// The scratchpad: ten free lines of the idea, kept in the header's Notes, over the upper half screen.
#include "edit/scratchpad.h"

#include "edit/page_editor.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

constexpr int kPadLines = 10;
constexpr int kRuleRow = 12;

}  // namespace

void Scratchpad(Program& p) {
  const ScopedFlag inPad(p.g.InScratchpad);
  const ScreenSnapshot screen(p.con);
  ConsoleState console = SaveConsoleState(p.con);
  bool cursorShown = p.con.CursorVisible();

  p.con.FullWindow();
  for (int row = 1; row <= kRuleRow; ++row)
    for (int col = 1; col <= kCols; ++col) p.con.Put(col, row, Cell{row == kRuleRow ? kHorizontalRule : uint8_t(' '), kWhiteOnBlack});

  TextLines lines{};
  IdeaRecord& h = p.store.HeaderBuffer;
  LoadLines(h.Notes, lines);
  p.con.GotoXY(1, 2);
  p.con.TextColor(kWhite);
  p.con.TextBackground(kBlack);
  const ScopedFlag noCompletion(p.edit.CompletionOffSwitch);  // F5 offers no section to close
  const auto [stop, changed, completed] = PageEditor(p, kPadLines, lines, 255, kWhite, kBlack);

  if (changed) {
    StoreLines(lines, h.Notes);
    SaveNow(p, {.header = true});
  }
  if (stop) Stop(p);

  screen.Restore();
  RestoreConsoleState(p.con, console);
  p.con.SetCursorVisible(cursorShown);
}

}  // namespace q
