#include "edit/line_popups.h"

#include <algorithm>

#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"

namespace q {

namespace {

enum class ListKey { Escape, Stop, Other };

// Reads one key for the lists; the print dialog of Alt-P has already run inside the key reader,
// so that key only means "wait again".
ListKey ReadListKey(Program& p) {
  for (;;) {
    const uint8_t k = KeyReader(p);
    if (k != 0) return k == key::Escape ? ListKey::Escape : ListKey::Other;
    const uint8_t scan = KeyReader(p);
    if (scan == key::AltP) continue;
    return scan == key::AltX ? ListKey::Stop : ListKey::Other;
  }
}

// The white-on-black heading rows (black on white on a monochrome display).
void HeadingColours(Program& p) {
  p.con.TextColor(p.con.Mono() ? 0 : 15);
  p.con.TextBackground(p.con.Mono() ? 7 : 0);
}

void DrawQuestionPage(Program& p, int first, int& shown) {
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
  shown = 0;
  for (int i = first; i < first + 10; ++i) {
    const std::string q = p.store.TopicBuffer.Questions[i].Text.str();
    if (q.empty()) break;
    con.WriteAt(1, 4 + 2 * (i - first), q);
    ++shown;
  }
}

void WriteHeadingNote(Program& p, const std::string& note) {
  HeadingColours(p);
  p.con.WriteAt(1, 2, note);
}

}  // namespace

void ShowQuestionList(Program& p, bool& stop) {
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  const Cells screen = con.AllCells();
  con.FullWindow();
  int shown = 0;
  DrawQuestionPage(p, 1, shown);
  const bool more = shown == 10 && !p.store.TopicBuffer.Questions[11].Text.empty();
  WriteHeadingNote(p, more ? "(Escape)  Space for more" : "Press escape to exit...");
  ListKey k = ReadListKey(p);
  if (more && k == ListKey::Other) {
    DrawQuestionPage(p, 11, shown);
    WriteHeadingNote(p, "Press escape to exit...");
    k = ReadListKey(p);
  }
  if (k == ListKey::Stop) stop = true;
  con.SetAllCells(screen);
  RestoreConsoleState(con, state);
  SetCursor(p, true);
}

void ShowTopicNames(Program& p, bool& stop) {
  Console& con = p.con;
  const ConsoleState state = SaveConsoleState(con);
  const SavedRect under = SaveRect(con, 24, 8, 51, 17);
  con.Window(24, 8, 51, 17);
  con.TextColor(p.screen.pal.PalYellow);
  con.TextBackground(0);
  con.ClrScr();
  con.FullWindow();
  DrawFrame(p, 15, 0, 24, 8, 51, 17);
  con.WriteAt(28, 8, "  Escape to exit   ");
  con.TextColor(p.screen.pal.PalYellow);
  con.TextBackground(0);
  const IdeaRecord& area = p.store.AreaBuffer;
  const int count = std::min<int>(area.Counts[0], 8);
  for (int i = 1; i <= count; ++i) {
    const int m = area.DisplayOrder[i];
    if (m < 1 || m > 10) continue;
    con.WriteAt(25, 8 + i, area.Names[m].str().substr(0, 26));
  }
  if (ReadListKey(p) == ListKey::Stop) stop = true;
  RestoreRect(con, under);
  RestoreConsoleState(con, state);
}

}  // namespace q
