// A stop signal while a one-line entry is typed takes the entry as Enter would and then stops;
// a typed Alt-X in the same places keeps its own behaviour.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/area_menu.h"
#include "content/reminders.h"
#include "content/renaming.h"
#include "content/topic_sections.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/key_reader.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"
#include "topic_fixture.h"

namespace q::test {
namespace {

// The Topic Change Options item "Rename", opened on the bar's topic.
const std::string kRename = "{F10}{Down}{Down}{Down}{Down}{Enter}";

std::string Dels(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "{Del}";
  return s;
}

void RunArea1(Program& p) {
  p.g.CurrentArea = 1;
  EntryMode entry = EntryMode::Block;
  int working = 1;
  RunAreaMenu(p, entry, working);
}

std::string TopicRecord(const TestProgram& t, size_t offset) { return FileString(t, 3, offset); }

struct Case {
  const char* what;
  std::function<void(IdeaBuilder&)> setup;
  std::function<void(Program&)> routine;
  std::string typed;                                     // the keys before the stop
  std::string afterAltX;                                 // the keys a typed Alt-X goes on with (its own prompts)
  std::function<std::string(const TestProgram&)> field;  // what the file holds of the entry
  std::string kept;                                      // after a signal
  std::string notKept;                                   // after a typed Alt-X
};

const Case kCases[] = {
    {"question", [](IdeaBuilder& b) { OpenAlpha(b, QuestionsPending, 3, 0); }, RunTopic, "Q4", "",
     [](const TestProgram& t) { return TopicRecord(t, off::Question(4)); }, PadTo("Q4", 80), ""},
    {"question under the question list", [](IdeaBuilder& b) { OpenAlpha(b, QuestionsPending, 3, 0); }, RunTopic, "Q4{F1}",
     "", [](const TestProgram& t) { return TopicRecord(t, off::Question(4)); }, PadTo("Q4", 80), ""},
    {"keyword", [](IdeaBuilder& b) { OpenAlpha(b, QuestionsPending, 3, 0); }, RunTopic, "Q4{Enter}kw", "{Enter}y",
     [](const TestProgram& t) { return TopicRecord(t, off::Question(4)) + "|" + TopicRecord(t, off::Keyword(4)); },
     PadTo("Q4", 80) + "|kw", "|"},
    {"keyword not begun", [](IdeaBuilder& b) { OpenAlpha(b, QuestionsPending, 3, 0); }, RunTopic, "Q4{Enter}", "{Enter}y",
     [](const TestProgram& t) { return TopicRecord(t, off::Question(4)) + "|" + TopicRecord(t, off::Keyword(4)); },
     PadTo("Q4", 80) + "|", "|"},
    {"answer", [](IdeaBuilder& b) { OpenAlpha(b, AnswersPending, 3, 1); }, RunTopic, "A2", "",
     [](const TestProgram& t) { return TopicRecord(t, off::Answer(2)); }, PadTo("A2", 80), ""},
    {"topic name", [](IdeaBuilder& b) { b.Open(); }, RunArea1, "Para{F5}Alpha{Enter}Be", "",
     [](const TestProgram& t) { return FileString(t, 2, off::Name(2)); }, "Be", ""},
    {"topic rename",
     [](IdeaBuilder& b) {
       b.AddArea(1, {{"Alpha", TopicComplete}, {"Beta"}});
       b.Open();
     },
     RunArea1, "{Down}" + kRename + "{Ctrl-Y}Omega", "",
     [](const TestProgram& t) { return FileString(t, 2, off::Name(2)); }, "Omega", "Beta"},
    {"reminder",
     [](IdeaBuilder& b) {
       b.AddArea(1, {{"Alpha", TopicComplete}});
       b.Topic(1, 1).Reminder.set("Call the printer");
       b.Open();
       b.Enter(1, 1);
     },
     EditReminder, "X", "", [](const TestProgram& t) { return TrimRight(FileRecord(t, 3).Reminder.str()); },
     "Xall the printer", "Call the printer"},
    {"topic phrase",
     [](IdeaBuilder& b) {
       b.AddArea(1, {{"Alpha", TopicComplete}});
       b.Topic(1, 1).Phrase.set("Old");
       b.Open();
       b.Enter(1, 1);
     },
     RunTopic, "{Up}{Up}{Enter}New", "", [](const TestProgram& t) { return FileString(t, 3, off::Phrase); }, "New",
     "Old"},
    {"area rename",
     [](IdeaBuilder& b) {
       b.AddArea(1, {{"north", TopicComplete}});
       b.Open();
     },
     [](Program& p) { RenameArea(p, 29, 3, 1, 2); }, Dels(18) + "Plans", "",
     [](const TestProgram& t) { return TrimRight(FileRecord(t, 1).CustomAreaNames[2].str()); }, "  Plans", ""},
    {"idea rename",
     [](IdeaBuilder& b) {
       b.AddArea(1, {{"north", TopicComplete}});
       b.Open();
     },
     RenameIdea, Dels(8) + "Big Plan", "", [](const TestProgram& t) { return FileRecord(t, 1).Names[0].str(); },
     "Big Plan", "The Idea"},
};

Ended RunCase(const Case& c, const std::string& stop, TestProgram& t) {
  t.p.hooks.SaveChanges = [](Program& p) { SaveChanges(p); };
  IdeaBuilder b(t);
  c.setup(b);
  t.Type(c.typed + stop);
  // A routine that returns is followed by the next screen's key read.
  return t.Run([&](Program& p) {
    c.routine(p);
    ReadKeyDirect(p);
  });
}

TEST(StopSignal, AnEntryIsTakenAsEnterTakesItAndTheProgramStops) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    // Keys after the signal are never read: the program has stopped.
    EXPECT_EQ(RunCase(c, "{Signal}{Esc}", t), Ended::Stopped) << t.Screen();
    EXPECT_EQ(t.keys.Left(), 1u);
    EXPECT_EQ(c.field(t), c.kept);
  }
}

// A question accepted with Enter is saved at once: a signal in the boxes of an empty keyword
// ("Phrase not entered", "Still Exit?") keeps it, and the stage asks its keyword first next time.
TEST(StopSignal, AQuestionAcceptedIsKeptAndItsKeywordAskedNextTime) {
  for (const char* keys : {"Q4{Enter}{Enter}", "Q4{Enter}{Enter}{Enter}"}) {
    SCOPED_TRACE(keys);
    TestProgram t;
    IdeaBuilder b(t);
    OpenAlpha(b, QuestionsPending, 3, 0);
    t.Type(std::string(keys) + "{Signal}");
    EXPECT_EQ(t.Run(RunTopic), Ended::Stopped) << t.Screen();
    EXPECT_EQ(TopicRecord(t, off::Question(4)), PadTo("Q4", 80));
  }
  TestProgram t;
  IdeaBuilder b(t);
  b.AddArea(1, {{"Alpha", QuestionsPending}, {"Beta"}});
  b.Topic(1, 1).Questions[1].Text.set(PadTo("Q1", 80));
  b.Open();
  b.Enter(1, 1);
  t.Type("kw{Enter}");
  EXPECT_EQ(t.Run(RunTopic), Ended::Waiting);
  EXPECT_EQ(TopicRecord(t, off::Keyword(1)), "kw");
  EXPECT_TRUE(Shows(t, 1, 3, "question 2 of 20")) << t.Screen();
}

TEST(StopSignal, ATypedAltXKeepsItsOwnWay) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    EXPECT_EQ(RunCase(c, "{Alt-X}" + c.afterAltX, t), Ended::Stopped) << t.Screen();
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_EQ(c.field(t), c.notKept);
  }
}

}  // namespace
}  // namespace q::test
