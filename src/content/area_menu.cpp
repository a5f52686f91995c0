#include "content/area_menu.h"

#include <algorithm>
#include <string>

#include "content/notes_progress.h"
#include "content/records.h"
#include "content/text_entry.h"
#include "content/topic_changes_menu.h"
#include "content/topic_sections.h"
#include "edit/highlight.h"
#include "edit/line_editor.h"
#include "edit/page_editor.h"
#include "program.h"
#include "screen/layout.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

// Fits between the frame's sides: the frame spans columns 29 to 56 and the bar starts at 30, so an
// item covers 30 to 55.
constexpr int kItemWidth = 26;

// The progress heading and checks: black on cyan; on a monochrome display both are 0, so they
// would not show, and no slot is black in colour and white in monochrome: the display is asked.
uint8_t ProgressMarkAttr(const Program& p) {
  return p.con.Mono() ? kWhiteOnBlack : MakeAttr(p.screen.pal.PalBlack, p.screen.pal.PalCyan);
}

std::string AreaNameUpper(Program& p) {
  std::string s = AreaName(p);
  NormalizeText(s);  // trims; the case is set just below
  return UpperCaseText(s);
}

// Appends the record of an area entered for the first time.
void CreateAreaRecord(Program& p, int k) {
  Header(p).States[k] = WritingParagraph;
  NewAreaRecord(Area(p));
  SaveNow(p, {.header = true, .area = true});
}

void ReadAreaRecord(Program& p) {
  ReadRecordOrStop(p, p.store.AreaRecordNo, Area(p), "Error reading file");
  const int n = std::min<int>(Header(p).Counts[p.g.CurrentArea], kMaxTopics);
  if (n >= 1 && RepairDisplayOrder(Area(p), n)) SaveNow(p, {.area = true});
}

// The area paragraph, written before the topics are named.
void AreaParagraphStage(Program& p, int k) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  FillRows(con, 1, kRows, MakeAttr(kWhite, pal.PalBlack));
  PutText(con, 5, 3, "The Idea:    " + IdeaName(p), MakeAttr(kWhite, pal.PalBlack));
  PutText(con, 1, kParagraphHeadingRow, "Write a paragraph about your" + AreaName(p), MakeAttr(kWhite, pal.PalBlack));
  if (p.g.PromptsOn)
    PutText(con, kCompletePromptCol, kCompletePromptRow, " F5=This section Complete   (Escape)", MakeAttr(pal.PalYellow, pal.PalBlack));
  TextLines& lines = p.edit.EditorLines;
  ShowParagraph(con, Area(p).Paragraph, kParagraphTop, MakeAttr(kWhite, pal.PalBlue), lines);
  PrepareEntry(con, 1, kParagraphTop, kWhite, pal.PalBlue);
  const auto [stop, changed, completed] = PageEditor(p, 12, lines, 255, kWhite, pal.PalBlue);
  StoreLines(lines, Area(p).Paragraph);
  if (completed) Header(p).States[k] = EnteringTopics;
  SaveNow(p, {.header = completed, .area = changed || completed});
  if (stop) Stop(p);
}

// Writes the empty topic records of a freshly fixed topic list behind the area record.
void FixTopicList(Program& p, int k) {
  int n = Area(p).Counts[0];
  Header(p).Counts[k] = static_cast<uint8_t>(n);
  IdeaRecord& topic = p.store.TopicBuffer;
  NewTopicRecord(topic);
  WriteTopicRecords(p, n, topic);
  SaveChanges(p);
}

// Naming the area's topics, one to eight; an empty entry leaves the stage for later.
void TopicNamesStage(Program& p, int k) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  IdeaRecord& area = Area(p);
  const uint8_t screenAttr = MakeAttr(kWhite, pal.PalBlue);
  const uint8_t panelAttr = MakeAttr(kWhite, pal.PalBlack);
  FillRows(con, 1, kRows, screenAttr);
  PutText(con, 5, 1, " IDEA: " + IdeaName(p) + " ", MakeAttr(pal.PalYellow, pal.PalBlue));
  PutText(con, 10, 2, p.store.AreaLabel[k], screenAttr);
  PutText(con, 12, 3, "so far  (up to 8)", screenAttr);
  if (p.g.PromptsOn) PutText(con, 54, 2, " F5=This section Completed", MakeAttr(pal.PalYellow, pal.PalBlue));
  TextLines& lines = p.edit.EditorLines;
  ShowParagraph(con, area.Paragraph, kParagraphTop, screenAttr, lines);
  MarkHighlightWords(p, kParagraphTop, lines, kParagraphBottom - kParagraphTop + 1);
  FillRect(con, 40, 4, 76, 11, panelAttr);
  PutText(con, 51, 6, "Topic Names", panelAttr);
  PutText(con, 41, 8, "Name of " + p.store.AreaArticleName[k] + " topic?", panelAttr);

  bool stop = false;
  SetCursor(p, true);  // the screen before may have hidden it; the user types the names here
  for (;;) {
    for (int i = 1; i <= std::min<int>(area.Counts[0], kMaxTopics); ++i)
      PutText(con, 5, 3 + i, "- " + area.Names[i].str(), screenAttr);
    FillRect(con, 42, 9, 67, 9, panelAttr);
    PrepareEntry(con, 42, 9, kWhite, pal.PalBlack);
    std::string entry;
    LineResult entered;
    {
      const ScopedFlag kept(p.edit.signalKeepsEntry);
      entered = LineEditor(p, entry, 25, true);
    }
    stop = entered.stop;
    std::string trimmed = entry;
    NormalizeText(trimmed);
    const bool completed = entered.exit == LineExit::Completed;
    if (!trimmed.empty() && !stop && !completed && area.Counts[0] < kMaxTopics) {
      int n = ++area.Counts[0];
      area.Names[n].set(entry);
      SaveNow(p, {.header = true, .area = true});
    }
    if (completed || area.Counts[0] >= kMaxTopics) {
      if (area.Counts[0] >= 1) {
        area.Counts[0] = std::min<uint8_t>(area.Counts[0], kMaxTopics);
        Header(p).States[k] = TopicsFixed;
        p.store.AreaDirty = p.store.HeaderDirty = true;
        FixTopicList(p, k);
        break;
      }
      MessageBox(p, "Must have 1 topic");
      continue;
    }
    if (trimmed.empty() || stop) break;
  }
  SaveChanges(p);
  if (stop) Stop(p);
}

// The padding gives the items equal width, so the selection bar covers the full inside of the
// frame.
std::string MenuItem(std::string_view text) { return PadTo(" " + std::string(text), kItemWidth); }

// The prompt bar shared by the area menu and the topic menu: black on white, hot letters red.
void DrawAreaMenuScreen(Program& p, int k, int top) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  IdeaRecord& area = Area(p);
  const int count = p.content.MenuItemCount;
  const int n = count - 3;
  const uint8_t cyan = MakeAttr(kWhite, pal.PalCyan);
  FillRows(con, 2, kRows, cyan);
  FillRows(con, kParagraphTop, kParagraphBottom, MakeAttr(kWhite, pal.PalBlue));
  if (p.g.PromptsOn)
    DrawAreaMenuPrompts(p);
  else
    FillRows(con, 1, 1, cyan);
  PutText(con, 1, 25, "IDEA: " + IdeaName(p) + "   Area: " + AreaNameUpper(p), cyan);
  DrawFrame(p, pal.AreaMenuColor, pal.PalCyan, 29, top - 1, 56, 13);
  if (p.g.PromptsOn) {
    const uint8_t heading = ProgressMarkAttr(p);
    if (Header(p).States[k] == AreaComplete)
      PutText(con, 1, 7, std::string("Area Complete  ") + static_cast<char>(kCheckMark), heading);
    else
      PutText(con, 2, top == 2 ? 10 : std::max(2, top - 2), "Text  ????  Answers  Notes", heading);
  }
  DrawTopicMarks(p, k, area.DisplayOrder, top);
  PutText(con, 61, top + n / 2, "Area ", cyan);
  PutText(con, 61, top + n / 2 + 1, AreaName(p), cyan);
  // The paragraph comes last: its first line shares row 13 with the frame's bottom edge.
  TextLines& lines = p.edit.EditorLines;
  for (int i = 1; i <= 12; ++i) {
    lines[i] = area.Paragraph[i].str();
    PutText(con, 1, 12 + i, lines[i], MakeAttr(kWhite, pal.PalBlue));
  }
  MarkHighlightWords(p, kParagraphTop, lines, kParagraphBottom - kParagraphTop + 1);
}

// With a chance of one half, and only once, the parting line becomes two random topic names.
void MaybeSetPartingLine(Program& p) {
  int n = Area(p).Counts[0];
  if (n < 1 || n > 10) return;
  // The draw is repeated each time the menu is shown until the line is set. Both names come from
  // the same range, 1 to n, so they can be the same topic.
  if (p.rng.Below(10) < 5 && p.g.PartingLine.empty()) {
    std::string first = Area(p).Names[p.rng.Below(n) + 1].str();
    std::string second = Area(p).Names[p.rng.Below(n) + 1].str();
    p.g.PartingLine = first + "    " + second;
  }
}

void EditAreaParagraph(Program& p) {
  auto& pal = p.screen.pal;
  FillRows(p.con, 12, 12, MakeAttr(kWhite, pal.PalBlack));
  PutText(p.con, 1, 12, "Edit " + AreaNameUpper(p) + " paragraph. (Escape)", MakeAttr(pal.PalBlack, kLightGray));
  TextLines& lines = p.edit.EditorLines;
  ShowParagraph(p.con, Area(p).Paragraph, kParagraphTop, MakeAttr(kWhite, pal.PalBlue), lines);
  PrepareEntry(p.con, 1, kParagraphTop, kWhite, pal.PalBlue);
  const auto [stop, changed, completed] = PageEditor(p, 12, lines, 255, kWhite, pal.PalBlue);
  if (changed) StoreLines(lines, Area(p).Paragraph);
  SaveNow(p, {.area = changed});
  if (stop) Stop(p);
}

// Notes or Progress of the whole area, with their prompt colours for the time they run.
void BrowseWholeArea(Program& p, bool notes) {
  auto& pal = p.screen.pal;
  const ScopedValue<uint8_t> text(pal.PalPromptText, notes ? kWhite : pal.PalLightCyan),
      back(pal.PalPromptBack, pal.PalBlack);
  if (notes)
    BrowseNotes(p, kWholeArea);
  else
    BrowseProgress(p, kWholeArea);
}

// The menu of a fixed topic list; returns on Exit, Escape, an unwind, or after a jump's one action.
void AreaMenuLoop(Program& p, int k, EntryMode& entryMode, int& workingArea) {
  BuildMenuItems(p, k);
  int choice = entryMode == EntryMode::StraightToTopic ? p.g.CurrentTopic : 1;
  auto& req = p.screen.req;
  while (!p.g.UnwindToMainMenu) {
    const int count = p.content.MenuItemCount;
    const int top = 13 - count;
    if (entryMode == EntryMode::StraightToTopic) {
      entryMode = EntryMode::NothingChosen;
    } else {
      DrawAreaMenuScreen(p, k, top);
      MaybeSetPartingLine(p);
      BarMenu(p, {.column = 30, .row = top, .modes = {.AreaMenuMode = true, .TopicChangesKeys = true}}, count,
              p.content.areaMenuItems, choice);
    }
    const int pos = choice;
    if (pos >= 1 && pos < count - 2) p.store.CurrentTopic = Area(p).DisplayOrder[pos];
    if (req.TopicChangesRequested) {
      req.TopicChangesRequested = false;
      TopicChangeOptions(p, choice, top, workingArea);
      choice = std::clamp(choice, 1, p.content.MenuItemCount);
    } else if (req.EditRequested) {
      req.EditRequested = false;
      EditAreaParagraph(p);
    } else if (pos == count - 2) {
      BrowseWholeArea(p, true);
    } else if (pos == count - 1) {
      BrowseWholeArea(p, false);
    } else if (pos >= 1 && pos < count - 2) {
      RunTopic(p);
    } else {
      SaveChanges(p);
      return;
    }
    if (p.g.JumpInProgress) return;
  }
}

}  // namespace

void DrawTopicMarks(Program& p, int k, const decltype(IdeaRecord::DisplayOrder)& order, int top) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  const IdeaRecord& area = Area(p);
  const int n = p.content.MenuItemCount - 3;
  const uint8_t cyan = MakeAttr(kWhite, pal.PalCyan);
  const uint8_t heading = ProgressMarkAttr(p);
  const bool progress = p.g.PromptsOn && Header(p).States[k] != AreaComplete;
  for (int i = 1; i <= n; ++i) {
    const int row = top + i - 1;
    // A row's old marks go first: while sorting, a topic takes its marks along.
    if (progress) FillRect(con, 3, row, 24, row, cyan);
    PutText(con, 28, row, " ", cyan);
    PutText(con, 57, row, " ", cyan);
    const int m = order[i];
    if (m < 1 || m > static_cast<int>(order.size())) continue;
    if (progress) {
      const int s = area.States[m];
      std::string marks;
      const char check = static_cast<char>(kCheckMark);
      if (s > ParagraphPending) marks += check + std::string(5, ' ');
      if (s > QuestionsPending) marks += check + std::string(6, ' ');
      if (s > AnswersPending) marks += check + std::string(7, ' ');
      if (s > NotesPending) marks += check;
      PutText(con, 3, row, marks, heading);
    }
    if (area.ReminderFlags[m] == 1) PutText(con, 28, row, "!", MakeAttr(pal.PalLightRed, pal.PalCyan));
    if (area.FileFlags[m]) PutText(con, 57, row, "F", MakeAttr(pal.PalYellow, pal.PalCyan));
  }
}

void BuildMenuItems(Program& p, int k) {
  int n = std::min<int>(Header(p).Counts[k], kMaxTopics);
  auto& items = p.content.areaMenuItems;
  items.clear();
  for (int i = 1; i <= n; ++i) items.push_back(MenuItem(Area(p).Names[Area(p).DisplayOrder[i]].str()));
  items.push_back(MenuItem("Notes"));
  items.push_back(MenuItem("Progress"));
  items.push_back(MenuItem("Exit (escape)"));
  p.content.MenuItemCount = static_cast<int>(items.size());
}

// The numbers are the columns of the hot letters, S at 3 and L at 19 for instance, so they have to
// move with the text.
void DrawAreaMenuPrompts(Program& p) {
  DrawPromptBar(p.con, "  Scratchpad      List      Edit      Help     Topic        [Enter    Escape]",
                {3, 19, 29, 39, 48});
}

void RunAreaMenu(Program& p, EntryMode& entryMode, int& workingArea) {
  const int k = p.g.CurrentArea;
  if (k < 1 || k > kAreaCount) return;
  p.store.AreaRecordNo = AreaRecordNumber(Header(p), k);
  if (Header(p).States[k] == NotStarted) CreateAreaRecord(p, k);
  ReadAreaRecord(p);
  if (Header(p).States[k] == WritingParagraph) AreaParagraphStage(p, k);
  if (Header(p).States[k] == EnteringTopics) TopicNamesStage(p, k);
  if (TopicsAreFixed(Header(p).States[k])) AreaMenuLoop(p, k, entryMode, workingArea);
}

}  // namespace q
