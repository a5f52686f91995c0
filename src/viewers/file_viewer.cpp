#include "viewers/file_viewer.h"

#include <memory>
#include <string>

#include "edit/block_ops.h"
#include "edit/highlight.h"
#include "platform/cp437.h"
#include "program.h"
#include "screen/screen_kit.h"
#include "viewers/viewed_text.h"

namespace q {

namespace {

constexpr int kFirstRow = 3;

// Why a file cannot be opened, in the message box's room: a text longer than its 29 columns must
// break between words there.
std::string OpenFailure(FileSystem& fs, const std::string& path, int result) {
  switch (result) {
    case io::kFileNotFound:
    case io::kPathNotFound: return "Cannot open file: not found";
    case io::kAccessDenied: {
      FileInfo info;
      const bool folder = fs.Stat(path, info) == io::kOk && info.directory;
      return folder ? "Cannot open a folder" : "Cannot open file: permission denied";
    }
    case io::kNotRegular: return "Cannot open a device or pipe";
    case io::kTooManyOpen: return "Too many files open";
    default: return "Cannot open file";
  }
}

std::string ReadFailure(int result) {
  return result == io::kReadPastEnd ? "Cannot read file: it shrank" : "Cannot read file";
}

// Alt-B: the page's rows become lines to mark and copy into the clipboard from the cursor's row.
void CopyPageLines(Program& p, int& cursorRow) {
  Console& con = p.con;
  const ScreenSnapshot saved(con);
  SetCursor(p, false);
  TextLines lines{};
  for (int i = 1; i <= 22; ++i) {
    std::string row;
    for (int col = 1; col <= kCols; ++col) row += static_cast<char>(con.Get(col, i + 2).ch);
    lines[i] = row;
  }
  bool changed = false, stop = false;
  int line = cursorRow;
  RunBlockOperation(p, BlockOp::Copy, kWhite, p.screen.pal.PalBlue, 1, 3, 22, lines, line, changed, stop);
  if (stop) Stop(p);
  saved.Restore();
  SetCursor(p, true);
  con.GotoXY(1, cursorRow + 2);
}

}  // namespace

void ViewTextFile(Program& p, FileScope scope) {
  const IdeaRecord& rec = scope == FileScope::Topic ? p.store.TopicBuffer : p.store.HeaderBuffer;
  const std::string name = rec.FileName.str();
  if (Trim(name).empty()) return MessageBox(p, "No file name set");
  const std::string path = Cp437ToUtf8(name);
  std::unique_ptr<File> file;
  int r = p.fs.Open(path, OpenMode::ReadOnly, file);
  if (r != io::kOk) return MessageBox(p, OpenFailure(p.fs, path, r));
  int64_t size = 0;
  r = file->Size(size);
  if (r != io::kOk) return MessageBox(p, ReadFailure(r));
  ViewedText text(*file, size);
  if (text.Kind() == TextKind::Unread) return MessageBox(p, ReadFailure(text.Result()));
  if (text.Kind() == TextKind::NotText) return MessageBox(p, "Not a text file");

  Console& con = p.con;
  auto& pal = p.screen.pal;
  const uint8_t attr = MakeAttr(kWhite, pal.PalBlue);
  con.FullWindow();
  FillRows(con, 1, kRows, attr);
  if (scope == FileScope::Topic) {
    const IdeaRecord& area = p.store.AreaBuffer;
    PutText(con, 1, 1,
            "TOPIC: " + area.Names[p.store.CurrentTopic].str() + "     PgUp   PgDn  Escape \x18\x19 Alt-B = Copy Text",
            attr);
  }
  PutText(con, 1, 2, "  FILE: ", attr);
  PutText(con, 9, 2, name, MakeAttr(pal.PalYellow, pal.PalBlue));
  SetCursor(p, true);
  int cursorRow = 1;

  // Pages are where their first row begins in the file: the next one begins after the last row
  // shown, the one before and the last page are laid out back from where they end.
  int64_t top = 0, next = 0;
  ViewedPage rows;
  LinesOf source(1);
  PagerSetup s;
  s.source = &source;
  s.pageKeys = false;
  s.clearFirst = kFirstRow;
  s.clearLast = kFirstRow + kPageRows - 1;
  s.clearAttr = attr;
  s.drawPage = [&](Pager& pager) {
    next = text.Page(top, rows);
    if (text.Result() != io::kOk) return pager.Close();
    for (int i = 0; i < kPageRows; ++i) PutText(con, 1, kFirstRow + i, rows[static_cast<size_t>(i)], attr);
    MarkHighlightRows(p, kFirstRow, rows.data(), kPageRows);
    con.GotoXY(1, cursorRow + 2);
  };
  s.keys = [&](Pager&, const KeyPress& k) {
    if (!k.ext) return PagerStep::NotMine;
    int64_t to = top;
    switch (k.code) {
      case key::Up:
      case key::Down:
        cursorRow = std::clamp(cursorRow + (k.code == key::Down ? 1 : -1), 1, kPageRows);
        con.GotoXY(1, cursorRow + 2);
        return PagerStep::Stay;
      case key::AltB: CopyPageLines(p, cursorRow); return PagerStep::Stay;
      case key::PgDn: to = next < text.End() ? next : top; break;
      case key::PgUp: to = text.RowsBefore(top, kPageRows); break;
      case key::CtrlPgUp: to = 0; break;
      case key::CtrlPgDn: to = text.RowsBefore(text.End(), kPageRows); break;
      default: return PagerStep::NotMine;
    }
    if (text.Result() != io::kOk) return PagerStep::Close;
    if (to == top) return PagerStep::Stay;
    top = to;
    return PagerStep::Redraw;
  };
  Pager(p, s).Run();
  if (text.Result() != io::kOk) MessageBox(p, ReadFailure(text.Result()));
  file->Close();
  con.FullWindow();
}

}  // namespace q
