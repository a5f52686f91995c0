// Block operations on whole lines of a text: sort, copy, cut, paste; match and highlight dispatch.
#include "edit/block_ops.h"

#include <algorithm>
#include <string>
#include <vector>

#include "edit/clipboard.h"
#include "edit/highlight.h"
#include "edit/text_match.h"
#include "program.h"
#include "screen/screen_kit.h"

namespace q {

namespace {

constexpr size_t kLineMax = kLineLength;

// Where the text stands and how it is coloured.
struct TextArea {
  int left, top, count;
  uint8_t normal, mark;
};

// Writes line i on its row from the left column and clears the rest of the row, all in attr.
void DrawLine(Program& p, const TextArea& a, const TextLines& lines, int i, uint8_t attr) {
  int row = a.top + i - 1;
  if (row < 1 || row > kRows) return;
  PutRow(p.con, a.left, row, lines[i], attr);
}

// Rewrites the whole text: marked lines in the mark colours.
void DrawLines(Program& p, const TextArea& a, const TextLines& lines, int markFirst, int markLast) {
  for (int i = 1; i <= a.count; ++i)
    DrawLine(p, a, lines, i, (i >= markFirst && i <= markLast) ? a.mark : a.normal);
}

// Gives the row of line i the attribute, characters unchanged.
void PaintLine(Program& p, const TextArea& a, int i, uint8_t attr) {
  int row = a.top + i - 1;
  if (row < 1 || row > kRows) return;
  for (int c = std::max(a.left, 1); c <= kCols; ++c) p.con.PutAttr(c, row, attr);
}

void DrawPrompt(Program& p, BlockOp op, int row) {
  const Palette& pal = p.screen.pal;
  const char* name = op == BlockOp::Sort ? "Sort Text: " : op == BlockOp::Copy ? "Copy Text: " : "Cut Text: ";
  uint8_t back = op == BlockOp::Sort ? pal.AreaMenuColor : op == BlockOp::Copy ? pal.TopicMenuColor : pal.PalRed;
  p.con.GotoXY(1, row);
  p.con.TextColor(kWhite);
  p.con.TextBackground(pal.PalBlue);
  p.con.ClrEol();
  p.con.TextColor(static_cast<uint8_t>(kWhite + pal.PalBlink));
  p.con.TextBackground(back);
  p.con.Write(name);
  p.con.TextColor(kWhite);
  p.con.Write("DownUp -> Enter ");
  if (op == BlockOp::Sort) p.con.Write(" then DownUp -> Enter   ");
  p.con.Write(" or Escape ");
}

// Moves the marked block with Down and Up; false when Escape discards the moves.
bool SortBlock(Program& p, const TextArea& a, TextLines& work, int first, int last, bool& stop) {
  for (;;) {
    DrawLines(p, a, work, first, last);
    KeyPress k = ReadKeyPress(p);
    if (!k.ext) {
      if (k.code == key::Enter) return true;
      if (k.code == key::Escape) return false;
      continue;
    }
    if (k.code == key::Down && last < a.count) {
      std::string moved = work[last + 1].substr(0, kLineMax);
      for (int i = last + 1; i > first; --i) work[i] = work[i - 1];
      work[first] = moved;
      ++first;
      ++last;
    } else if (k.code == key::Up && first > 1) {
      std::string moved = work[first - 1].substr(0, kLineMax);
      for (int i = first - 1; i < last; ++i) work[i] = work[i + 1];
      work[last] = moved;
      --first;
      --last;
    } else if (k.code == key::AltX) {
      stop = true;
      return true;
    }
  }
}

// Puts the marked lines into the clipboard; a Cut then closes the gap whatever the clipboard said,
// since the page editor's undo can bring the lines back.
void CopyOrCut(Program& p, BlockOp op, const TextArea& a, TextLines& work, int first, int last) {
  std::vector<std::string> marked(work.begin() + first - 1, work.begin() + last);
  switch (WriteClipboard(p, marked)) {
    case ClipboardWrite::CreateFailed: MessageBox(p, "Could'nt access clipbord"); break;
    case ClipboardWrite::WriteFailed: MessageBox(p, "Couldn'nt access clipboard"); break;
    case ClipboardWrite::Ok: break;
  }
  if (op != BlockOp::Cut) return;
  int size = last - first + 1;
  for (int i = first; i <= a.count; ++i) work[i] = i + size <= a.count ? work[i + size] : std::string();
}

// Sort, Copy and Cut: mark a range of lines from the current one, then act on it.
void MarkedOperation(Program& p, BlockOp op, const TextArea& a, TextLines& lines, int currentLine,
                     bool& changed, bool& stop) {
  ConsoleState saved = SaveConsoleState(p.con);
  int promptRow = a.top - 1;
  SavedRect above;
  if (promptRow >= 1) {
    above = SaveRect(p.con, 1, promptRow, kCols, promptRow);
    DrawPrompt(p, op, promptRow);
  }
  SetCursor(p, false);
  TextLines work = lines;

  auto finish = [&](bool accepted) {
    if (promptRow >= 1) RestoreRect(p.con, above);
    if (accepted) lines = work;
    DrawLines(p, a, lines, 0, -1);
    RestoreConsoleState(p.con, saved);
    SetCursor(p, true);
    if (accepted) changed = true;
  };

  int first = currentLine, last = currentLine;
  DrawLine(p, a, work, first, a.mark);
  bool accepted = false;
  for (;;) {
    KeyPress k = ReadKeyPress(p);
    if (!k.ext) {
      if (k.code == key::Enter) {
        accepted = true;
        break;
      }
      if (k.code == key::Escape) break;
      continue;
    }
    if (k.code == key::Down && last < a.count) {
      ++last;
      PaintLine(p, a, last, a.mark);
    } else if (k.code == key::Up && last > first) {
      PaintLine(p, a, last, a.normal);
      --last;
    } else if (k.code == key::AltX) {
      stop = true;
      break;
    }
  }
  if (!accepted) return finish(false);

  if (op == BlockOp::Sort) {
    if (!SortBlock(p, a, work, first, last, stop)) return finish(false);
  } else {
    CopyOrCut(p, op, a, work, first, last);
  }
  finish(true);
}

void Paste(Program& p, const TextArea& a, TextLines& lines, bool& changed) {
  int lastUsed = 0;
  for (int i = 1; i <= a.count; ++i)
    if (lines[i].find_first_not_of(' ') != std::string::npos) lastUsed = i;
  std::vector<std::string> got;
  switch (ReadClipboard(p, a.count - lastUsed, got)) {
    case ClipboardRead::NoAccess: return MessageBox(p, "couldn't access clipboard");
    case ClipboardRead::Empty: return MessageBox(p, "clipboard is empty");
    case ClipboardRead::Ok: break;
  }
  for (size_t k = 0; k < got.size(); ++k) lines[lastUsed + 1 + static_cast<int>(k)] = got[k];
  DrawLines(p, a, lines, 0, -1);
  changed = true;
}

}  // namespace

void RunBlockOperation(Program& p, BlockOp op, uint8_t textColour, uint8_t background, int left, int top,
                       int lineCount, TextLines& lines, int& currentLine, bool& changed, bool& stop) {
  lineCount = std::clamp(lineCount, 1, lines.size());
  currentLine = std::clamp(currentLine, 1, lineCount);
  TextArea a{left, top, lineCount, static_cast<uint8_t>(background * 16 + textColour),
             static_cast<uint8_t>(background == kLightGray ? kWhiteOnBlack : kBlackOnLightGray)};
  uint8_t attr = p.con.TextAttr();
  switch (op) {
    case BlockOp::Sort:
    case BlockOp::Copy:
    case BlockOp::Cut: MarkedOperation(p, op, a, lines, currentLine, changed, stop); break;
    case BlockOp::Paste: Paste(p, a, lines, changed); break;
    case BlockOp::Match: MatchText(p, lineCount, lines); break;
    case BlockOp::HighlightWord:
      if (p.g.NoHighlight)
        MessageBox(p, "Not available this session");
      else
        HighlightWordsMenu(p);
      break;
  }
  p.con.SetTextAttr(attr);
}

}  // namespace q
