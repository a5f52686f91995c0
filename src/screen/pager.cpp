#include "screen/pager.h"

#include <algorithm>
#include <utility>

#include "program.h"
#include "screen/boxes.h"
#include "screen/paint.h"
#include "screen/screen_snapshot.h"
#include "screen/text_rules.h"

namespace q {

LineRead LinesOf::Read(int64_t n, std::string& text) {
  if (n < 1 || n > count_) return LineRead::End;
  text = line_ ? line_(n) : std::string();
  return LineRead::Ok;
}

int64_t FindLine(LineSource& source, int64_t from, const std::string& phrase, LineRead& status) {
  std::string text;
  for (int64_t n = std::max<int64_t>(from, 1);; ++n) {
    status = source.Read(n, text);
    if (status != LineRead::Ok) return 0;
    if (HoldsLowerCase(text, phrase)) return n;
  }
}

PagerSetup RecordPages(LineSource& source, std::function<void(Program&)> stop) {
  PagerSetup s;
  s.source = &source;
  // With one line to a page, the top line is also the page number and the record number.
  s.pageLines = 1;
  s.turn = PageTurn::Wrap;
  s.otherKey = PagerStep::Redraw;
  s.stop = std::move(stop);
  return s;
}

Pager::Pager(Program& p, PagerSetup setup) : p_(p), s_(std::move(setup)) {
  // Page and GoTo divide by the page length and RunBar by the rows per line, so neither may be
  // zero.
  s_.pageLines = std::max(s_.pageLines, 1);
  s_.rowsPerLine = std::max(s_.rowsPerLine, 1);
  rows_.resize(static_cast<size_t>(s_.pageLines));
}

void Pager::GoTo(int64_t n) {
  top_ = (std::max<int64_t>(n, 1) - 1) / s_.pageLines * s_.pageLines + 1;
  if (s_.maxPages > 0) top_ = std::min<int64_t>(top_, int64_t{s_.maxPages - 1} * s_.pageLines + 1);
}

bool Pager::OnLastPage() const {
  if (s_.maxPages > 0 && Page() >= s_.maxPages) return true;
  std::string text;
  // Scrolled off a page's top, a short screen can still have a page after the one shown.
  if (s_.turn == PageTurn::ToShortPage)
    return atEnd_ && (top_ == PageStart() || s_.source->Read(PageStart() + s_.pageLines, text) != LineRead::Ok);
  return s_.source->Read(PageStart() + s_.pageLines, text) != LineRead::Ok;
}

// Marks the first place of the phrase found, continuing on the next row past column 80.
void Pager::MarkFound(int row, const std::string& text) {
  const size_t at = LowerCaseText(text).find(found_.phrase);
  if (at == std::string::npos) return;
  for (size_t k = 0; k < found_.phrase.size(); ++k) {
    const size_t i = at + k;
    // Assumes that the text was drawn from column 1. At offset 78 a four-letter phrase marks
    // columns 79 and 80, then 1 and 2 of the next row.
    const int r = row + static_cast<int>(i / kCols);
    if (r > kRows) break;
    p_.con.PutAttr(static_cast<int>(i % kCols) + 1, r, s_.foundAttr);
  }
}

void Pager::DrawPrompt() {
  const PagerPrompt& pr = s_.prompt;
  if (pr.row < 1) return;
  if (pr.clearFrom > 0) FillRect(p_.con, pr.clearFrom, pr.row, kCols, pr.row, p_.con.Get(1, pr.row).attr);
  // The text hook is asked first, so the source is not probed for a prompt that would not be used.
  const std::string text = pr.text ? pr.text(*this) : OnLastPage() ? pr.last : pr.more;
  PutText(p_.con, pr.col, pr.row, text, pr.attr);
}

// One page: the rows blanked, the lines drawn (or the page drawn whole), the caller's extras and
// the prompt. False when the source failed.
bool Pager::Draw() {
  for (std::string& r : rows_) r.clear();
  if (s_.clearFirst > 0) FillRows(p_.con, s_.clearFirst, s_.clearLast, s_.clearAttr);
  if (s_.drawPage) {
    // On this path the source is not read, so the row texts stay empty unless a hook supplies its
    // own display, and the end flag and a pending search hit are left alone.
    s_.drawPage(*this);
  } else {
    std::string text;
    for (int i = 0; i < s_.pageLines; ++i) {
      const int64_t n = top_ + i;
      const LineRead r = s_.source->Read(n, text);
      if (r == LineRead::Failed) return false;
      if (r == LineRead::End) {
        // Set by a page that runs short; a page exactly filled leaves it as it was.
        atEnd_ = true;
        break;
      }
      rows_[static_cast<size_t>(i)] = text;
      const int row = s_.firstRow + i * s_.rowsPerLine;
      if (s_.drawLine)
        s_.drawLine(*this, row, n, text);
      else
        PutText(p_.con, 1, row, text, s_.textAttr);
      // Marked after the line is drawn, or the drawing would cover the mark. The hit is then
      // forgotten, so the next redraw shows the line plain.
      if (n == found_.line) {
        MarkFound(row, text);
        found_ = SearchHit{};
      }
    }
  }
  if (s_.afterDraw) s_.afterDraw(*this);
  DrawPrompt();
  return true;
}

// The top line of the last page; ok false when the source cannot tell its length.
int64_t Pager::LastTop(bool& ok) {
  int64_t count = 0;
  ok = s_.source->Count(count) == LineRead::Ok;
  const int64_t save = top_;
  // Borrows GoTo for its rounding and page limit, then puts the top line back. With 22 lines a
  // page, 44 lines give 23 and 45 give 45; an empty source gives 1. The result counts only if ok
  // is true.
  GoTo(std::max<int64_t>(count, 1));
  const int64_t last = top_;
  top_ = save;
  return last;
}

bool Pager::PageDown() {
  if (!OnLastPage()) {
    top_ = PageStart() + s_.pageLines;
  } else if (s_.turn == PageTurn::Wrap) {
    top_ = 1;
  } else {
    if (!s_.lastPageMessage.empty()) MessageBox(p_, s_.lastPageMessage);
    return false;
  }
  move_ = PagerMove::Down;
  return true;
}

bool Pager::PageUp() {
  if (s_.turn == PageTurn::ToShortPage) atEnd_ = false;
  if (top_ > 1) {
    top_ = std::max<int64_t>(PageStart() - s_.pageLines, 1);
  } else if (s_.turn == PageTurn::Wrap) {
    bool ok = true;
    const int64_t last = LastTop(ok);
    if (!ok) return false;
    top_ = last;
  } else {
    if (!s_.firstPageMessage.empty()) MessageBox(p_, s_.firstPageMessage);
    return false;
  }
  move_ = PagerMove::Up;
  return true;
}

bool Pager::ScrollLine(bool down) {
  if (s_.pageLines == 1) return down ? PageDown() : PageUp();
  if (!down) {
    if (top_ == 1) return false;
    --top_;
    atEnd_ = false;  // the page is drawn again and finds out whether it still ends short
    move_ = PagerMove::Up;
    return true;
  }
  const int64_t below = top_ + s_.pageLines;
  if (s_.maxPages > 0 && below > int64_t{s_.maxPages} * s_.pageLines) return false;
  std::string text;
  if (s_.source->Read(below, text) != LineRead::Ok) return false;
  ++top_;
  move_ = PagerMove::Down;
  return true;
}

void Pager::GoFirst() {
  top_ = 1;
  atEnd_ = false;
  move_ = PagerMove::First;
}

bool Pager::GoLast() {
  bool ok = true;
  const int64_t last = LastTop(ok);
  if (!ok) return false;
  top_ = last;
  atEnd_ = true;
  move_ = PagerMove::Last;
  return true;
}

KeyPress HabitKey(const KeyPress& k, bool search) {
  if (k.ext) return k;
  switch (k.code) {
    case 'q': return {false, key::Escape};
    case ' ': return {true, key::PgDn};
    case 'g': return {true, key::CtrlPgUp};
    case 'G': return {true, key::CtrlPgDn};
    case '/': return search ? KeyPress{true, key::AltS} : k;
    case 'n': return search ? KeyPress{true, key::AltL} : k;
    default: return k;
  }
}

bool WheelStep(const std::function<bool()>& scrollLine) {
  bool moved = false;
  for (int i = 0; i < kWheelLines && scrollLine(); ++i) moved = true;
  return moved;
}

void Pager::StopKey() {
  if (s_.stop) {
    s_.stop(p_);
  } else {
    if (p_.hooks.SaveChanges) p_.hooks.SaveChanges(p_);
    Stop(p_);
  }
}

// Applies a hook's answer; false when it is NotMine.
bool Pager::StepOnKey(PagerStep step, bool& redraw) {
  switch (step) {
    case PagerStep::NotMine: return false;
    case PagerStep::Stay: break;
    case PagerStep::Redraw: redraw = true; break;
    // This only raises the flag; the caller still has to test it after the call.
    case PagerStep::Close: closed_ = true; break;
  }
  return true;
}

// The selection bar's own key loop; Escape puts back the screen as it was before the bar.
PagerEnd Pager::RunBar(bool& redraw) {
  Console& con = p_.con;
  const ScreenSnapshot saved(con);
  const SelectionBar& b = s_.bar;
  const int last = std::max(b.lastRow, b.firstRow);
  auto paint = [&](int row, uint8_t attr) {
    for (int c = 1; c <= kCols; ++c) con.PutAttr(c, row, attr);
  };
  int row = b.firstRow;
  paint(row, b.barAttr);
  if (b.begin) b.begin(*this);
  for (;;) {
    con.GotoXY(1, row);
    const KeyPress k = s_.readKey ? s_.readKey(p_) : ReadKeyPress(p_);
    if (!k.ext && k.code == key::Escape) {
      saved.Restore();
      redraw = true;
      return PagerEnd::Escape;
    }
    if (!k.ext && k.code == key::Enter) {
      const int64_t line = top_ + (row - s_.firstRow) / s_.rowsPerLine;
      if (b.pick && b.pick(*this, row, line) == PagerStep::Close) return PagerEnd::Picked;
      continue;
    }
    if (!k.ext) continue;
    if (k.code == key::AltX) {
      StopKey();
      return PagerEnd::Stopped;
    }
    if (k.code == key::Up || k.code == key::Down) {
      paint(row, b.offAttr);
      if (k.code == key::Up)
        row = row == b.firstRow ? last : row - 1;
      else
        row = row == last ? b.firstRow : row + 1;
      paint(row, b.barAttr);
    }
  }
}

PagerEnd Pager::Run() {
  bool redraw = true;
  closed_ = false;
  for (;;) {
    if (redraw && !Draw()) return PagerEnd::Failed;
    redraw = false;
    if (closed_) return PagerEnd::Closed;
    const KeyPress read = s_.readKey ? s_.readKey(p_) : ReadKeyPress(p_);
    // A "Space for more" list gives every key but Escape its own meaning: the next page.
    const KeyPress wheel = WheelAsPaging(p_, read);
    const KeyPress k = s_.spaceForMore ? wheel : HabitKey(wheel, static_cast<bool>(s_.search));
    // g and G reach the ends in every pager; Ctrl-PgUp and Ctrl-PgDn only where they are keys.
    const bool endKeys = s_.endKeys || !read.ext;
    move_ = PagerMove::None;
    // A list that turns on any key turns only forwards: the wheel upwards has no page to go to.
    if (s_.spaceForMore && read.code == key::Mouse && k.code == key::PgUp) continue;
    if (!k.ext && k.code == key::Escape) return PagerEnd::Escape;
    if (k.ext && k.code == key::AltX) {
      StopKey();
      return PagerEnd::Stopped;
    }
    // The print dialog has run inside the key reader already.
    if (k.ext && k.code == key::AltP) continue;
    if (s_.keys && StepOnKey(s_.keys(*this, k), redraw)) {
      if (closed_) return PagerEnd::Closed;
      continue;
    }
    // A wheel step no hook took as a page turn scrolls lines, where Up and Down scroll one.
    if (read.code == key::Mouse && k.code != key::Mouse && s_.pageLines > 1 && !s_.spaceForMore) {
      redraw = WheelStep([&] { return ScrollLine(k.code == key::PgDn); }) || redraw;
      continue;
    }
    if (k.ext) {
      const uint8_t c = k.code;
      if (s_.pageKeys && (c == key::PgDn || c == key::PgUp)) {
        redraw = c == key::PgDn ? PageDown() : PageUp();
        continue;
      }
      if (!s_.spaceForMore && (c == key::Up || c == key::Down)) {
        redraw = ScrollLine(c == key::Down);
        continue;
      }
      if (endKeys && c == key::CtrlPgUp) {
        GoFirst();
        redraw = true;
        continue;
      }
      if (endKeys && c == key::CtrlPgDn) {
        if (!GoLast()) return PagerEnd::Failed;
        redraw = true;
        continue;
      }
      if (s_.search && (c == key::AltS || c == key::AltL)) {
        const SearchHit hit = s_.search(*this, c == key::AltL);
        if (hit.line > 0) {
          GoTo(hit.line);
          found_ = hit;
          move_ = PagerMove::Found;
        }
        redraw = true;
        if (closed_) return PagerEnd::Closed;
        continue;
      }
      if (s_.bar.firstRow > 0 && (c == key::F2 || c == key::AltE)) {
        const PagerEnd end = RunBar(redraw);
        if (end != PagerEnd::Escape) return end;
        continue;
      }
    }
    if (s_.spaceForMore) {
      if (!OnLastPage()) {
        top_ = PageStart() + s_.pageLines;
        move_ = PagerMove::Down;
        redraw = true;
      } else if (!k.ext) {
        return PagerEnd::Closed;
      }
      continue;
    }
    StepOnKey(s_.otherKey, redraw);
    if (closed_) return PagerEnd::Closed;
  }
}

}  // namespace q
