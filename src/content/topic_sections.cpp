#include "content/topic_sections.h"

#include <optional>
#include <string>
#include <vector>

#include "content/notes_progress.h"
#include "content/questions.h"
#include "content/records.h"
#include "content/reminders.h"
#include "content/text_entry.h"
#include "edit/highlight.h"
#include "edit/line_editor.h"
#include "edit/page_editor.h"
#include "program.h"
#include "screen/layout.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

// The first four items are the sections a jump opens, in their order.
enum TopicItem { kQuestions = 1, kAnswers, kNotes, kProgress, kFile, kPhrase, kExit };
static_assert(kQuestions == static_cast<int>(Section::Questions) && kAnswers == static_cast<int>(Section::Answers) &&
              kNotes == static_cast<int>(Section::Notes) && kProgress == static_cast<int>(Section::Progress));

const std::vector<std::string> kTopicItems = {
    "  Questions         ", "  Answers           ", "  Notes             ", "  Progress          ",
    "  File              ", "  phrase            ", "  Exit (escape)     ",
};

constexpr int kFileMarkColumn = 9;  // of the "  File" item

void LoadTopic(Program& p) {
  // Topic records follow their area's record: with the area at record 5, topic 3 is record 8.
  ReadRecordOrStop(p, p.store.AreaRecordNo + p.store.CurrentTopic, Topic(p), "Could not access disk");
}

// Lines of 79 '─' on the odd rows 1..11 of the section screens.
void DrawRules(Program& p) {
  for (int r = 1; r <= 11; r += 2)
    PutText(p.con, 1, r, std::string(79, static_cast<char>(kHorizontalRule)),
            MakeAttr(p.screen.pal.PalLightCyan, kBlack));
}

// Runs the page editor on lines[1..n] from row 13.
PageResult EditPage(Program& p, int n, uint8_t fg, uint8_t bg) {
  // The caller must have filled EditorLines before this, and copies them back into the topic
  // itself.
  PrepareEntry(p.con, 1, kParagraphTop, fg, bg);
  return PageEditor(p, n, p.edit.EditorLines, 255, fg, bg);
}

void ParagraphStage(Program& p) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  FillRows(con, 1, kRows, MakeAttr(kWhite, pal.PalBlack));
  DrawRules(p);
  PutText(con, 5, 2, "The Idea:    ", MakeAttr(pal.PalYellow, pal.PalBlack));
  PutText(con, 18, 2, IdeaName(p), MakeAttr(kWhite, pal.PalBlack));
  std::string heading = "Paragraph about " + p.store.AreaArticleName[p.g.CurrentArea] + " " + "topic";
  PutText(con, 5, 4, heading, MakeAttr(pal.PalBlack, kLightGray));
  PutText(con, 5 + static_cast<int>(heading.size()), 4, " " + TopicName(p),
          MakeAttr(pal.PalLightMagenta, pal.PalBlack));
  PutText(con, 1, kParagraphHeadingRow, "Write a paragraph about ", MakeAttr(pal.PalYellow, pal.PalBlack));
  PutText(con, 25, 11, TopicName(p), MakeAttr(pal.PalLightMagenta, pal.PalBlack));
  if (p.g.PromptsOn)
    PutText(con, kCompletePromptCol, kCompletePromptRow, " F5=This section Complete (or Escape)", MakeAttr(kWhite, pal.PalBlack));
  ShowParagraph(con, Topic(p).Paragraph, kParagraphTop, MakeAttr(kWhite, pal.PalBlack), p.edit.EditorLines);
  const auto [stop, changed, completed] = EditPage(p, 12, kWhite, pal.PalBlack);
  StoreLines(p.edit.EditorLines, Topic(p).Paragraph);
  if (completed) TopicStateOf(p) = QuestionsPending;
  SaveNow(p, {.area = completed, .topic = changed || completed});
  if (stop) Stop(p);
}

bool AllTopicsComplete(Program& p) {
  // An area with no topics gives true; the second bound stops the scan at 10 topics whatever
  // Counts[0] holds.
  for (int m = 1; m <= Area(p).Counts[0] && m <= 10; ++m)
    if (Area(p).States[m] != TopicComplete) return false;
  return true;
}

// The notes stage; its F5 completes the topic, and with the last open topic the area.
void NotesStage(Program& p) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  const uint8_t green = MakeAttr(kWhite, kGreen);
  FillRows(con, 1, kRows, green);
  FillRows(con, 13, 22, MakeAttr(pal.PalYellow, pal.PalBlack));
  PutText(con, 5, 2, "The Idea:    " + IdeaName(p), green);
  PutText(con, 5, 4, "NOTES for ", green);
  std::string article = p.store.AreaArticleName[p.g.CurrentArea] + " ";
  PutText(con, 15, 4, article, MakeAttr(kWhite, pal.PalBlack));
  PutText(con, 15 + static_cast<int>(article.size()), 4, " --" + TopicName(p) + " ", green);
  PutText(con, 1, kParagraphHeadingRow, "Make NOTES about " + TopicName(p), green);
  if (p.g.PromptsOn) PutText(con, kCompletePromptCol, kCompletePromptRow, " F5=This section Complete  (or Escape)", green);
  TextLines& lines = p.edit.EditorLines;
  for (int i = 1; i <= 10; ++i) {
    lines[i] = Topic(p).Notes[i].str();
    PutText(con, 1, 12 + i, lines[i], MakeAttr(pal.PalYellow, pal.PalBlack));
  }
  con.SetCursorVisible(true);
  const auto [stop, changed, completed] = EditPage(p, 10, pal.PalYellow, pal.PalBlack);
  if (changed) StoreLines(lines, Topic(p).Notes);
  if (completed) TopicStateOf(p) = TopicComplete;
  const bool areaComplete = completed && AllTopicsComplete(p);
  if (areaComplete) p.store.HeaderBuffer.States[p.g.CurrentArea] = AreaComplete;
  SaveNow(p, {.header = areaComplete, .area = completed, .topic = changed || completed});
  if (stop) Stop(p);
}

void DrawTopicMenuScreen(Program& p, std::vector<std::string>& items) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  const uint8_t blue = MakeAttr(pal.PalLightCyan, pal.PalBlue);
  FillRows(con, 2, kRows, blue);
  if (p.g.PromptsOn) {
    DrawPromptBar(con, "  Scratchpad      List      Edit      Reminder     Help     [Enter    Escape]",
                  {3, 19, 29, 39, 52});
  } else {
    FillRows(con, 1, 1, MakeAttr(kWhite, pal.PalBlue));
  }
  PutText(con, 2, 2, Topic(p).Phrase.str(), MakeAttr(kWhite, pal.PalBlue));
  const uint8_t title = MakeAttr(pal.PalYellow, pal.TopicMenuColor);
  FillRect(con, 30, 3, 80, 3, title);
  PutText(con, 30, 3, "Topic: " + TopicName(p), title);
  PutText(con, 30, 4, "in area " + AreaName(p), MakeAttr(kWhite, pal.PalBlue));
  ShowParagraph(con, Topic(p).Paragraph, kParagraphTop, MakeAttr(kWhite, pal.PalBlue), p.edit.EditorLines);
  MarkHighlightWords(p, kParagraphTop, p.edit.EditorLines, kParagraphBottom - kParagraphTop + 1);
  items[kFile - 1][kFileMarkColumn - 1] =
      Area(p).FileFlags[p.store.CurrentTopic] ? static_cast<char>(kCheckMark) : ' ';
}

// Up to twenty random draws of a question; the first one written becomes the parting line.
void PartingLineFromQuestion(Program& p) {
  for (int draw = 0; draw < 20; ++draw) {
    // The index runs from 1 to 20. Empty questions use up draws, so with few questions written all
    // twenty can miss, and the earlier parting line then stays.
    const Str<160>& text = Topic(p).Questions[p.rng.Below(20) + 1].Text;
    if (!text.empty()) {
      p.g.PartingLine = TrimRight(text.str());
      return;
    }
  }
}

void EditTopicParagraph(Program& p) {
  auto& pal = p.screen.pal;
  PutText(p.con, 1, 12, "Edit Topic Paragraph", MakeAttr(pal.PalBlack, kLightGray));
  ShowParagraph(p.con, Topic(p).Paragraph, kParagraphTop, MakeAttr(kWhite, pal.PalBlue), p.edit.EditorLines);
  const auto [stop, changed, completed] = EditPage(p, 12, kWhite, pal.PalBlue);
  if (changed) StoreLines(p.edit.EditorLines, Topic(p).Paragraph);
  SaveNow(p, {.topic = changed});
  if (stop) Stop(p);
}

void EditPhrase(Program& p) {
  auto& pal = p.screen.pal;
  PutText(p.con, 1, 3, "Enter phrase: ", MakeAttr(kWhite, pal.PalBlue));
  FillRect(p.con, 1, 2, 52, 2, MakeAttr(kWhite, pal.PalBlack));
  PrepareEntry(p.con, 1, 2, kWhite, pal.PalBlack);
  p.con.SetCursorVisible(true);
  std::string entry = Topic(p).Phrase.str();
  bool stop = false;
  {
    const ScopedFlag kept(p.edit.signalKeepsEntry);
    stop = LineEditor(p, entry, 50, true).stop;
  }
  if (stop) SaveAndStop(p);
  std::string normalized = entry;
  NormalizeText(normalized);
  if (normalized.empty()) return;
  Topic(p).Phrase.set(normalized == "none" ? std::string() : entry);
  SaveNow(p, {.topic = true});
}

// One of the topic's own pages, with the prompt colours it is shown in.
void BrowsePage(Program& p, bool notes) {
  auto& pal = p.screen.pal;
  const ScopedValue<uint8_t> text(pal.PalPromptText, notes ? kWhite : pal.PalLightCyan),
      back(pal.PalPromptBack, pal.PalBlack);
  if (notes)
    BrowseNotes(p, p.store.CurrentTopic);
  else
    BrowseProgress(p, p.store.CurrentTopic);
}

// The menu of a complete topic: every section can be seen and edited from here.
void TopicMenu(Program& p) {
  std::vector<std::string> items = kTopicItems;
  auto& req = p.screen.req;
  int choice = 1;
  std::optional<ScreenSnapshot> menuScreen;  // the menu as the sections it opens found it
  // Reminders greet a user who comes to the topic, not a jump that lands on it.
  p.content.topicMenuFirstDisplay = p.g.OpenSection == Section::None && !p.g.arrivedByJump;
  while (!p.g.UnwindToMainMenu) {
    if (p.g.OpenSection != Section::None) {
      choice = static_cast<int>(p.g.OpenSection);
      p.g.OpenSection = Section::None;
    } else {
      DrawTopicMenuScreen(p, items);
      PartingLineFromQuestion(p);
      BarMenu(p, {.column = 30, .row = 6, .modes = {.TopicMenuMode = true}}, static_cast<int>(items.size()), items,
              choice);
      p.content.topicMenuFirstDisplay = false;
      FillRows(p.con, 1, 1, MakeAttr(kWhite, p.screen.pal.PalBlue));
      menuScreen.emplace(p.con);
    }
    if (req.RemindersRequested) {
      EditReminder(p);
      req.RemindersRequested = false;
      continue;
    }
    if (req.EditRequested) {
      req.EditRequested = false;
      EditTopicParagraph(p);
      continue;
    }
    switch (choice) {
      case kQuestions: ShowQuestions(p); break;
      case kAnswers: ShowAnswers(p); break;
      case kNotes: BrowsePage(p, true); break;
      case kProgress: BrowsePage(p, false); break;
      case kFile:
        if (p.hooks.TopicFiles) p.hooks.TopicFiles(p);
        break;
      case kPhrase: EditPhrase(p); break;
      default: SaveChanges(p); return;
    }
    if (choice <= kProgress && menuScreen) menuScreen->Restore();
  }
  p.content.topicMenuFirstDisplay = false;
}

}  // namespace

void RunTopic(Program& p) {
  if (p.store.CurrentTopic < 1 || p.store.CurrentTopic > 10) return;
  LoadTopic(p);
  if (TopicStateOf(p) < 2) ParagraphStage(p);
  // The state is read again here, so a paragraph just completed leads straight to the questions in
  // the same call.
  switch (TopicStateOf(p)) {
    case QuestionsPending:
      if (p.g.DemoRunning) ShowDemoCaption(p);
      QuestionStage(p);
      break;
    case AnswersPending: AnswerStage(p); break;
    case NotesPending: NotesStage(p); break;
    case TopicComplete: TopicMenu(p); break;
    default: break;
  }
}

}  // namespace q
