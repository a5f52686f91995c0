#include "content/questions.h"

#include <string>
#include <utility>
#include <vector>

#include "content/records.h"
#include "content/text_entry.h"
#include "edit/line_editor.h"
#include "edit/page_editor.h"
#include "program.h"
#include "screen/layout.h"
#include "screen/screen_kit.h"
#include "store/idea_store.h"

namespace q {

namespace {

// Slots run from 1 to 20; the code here does not use slot 0.
constexpr int kMaxEntries = 20;
// These two maxima are whole editor lines of 80 characters: two for a question, three for an
// answer.
constexpr int kQuestionMax = 160;
constexpr int kAnswerMax = 240;
constexpr int kKeywordMax = 40;

// Moves the topic on to its next section and saves the topic and its area.
void CloseStage(Program& p, TopicState next) {
  TopicStateOf(p) = next;
  SaveNow(p, {.area = true, .topic = true});
}

// The frame of the entry screens: background, the topic paragraph on rows 13..24, a white band
// for the entry, the idea name and the heading.
void EntryScreen(Program& p, uint8_t back, int bandTop, const std::string& heading) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  const uint8_t attr = MakeAttr(kWhite, back);
  FillRows(con, 1, kRows, attr);
  TextLines scratch;
  ShowParagraph(con, Topic(p).Paragraph, kParagraphTop, MakeAttr(pal.PalLightMagenta, pal.PalBlack), scratch);
  FillRows(con, bandTop, kParagraphHeadingRow, MakeAttr(pal.PalBlack, kLightGray));
  PutText(con, 1, 1, "The Idea:    " + IdeaName(p), attr);
  PutText(con, 1, 2, heading, attr);
}

// For hints the user can switch off; text that has to show regardless is written with PutText
// directly.
void Prompt(Program& p, int col, int row, const std::string& text, uint8_t attr) {
  if (p.g.PromptsOn) PutText(p.con, col, row, text, attr);
}

// Row r cleared in attr with text from column 1.
void RowText(Program& p, int row, const std::string& text, uint8_t attr) {
  FillRows(p.con, row, row, attr);
  PutText(p.con, 1, row, text, attr);
}

// i is a question slot. The answer screens pass the answer's own number, since answer 3 belongs to
// question 3.
std::string RelatesLine(Program& p, int i) {
  return "As it relates to \" " + Topic(p).Questions[i].Keyword.str() + " \"";
}

// Runs the long-field editor on rows from `row` in black on white.
PageResult EntryField(Program& p, int row, int maximum, std::string& text) {
  PrepareEntry(p.con, 1, row, kBlack, kLightGray);
  return EditLongField(p, maximum, text, kBlack, kLightGray);
}

// The keyword field: 42 blanked columns of row 10 and a boxed line editor of 40.
LineResult KeywordField(Program& p, std::string& keyword) {
  auto& pal = p.screen.pal;
  RowText(p, 8, "Describe the question in short keyword or phrase", MakeAttr(pal.PalLightGreen, pal.PalBlack));
  FillRows(p.con, 10, 11, MakeAttr(pal.PalBlack, kLightGray));
  FillRect(p.con, 1, 10, 42, 10, MakeAttr(pal.PalBlack, kLightGray));
  PrepareEntry(p.con, 1, 10, pal.PalBlack, kLightGray);
  const ScopedFlag kept(p.edit.signalKeepsEntry);
  return LineEditor(p, keyword, kKeywordMax, true);
}

void QuestionPrompts(Program& p, int shown, const std::string& of) {
  auto& pal = p.screen.pal;
  PutText(p.con, 1, 3, "question " + std::to_string(shown) + " of " + of + "  ", MakeAttr(kWhite, pal.PalCyan));
  RowText(p, 8, "Ask Question about " + TopicName(p), MakeAttr(kWhite, pal.PalBlue));
  FillRows(p.con, 9, 9, MakeAttr(kWhite, pal.PalCyan));
  Prompt(p, 1, 9, "(Enter to accept", MakeAttr(kWhite, pal.PalCyan));
  FillRows(p.con, 10, 11, MakeAttr(pal.PalBlack, kLightGray));
}

void AnswerPrompts(Program& p, const std::string& counter, int question, uint8_t back, uint8_t relatesBack) {
  PutText(p.con, 1, 3, counter + "  ", MakeAttr(kWhite, back));
  RowText(p, 6, "Describe " + TopicName(p), MakeAttr(kWhite, back));
  RowText(p, 7, RelatesLine(p, question), MakeAttr(kWhite, relatesBack));
  FillRows(p.con, 8, 8, MakeAttr(kWhite, back));
  Prompt(p, 1, 8, "(enter to accept)", MakeAttr(kWhite, back));
  FillRows(p.con, 9, 11, MakeAttr(p.screen.pal.PalBlack, kLightGray));
}


// The header rows of the two lists: idea, area and topic, white on black (black on white mono).
void ListHeader(Program& p) {
  auto& pal = p.screen.pal;
  Console& con = p.con;
  FillRows(con, 1, kRows, MakeAttr(pal.PalPromptText, pal.PalPromptBack));
  // Reversed on a monochrome display, which no palette slot does.
  const uint8_t attr = con.Mono() ? kBlackOnLightGray : kWhiteOnBlack;
  RowText(p, 1, "IDEA:  " + IdeaName(p), attr);
  RowText(p, 2, "AREA:  " + AreaName(p), attr);
  RowText(p, 3, "TOPIC: " + TopicName(p), attr);
}

// The two lists page from row 4 below the header, "Space for more" on a page with more to come,
// the prompt at column 50 of promptRow; Alt-X saves and stops.
PagerSetup ListSetup(Program& p, LineSource& lines, int pageLines, int rowsPerLine, int promptRow,
                     const std::string& last) {
  // Both lists fill rows 4..23: ten questions of two rows or five answers of four make twenty. The
  // setup keeps a pointer to lines, so the caller's object must outlive the pager's run.
  PagerSetup s;
  s.source = &lines;
  s.firstRow = 4;
  s.pageLines = pageLines;
  s.rowsPerLine = rowsPerLine;
  s.pageKeys = false;
  s.spaceForMore = true;
  s.clearFirst = 4;
  s.clearLast = 25;
  s.clearAttr = MakeAttr(p.screen.pal.PalPromptText, p.screen.pal.PalPromptBack);
  s.prompt.row = promptRow;
  s.prompt.col = s.prompt.clearFrom = 50;
  s.prompt.attr = kWhiteOnBlack;
  s.prompt.more = "(Escape)  Space for more";
  s.prompt.last = last;
  s.stop = SaveAndStop;
  return s;
}

}  // namespace

// Nothing behind a gap is counted: with slots 1, 2 and 4 filled the result is 2. A slot must
// therefore not be emptied in the middle of the list.
int QuestionCount(const IdeaRecord& topic) {
  for (int i = 1; i <= kMaxEntries; ++i)
    if (topic.Questions[i].Text.empty()) return i - 1;
  return kMaxEntries;
}

// The result is also the last filled slot before a gap, so the next answer goes into the slot
// after it.
int AnswerCount(const IdeaRecord& topic) {
  for (int i = 1; i <= kMaxEntries; ++i)
    if (topic.Answers[i].empty()) return i - 1;
  return kMaxEntries;
}

PageResult EditLongField(Program& p, int maximum, std::string& text, uint8_t textColour, uint8_t background) {
  // Rounds up to whole lines: 80 gives 1, 160 gives 2 and 240 gives 3.
  const int n = (maximum - 1) / kLineLength + 1;
  TextLines& lines = p.edit.EditorLines;
  for (int i = 1; i <= n; ++i) {
    // substr throws when it starts beyond the end of the string, hence the test. A text of 100
    // characters gives lines of 80 and 20 and, for an answer, an empty third line.
    size_t start = static_cast<size_t>(kLineLength) * (i - 1);
    lines[i] = start < text.size() ? text.substr(start, kLineLength) : std::string();
  }
  p.con.TextColor(textColour);
  p.con.TextBackground(background);
  const PageResult result = PageEditor(p, n, lines, maximum, textColour, background);
  text.clear();
  for (int i = 1; i <= n; ++i) {
    std::string line = lines[i].substr(0, kLineLength);
    // Padding makes the following line start at a multiple of 80, so the text splits at the same
    // places next time: lines of 5 and 10 characters come back as 160. Empty lines add nothing, so
    // an empty field gives an empty text.
    if (!line.empty()) line = PadTo(line, kLineLength);
    text += line;
  }
  return result;
}

void QuestionStage(Program& p) {
  auto& pal = p.screen.pal;
  IdeaRecord& topic = Topic(p);
  EntryScreen(p, pal.PalCyan, 10,
              "Questions for " + ArticleName(p) + " " + " --" + TopicName(p) + " ");
  const uint8_t cyan = MakeAttr(kWhite, pal.PalCyan);
  Prompt(p, 43, 4, " F5=This section Complete ", cyan);
  Prompt(p, 40, 3, " Enter to Accept (or Escape)            ", cyan);
  Prompt(p, 43, 5, "PRESS F1 to see previous questions    ", cyan);
  int q = QuestionCount(topic);
  // A question kept without its keyword (the program was stopped while it was asked) gets it first.
  bool keywordDue = q > 0 && IsBlankText(topic.Questions[q].Keyword.str());
  if (keywordDue) QuestionPrompts(p, q, "20");
  bool stop = false;
  for (;;) {
    if (!keywordDue) {
      // Twenty questions stored already (a stop before the stage could close): there is no slot 21.
      if (q >= kMaxEntries) {
        CloseStage(p, AnswersPending);
        return;
      }
      QuestionPrompts(p, q + 1, "20");
      std::string entry;
      const PageResult typed = [&] {
        const ScopedFlag list(p.edit.QuestionListSwitch);
        return EntryField(p, 10, kQuestionMax, entry);
      }();
      stop = typed.stop;
      if (typed.completed) {
        if (q > 0) {
          CloseStage(p, AnswersPending);
          return;
        }
        MessageBox(p, "Must have one question");
        continue;
      }
      if (stop || IsBlankText(entry)) {
        SaveNow(p, {.topic = true});
        if (stop) Stop(p);
        return;
      }
      topic.Questions[++q].Text.set(entry);
      SaveNow(p, {.topic = true});  // accepted: a stop while its keyword is asked keeps it
    }
    keywordDue = false;

    // The keyword: asked until one is given or the unfinished question is dropped.
    for (;;) {
      std::string keyword;
      LineResult entered;
      {
        const ScopedFlag list(p.edit.QuestionListSwitch);
        entered = KeywordField(p, keyword);
      }
      stop = entered.stop;
      if (entered.exit == LineExit::Completed) {
        MessageBox(p, "Must fill in keyword");
        continue;
      }
      if (!stop && !IsBlankText(keyword)) {
        topic.Questions[q].Keyword.set(keyword);
        if (q == kMaxEntries) {
          CloseStage(p, AnswersPending);
          return;
        }
        SaveNow(p, {.topic = true});
        break;
      }
      // An empty keyword, also after Alt-X (which empties the field): the unfinished question
      // comes off the list when the user means to leave.
      MessageBox(p, "Phrase not entered");
      if (p.g.UnwindToMainMenu || AskYesNo(p, "Still Exit?")) {
        topic.Questions[q].Text.clear();
        topic.Questions[q].Keyword.clear();
        SaveNow(p, {.topic = true});
        if (stop) Stop(p);
        return;
      }
      stop = false;
    }
  }
}

void AnswerStage(Program& p) {
  IdeaRecord& topic = Topic(p);
  const int q = QuestionCount(topic);
  int a = AnswerCount(topic);
  // Every question answered already (a stop between the two writes): the stage is done.
  if (q > 0 && a >= q) {
    CloseStage(p, NotesPending);
    return;
  }
  const uint8_t green = MakeAttr(kWhite, kGreen);
  EntryScreen(p, 2, 9, "Answers for " + ArticleName(p) + " " + " --" + TopicName(p) + " ");
  Prompt(p, 43, 4, " F5=This section Complete", green);
  Prompt(p, 40, 3, " Enter to Accept (or Escape)            ", green);
  PutText(p.con, 43, 5, "PRESS F1 to see all questions         ", green);
  for (;;) {
    AnswerPrompts(p, "answers " + std::to_string(a + 1) + " of 20", a + 1, 2, 2);
    std::string entry;
    const auto [stop, changed, completed] = [&] {
      const ScopedFlag list(p.edit.QuestionListSwitch);
      return EntryField(p, 9, kAnswerMax, entry);
    }();
    if (!completed && (stop || IsBlankText(entry))) {
      SaveNow(p, {.topic = true});
      if (stop) Stop(p);
      return;
    }
    if (!completed) {
      topic.Answers[++a].set(entry);
      SaveNow(p, {.topic = true});
    }
    if (completed || a >= q) {
      if (a > 0) {
        CloseStage(p, NotesPending);
        return;
      }
      MessageBox(p, "Must have one Answer");
    }
  }
}

void ShowQuestions(Program& p) {
  auto& pal = p.screen.pal;
  const IdeaRecord& topic = Topic(p);
  const uint8_t listAttr = MakeAttr(pal.PalPromptText, pal.PalPromptBack);
  ListHeader(p);
  Prompt(p, 60, 2, "   F2= Edit Questions", MakeAttr(kWhite, kGreen));
  LinesOf questions(QuestionCount(topic), [&](int64_t i) { return topic.Questions[static_cast<int>(i)].Text.str(); });
  PagerSetup s = ListSetup(p, questions, 10, 2, 1, "Press Escape to exit...");
  s.drawLine = [&](Pager&, int row, int64_t, const std::string& text) { PutWrapped(p.con, 1, row, text, listAttr); };
  // On a page with more to come F2 turns the page like any other key.
  bool edit = false;
  s.keys = [&](Pager& pg, const KeyPress& k) {
    edit = k.ext && (k.code == key::F2 || k.code == key::AltE) && pg.OnLastPage();
    return edit ? PagerStep::Close : PagerStep::NotMine;
  };
  Pager(p, std::move(s)).Run();
  if (edit) EditQuestions(p);
}

void EditQuestions(Program& p) {
  auto& pal = p.screen.pal;
  IdeaRecord& topic = Topic(p);
  const ScopedFlag noCompletion(p.edit.CompletionOffSwitch);
  EntryScreen(p, pal.PalCyan, 10, "Questions for " + ArticleName(p) + " " + " --" + TopicName(p) + " ");
  Prompt(p, 53, 3, " Enter to Accept (or Escape)", MakeAttr(kWhite, pal.PalCyan));
  const int n = QuestionCount(topic);
  int i = 0;
  while (i < kMaxEntries) {
    QuestionPrompts(p, i + 1, std::to_string(n));
    std::string text = topic.Questions[i + 1].Text.str();
    const bool stop = EntryField(p, 10, kQuestionMax, text).stop;
    if (stop) SaveAndStop(p);
    if (IsBlankText(text)) return;
    topic.Questions[++i].Text.set(text);
    SaveNow(p, {.topic = true});

    std::string keyword = topic.Questions[i].Keyword.str();
    if (KeywordField(p, keyword).stop) SaveAndStop(p);
    if (IsBlankText(keyword)) return;
    topic.Questions[i].Keyword.set(keyword);
    SaveNow(p, {.topic = true});
  }
}

void ShowAnswers(Program& p) {
  auto& pal = p.screen.pal;
  const IdeaRecord& topic = Topic(p);
  const uint8_t listAttr = MakeAttr(pal.PalPromptText, pal.PalPromptBack);
  ListHeader(p);
  // Light cyan on green is a colour display's; a monochrome one shows the prompt reversed.
  Prompt(p, 53, 1, "F2=Edit Answers", p.con.Mono() ? kBlackOnLightGray : MakeAttr(kLightCyan, kGreen));
  LinesOf answers(AnswerCount(topic), [&](int64_t i) { return topic.Answers[static_cast<int>(i)].str(); });
  PagerSetup s = ListSetup(p, answers, 5, 4, 2, "");
  s.prompt.text = [](const Pager& pg) {
    return !pg.OnLastPage() ? "(Escape)  Space for more" : pg.Page() >= 4 ? "Press Escape to exit..." : "Escape to exit...";
  };
  s.drawLine = [&](Pager&, int row, int64_t i, const std::string& text) {
    PutText(p.con, 1, row, topic.Questions[static_cast<int>(i)].Keyword.str(), MakeAttr(kWhite, kGreen));
    PutWrapped(p.con, 1, row + 1, text, listAttr);
  };
  bool edit = false;
  s.keys = [&](Pager&, const KeyPress& k) {
    edit = k.ext && (k.code == key::F2 || k.code == key::AltE);
    return edit ? PagerStep::Close : PagerStep::NotMine;
  };
  Pager(p, std::move(s)).Run();
  if (edit) ReEditAnswers(p);
}

void ReEditAnswers(Program& p) {
  auto& pal = p.screen.pal;
  IdeaRecord& topic = Topic(p);
  const ScopedFlag noCompletion(p.edit.CompletionOffSwitch);
  const uint8_t green = MakeAttr(kWhite, kGreen);
  EntryScreen(p, 2, 9, "");
  FillRows(p.con, 1, 1, green);
  PutText(p.con, 1, 1, "The Idea:    ", MakeAttr(pal.PalYellow, kGreen));
  PutText(p.con, 14, 1, IdeaName(p), MakeAttr(pal.PalLightGreen, kGreen));
  PutText(p.con, 1, 2,
          "Re Edit Answers for " + ArticleName(p) + " " + " --" + TopicName(p) + "      " + "(Escape)", green);
  Prompt(p, 53, 3, " Enter to Accept (or Escape)", green);
  PutText(p.con, 1, 4, "Enter to get Next Answer", green);
  const int n = QuestionCount(topic);
  int i = 0;
  while (i < n && i < kMaxEntries) {
    AnswerPrompts(p, "answer " + std::to_string(i + 1) + " of " + std::to_string(n), i + 1, 2, pal.PalBlue);
    std::string text = topic.Answers[i + 1].str();
    const bool stop = EntryField(p, 9, kAnswerMax, text).stop;
    if (stop) SaveAndStop(p);
    if (IsBlankText(text)) {
      SaveChanges(p);
      return;
    }
    topic.Answers[++i].set(text);
    SaveNow(p, {.topic = true});
  }
  SaveNow(p, {.area = true, .topic = true});
}

}  // namespace q
