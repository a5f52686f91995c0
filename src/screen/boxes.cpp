// STUB: to be replaced by the frames and boxes.
#include "screen/boxes.h"

#include "program.h"

namespace q {

void DrawFrame(Program&, uint8_t, uint8_t, int, int, int, int) {}
void MessageBox(Program&, const std::string&) {}
bool AskYesNo(Program&, const std::string&) { return false; }
void ShowWait(Program&) {}
void SetCursor(Program& p, bool on) { p.con.SetCursorVisible(on); }
SavedRect SaveRect(const Console&, int x1, int y1, int x2, int y2) { return SavedRect{x1, y1, x2, y2, {}}; }
void RestoreRect(Console&, const SavedRect&) {}
ConsoleState SaveConsoleState(const Console& con) {
  return ConsoleState{con.WinLeft(), con.WinTop(), con.WinRight(), con.WinBottom(),
                      con.CursorCol(), con.CursorRow(), con.TextAttr()};
}
void RestoreConsoleState(Console&, const ConsoleState&) {}

}  // namespace q
