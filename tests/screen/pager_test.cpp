#include "screen/pager.h"

#include <gtest/gtest.h>

#include "frames.h"
#include "golden_screen.h"
#include "harness.h"
#include "screen/screen_kit.h"

namespace q::test {
namespace {

std::string LineText(int64_t n) { return "line " + std::to_string(n); }

// A setup over `count` numbered lines, 22 to a page from row 3, as most viewers page.
PagerSetup Lines(LinesOf& src) {
  PagerSetup s;
  s.source = &src;
  s.clearFirst = 3;
  s.clearLast = 25;
  return s;
}

// Runs the pager on the keys (an Escape is added to end it) and gives its top line at the end.
struct Ran {
  // These starting values survive when the program stops inside Pager::Run, because the
  // assignments after it are then skipped. AltXStops relies on that: it expects Escape in end for
  // a stopped run.
  int64_t top = 0;
  PagerEnd end = PagerEnd::Escape;
  Ended ended = Ended::Returned;
};
// The setup is taken by value and moved into the pager, so a caller can pass the same one to a
// second run. Pass false for addEscape when the keys, a hook or a failure must end the pager
// without help.
Ran RunPager(TestProgram& t, PagerSetup setup, const std::string& keys, bool addEscape = true) {
  t.Type(keys + (addEscape ? "{Esc}" : ""));
  Ran r;
  r.ended = t.Run([&](Program& p) {
    Pager pg(p, std::move(setup));
    r.end = pg.Run();
    r.top = pg.Top();
  });
  return r;
}

// True when some screen shown held the text anywhere.
bool Shown(const FrameRecorder& rec, const std::string& text) {
  // Each row is searched by itself, so a text broken over two rows is not found.
  for (const Cells& f : rec.frames)
    for (int row = 1; row <= kRows; ++row)
      if (FrameRecorder::Text(f, 1, row, kCols).find(text) != std::string::npos) return true;
  return false;
}

// ---------- turning pages

TEST(PagerTest, PagingKeysByTurnRule) {
  struct Case {
    PageTurn turn;
    int64_t count;
    int maxPages;
    const char* keys;
    int64_t top;
    const char* message;  // the box PgUp or PgDn showed, or ""
  };
  // The line counts pick the edges: 50 lines leave a short third page at 45, while 44 fill exactly
  // two pages, so Clamp stops at 23 and ToShortPage goes on to an empty page at 45. After
  // Ctrl-PgDn on 44 lines the top is 23 and PgDn refuses at once, with no empty page. Cases that
  // raise a box have an {Enter} ahead of the Escape that RunPager adds.
  const Case cases[] = {
      {PageTurn::Clamp, 50, 0, "{PgDn}{PgDn}", 45, ""},
      {PageTurn::Clamp, 50, 0, "{PgDn}{PgDn}{PgDn}{Enter}", 45, "Last page"},
      {PageTurn::Clamp, 44, 0, "{PgDn}{PgDn}{Enter}", 23, "Last page"},
      {PageTurn::Clamp, 50, 0, "{PgUp}{Enter}", 1, "on first page"},
      {PageTurn::Clamp, 50, 0, "{PgDn}{PgDn}{PgUp}", 23, ""},
      {PageTurn::Clamp, 200, 2, "{PgDn}{PgDn}{Enter}", 23, "Last page"},
      {PageTurn::Wrap, 50, 0, "{PgDn}{PgDn}{PgDn}", 1, ""},
      {PageTurn::Wrap, 50, 0, "{PgUp}", 45, ""},
      {PageTurn::Wrap, 5, 0, "{PgDn}{PgUp}", 1, ""},
      // Whole pages: the page after the last one is shown empty, and only then does PgDn refuse.
      {PageTurn::ToShortPage, 44, 0, "{PgDn}{PgDn}", 45, ""},
      {PageTurn::ToShortPage, 44, 0, "{PgDn}{PgDn}{PgDn}{Enter}", 45, "Last page"},
      {PageTurn::ToShortPage, 50, 0, "{PgDn}{PgDn}{PgDn}{Enter}", 45, "Last page"},
      {PageTurn::ToShortPage, 50, 0, "{PgDn}{PgDn}{PgUp}{PgDn}", 45, ""},
      {PageTurn::ToShortPage, 50, 0, "{Ctrl-PgDn}{PgDn}{Enter}", 45, "Last page"},
      {PageTurn::ToShortPage, 44, 0, "{Ctrl-PgDn}{PgDn}{Enter}", 23, "Last page"},
      {PageTurn::ToShortPage, 44, 0, "{Ctrl-PgDn}{PgUp}{PgDn}", 23, ""},
      {PageTurn::ToShortPage, 50, 0, "{Ctrl-PgDn}{Ctrl-PgUp}", 1, ""},
      {PageTurn::ToShortPage, 0, 0, "{Ctrl-PgDn}", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.turn) << " " << c.count << " " << c.keys);
    TestProgram t;
    FrameRecorder rec;
    // Recording has to start before the run, since the message box is gone from the screen by the
    // time it ends.
    Record(t, rec);
    LinesOf src(c.count, LineText);
    PagerSetup s = Lines(src);
    s.turn = c.turn;
    s.maxPages = c.maxPages;
    s.endKeys = true;
    s.firstPageMessage = "on first page";
    s.lastPageMessage = "Last page";
    const Ran r = RunPager(t, s, c.keys);
    EXPECT_EQ(r.end, PagerEnd::Escape);
    EXPECT_EQ(r.top, c.top);
    // Both texts are checked in each case, so an empty message proves that neither box came up.
    EXPECT_EQ(Shown(rec, "Last page"), std::string(c.message) == "Last page");
    EXPECT_EQ(Shown(rec, "on first page"), std::string(c.message) == "on first page");
  }
}

TEST(PagerTest, PagingKeysOffLeaveThePage) {
  TestProgram t;
  LinesOf src(50, LineText);
  PagerSetup s = Lines(src);
  s.pageKeys = false;
  EXPECT_EQ(RunPager(t, s, "{PgDn}{Ctrl-PgDn}").top, 1);
}

// Up and Down scroll a line within fixed pages: the page shown is the one the top line is on,
// and PgUp and PgDn go to the page before and after it. The keys of other pagers act as their twins.
TEST(PagerTest, ScrollingByALineAndTheKeysOfOtherPagers) {
  struct Case {
    PageTurn turn;
    int pageLines;
    const char* keys;
    int64_t top;
  };
  const Case cases[] = {
      {PageTurn::Clamp, 22, "{Down}{Down}", 3},
      {PageTurn::Clamp, 22, "{Down}{Up}{Up}", 1},
      {PageTurn::Clamp, 22, "{Down}{PgDn}", 23},
      {PageTurn::Clamp, 22, "{PgDn}{Down}{PgDn}", 45},
      {PageTurn::Clamp, 22, "{PgDn}{Up}{PgDn}", 23},  // from line 22, on page 1
      {PageTurn::Clamp, 22, "{PgDn}{Down}{PgUp}", 1},
      {PageTurn::Clamp, 22, "{Down}{Down}{PgUp}", 1},  // a scrolled first page goes back to its top
      {PageTurn::Clamp, 22, "{PgDn}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{Down}", 29},  // line 50 on the last row
      {PageTurn::Clamp, 22, "{PgDn}{PgDn}{Down}", 45},
      {PageTurn::ToShortPage, 22, "G{Up}{PgDn}", 45},
      {PageTurn::ToShortPage, 22, "{PgDn}{Down}{Down}{Down}{Down}{Down}{Down}{Down}{PgDn}", 45},
      {PageTurn::Clamp, 22, " ", 23},
      {PageTurn::Clamp, 22, "G", 45},
      {PageTurn::Clamp, 22, "Gg", 1},
      {PageTurn::Clamp, 22, "{Down}q{PgDn}", 2},  // q leaves as Escape does
      {PageTurn::Wrap, 1, "{Down}{Down}", 3},     // a page of one record: a line is the page
      {PageTurn::Wrap, 1, "{Up}", 50},
      {PageTurn::Wrap, 1, "G", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.turn) << " " << c.pageLines << " " << c.keys);
    TestProgram t;
    LinesOf src(50, LineText);
    PagerSetup s = Lines(src);
    s.turn = c.turn;
    s.pageLines = c.pageLines;
    int shownPage = 0;
    s.afterDraw = [&](Pager& pg) { shownPage = pg.Page(); };
    const Ran r = RunPager(t, s, c.keys);
    EXPECT_EQ(r.end, PagerEnd::Escape);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(shownPage, (c.top - 1) / c.pageLines + 1);
    if (c.pageLines == 22) {
      EXPECT_EQ(t.Text(1, 3, 8), PadTo(LineText(c.top), 8));
    }
  }
  // Ctrl-PgUp and Ctrl-PgDn stay keys only where the setup makes them so; g and G work everywhere.
  TestProgram t;
  LinesOf src(50, LineText);
  EXPECT_EQ(RunPager(t, Lines(src), "{Ctrl-PgDn}").top, 1);
  TestProgram g;
  EXPECT_EQ(RunPager(g, Lines(src), "G").top, 45);
}

// ---------- drawing

TEST(PagerTest, APageShowsItsLinesAndOnlyThoseInItsRowTexts) {
  TestProgram t;
  FillRows(t.con, 1, 25, 0x4E);  // what was on screen before
  LinesOf src(50, LineText);
  PagerSetup s = Lines(src);
  s.textAttr = 0x1E;
  std::vector<std::vector<std::string>> seen;
  s.afterDraw = [&](Pager& pg) { seen.push_back(pg.RowTexts()); };
  RunPager(t, s, "{PgDn}{PgDn}");
  ExpectScreen(t, "tests/screen/pager_last_page.txt");
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[1][21], "line 44");
  std::vector<std::string> last(22);
  for (int i = 0; i < 6; ++i) last[static_cast<size_t>(i)] = LineText(45 + i);
  EXPECT_EQ(seen[2], last);
}

TEST(PagerTest, LinesOfSeveralRowsAndADrawHook) {
  TestProgram t;
  LinesOf src(7, LineText);
  PagerSetup s = Lines(src);
  s.firstRow = 4;
  s.pageLines = 5;
  s.rowsPerLine = 4;
  s.drawLine = [](Pager& pg, int row, int64_t n, const std::string& text) {
    PutText(pg.program().con, 1, row, "#" + std::to_string(n), 0x2F);
    PutText(pg.program().con, 1, row + 1, text, n % 2 ? 0x1A : 0x1B);
  };
  RunPager(t, s, "");
  EXPECT_EQ(t.Text(1, 4, 2), "#1");
  EXPECT_EQ(t.Text(1, 5, 6), "line 1");
  EXPECT_EQ(t.Text(1, 20, 2), "#5");
  EXPECT_EQ(t.Attr(1, 9), 0x1B);
  EXPECT_EQ(t.Attr(1, 5), 0x1A);
}

// ---------- "Space for more" lists

TEST(PagerTest, SpaceForMore) {
  struct Case {
    const char* keys;
    PagerEnd end;
    int64_t top;
    const char* prompt;
  };
  const Case cases[] = {
      {"", PagerEnd::Escape, 1, "(Escape)  Space for more"},
      {" ", PagerEnd::Escape, 11, "Press Escape to exit..."},
      {"{F2}", PagerEnd::Escape, 11, "Press Escape to exit..."},          // any key turns the page
      {"{F2}{F3}{F4}", PagerEnd::Escape, 11, "Press Escape to exit..."},  // extended keys wait on the last
      // The keys of other pagers are any other key here: they turn the page, and on the last
      // page a plain one ends the list.
      {"{Down}", PagerEnd::Escape, 11, "Press Escape to exit..."},
      {"{Up}{Down}", PagerEnd::Escape, 11, "Press Escape to exit..."},
      {"q", PagerEnd::Escape, 11, "Press Escape to exit..."},
      {"g", PagerEnd::Escape, 11, "Press Escape to exit..."},
      {"G", PagerEnd::Escape, 11, "Press Escape to exit..."},
      {"qq", PagerEnd::Closed, 11, "Press Escape to exit..."},
      {"Gg", PagerEnd::Closed, 11, "Press Escape to exit..."},
      {" x", PagerEnd::Closed, 11, "Press Escape to exit..."},  // a plain key ends it
      {"{Alt-P}", PagerEnd::Escape, 1, "(Escape)  Space for more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestProgram t;
    LinesOf src(15, LineText);
    PagerSetup s = Lines(src);
    s.firstRow = 4;
    s.pageLines = 10;
    s.rowsPerLine = 2;
    s.pageKeys = false;
    s.spaceForMore = true;
    s.prompt.row = 1;
    s.prompt.col = 50;
    s.prompt.clearFrom = 50;
    s.prompt.more = "(Escape)  Space for more";
    s.prompt.last = "Press Escape to exit...";
    const Ran r = RunPager(t, s, c.keys, c.end == PagerEnd::Escape);
    EXPECT_EQ(r.end, c.end);
    EXPECT_EQ(r.top, c.top);
    EXPECT_EQ(t.Text(50, 1, 31), PadTo(c.prompt, 31));
  }
}

// The wheel pages whole: a step down is PgDn, up PgUp, to the key hook too; in a list that turns
// on any key only down turns.
// The wheel scrolls three lines a step where Up and Down scroll one; a list that turns on any key
// turns a page forwards.
TEST(PagerTest, TheWheelScrollsThreeLinesOrTurnsAnyKeysListForwards) {
  using Kind = MouseEvent::Kind;
  struct Case {
    const char* what;
    std::vector<Kind> steps;
    bool spaceForMore;
    int64_t top;
  };
  const Case cases[] = {
      {"down", {Kind::WheelDown}, false, 4},
      {"down and down", {Kind::WheelDown, Kind::WheelDown}, false, 7},
      {"down and up", {Kind::WheelDown, Kind::WheelUp}, false, 1},
      {"up at the top", {Kind::WheelUp}, false, 1},
      {"a click does not turn", {Kind::Click}, false, 1},
      {"any key's list, down", {Kind::WheelDown}, true, 23},
      {"any key's list, up", {Kind::WheelUp}, true, 1},
  };
  for (const Case& c : cases) {
    TestProgram t;
    LinesOf src(60, LineText);
    PagerSetup s = Lines(src);
    s.spaceForMore = c.spaceForMore;
    s.pageKeys = !c.spaceForMore;
    for (Kind k : c.steps) t.keys.Mouse(k, 10, 10);
    EXPECT_EQ(RunPager(t, s, "").top, c.top) << c.what;
  }

  TestProgram t;
  LinesOf src(60, LineText);
  PagerSetup s = Lines(src);
  std::string seen;
  s.keys = [&](Pager&, const KeyPress& k) {
    seen += std::to_string(k.code) + " ";
    return PagerStep::NotMine;
  };
  t.keys.Mouse(Kind::WheelDown, 1, 1);
  t.keys.Mouse(Kind::WheelUp, 1, 1);
  RunPager(t, s, "");
  EXPECT_EQ(seen, "81 73 ");
}

// ---------- hooks

TEST(PagerTest, AKeyHookSeesKeysBeforeThePager) {
  TestProgram t;
  LinesOf src(50, LineText);
  PagerSetup s = Lines(src);
  int draws = 0;
  std::string seen;
  s.afterDraw = [&](Pager&) { ++draws; };
  s.keys = [&](Pager&, const KeyPress& k) {
    // Extended codes go in angle brackets because they overlap plain characters: 81 is also 'Q'
    // and 73 is also 'I'.
    seen += k.ext ? "<" + std::to_string(k.code) + ">" : std::string(1, static_cast<char>(k.code));
    if (!k.ext && k.code == 'r') return PagerStep::Redraw;
    if (!k.ext && k.code == 'c') return PagerStep::Close;
    if (k.ext && k.code == key::PgDn) return PagerStep::Stay;  // the hook keeps PgDn for itself
    return PagerStep::NotMine;
  };
  const Ran r = RunPager(t, s, "{PgDn}r{PgUp}{Alt-P}c", false);
  EXPECT_EQ(r.end, PagerEnd::Closed);
  EXPECT_EQ(r.top, 1);
  EXPECT_EQ(seen, "<81>r<73>c");  // Alt-P is the key reader's
  EXPECT_EQ(draws, 2);            // the first page and 'r'; PgUp on page 1 does not move
}

TEST(PagerTest, OtherKeysRedrawWhenAsked) {
  TestProgram t;
  LinesOf src(5, LineText);
  PagerSetup s = Lines(src);
  // Keys the pager has no use for now draw the page again: the first drawing plus 'a', 'b' and F9
  // makes four.
  s.otherKey = PagerStep::Redraw;
  int draws = 0;
  s.afterDraw = [&](Pager&) { ++draws; };
  RunPager(t, s, "ab{F9}");
  EXPECT_EQ(draws, 4);
}

TEST(PagerTest, SearchTurnsToTheLineAndMarksThePhraseOnce) {
  TestProgram t;
  LinesOf src(60, [](int64_t n) { return n == 30 ? std::string("a Zebra crossing") : LineText(n); });
  PagerSetup s = Lines(src);
  s.otherKey = PagerStep::Redraw;
  std::vector<bool> again;
  s.search = [&](Pager& pg, bool a) {
    again.push_back(a);
    LineRead status = LineRead::Ok;
    SearchHit hit;
    hit.phrase = "zebra";
    hit.line = FindLine(*pg.setup().source, a ? 31 : 1, hit.phrase, status);
    EXPECT_EQ(status, a ? LineRead::End : LineRead::Ok);
    return hit;
  };
  PagerMove move = PagerMove::None;
  s.afterDraw = [&](Pager& pg) { move = pg.LastMove(); };
  const int64_t top = RunPager(t, s, "{Alt-S}").top;
  EXPECT_EQ(top, 23);
  EXPECT_EQ(move, PagerMove::Found);
  EXPECT_EQ(t.Row(3 + 30 - 23), PadTo("a Zebra crossing", 80));
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(t.Attr(c, 10), c >= 3 && c <= 7 ? 0x70 : 0x1F) << c;

  // The next drawing of the page leaves the mark off; a search that finds nothing stays put.
  TestProgram u;
  s.afterDraw = nullptr;
  again.clear();
  EXPECT_EQ(RunPager(u, s, "{Alt-S}x{Alt-L}").top, 23);
  EXPECT_EQ(u.Attr(3, 10), 0x1F);
  EXPECT_EQ(again, (std::vector<bool>{false, true}));
  // / and n search as Alt-S and Alt-L do.
  TestProgram v;
  again.clear();
  EXPECT_EQ(RunPager(v, s, "/n").top, 23);
  EXPECT_EQ(again, (std::vector<bool>{false, true}));
}

// The phrase is given in lower case, and brackets and underscore match as plain characters. The
// start line is included in the search; running out of lines gives 0 with status End.
TEST(PagerTest, FindLineIgnoresTheCaseOfTheText) {
  LinesOf src(4, [](int64_t n) { return n == 3 ? std::string("The NOTES [x_y]") : LineText(n); });
  LineRead status = LineRead::Ok;
  EXPECT_EQ(FindLine(src, 1, "notes", status), 3);
  EXPECT_EQ(FindLine(src, 1, "[x_y]", status), 3);
  EXPECT_EQ(FindLine(src, 4, "notes", status), 0);
  EXPECT_EQ(status, LineRead::End);
}

// ---------- the selection bar

TEST(PagerTest, SelectionBarMovesRoundAndPicksALine) {
  struct Case {
    const char* keys;
    int row;   // the row picked
    int left;  // a row the bar passed over
  };
  // The bar opens on row 3 and goes round at both ends: Up lands on 25, and Down from there comes
  // back to 3, then 4.
  const Case cases[] = {{"{Down}{Down}{Enter}", 5, 4}, {"{Up}{Enter}", 25, 3}, {"{Up}{Down}{Down}{Enter}", 4, 25}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestProgram t;
    LinesOf src(50, LineText);
    PagerSetup s = Lines(src);
    s.bar.firstRow = 3;
    s.bar.lastRow = 25;
    int begun = 0, pickedRow = 0;
    int64_t pickedLine = 0;
    s.bar.begin = [&](Pager& pg) {
      ++begun;
      PutText(pg.program().con, 25, 1, "Select text line", 0x1F);
    };
    // Close from this hook ends the pager as Picked, not as Closed.
    s.bar.pick = [&](Pager&, int row, int64_t line) {
      pickedRow = row;
      pickedLine = line;
      return PagerStep::Close;
    };
    const Ran r = RunPager(t, s, std::string("{PgDn}{F2}") + c.keys, false);
    EXPECT_EQ(r.end, PagerEnd::Picked);
    EXPECT_EQ(begun, 1);
    EXPECT_EQ(pickedRow, c.row);
    // The line follows from the row alone: row 5 gives 25, and row 25 gives 45, one past the 22
    // lines of this page.
    EXPECT_EQ(pickedLine, 23 + c.row - 3);
    EXPECT_EQ(t.Attr(1, c.row), 0x70);
    EXPECT_EQ(t.Attr(80, c.row), 0x70);
    EXPECT_EQ(t.Attr(1, c.left), 0x0F);
    EXPECT_EQ(t.Attr(1, 24), 0x1F);  // rows the bar never reached keep the page's colours
  }
}

TEST(PagerTest, SelectionBarEscapePutsTheScreenBackAndAPickMayRefuse) {
  TestProgram t;
  LinesOf src(50, LineText);
  PagerSetup s = Lines(src);
  s.bar.firstRow = 3;
  s.bar.lastRow = 25;
  s.bar.begin = [](Pager& pg) { PutText(pg.program().con, 1, 1, "BAR", 0x4F); };
  int picks = 0;
  s.bar.pick = [&](Pager&, int, int64_t) {
    ++picks;
    return PagerStep::Stay;
  };
  // Stay keeps the bar open after Enter, so two Escapes are needed: the first closes the bar and
  // the added one ends the pager.
  const Ran r = RunPager(t, s, "{F2}{Down}{Enter}{Esc}");
  EXPECT_EQ(r.end, PagerEnd::Escape);
  EXPECT_EQ(picks, 1);
  // Row 1 is outside the rows the pager clears, so drawing the page again would not remove "BAR";
  // the saved screen has to be put back.
  EXPECT_EQ(t.Text(1, 1, 3), "   ");
  EXPECT_EQ(t.Attr(1, 3), 0x1F);
  EXPECT_EQ(t.Attr(1, 4), 0x1F);
}

// ---------- Alt-X and failures

TEST(PagerTest, AltXStops) {
  struct Case {
    bool inBar;
    bool hook;  // a stop hook that returns
  };
  // Without a stop hook, Alt-X saves once and stops the whole program. A hook that returns
  // replaces both, and Run then gives back Stopped. The same holds while the bar is open.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(::testing::Message() << c.inBar << c.hook);
    TestProgram t;
    int saves = 0, hookCalls = 0;
    t.p.hooks.SaveChanges = [&](Program&) { ++saves; };
    LinesOf src(50, LineText);
    PagerSetup s = Lines(src);
    s.bar.firstRow = 3;
    s.bar.lastRow = 25;
    if (c.hook) s.stop = [&](Program&) { ++hookCalls; };
    const Ran r = RunPager(t, s, c.inBar ? "{F2}{Alt-X}" : "{Alt-X}", false);
    EXPECT_EQ(r.ended, c.hook ? Ended::Returned : Ended::Stopped);
    EXPECT_EQ(saves, c.hook ? 0 : 1);
    EXPECT_EQ(hookCalls, c.hook ? 1 : 0);
    EXPECT_EQ(r.end, c.hook ? PagerEnd::Stopped : PagerEnd::Escape);
  }
}

// A source that fails from a given line on, and whose length cannot be told.
class FailingLines final : public LineSource {
 public:
  explicit FailingLines(int64_t from) : from_(from) {}
  LineRead Read(int64_t n, std::string& text) override {
    text = LineText(n);
    return n >= from_ ? LineRead::Failed : LineRead::Ok;
  }
  // The argument is left untouched, so a caller may not use it after Failed.
  LineRead Count(int64_t&) override { return LineRead::Failed; }

 private:
  int64_t from_;
};

TEST(PagerTest, ASourceThatFailsEndsThePager) {
  const std::pair<int64_t, const char*> cases[] = {{5, ""}, {30, "{PgDn}"}, {100, "{Ctrl-PgDn}"}};
  for (const auto& [from, keys] : cases) {
    SCOPED_TRACE(keys);
    TestProgram t;
    FailingLines src(from);
    PagerSetup s;
    s.source = &src;
    s.endKeys = true;
    s.turn = PageTurn::ToShortPage;
    // No Escape is added, so the failure itself has to end the run.
    EXPECT_EQ(RunPager(t, s, keys, false).end, PagerEnd::Failed);
  }
}

}  // namespace
}  // namespace q::test
