#include "edit/line_popups.h"

#include <algorithm>

#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/pager.h"
#include "screen/paint.h"
#include "screen/screen_snapshot.h"

namespace q {

namespace {

// Waits for a key that closes a box: true for Alt-X. The print dialog of Alt-P has already run
// inside the key reader, so that key only means "wait again".
bool WaitForCloseKey(Program& p) {
  for (;;) {
    const KeyPress k = ReadKeyPress(p);
    if (!k.ext || k.code != key::AltP) return k.ext && k.code == key::AltX;
  }
}

// The white-on-black heading rows, reversed (black on white) on a monochrome display: no palette
// slot turns white into black, so the display is asked.
void HeadingColours(Program& p) { p.con.SetTextAttr(p.con.Mono() ? kBlackOnLightGray : kWhiteOnBlack); }

// The questions up to the first empty one, the way the lists count them.
int64_t StoredQuestions(const IdeaRecord& topic) {
  int64_t n = 0;
  while (n < 20 && !topic.Questions[static_cast<int>(n) + 1].Text.empty()) ++n;
  return n;
}

// The page's frame: the prompt colours over the whole screen, the heading rows and the title.
void DrawQuestionFrame(Program& p) {
  Console& con = p.con;
  const auto& pal = p.screen.pal;
  con.TextColor(pal.PalPromptText);
  con.TextBackground(pal.PalPromptBack);
  con.ClrScr();
  HeadingColours(p);
  for (int r = 1; r <= 2; ++r) {
    con.GotoXY(1, r);
    con.ClrEol();
  }
  const int area = std::clamp(p.g.CurrentArea, 0, 10);
  const int topic = std::clamp(p.store.CurrentTopic, 0, 10);
  con.WriteAt(1, 1, "Questions for " + p.store.HeaderBuffer.Names[area].str() + "," +
                        p.store.AreaBuffer.Names[topic].str());
  con.TextColor(pal.PalPromptText);
  con.TextBackground(pal.PalPromptBack);
}

}  // namespace

void ShowQuestionList(Program& p, bool& stop) {
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  const ScreenSnapshot screen(con);
  con.FullWindow();
  const IdeaRecord& topic = p.store.TopicBuffer;
  LinesOf questions(StoredQuestions(topic),
                    [&](int64_t i) { return topic.Questions[static_cast<int>(i)].Text.str(); });
  PagerSetup s;
  s.source = &questions;
  s.firstRow = 4;
  s.pageLines = 10;
  s.rowsPerLine = 2;
  s.pageKeys = false;
  s.spaceForMore = true;
  s.drawPage = [&](Pager& pg) {
    DrawQuestionFrame(p);
    const int64_t last = std::min(pg.Top() + 9, StoredQuestions(topic));
    for (int64_t i = pg.Top(); i <= last; ++i)
      con.WriteAt(1, 4 + 2 * static_cast<int>(i - pg.Top()), topic.Questions[static_cast<int>(i)].Text.str());
    // Written through the console, so the cursor waits at its end.
    HeadingColours(p);
    con.WriteAt(1, 2, pg.OnLastPage() ? "Press escape to exit..." : "(Escape)  Space for more");
  };
  // On the last page every key closes the list, an extended one too.
  s.keys = [](Pager& pg, const KeyPress& k) {
    return k.ext && pg.OnLastPage() ? PagerStep::Close : PagerStep::NotMine;
  };
  s.stop = [&](Program&) { stop = true; };
  Pager(p, std::move(s)).Run();
  screen.Restore();
  RestoreConsoleState(con, state);
  SetCursor(p, true);
}

void ShowTopicNames(Program& p, bool& stop) {
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  const SavedRect under = SaveRect(con, 24, 8, 51, 17);
  con.Window(24, 8, 51, 17);
  con.TextColor(p.screen.pal.PalYellow);
  con.TextBackground(kBlack);
  con.ClrScr();
  con.FullWindow();
  DrawFrame(p, kWhite, kBlack, 24, 8, 51, 17);
  con.SetTextAttr(kWhiteOnBlack);  // the caption stands on the frame, in its colours
  con.WriteAt(28, 8, "  Escape to exit   ");
  con.TextColor(p.screen.pal.PalYellow);
  con.TextBackground(kBlack);
  const IdeaRecord& area = p.store.AreaBuffer;
  const int count = std::min<int>(area.Counts[0], 8);
  for (int i = 1; i <= count; ++i) {
    const int m = area.DisplayOrder[i];
    if (m < 1 || m > 10) continue;
    con.WriteAt(25, 8 + i, area.Names[m].str().substr(0, 26));
  }
  if (WaitForCloseKey(p)) stop = true;
  RestoreRect(con, under);
  RestoreConsoleState(con, state);
}

}  // namespace q
