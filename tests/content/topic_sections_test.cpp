#include "content/topic_sections.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/reminders.h"
#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"

namespace q {
namespace {

using test::FileByte;
using test::FileString;
using test::IdeaBuilder;
using test::Shows;
using test::Ended;
using test::TestProgram;
namespace off = test::off;

// Records count from 1: the header, then area 1, then Alpha as the area's first topic.
constexpr int kTopicRecord = 3;

// Area 1 with Alpha (record 1) and Beta; Alpha in the given state, Beta in otherState.
// edit changes the builder's records before the file is written.
void OpenTopic(TestProgram& t, uint8_t state, uint8_t otherState = 1,
               const std::function<void(IdeaBuilder&)>& edit = {}) {
  // The builder ends with this function, so a test that needs other records has to pass edit.
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", state}, {"Beta", otherState}});
  // Runs after AddArea, when the records exist, and before Open writes them. The default is an
  // empty function, which would throw if called.
  if (edit) edit(idea);
  idea.Open();
  idea.Enter(1, 1);
}

Ended RunTopicWith(TestProgram& t, const std::string& script) {
  t.Type(script);
  return t.Run([](Program& p) { RunTopic(p); });
}

// Topic states are kept in the area's record, here record 2, not in the topic's own.
uint8_t TopicState(const TestProgram& t, int m = 1) { return FileByte(t, 2, off::States + m); }

TEST(TopicSections, ParagraphF5GoesStraightOnToTheQuestions) {
  struct Case {
    const char* script;
    std::vector<std::tuple<int, int, std::string>> screen;
    uint8_t state;
    const char* paragraph;
  };
  const Case cases[] = {
      {"",
       {{5, 2, "The Idea:    The Idea"},
        {5, 4, "Paragraph about a Task topic Alpha"},
        {1, 11, "Write a paragraph about Alpha"},
        {43, 10, " F5=This section Complete (or Escape)"},
        {1, 1, "\xC4"}},
       0, ""},
      {"About it{F5}", {{1, 3, "question 1 of 20"}}, QuestionsPending, "About it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TestProgram t;
    OpenTopic(t, 0);
    EXPECT_EQ(RunTopicWith(t, c.script), Ended::Waiting);
    for (const auto& [col, row, text] : c.screen) EXPECT_TRUE(Shows(t, col, row, text));
    // The program is still waiting in the question screen here, so the new state and the paragraph
    // must have been written at F5, not on leaving the topic.
    EXPECT_EQ(TopicState(t), c.state);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Paragraph(1)), c.paragraph);
  }
}

TEST(TopicSections, LeavingAStageKeepsItsTextAndItsState) {
  struct Case {
    uint8_t state;
    const char* script;
    size_t field;
  };
  // The state selects the stage that opens, and with it the field the typed words must land in:
  // state 1 the first paragraph line, NotesPending the first note.
  for (const Case& c : {Case{1, "Kept words{Esc}", off::Paragraph(1)}, Case{NotesPending, "Kept words{Esc}", off::Note(1)}}) {
    SCOPED_TRACE(int(c.state));
    TestProgram t;
    OpenTopic(t, c.state);
    EXPECT_EQ(RunTopicWith(t, c.script), Ended::Returned);
    EXPECT_EQ(TopicState(t), c.state);
    EXPECT_EQ(FileString(t, kTopicRecord, c.field), "Kept words");
  }
}

TEST(TopicSections, NotesScreen) {
  TestProgram t;
  OpenTopic(t, NotesPending);
  RunTopicWith(t, "");
  EXPECT_TRUE(Shows(t, 5, 4, "NOTES for a Task  --Alpha "));
  EXPECT_TRUE(Shows(t, 1, 11, "Make NOTES about Alpha"));
  EXPECT_TRUE(Shows(t, 43, 10, " F5=This section Complete  (or Escape)"));
}

TEST(TopicSections, ClosingTheNotesOfTheLastOpenTopicCompletesTheArea) {
  struct Case {
    uint8_t other;
    uint8_t areaState;
  };
  // Alpha becomes complete in both cases; the area follows only if Beta is complete already,
  // otherwise it stays at TopicsFixed.
  for (const Case& c : {Case{TopicComplete, AreaComplete}, Case{AnswersPending, TopicsFixed}}) {
    SCOPED_TRACE(int(c.other));
    TestProgram t;
    OpenTopic(t, NotesPending, c.other);
    EXPECT_EQ(RunTopicWith(t, "Last note{F5}"), Ended::Returned);
    EXPECT_EQ(TopicState(t), TopicComplete);
    // Area states sit in the header, record 1, at the area's number.
    EXPECT_EQ(FileByte(t, 1, off::States + 1), c.areaState);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Note(1)), "Last note");
  }
}

TEST(TopicSections, CouldNotReadTheTopicStops) {
  for (const auto& [keys, ended] : {std::pair{"", Ended::Waiting}, {"{Enter}", Ended::Stopped}}) {
    TestProgram t;
    OpenTopic(t, 1);
    // Set after OpenTopic, so that the failure meets RunTopic's own reading and not the opening of
    // the idea.
    t.fs->FailAt(2, io::kReadPastEnd);
    EXPECT_EQ(RunTopicWith(t, keys), ended);
    // With no key the message is still on the screen; in the other run Enter has dismissed it and
    // the program stops.
    if (ended == Ended::Waiting) {
      EXPECT_TRUE(MessageShown(t, "Could not access disk"));
    }
  }
}

TEST(TopicSections, DemoCaptionComesBeforeTheQuestionScreen) {
  TestProgram t;
  OpenTopic(t, QuestionsPending);
  t.p.g.DemoRunning = true;
  RunTopicWith(t, "");
  EXPECT_EQ(t.p.screen.CaptionCount, 1);
}

TEST(TopicMenu, ShowsTheTopicWithItsPhraseParagraphAndFileMark) {
  TestProgram t;
  OpenTopic(t, TopicComplete, 1, [](IdeaBuilder& b) {
    b.Topic(1, 1).Phrase.set("Keep it short");
    b.Topic(1, 1).Paragraph[1].set("The topic paragraph");
    b.Area(1).FileFlags[1] = 1;
  });
  RunTopicWith(t, "");
  ExpectScreen(t, "tests/content/topic_menu.txt");
}

TEST(TopicMenu, PhraseEntry) {
  struct Case {
    const char* typed;
    const char* stored;
  };
  // The entry starts empty, so "New phrase" replaces "Old" without any deleting. NONE, even with
  // blanks around it, clears the phrase, while a blank entry or Escape keeps it.
  for (const Case& c : {Case{"New phrase{Enter}", "New phrase"}, Case{" NONE {Enter}", ""}, Case{"{Esc}", "Old"},
                        Case{"   {Enter}", "Old"}}) {
    SCOPED_TRACE(c.typed);
    TestProgram t;
    OpenTopic(t, TopicComplete, 1, [](IdeaBuilder& b) { b.Topic(1, 1).Phrase.set("Old"); });
    // Up from the first item wraps to Exit, and a second Up reaches phrase just above it. The
    // closing Escape leaves the menu; where the entry itself is escaped, two are needed.
    EXPECT_EQ(RunTopicWith(t, std::string("{Up}{Up}{Enter}") + c.typed + "{Esc}"), Ended::Returned);
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Phrase), c.stored);
  }
  TestProgram t;
  OpenTopic(t, TopicComplete);
  RunTopicWith(t, "{Up}{Up}{Enter}");
  EXPECT_TRUE(Shows(t, 1, 3, "Enter phrase: "));
}

TEST(TopicMenu, F2EditsTheTopicParagraph) {
  for (const char* key : {"{F2}", "{Alt-E}"}) {
    SCOPED_TRACE(key);
    TestProgram t;
    OpenTopic(t, TopicComplete);
    // F5 ends the editor and returns to the menu, so the Escape is what ends the run.
    EXPECT_EQ(RunTopicWith(t, std::string(key) + "Changed{F5}{Esc}"), Ended::Returned);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Paragraph(1)), "Changed");
    EXPECT_EQ(TopicState(t), TopicComplete);  // F5 closes nothing here
  }
}

TEST(TopicMenu, PromptBarSpansTheRowAgainAfterAnEditor) {
  TestProgram t;
  OpenTopic(t, TopicComplete);
  RunTopicWith(t, "{F2}x{F5}");  // the editor's "ins off" stood at the end of row 1
  EXPECT_EQ(t.Char(80, 1), ' ');
  EXPECT_EQ(t.Attr(80, 1), 0x70);
}

TEST(TopicMenu, ItemsOpenTheirPages) {
  struct Case {
    const char* keys;
    int col, row;
    const char* text;
  };
  // The number of Downs picks the item. The script stops inside the opened page, so its heading is
  // still there to be read; the first two items share the same heading.
  for (const Case& c : {Case{"{Enter}", 1, 3, "TOPIC: Alpha"}, Case{"{Down}{Enter}", 1, 3, "TOPIC: Alpha"},
                        Case{"{Down}{Down}{Enter}", 1, 8, "Notes for: Alpha"},
                        Case{"{Down}{Down}{Down}{Enter}", 1, 3, "Progress for Alpha"}}) {
    SCOPED_TRACE(c.keys);
    TestProgram t;
    OpenTopic(t, TopicComplete);
    RunTopicWith(t, c.keys);
    EXPECT_TRUE(Shows(t, c.col, c.row, c.text));
  }
  // an opened section comes back to the menu, whose Exit returns
  TestProgram t;
  OpenTopic(t, TopicComplete);
  EXPECT_EQ(RunTopicWith(t, "{Enter}{Esc}{Esc}"), Ended::Returned);
}

TEST(TopicMenu, PartingLineIsTheFirstWrittenQuestionDrawn) {
  struct Case {
    std::vector<int> draws;
    int questions;
    std::string before, after;
  };
  // A draw of n stands for question n + 1. With two questions written, 4 picks the empty question
  // 5 and is passed over, then 1 picks question 2. With none written the earlier line stays, and
  // no draws are supplied.
  for (const Case& c : {Case{{4, 1}, 2, "", "Question 2"}, Case{{0}, 2, "Earlier", "Question 1"},
                        Case{{}, 0, "Earlier", "Earlier"}}) {
    TestProgram t;
    OpenTopic(t, TopicComplete, 1, [&](IdeaBuilder& b) {
      for (int i = 1; i <= c.questions; ++i)
        b.Topic(1, 1).Questions[i].Text.set(PadTo("Question " + std::to_string(i), 160));
    });
    t.p.g.PartingLine = c.before;
    t.rng.values.assign(c.draws.begin(), c.draws.end());
    RunTopicWith(t, "");
    // The questions were stored padded to 160 characters, so the line must come out trimmed.
    EXPECT_EQ(t.p.g.PartingLine, c.after);
  }
}

TEST(TopicMenu, ReminderPopsUpOnTheFirstDisplayOnlyAndNeverForAJump) {
  auto withReminder = [](IdeaBuilder& b) {
    b.Topic(1, 1).Reminder.set("Call the printer");
    b.Area(1).ReminderFlags[1] = 1;
  };
  struct Case {
    Section openSection;
    const char* script;
    bool shown;
  };
  for (const Case& c : {Case{Section::None, "", true}, Case{Section::None, "{Enter}{Enter}{Esc}", false},
                        Case{Section::Questions, "{Esc}", false}}) {
    SCOPED_TRACE(c.script);
    TestProgram t;
    OpenTopic(t, TopicComplete, 1, withReminder);
    t.p.hooks.ShowReminder = ShowReminder;
    t.p.g.OpenSection = c.openSection;
    RunTopicWith(t, c.script);
    EXPECT_EQ(t.Text(1, 10, 16) == "Call the printer", c.shown) << t.Screen();
    EXPECT_FALSE(t.p.content.topicMenuFirstDisplay);
  }
}

}  // namespace
}  // namespace q
