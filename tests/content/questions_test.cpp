#include "content/questions.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "content/topic_sections.h"
#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"
#include "topic_fixture.h"

namespace q {
namespace {

using test::FileByte;
using test::FileString;
using test::IdeaBuilder;
using test::Shows;
using test::Ended;
using test::TestProgram;
namespace off = test::off;

constexpr int kTopicRecord = 3;  // area 1 is record 2, its first topic record 3

void OpenTopic(TestProgram& t, uint8_t state, int questions, int answers) {
  IdeaBuilder idea(t);
  OpenAlpha(idea, state, questions, answers);
}

// Can be called again on the same t, and then continues from what the previous run left in the
// file and the buffers. Several tests use this with an empty script to look at the next screen.
Ended RunTopicWith(TestProgram& t, const std::string& script) {
  t.Type(script);
  return t.Run([](Program& p) { RunTopic(p); });
}

// A topic's state is kept in its area's record, number 2, and not in the topic record. Index 1 is
// Alpha.
uint8_t TopicState(const TestProgram& t) { return FileByte(t, 2, off::States + 1); }

// One run of a routine on a fresh topic (Alpha in state, with its first questions and answers
// filled in) and what it leaves: how it ended, texts on the screen, text fields of the topic
// record on disk (question i, keyword i, answer i at their offsets) and the topic's state.
struct Step {
  const char* what;
  uint8_t state;
  int questions, answers;
  // A plain function pointer, so RunTopic and the list routines can be named directly in the
  // tables.
  void (*routine)(Program&);
  std::string script;
  Ended ended;
  std::vector<std::tuple<int, int, std::string>> screen = {};
  // Offsets count from the start of the topic record, as the off functions give them; Check
  // supplies the record number.
  std::vector<std::pair<size_t, std::string>> fields = {};
  uint8_t stateAfter = 0;  // 0: as it was
};

void Check(const Step& s) {
  SCOPED_TRACE(s.what);
  TestProgram t;
  OpenTopic(t, s.state, s.questions, s.answers);
  t.Type(s.script);
  EXPECT_EQ(t.Run(s.routine), s.ended);
  // Only a routine that returned is held to an empty queue. One that stopped may rightly leave
  // keys unread.
  if (s.ended == Ended::Returned) {
    EXPECT_EQ(t.keys.Left(), 0u);
  }
  for (const auto& [col, row, text] : s.screen) EXPECT_TRUE(Shows(t, col, row, text));
  for (const auto& [offset, text] : s.fields) EXPECT_EQ(FileString(t, kTopicRecord, offset), text) << offset;
  // A step that names no new state still has its state checked: it must be the one the topic
  // started with.
  EXPECT_EQ(TopicState(t), s.stateAfter ? s.stateAfter : s.state);
}

// Two Enters for each of three questions, one to keep the text and one to keep the keyword.
const std::string kKeep3 = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";

TEST(QuestionStage, EntriesAreStoredAsTheirLinesPaddedTo80AndJoined) {
  struct Case {
    const char* keys;
    std::string stored;
  };
  // Two filled lines give 160 characters, the full text field: the keyword starts 161 bytes after
  // the question, one of them the length byte. An empty first line is dropped and not stored as 80
  // blanks, so "Only second" stands at the front.
  for (const Case& c : {Case{"Short{Enter}", PadTo("Short", 80)},
                        Case{"First{Down}Second{Enter}", PadTo("First", 80) + PadTo("Second", 80)},
                        Case{"{Down}Only second{Enter}", PadTo("Only second", 80)}}) {
    SCOPED_TRACE(c.keys);
    TestProgram t;
    OpenTopic(t, QuestionsPending, 0, 0);
    // After the keyword the stage asks for question 2, and the Escape leaves from there; that is
    // why slot 2 must be empty and the state unchanged.
    EXPECT_EQ(RunTopicWith(t, std::string(c.keys) + "cost{Enter}{Esc}"), Ended::Returned);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(1)), c.stored);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Keyword(1)), "cost");
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(2)), "");
    EXPECT_EQ(TopicState(t), QuestionsPending);  // left, not closed
  }
}

TEST(QuestionStage, ScreenAndResumeCountFromTheRecord) {
  TestProgram t;
  OpenTopic(t, QuestionsPending, 3, 0);
  RunTopicWith(t, "");
  ExpectScreen(t, "tests/content/question_stage.txt");
}

TEST(QuestionStage, ClosesWithF5OrTheTwentiethKeyword) {
  struct Case {
    int questions;
    const char* script;
  };
  // F5 takes a y to confirm. With 19 questions stored, the twentieth keyword closes the stage
  // without being asked, and the keys must then be used up.
  for (const Case& c : {Case{2, "{F5}y"}, Case{19, "Q20{Enter}k20{Enter}"}}) {
    SCOPED_TRACE(c.script);
    TestProgram t;
    OpenTopic(t, QuestionsPending, c.questions, 0);
    EXPECT_EQ(RunTopicWith(t, c.script), Ended::Returned);
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_EQ(TopicState(t), AnswersPending);
  }
  // Repeats the second case to check that the last entry was stored before the stage closed.
  TestProgram t;
  OpenTopic(t, QuestionsPending, 19, 0);
  RunTopicWith(t, "Q20{Enter}k20{Enter}");
  EXPECT_EQ(FileString(t, kTopicRecord, off::Question(20)), PadTo("Q20", 80));
  EXPECT_EQ(FileString(t, kTopicRecord, off::Keyword(20)), "k20");
}

TEST(QuestionStage, RefusalMessages) {
  struct Case {
    uint8_t state;
    int questions;
    const char* script;
    const char* message;
  };
  // The scripts stop at the message, so it is still on the screen. The third and fourth go one key
  // further each: an empty keyword brings "Phrase not entered", and the next Enter leads on to
  // "Still Exit?".
  const Case cases[] = {
      {QuestionsPending, 0, "{F5}y", "Must have one question"},
      {QuestionsPending, 0, "Q{Enter}{F5}y", "Must fill in keyword"},
      {QuestionsPending, 0, "Q{Enter}{Enter}", "Phrase not entered"},
      {QuestionsPending, 0, "Q{Enter}{Enter}{Enter}", "Still Exit?"},
      {AnswersPending, 2, "{F5}y", "Must have one Answer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TestProgram t;
    OpenTopic(t, c.state, c.questions, 0);
    RunTopicWith(t, c.script);
    EXPECT_TRUE(MessageShown(t, c.message));
    EXPECT_EQ(TopicState(t), c.state);
  }
}

TEST(QuestionStage, StillExitDropsTheUnfinishedQuestionOrAsksForTheKeywordAgain) {
  {
    TestProgram t;
    OpenTopic(t, QuestionsPending, 3, 0);
    // The second Enter gives the empty keyword, the third dismisses the message, and y confirms
    // leaving.
    EXPECT_EQ(RunTopicWith(t, "Q4{Enter}{Enter}{Enter}y"), Ended::Returned);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(3)), PadTo("Question 3", 80));
    // The question had been accepted but has no keyword, so it must be gone from the file;
    // otherwise the next run would count it and open at question 5.
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(4)), "");
    RunTopicWith(t, "");
    EXPECT_TRUE(Shows(t, 1, 3, "question 4 of 20"));
  }
  TestProgram t;
  OpenTopic(t, QuestionsPending, 3, 0);
  // Answering n returns to the keyword of the same question, so Q4 need not be typed again.
  EXPECT_EQ(RunTopicWith(t, "Q4{Enter}{Enter}{Enter}nkw4{Enter}{Esc}"), Ended::Returned);
  EXPECT_EQ(FileString(t, kTopicRecord, off::Question(4)), PadTo("Q4", 80));
  EXPECT_EQ(FileString(t, kTopicRecord, off::Keyword(4)), "kw4");
}

TEST(QuestionStage, AltXAtTheKeywordGoesThroughStillExit) {
  {
    TestProgram t;
    OpenTopic(t, QuestionsPending, 3, 0);
    EXPECT_EQ(RunTopicWith(t, "Q4{Enter}{Alt-X}{Enter}y"), Ended::Stopped);  // stops once the question is off
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(4)), "");
  }
  TestProgram t;
  OpenTopic(t, QuestionsPending, 3, 0);
  // With n the request to stop is dropped as well: the stage goes on and the later Escape gives
  // Returned, not Stopped.
  EXPECT_EQ(RunTopicWith(t, "Q4{Enter}{Alt-X}{Enter}nkw4{Enter}{Esc}"), Ended::Returned);
  EXPECT_EQ(FileString(t, kTopicRecord, off::Keyword(4)), "kw4");
}

TEST(QuestionStage, TwentyStoredQuestionsCloseTheStageWithoutASlot21) {
  TestProgram t;
  OpenTopic(t, QuestionsPending, 20, 0);
  const std::string before = t.FileBytes("idea.dat");
  RunTopicWith(t, "");
  EXPECT_EQ(t.Screen().find("question 21"), std::string::npos) << t.Screen();
  EXPECT_EQ(TopicState(t), AnswersPending);
  const std::string after = t.FileBytes("idea.dat");
  ASSERT_EQ(after.size(), before.size());
  // A question slot 21 would start at 1445 + 202 * 20 = 5485, which is exactly the offset of
  // answer 1. Comparing the 20 * 241 bytes of answers therefore catches a write to that slot.
  const size_t answers = (kTopicRecord - 1) * kRecordSize + off::Answer(1);
  EXPECT_EQ(after.substr(answers, 20 * 241), before.substr(answers, 20 * 241));
}

TEST(QuestionStage, F1ShowsTheQuestionListWhileAsking) {
  TestProgram t;
  OpenTopic(t, QuestionsPending, 2, 0);
  RunTopicWith(t, "{F1}");
  EXPECT_EQ(t.Text(1, 1, 38), "Questions for   Tasks           ,Alpha") << t.Screen();
  // A question takes two rows in the list, so the second starts at row 6.
  EXPECT_TRUE(Shows(t, 1, 4, "Question 1"));
  EXPECT_TRUE(Shows(t, 1, 6, "Question 2"));
}

TEST(AnswerStage, HeadingUsesTheKeywordAndTheStageEndsAfterTheLastAnswer) {
  // One answer is stored, so the heading asks for answer 2 with keyword 2. The count in the
  // heading says 20, yet the stage ends after the third answer because only three questions exist.
  const Step steps[] = {
      {"heading", AnswersPending, 3, 1, RunTopic, "", Ended::Waiting,
       {{1, 2, "Answers for a Task  --Alpha "},
        {1, 3, "answers 2 of 20"},
        {1, 6, "Describe Alpha"},
        {1, 7, "As it relates to \" kw 2 \""},
        {43, 5, "PRESS F1 to see all questions"}}},
      {"last answer", AnswersPending, 3, 1, RunTopic, "Second{Enter}Third{Enter}", Ended::Returned, {},
       {{off::Answer(2), PadTo("Second", 80)}, {off::Answer(3), PadTo("Third", 80)}}, NotesPending},
  };
  for (const Step& step : steps) Check(step);
}

TEST(AnswerStage, LeavingKeepsTheAnswersAndF5ClosesEarly) {
  struct Case {
    const char* script;
    uint8_t state;
  };
  // Both scripts store answer 2 and leave answer 3 empty. Escape keeps the stage open, while F5
  // with y closes it although a question is still unanswered.
  for (const Case& c : {Case{"Second{Enter}{Esc}", AnswersPending}, Case{"Second{Enter}{F5}y", NotesPending}}) {
    SCOPED_TRACE(c.script);
    TestProgram t;
    OpenTopic(t, AnswersPending, 3, 1);
    EXPECT_EQ(RunTopicWith(t, c.script), Ended::Returned);
    EXPECT_EQ(TopicState(t), c.state);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Answer(2)), PadTo("Second", 80));
    EXPECT_EQ(FileString(t, kTopicRecord, off::Answer(3)), "");
  }
}

// Calls the list itself instead of going through RunTopic, so OpenTopic must have loaded the
// buffers first.
Ended RunList(TestProgram& t, void (*list)(Program&), const std::string& script) {
  t.Type(script);
  return t.Run([&](Program& p) { list(p); });
}

TEST(ShowQuestions, PagesOfTenWithTheirPrompts) {
  // Ten questions at two rows each run from row 4 to row 22. On the second page row 8 must be
  // blank, which shows that question 3 of the first page was cleared away.
  const Step steps[] = {
      {"first page", TopicComplete, 12, 12, ShowQuestions, "", Ended::Waiting,
       {{1, 1, "IDEA:  The Ide"},
        {1, 2, "AREA:    Tasks           "},
        {1, 3, "TOPIC: Alpha"},
        {60, 2, "   F2= Edit Questions"},
        {50, 1, "(Escape)  Space for more"},
        {1, 4, "Question 1"},
        {1, 22, "Question 10"}}},
      {"last page", TopicComplete, 12, 12, ShowQuestions, " ", Ended::Waiting,
       {{50, 1, PadTo("Press Escape to exit...", 24)},
        {1, 4, "Question 11"},
        {1, 6, "Question 12"},
        {1, 8, std::string(11, ' ')}}},
      {"escape", TopicComplete, 12, 12, ShowQuestions, "{Esc}", Ended::Returned},
  };
  for (const Step& step : steps) Check(step);
}

TEST(ShowAnswers, PagesOfFiveWithTheKeywordAsHeading) {
  struct Case {
    int answers;
    const char* script;
    int firstShown;
    const char* prompt;
  };
  // With five answers to a page, three spaces lead to the page starting at 3 * 5 + 1 = 16. That
  // page, the last one a full topic can have, words its prompt differently from the other final
  // pages.
  for (const Case& c : {Case{6, "", 1, "(Escape)  Space for more"}, Case{6, " ", 6, "Escape to exit..."},
                        Case{3, "", 1, "Escape to exit..."},
                        Case{20, "   ", 16, "Press Escape to exit..."}}) {
    SCOPED_TRACE(std::to_string(c.answers) + "/" + c.script);
    TestProgram t;
    OpenTopic(t, TopicComplete, 20, c.answers);
    RunList(t, ShowAnswers, c.script);
    EXPECT_EQ(t.Text(50, 2, 24), PadTo(c.prompt, 24));
    EXPECT_EQ(t.Text(1, 4, 5), PadTo("kw " + std::to_string(c.firstShown), 5));
    // Nine cells tell "Answer 1" from "Answer 16", as the shorter text must be followed by a
    // blank.
    EXPECT_EQ(t.Text(1, 5, 9), PadTo("Answer " + std::to_string(c.firstShown), 9));
  }
  TestProgram t;
  OpenTopic(t, TopicComplete, 6, 6);
  RunList(t, ShowAnswers, "");
  // An entry takes four rows with its keyword on the first, so the fifth starts at 4 + 4 * 4 = 20
  // and its answer is on row 21.
  EXPECT_TRUE(Shows(t, 1, 20, "kw 5"));
  EXPECT_TRUE(Shows(t, 1, 21, "Answer 5"));
  EXPECT_TRUE(Shows(t, 53, 1, "F2=Edit Answers"));
}

TEST(EditQuestions, OffersASlotAfterTheLastAndNeverDeletes) {
  // F2 starts at question 1, and kKeep3 steps past the three stored ones to the empty slot. Its
  // heading reads "question 4 of 3" because the total counts stored questions only. Alt-C clears
  // the old text first, so "Changed" replaces it whole.
  const Step steps[] = {
      {"slot after the last", TopicComplete, 3, 3, ShowQuestions, "{F2}" + kKeep3, Ended::Waiting,
       {{1, 3, "question 4 of 3"}}},
      {"a fourth question", TopicComplete, 3, 3, ShowQuestions, "{F2}" + kKeep3 + "Q4{Enter}kw4{Enter}{Esc}",
       Ended::Returned, {},
       {{off::Question(4), PadTo("Q4", 80)}, {off::Keyword(4), "kw4"}, {off::Question(5), ""}}},
      // An empty keyword ends the entry and keeps the old one.
      {"a changed question", TopicComplete, 3, 3, ShowQuestions, "{F2}{Alt-C}Changed{Enter}{Esc}", Ended::Returned,
       {}, {{off::Question(1), PadTo("Changed", 80)}, {off::Keyword(1), "kw 1"}}},
      {"escape at once", TopicComplete, 3, 3, ShowQuestions, "{F2}{Esc}", Ended::Returned, {},
       {{off::Question(1), PadTo("Question 1", 80)}}},
  };
  for (const Step& step : steps) Check(step);
}

TEST(ReEditAnswers, RewritesAnswersUpToTheQuestionCount) {
  // Two questions allow two answers. The first Enter stores the new text, the second keeps answer
  // 2 as it was, and the editor then returns by itself because there is no third question.
  const Step steps[] = {
      {"first answer", TopicComplete, 2, 2, ShowAnswers, "{F2}", Ended::Waiting,
       {{1, 2, "Re Edit Answers for a Task  --Alpha      (Escape)"},
        {1, 3, "answer 1 of 2"},
        {1, 7, "As it relates to \" kw 1 \""},
        {1, 9, "Answer 1"}}},
      {"both answers", TopicComplete, 2, 2, ShowAnswers, "{F2}{Alt-C}New one{Enter}{Enter}", Ended::Returned, {},
       {{off::Answer(1), PadTo("New one", 80)}, {off::Answer(2), PadTo("Answer 2", 80)}}},
  };
  for (const Step& step : steps) Check(step);
}

}  // namespace
}  // namespace q
