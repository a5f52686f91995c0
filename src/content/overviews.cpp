#include "content/overviews.h"

#include <algorithm>
#include <string>

#include "content/text_entry.h"
#include "edit/highlight.h"
#include "edit/line_editor.h"
#include "edit/line_popups.h"
#include "edit/page_editor.h"
#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/layout.h"
#include "screen/pager.h"
#include "store/idea_store.h"

namespace q {

namespace {

const char kNoOtherAreas[] = "(No Other Areas done yet  )";
const char kPageKeys[] = "PageUp  PageDown           ";

// For v above 0 this gives the line of whichever area the AreaBuffer holds, so LoadArea(p, v) has
// to come first. The result is a reference, and storing an edited line uses the same call as
// reading it.
Str<80>& OverviewLine(Program& p, int v, int i) {
  return v > 0 ? p.store.AreaBuffer.Progress[i] : p.store.HeaderBuffer.Progress[i];
}

// Reads area v's record into the AreaBuffer, where its overview and topic names are.
void LoadArea(Program& p, int v) {
  auto& s = p.store;
  s.AreaRecordNo = AreaRecordNumber(s.HeaderBuffer, v);
  ReadRecordOrStop(p, s.AreaRecordNo, s.AreaBuffer, "Error reading file");
}

}  // namespace

// The idea overview (v = 0) and the overviews of the complete areas 1..w-1, turned round with
// PgUp/PgDn: page v + 1 shows overview v.
void ShowOverviews(Program& p, int workingArea, EntryMode entryMode) {
  Console& con = p.con;
  const auto& pal = p.screen.pal;
  auto& h = p.store.HeaderBuffer;
  const uint8_t onArea = MakeAttr(kWhite, pal.AreaMenuColor);
  const uint8_t onBlue = MakeAttr(kWhite, pal.PalBlue);
  const uint8_t onBlack = MakeAttr(kWhite, pal.PalBlack);
  const int w = std::clamp(workingArea, 1, 7);
  const std::string hint = w < 2 ? kNoOtherAreas : kPageKeys;
  int v = 0;

  con.FullWindow();
  FillRows(con, 1, kRows, onArea);
  LinesOf overviews(w);
  PagerSetup s = RecordPages(overviews, SaveAndStop);
  s.drawPage = [&](Pager& pg) {
    v = static_cast<int>(pg.Top()) - 1;
    FillRows(con, 1, 1, onArea);
    PutText(con, 1, 1, "IDEA: " + h.Names[0].str(), onArea);
    FillRows(con, 2, 2, onBlue);
    if (v > 0) PutText(con, 52, 1, "F1=See Topics Names", MakeAttr(pal.PalLightCyan, pal.AreaMenuColor));
    if (p.g.PromptsOn) {
      PutText(con, 63, 2, "F2= ", MakeAttr(pal.PalYellow, pal.PalBlue));
      PutText(con, 67, 2, "Edit Overview", MakeAttr(pal.PalLightCyan, pal.PalBlue));
    }
    PutText(con, 1, 2,
            "OVERVIEW " + (v > 0 ? "FOR AREA: " + h.Names[v].str() + " " : std::string("FOR MAIN IDEA")),
            onBlack);
    PutText(con, 53, 3, hint, onBlack);
    FillRows(con, 4, 23, onBlue);
    if (v > 0) LoadArea(p, v);
    for (int i = 1; i <= 20; ++i) {
      p.edit.EditorLines[i] = OverviewLine(p, v, i).str();
      PutText(con, 1, 3 + i, p.edit.EditorLines[i], onBlue);
    }
    MarkHighlightWords(p, 4, p.edit.EditorLines, 20);
  };
  s.keys = [&](Pager&, const KeyPress& k) {
    if (!k.ext) return PagerStep::NotMine;
    if (k.code == key::F2 || k.code == key::AltE) {
      p.g.CurrentArea = v;
      PrepareEntry(con, 1, 4, kWhite, pal.PalBlue);
      const auto [stop, changed, completed] = [&] {
        const ScopedFlag topicNames(p.edit.TopicNamesSwitch, v > 0);
        return PageEditor(p, 20, p.edit.EditorLines, 255, kWhite, pal.PalBlue);
      }();
      if (changed) {
        for (int i = 1; i <= 20; ++i) OverviewLine(p, v, i).set(p.edit.EditorLines[i]);
        SaveNow(p, {.header = v <= 0, .area = v > 0});
      }
      FillRows(con, 3, 3, onArea);
      PutText(con, 53, 3, hint, onBlack);
      FillRect(con, kInsertIndicatorCol, kInsertIndicatorRow, kCols, kInsertIndicatorRow, onArea);
      if (stop) SaveAndStop(p);
    } else if (k.code == key::F1 && v > 0) {
      bool halt = false;
      ShowTopicNames(p, halt);
      if (halt) SaveAndStop(p);
    }
    return PagerStep::NotMine;
  };
  if (entryMode == EntryMode::StraightToTopic && p.g.CurrentTopic >= 0 && p.g.CurrentTopic < w) v = p.g.CurrentTopic;
  Pager pager(p, std::move(s));
  pager.GoTo(v + 1);
  pager.Run();
}

void ShowMainParagraph(Program& p) {
  Console& con = p.con;
  const auto& pal = p.screen.pal;
  auto& h = p.store.HeaderBuffer;
  const uint8_t onBlue = MakeAttr(pal.PalLightCyan, pal.PalBlue);
  con.FullWindow();
  FillRows(con, 1, kRows, onBlue);
  ShowParagraph(con, h.Paragraph, kParagraphTop, MakeAttr(pal.PalLightCyan, pal.PalBlack), p.edit.EditorLines);
  PutText(con, 1, kParagraphHeadingRow, "About idea " + h.Names[0].str(), onBlue);
  PutText(con, 60, 4, "Escape=exit", onBlue);
  if (p.g.PromptsOn) {
    PutText(con, 53, 1, "F2= ", MakeAttr(pal.PalYellow, pal.PalBlue));
    PutText(con, 57, 1, "Edit paragraph", onBlue);
  }
  PutText(con, 10, 8, " IDEA: " + h.Names[0].str() + " ", kBlackOnLightGray);
  for (;;) {
    MarkHighlightWords(p, kParagraphTop, p.edit.EditorLines, kParagraphBottom - kParagraphTop + 1);
    const uint8_t k = KeyReader(p);
    if (k == key::Escape) return;
    if (k != 0) continue;
    const uint8_t s = KeyReader(p);
    if (s == key::AltX) {
      SaveAndStop(p);
    }
    if (s != key::F2 && s != key::AltE) continue;
    LoadLines(h.Paragraph, p.edit.EditorLines);
    PrepareEntry(con, 1, kParagraphTop, pal.PalLightCyan, pal.PalBlack);
    const auto [stop, changed, completed] =
        PageEditor(p, 12, p.edit.EditorLines, 255, pal.PalLightCyan, pal.PalBlack);
    FillRows(con, 12, 12, onBlue);
    if (changed) {
      StoreLines(p.edit.EditorLines, h.Paragraph);
      SaveNow(p, {.header = true});
    }
    FillRect(con, kInsertIndicatorCol, kInsertIndicatorRow, kCols, kInsertIndicatorRow, onBlue);
    if (stop) {
      SaveAndStop(p);
    }
  }
}

}  // namespace q
