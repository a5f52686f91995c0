#include "report/report_viewer.h"

#include "edit/highlight.h"
#include "edit/line_editor.h"
#include "program.h"
#include "screen/screen_kit.h"

namespace q {

namespace {

// With the first line on row 3, a page fills rows 3 to 24.
constexpr int kPageLines = 22;

// What one viewing remembers of its searches.
struct SearchState {
  std::string phrase;
  // Says that lastMatch holds the line of a match, counted from 1; without it Alt-L has nothing to
  // continue from.
  bool found = false;
  // Set when the match was on the last line, so Alt-L can answer without reading.
  bool noMore = false;
  int64_t lastMatch = 0;
};

// The report pager's frame: the idea's name and, when prompts are on, the keys.
void DrawHeading(Program& p) {
  const auto& pal = p.screen.pal;
  Console& con = p.con;
  FillRows(con, 1, kRows, kBlackOnLightGray);
  PutText(con, 1, 1, "Report for " + p.store.HeaderBuffer.Names[0].str(), kBlackOnLightGray);
  if (p.g.PromptsOn)
    PutText(con, 1, 2, "PgUp/Dn   Esc  AltX=stop  [ AltS=search  AltL=again ]  CtrPgUp=top  CtrPgDn=end",
            kBlackOnLightGray);
  FillRect(con, 53, 1, kCols, 1, MakeAttr(kWhite, pal.PalBlue));
  if (p.g.PromptsOn) PutText(con, 53, 1, "F2=Jump ", MakeAttr(kWhite, pal.PalBlue));
}

// A report line in the colours of what it holds: topic headings green, area headings and
// overviews cyan, the section headings after their topic's name yellow or magenta.
void DrawReportLine(Program& p, int row, const std::string& text) {
  const auto& pal = p.screen.pal;
  const uint8_t back = pal.PalPromptBack;
  auto put = [&](size_t from, size_t n, uint8_t fg) {
    PutText(p.con, 1 + static_cast<int>(from), row, std::string_view(text).substr(from, n), MakeAttr(fg, back));
  };
  auto starts = [&](std::string_view s) { return text.compare(0, s.size(), s) == 0; };
  // The text alone decides the colour and the tests run in order, so a line starting with Topic:
  // stays green even if the topic's name contains Overview.
  if (starts("Topic:") || starts("Topics for")) return put(0, text.size(), pal.PalLightGreen);
  if (starts("AREA:") || text.find("Overview") != std::string::npos) return put(0, text.size(), pal.PalLightCyan);
  size_t at = text.find("-Questions and Answers-");
  if (at != std::string::npos) {
    put(0, at, pal.PalLightGreen);
    return put(at, text.size() - at, pal.PalYellow);
  }
  // npos is the largest value, so min gives the marker that is present, and npos only when both
  // are missing. In "Cars"   -Notes- the marker is at 9, so columns 1 to 9 are green and the rest
  // magenta.
  at = std::min(text.find("-Notes-"), text.find("-Progress-"));
  if (at != std::string::npos) {
    put(0, at, pal.PalLightGreen);
    return put(at, text.size() - at, pal.PalLightMagenta);
  }
  put(0, text.size(), kWhite);
}

// Alt-S asks for a phrase and finds its first line; Alt-L finds the next line after the last match.
SearchHit Search(Program& p, LineSource& lines, SearchState& s, bool again) {
  if (again) {
    if (!s.found) {
      MessageBox(p, "None found");
      return {};
    }
    if (s.noMore) {
      MessageBox(p, "No more found");
      return {};
    }
  } else {
    const ScreenSnapshot saved(p.con);
    FillRect(p.con, 1, 10, 75, 15, kWhiteOnBlack);
    DrawFrame(p, kWhite, kBlack, 1, 10, 75, 15);
    PutText(p.con, 3, 12, "Search for : ", kWhiteOnBlack);
    p.con.TextColor(kWhite);
    p.con.TextBackground(kBlack);
    p.con.GotoXY(16, 12);
    SetCursor(p, true);
    std::string phrase;
    const bool stop = LineEditor(p, phrase, 50, true).stop;
    FillRect(p.con, 73, 1, kCols, 1, p.con.Get(73, 1).attr);
    if (stop) Stop(p);
    SetCursor(p, false);
    saved.Restore();
    NormalizeText(phrase);
    if (phrase.empty()) return {};
    s = SearchState{phrase};
  }
  int64_t count = 0;
  if (lines.Count(count) != LineRead::Ok) {
    MessageBox(p, "Could not access disk");
    return {};
  }
  if (again && s.lastMatch >= count) {
    s.noMore = true;
    MessageBox(p, "No more found");
    return {};
  }
  LineRead status = LineRead::Ok;
  const int64_t n = FindLine(lines, again ? s.lastMatch + 1 : 1, s.phrase, status);
  if (status == LineRead::Failed) {
    MessageBox(p, "Could not access disk");
    return {};
  }
  if (n == 0) {
    s.found = s.noMore = false;
    MessageBox(p, "Not found ");
    return {};
  }
  s.found = true;
  s.lastMatch = n;
  s.noMore = n == count;
  return {n, s.phrase};
}

// The prompt rows while the selection bar picks a line to jump to.
void BarPrompts(Program& p) {
  const auto& pal = p.screen.pal;
  Console& con = p.con;
  FillRect(con, 1, 1, kCols, 1, MakeAttr(kWhite, pal.AreaMenuColor));
  if (!p.g.PromptsOn) return;
  PutText(con, 25, 1, "Select text line with up/down arrows", MakeAttr(kWhite, pal.PalBlue));
  FillRect(con, 1, 2, kCols, 2, MakeAttr(kWhite, pal.AreaMenuColor));
  int col = 18;
  auto put = [&](const std::string& s, uint8_t fg) {
    PutText(con, col, 2, s, MakeAttr(fg, kBlack));
    col += static_cast<int>(s.size());
  };
  put("Enter", pal.PalYellow | pal.PalBlink);
  put("= jump to data   ", pal.PalYellow);
  put("Escape= ", pal.PalYellow | pal.PalBlink);
  put("return to the Report", pal.PalYellow);
  con.GotoXY(1, 3);
}

// Enter on a report line hands the place it came from to the main loop.
PagerStep Jump(Program& p, int row, int64_t line) {
  bool blank = true;
  for (int c = 1; c <= kCols; ++c) blank = blank && p.con.Get(c, row).ch == ' ';
  if (blank) {
    MessageBox(p, "Bar line must have text");
    return PagerStep::Stay;
  }
  if (line > kReportIndexSize) {
    MessageBox(p, "Report too long");
    return PagerStep::Stay;
  }
  const std::vector<JumpPlace>& index = p.report.ReportIndex;
  p.g.JumpTarget = static_cast<size_t>(line) <= index.size() ? index[static_cast<size_t>(line - 1)] : JumpPlace{};
  p.g.JumpPending = true;
  return PagerStep::Close;
}

}  // namespace

void ReportViewer(Program& p, LineSource& lines) {
  const auto& pal = p.screen.pal;
  SetCursor(p, false);
  DrawHeading(p);
  p.report.Keep(p.store.changeCount);
  SearchState search;
  PagerSetup s;
  s.source = &lines;
  s.firstRow = 3;
  s.pageLines = kPageLines;
  s.turn = PageTurn::ToShortPage;
  s.endKeys = true;
  s.otherKey = PagerStep::Redraw;
  s.firstPageMessage = "on first page";
  s.lastPageMessage = "Last page";
  s.clearFirst = 3;
  s.clearLast = kRows;
  s.clearAttr = MakeAttr(pal.PalPromptText, pal.PalPromptBack);
  s.foundAttr = kBlackOnLightGray;
  s.drawLine = [](Pager& pg, int row, int64_t, const std::string& text) { DrawReportLine(pg.program(), row, text); };
  s.afterDraw = [](Pager& pg) {
    Program& q = pg.program();
    MarkHighlightRows(q, 3, pg.RowTexts().data(), kPageLines);
    PutText(q.con, 68, 1, PadTo("Page " + std::to_string(pg.Page()), 13), MakeAttr(kWhite, q.screen.pal.PalBlue));
  };
  s.search = [&](Pager& pg, bool again) { return Search(pg.program(), lines, search, again); };
  s.bar.firstRow = 3;
  s.bar.lastRow = kRows;
  s.bar.barAttr = kBlackOnLightGray;
  s.bar.offAttr = kWhiteOnBlack;
  s.bar.begin = [](Pager& pg) { BarPrompts(pg.program()); };
  s.bar.pick = [](Pager& pg, int row, int64_t line) { return Jump(pg.program(), row, line); };
  Pager pager(p, std::move(s));
  if (pager.Run() == PagerEnd::Failed) MessageBox(p, "could not access disk");
}

}  // namespace q
