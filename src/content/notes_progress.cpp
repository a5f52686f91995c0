#include "content/notes_progress.h"

#include <algorithm>
#include <string>

#include "edit/highlight.h"
#include "edit/line_editor.h"
#include "edit/page_editor.h"
#include "program.h"
#include "screen/boxes.h"
#include "screen/key_reader.h"
#include "screen/pager.h"
#include "screen/paint.h"
#include "store/idea_store.h"

namespace q {

namespace {

const char kCloseNotesMessage[] =
    "To CLOSE out Notes, you must access them through the       Topic Name itself";
const char kPagingHint[] = "Page Up    Page Down";
const char kProgressPagingHint[] = "PageUp  PageDown           ";

// What differs between the notes and the progress pages.
struct PageKind {
  bool notes;
  int firstRow;   // screen row of line 1
  int lineCount;  // lines of the field
};
constexpr PageKind kNotesPage{true, 10, 10};
constexpr PageKind kProgressPage{false, 5, 20};

// One call's paging state: which topic each page shows and where it is in the file.
struct Browser {
  Program& p;
  PageKind kind;
  int mode;
  int count;  // topics of the area
  int area = 1;
  int page = 1;
  int topic = 0;  // record index of the topic on the page

  bool AreaMode() const { return mode == kWholeArea; }
  bool Pages() const { return AreaMode() && count > 1; }

  // The topic shown on page k; a display order entry out of range (a damaged file) falls back to k
  // rather than letting the area record itself be read, and later written, as a topic.
  int TopicOfPage(int k) const {
    int t = p.store.AreaBuffer.DisplayOrder[k];
    return t >= 1 && t <= count ? t : k;
  }

  // In area mode each page reads its own topic; the buffer then belongs to that record index.
  void LoadTopic() {
    if (!AreaMode()) {
      topic = mode;
      return;
    }
    topic = TopicOfPage(page);
    auto& s = p.store;
    ReadRecordOrStop(p, s.AreaRecordNo + topic, s.TopicBuffer, "Error reading file");
    s.CurrentTopic = topic;
  }

  std::string TopicName() const {
    return topic >= 1 && topic <= 10 ? p.store.AreaBuffer.Names[topic].str() : std::string();
  }

  Str<80>& Line(int i) {
    auto& t = p.store.TopicBuffer;
    return kind.notes ? t.Notes[i] : t.Progress[i];
  }

  void LoadEditorLines() {
    for (int i = 1; i <= kind.lineCount; ++i) p.edit.EditorLines[i] = Line(i).str();
  }

  void DrawHint() {
    const auto& pal = p.screen.pal;
    if (kind.notes) {
      if (Pages()) PutText(p.con, 30, 6, kPagingHint, MakeAttr(kWhite, pal.AreaMenuColor));
    } else {
      PutText(p.con, 54, 3, Pages() ? kProgressPagingHint : std::string(27, ' '), MakeAttr(kWhite, pal.PalBlue));
    }
  }

  void DrawFrame() {
    Console& con = p.con;
    const auto& pal = p.screen.pal;
    const auto& h = p.store.HeaderBuffer;
    const uint8_t white = MakeAttr(kWhite, pal.AreaMenuColor);
    con.FullWindow();
    FillRows(con, 1, kRows, white);
    if (kind.notes) {
      if (p.g.PromptsOn) {
        PutText(con, 67, 2, "F2= ", MakeAttr(pal.PalYellow, pal.PalBlue));
        PutText(con, 71, 2, "Edit Notes", MakeAttr(pal.PalLightCyan, pal.PalBlue));
      }
      FillRows(con, 3, 4, MakeAttr(kWhite, pal.PalBlack));
      PutText(con, 1, 3, "IDEA: " + h.Names[0].str(), MakeAttr(kWhite, pal.PalBlack));
      PutText(con, 1, 4, "AREA: " + h.Names[area].str(), MakeAttr(kWhite, pal.PalBlack));
      PutText(con, 24, 2, std::string(" NOTES ") + " (Escape)                ", white);
    } else {
      if (p.g.PromptsOn) {
        PutText(con, 64, 2, "F2= ", MakeAttr(pal.PalYellow, pal.PalBlue));
        PutText(con, 68, 2, "Edit Progress", MakeAttr(pal.PalLightCyan, pal.PalBlue));
      }
      PutText(con, 1, 1, "IDEA: " + h.Names[0].str(), white);
      PutText(con, 1, 2, "PROGRESS (Area " + p.store.AreaPlural[area] + ")", MakeAttr(kWhite, pal.PalBlack));
      PutText(con, 35, 2, "      (Escape)           ", white);
    }
    DrawHint();
  }

  void DrawPage() {
    Console& con = p.con;
    const auto& pal = p.screen.pal;
    const uint8_t prompt = MakeAttr(pal.PalPromptText, pal.PalPromptBack);
    if (kind.notes) {
      FillRows(con, 10, 21, MakeAttr(kWhite, pal.PalBlack));
    } else {
      FillRows(con, 5, 24, prompt);
    }
    LoadTopic();
    if (kind.notes) {
      FillRows(con, 8, 8, MakeAttr(kWhite, pal.AreaMenuColor));
      PutText(con, 1, 8, "Notes for: " + TopicName(), MakeAttr(kWhite, pal.AreaMenuColor));
    } else {
      FillRows(con, 3, 3, MakeAttr(kWhite, pal.PalBlue));
      PutText(con, 1, 3, "Progress for " + TopicName(), MakeAttr(kWhite, pal.PalBlue));
      DrawHint();
    }
    LoadEditorLines();
    for (int i = 1; i <= kind.lineCount; ++i)
      PutText(con, 1, kind.firstRow + i - 1, p.edit.EditorLines[i], prompt);
    MarkHighlightWords(p, kind.firstRow, p.edit.EditorLines, kind.lineCount);
  }

  // F2 / Alt-E: the page editor on the field; a change is written to the topic on the page.
  void Edit() {
    Console& con = p.con;
    const auto& pal = p.screen.pal;
    if (kind.notes) {
      MessageBox(p, kCloseNotesMessage);
      if (Pages())
        PutText(con, 30, 6, std::string(sizeof kPagingHint - 1, ' '), MakeAttr(kWhite, pal.AreaMenuColor));
    }
    LoadEditorLines();
    PrepareEntry(con, 1, kind.firstRow, pal.PalPromptText, pal.PalPromptBack);
    const auto [stop, changed, completed] = [&] {
      const ScopedFlag notes(p.edit.NotesSwitch, kind.notes);
      return PageEditor(p, kind.lineCount, p.edit.EditorLines, 255, pal.PalPromptText, pal.PalPromptBack);
    }();
    if (changed) {
      for (int i = 1; i <= kind.lineCount; ++i) Line(i).set(p.edit.EditorLines[i]);
      p.store.CurrentTopic = topic;
      SaveNow(p, {.topic = true});
    }
    if (stop) {
      SaveAndStop(p);
    }
    // The editor's row of hot keys above the text goes with the editor.
    FillRows(con, kind.firstRow - 1, kind.firstRow - 1, MakeAttr(kWhite, pal.AreaMenuColor));
    DrawHint();
    if (kind.notes) FillRows(con, 8, 8, MakeAttr(kWhite, pal.AreaMenuColor));
  }

  // One page a topic, turned round with PgUp and PgDn when the area has more than one.
  void Run() {
    area = std::clamp(p.g.CurrentArea, 1, kAreaCount);
    count = std::clamp<int>(p.store.HeaderBuffer.Counts[area], 0, 10);
    if (AreaMode() ? count == 0 : (mode < 1 || mode > 10)) return;
    DrawFrame();
    // After an edit the page stays as the editor left it (row 8 cleared) until the next key;
    // then the frame is drawn again too, as the editor wrote its own rows over it.
    bool edited = false;
    LinesOf pages(Pages() ? count : 1);
    PagerSetup s = RecordPages(pages, SaveAndStop);
    s.drawPage = [&](Pager& pg) {
      if (edited) DrawFrame();
      edited = false;
      page = static_cast<int>(pg.Top());
      DrawPage();
    };
    s.keys = [&](Pager&, const KeyPress& k) {
      if (k.ext && (k.code == key::F2 || k.code == key::AltE)) {
        Edit();
        edited = true;
        return PagerStep::Stay;
      }
      if (k.ext && k.code == key::F5 && kind.notes) MessageBox(p, kCloseNotesMessage);
      return PagerStep::NotMine;
    };
    Pager(p, std::move(s)).Run();
  }
};

}  // namespace

void BrowseNotes(Program& p, int mode) { Browser{p, kNotesPage, mode, 0}.Run(); }

void BrowseProgress(Program& p, int mode) { Browser{p, kProgressPage, mode, 0}.Run(); }

}  // namespace q
