/*
 * Shows the text file named in the topic's or the header's record, 22 lines to a page on screen
 * rows 3 to 24. The file is read whole and split into lines before anything is drawn, so a failure
 * ends in a message alone. A Pager then turns the pages and calls back after each draw and for
 * keys. The callbacks and the copying share one cursor row, counted from 1 within the page.
 */
#include <string>
#include <vector>

#include "edit/block_ops.h"
#include "edit/highlight.h"
#include "files/file_viewer.h"
#include "platform/cp437.h"
#include "program.h"
#include "screen/screen_kit.h"

namespace q {

namespace {

constexpr size_t kMaxViewed = size_t{16} << 20;

// Alt-B: the page's rows become lines to mark and copy into the clipboard from the cursor's row.
void CopyPageLines(Program& p, int& cursorRow) {
  Console& con = p.con;
  const Cells saved = con.AllCells();
  SetCursor(p, false);
  TextLines lines{};
  for (int i = 1; i <= 22; ++i) {
    std::string row;
    for (int col = 1; col <= kCols; ++col) row += static_cast<char>(con.Get(col, i + 2).ch);
    lines[static_cast<size_t>(i)] = row;
  }
  bool changed = false, stop = false;
  // The block operation gets a copy, so the viewer's own cursor row survives whatever it does to
  // the line.
  int line = cursorRow;
  RunBlockOperation(p, BlockOp::Copy, kWhite, p.screen.pal.PalBlue, 1, 3, 22, lines, line, changed, stop);
  if (stop) Stop(p);
  con.SetAllCells(saved);
  SetCursor(p, true);
  con.GotoXY(1, cursorRow + 2);
}

}  // namespace

void ViewTextFile(Program& p, FileScope scope) {
  const IdeaRecord& rec = scope == FileScope::Topic ? p.store.TopicBuffer : p.store.HeaderBuffer;
  const std::string name = rec.FileName.str();
  if (Trim(name).empty()) return MessageBox(p, "No file name set");
  std::string bytes;
  if (ReadWholeFile(p.fs, Cp437ToUtf8(name), bytes, kMaxViewed) != io::kOk) return MessageBox(p, "Cannot open file");
  std::vector<std::string> lines;
  if (!TextFileLines(bytes, lines)) return MessageBox(p, "Not a text file");

  Console& con = p.con;
  auto& pal = p.screen.pal;
  const uint8_t text = MakeAttr(kWhite, pal.PalBlue);
  con.FullWindow();
  FillRows(con, 1, kRows, text);
  if (scope == FileScope::Topic) {
    const IdeaRecord& area = p.store.AreaBuffer;
    PutText(con, 1, 1,
            "TOPIC: " + area.Names[p.store.CurrentTopic].str() + "     PgUp   PgDn  Escape \x18\x19 Alt-B = Copy Text",
            text);
  }
  PutText(con, 1, 2, "  FILE: ", text);
  PutText(con, 9, 2, name, MakeAttr(pal.PalYellow, pal.PalBlue));
  SetCursor(p, true);
  int cursorRow = 1;

  // The source is asked for lines counted from 1, the vector counts from 0.
  LinesOf source(static_cast<int64_t>(lines.size()),
                 [&](int64_t n) { return lines[static_cast<size_t>(n - 1)]; });
  PagerSetup s;
  s.source = &source;
  s.firstRow = 3;
  s.pageLines = 22;
  s.textAttr = text;
  s.clearFirst = 3;
  s.clearLast = 24;
  s.clearAttr = text;
  // Marks and cursor are set again after a draw, since new text has replaced the rows.
  s.afterDraw = [&](Pager& pager) {
    MarkHighlightRows(p, 3, pager.RowTexts().data(), static_cast<int>(pager.RowTexts().size()));
    con.GotoXY(1, cursorRow + 2);
  };
  s.keys = [&](Pager&, const KeyPress& k) {
    if (!k.ext) return PagerStep::NotMine;
    if (k.code == key::Up || k.code == key::Down) {
      // Down on row 22 stays at 22, screen row 24; the arrows don't turn the page.
      cursorRow = std::clamp(cursorRow + (k.code == key::Down ? 1 : -1), 1, 22);
      con.GotoXY(1, cursorRow + 2);
      return PagerStep::Stay;
    }
    if (k.code == key::AltB) {
      CopyPageLines(p, cursorRow);
      return PagerStep::Stay;
    }
    return PagerStep::NotMine;
  };
  Pager(p, s).Run();
  con.FullWindow();
}

}  // namespace q
