#include "content/questions.h"

#include <gtest/gtest.h>

#include <string>

#include "content/topic_sections.h"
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

constexpr int kTopicRecord = 3;  // area 1 is record 2, its first topic record 3

// Area 1 with the topics Alpha and Beta; Alpha in the given state with its first questions
// ("Question i", keyword "kw i") and answers ("Answer i") filled in. Buffers loaded as RunTopic has them.
void OpenTopic(TestProgram& t, uint8_t state, int questions, int answers) {
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", state}, {"Beta"}});
  IdeaRecord& topic = idea.Topic(1, 1);
  for (int i = 1; i <= questions; ++i) {
    topic.Questions[i].Text.set(PadTo("Question " + std::to_string(i), 80));
    topic.Questions[i].Keyword.set("kw " + std::to_string(i));
  }
  for (int i = 1; i <= answers; ++i) topic.Answers[i].set(PadTo("Answer " + std::to_string(i), 80));
  idea.Open();
  idea.Enter(1, 1);
}

Ended RunTopicWith(TestProgram& t, const std::string& script) {
  t.Type(script);
  return t.Run([](Program& p) { RunTopic(p); });
}

uint8_t TopicState(const TestProgram& t) { return FileByte(t, 2, off::States + 1); }

TEST(QuestionStage, EntriesAreStoredAsTheirLinesPaddedTo80AndJoined) {
  struct Case {
    const char* keys;
    std::string stored;
  };
  for (const Case& c : {Case{"Short{Enter}", PadTo("Short", 80)},
                        Case{"First{Down}Second{Enter}", PadTo("First", 80) + PadTo("Second", 80)},
                        Case{"{Down}Only second{Enter}", PadTo("Only second", 80)}}) {
    SCOPED_TRACE(c.keys);
    TestProgram t;
    OpenTopic(t, QuestionsPending, 0, 0);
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
  EXPECT_TRUE(Shows(t, 1, 1, "The Idea:    The Idea"));
  EXPECT_TRUE(Shows(t, 1, 2, "Questions for a Task  --Alpha "));
  EXPECT_TRUE(Shows(t, 1, 3, "question 4 of 20"));
  EXPECT_TRUE(Shows(t, 1, 8, "Ask Question about Alpha"));
  EXPECT_TRUE(Shows(t, 1, 9, "(Enter to accept"));
  EXPECT_TRUE(Shows(t, 43, 4, " F5=This section Complete "));
  EXPECT_TRUE(Shows(t, 43, 5, "PRESS F1 to see previous questions"));
}

TEST(QuestionStage, ClosesWithF5OrTheTwentiethKeyword) {
  struct Case {
    int questions;
    const char* script;
  };
  for (const Case& c : {Case{2, "{F5}y"}, Case{19, "Q20{Enter}k20{Enter}"}}) {
    SCOPED_TRACE(c.script);
    TestProgram t;
    OpenTopic(t, QuestionsPending, c.questions, 0);
    EXPECT_EQ(RunTopicWith(t, c.script), Ended::Returned);
    EXPECT_EQ(t.keys.Left(), 0u);
    EXPECT_EQ(TopicState(t), AnswersPending);
  }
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
    int row;
  };
  const Case cases[] = {
      {QuestionsPending, 0, "{F5}y", "Must have one question", 11},
      {QuestionsPending, 0, "Q{Enter}{F5}y", "Must fill in keyword", 11},
      {QuestionsPending, 0, "Q{Enter}{Enter}", "Phrase not entered", 11},
      {QuestionsPending, 0, "Q{Enter}{Enter}{Enter}", "Still Exit?", 11},
      {AnswersPending, 2, "{F5}y", "Must have one Answer", 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TestProgram t;
    OpenTopic(t, c.state, c.questions, 0);
    RunTopicWith(t, c.script);
    EXPECT_EQ(t.Text(27, c.row, static_cast<int>(std::string(c.message).size())), c.message) << t.Screen();
    EXPECT_EQ(TopicState(t), c.state);
  }
}

TEST(QuestionStage, StillExitDropsTheUnfinishedQuestionOrAsksForTheKeywordAgain) {
  {
    TestProgram t;
    OpenTopic(t, QuestionsPending, 3, 0);
    EXPECT_EQ(RunTopicWith(t, "Q4{Enter}{Enter}{Enter}y"), Ended::Returned);
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(3)), PadTo("Question 3", 80));
    EXPECT_EQ(FileString(t, kTopicRecord, off::Question(4)), "");
    RunTopicWith(t, "");
    EXPECT_TRUE(Shows(t, 1, 3, "question 4 of 20"));
  }
  TestProgram t;
  OpenTopic(t, QuestionsPending, 3, 0);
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
  EXPECT_EQ(RunTopicWith(t, "Q4{Enter}{Alt-X}{Enter}nkw4{Enter}{Esc}"), Ended::Returned);
  EXPECT_EQ(FileString(t, kTopicRecord, off::Keyword(4)), "kw4");
}

TEST(QuestionStage, TwentyStoredQuestionsCloseTheStageWithoutASlot21) {
  TestProgram t;
  OpenTopic(t, QuestionsPending, 20, 0);
  const std::string before = t.FileBytes("idea.dat");
  RunTopicWith(t, "");
  EXPECT_NE(t.Text(1, 3, 16), "question 21 of 20");
  EXPECT_EQ(TopicState(t), AnswersPending);
  const std::string after = t.FileBytes("idea.dat");
  ASSERT_EQ(after.size(), before.size());
  const size_t answers = (kTopicRecord - 1) * kRecordSize + off::Answer(1);
  EXPECT_EQ(after.substr(answers, 20 * 241), before.substr(answers, 20 * 241));
}

TEST(QuestionStage, F1ShowsTheQuestionListWhileAsking) {
  TestProgram t;
  OpenTopic(t, QuestionsPending, 2, 0);
  RunTopicWith(t, "{F1}");
  EXPECT_EQ(t.Text(1, 1, 38), "Questions for   Tasks           ,Alpha") << t.Screen();
  EXPECT_TRUE(Shows(t, 1, 4, "Question 1"));
  EXPECT_TRUE(Shows(t, 1, 6, "Question 2"));
}

TEST(AnswerStage, HeadingUsesTheKeywordAndTheStageEndsAfterTheLastAnswer) {
  TestProgram t;
  OpenTopic(t, AnswersPending, 3, 1);
  RunTopicWith(t, "");
  EXPECT_TRUE(Shows(t, 1, 2, "Answers for a Task  --Alpha "));
  EXPECT_TRUE(Shows(t, 1, 3, "answers 2 of 20"));
  EXPECT_TRUE(Shows(t, 1, 6, "Describe Alpha"));
  EXPECT_TRUE(Shows(t, 1, 7, "As it relates to \" kw 2 \""));
  EXPECT_TRUE(Shows(t, 43, 5, "PRESS F1 to see all questions"));

  TestProgram t2;
  OpenTopic(t2, AnswersPending, 3, 1);
  EXPECT_EQ(RunTopicWith(t2, "Second{Enter}Third{Enter}"), Ended::Returned);
  EXPECT_EQ(t2.keys.Left(), 0u);
  EXPECT_EQ(TopicState(t2), NotesPending);
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Answer(2)), PadTo("Second", 80));
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Answer(3)), PadTo("Third", 80));
}

TEST(AnswerStage, LeavingKeepsTheAnswersAndF5ClosesEarly) {
  struct Case {
    const char* script;
    uint8_t state;
  };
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

Ended RunList(TestProgram& t, void (*list)(Program&), const std::string& script) {
  t.Type(script);
  return t.Run([&](Program& p) { list(p); });
}

TEST(ShowQuestions, PagesOfTenWithTheirPrompts) {
  TestProgram t;
  OpenTopic(t, TopicComplete, 12, 12);
  RunList(t, ShowQuestions, "");
  EXPECT_TRUE(Shows(t, 1, 1, "IDEA:  The Ide"));
  EXPECT_TRUE(Shows(t, 1, 2, "AREA:    Tasks           "));
  EXPECT_TRUE(Shows(t, 1, 3, "TOPIC: Alpha"));
  EXPECT_TRUE(Shows(t, 60, 2, "   F2= Edit Questions"));
  EXPECT_TRUE(Shows(t, 50, 1, "(Escape)  Space for more"));
  EXPECT_TRUE(Shows(t, 1, 4, "Question 1"));
  EXPECT_TRUE(Shows(t, 1, 22, "Question 10"));

  TestProgram t2;
  OpenTopic(t2, TopicComplete, 12, 12);
  RunList(t2, ShowQuestions, " ");
  EXPECT_EQ(t2.Text(50, 1, 24), PadTo("Press Escape to exit...", 24));
  EXPECT_TRUE(Shows(t2, 1, 4, "Question 11"));
  EXPECT_TRUE(Shows(t2, 1, 6, "Question 12"));
  EXPECT_EQ(t2.Text(1, 8, 11), std::string(11, ' '));

  TestProgram t3;
  OpenTopic(t3, TopicComplete, 12, 12);
  EXPECT_EQ(RunList(t3, ShowQuestions, "{Esc}"), Ended::Returned);
}

TEST(ShowAnswers, PagesOfFiveWithTheKeywordAsHeading) {
  struct Case {
    int answers;
    const char* script;
    int firstShown;
    const char* prompt;
  };
  for (const Case& c : {Case{6, "", 1, "(Escape)  Space for more"}, Case{6, " ", 6, "Escape to exit..."},
                        Case{3, "", 1, "Escape to exit..."},
                        Case{20, "   ", 16, "Press Escape to exit..."}}) {
    SCOPED_TRACE(std::to_string(c.answers) + "/" + c.script);
    TestProgram t;
    OpenTopic(t, TopicComplete, 20, c.answers);
    RunList(t, ShowAnswers, c.script);
    EXPECT_EQ(t.Text(50, 2, 24), PadTo(c.prompt, 24));
    EXPECT_EQ(t.Text(1, 4, 5), PadTo("kw " + std::to_string(c.firstShown), 5));
    EXPECT_EQ(t.Text(1, 5, 9), PadTo("Answer " + std::to_string(c.firstShown), 9));
  }
  TestProgram t;
  OpenTopic(t, TopicComplete, 6, 6);
  RunList(t, ShowAnswers, "");
  EXPECT_TRUE(Shows(t, 1, 20, "kw 5"));
  EXPECT_TRUE(Shows(t, 1, 21, "Answer 5"));
  EXPECT_TRUE(Shows(t, 53, 1, "F2=Edit Answers"));
}

TEST(EditQuestions, OffersASlotAfterTheLastAndNeverDeletes) {
  TestProgram t;
  OpenTopic(t, TopicComplete, 3, 3);
  std::string keep3 = "{Enter}{Enter}{Enter}{Enter}{Enter}{Enter}";
  RunList(t, ShowQuestions, "{F2}" + keep3);
  EXPECT_TRUE(Shows(t, 1, 3, "question 4 of 3"));

  TestProgram t2;
  OpenTopic(t2, TopicComplete, 3, 3);
  EXPECT_EQ(RunList(t2, ShowQuestions, "{F2}" + keep3 + "Q4{Enter}kw4{Enter}{Esc}"), Ended::Returned);
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Question(4)), PadTo("Q4", 80));
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Keyword(4)), "kw4");
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Question(5)), "");

  TestProgram t3;
  OpenTopic(t3, TopicComplete, 3, 3);
  EXPECT_EQ(RunList(t3, ShowQuestions, "{F2}{Alt-C}Changed{Enter}{Esc}"), Ended::Returned);
  EXPECT_EQ(FileString(t3, kTopicRecord, off::Question(1)), PadTo("Changed", 80));
  EXPECT_EQ(FileString(t3, kTopicRecord, off::Keyword(1)), "kw 1");  // an empty keyword ends, keeps the old
  TestProgram t4;
  OpenTopic(t4, TopicComplete, 3, 3);
  EXPECT_EQ(RunList(t4, ShowQuestions, "{F2}{Esc}"), Ended::Returned);
  EXPECT_EQ(FileString(t4, kTopicRecord, off::Question(1)), PadTo("Question 1", 80));
}

TEST(ReEditAnswers, RewritesAnswersUpToTheQuestionCount) {
  TestProgram t;
  OpenTopic(t, TopicComplete, 2, 2);
  RunList(t, ShowAnswers, "{F2}");
  EXPECT_TRUE(Shows(t, 1, 2, "Re Edit Answers for a Task  --Alpha      (Escape)"));
  EXPECT_TRUE(Shows(t, 1, 3, "answer 1 of 2"));
  EXPECT_TRUE(Shows(t, 1, 7, "As it relates to \" kw 1 \""));
  EXPECT_TRUE(Shows(t, 1, 9, "Answer 1"));

  TestProgram t2;
  OpenTopic(t2, TopicComplete, 2, 2);
  EXPECT_EQ(RunList(t2, ShowAnswers, "{F2}{Alt-C}New one{Enter}{Enter}"), Ended::Returned);
  EXPECT_EQ(t2.keys.Left(), 0u);
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Answer(1)), PadTo("New one", 80));
  EXPECT_EQ(FileString(t2, kTopicRecord, off::Answer(2)), PadTo("Answer 2", 80));
  EXPECT_EQ(FileByte(t2, 2, off::States + 1), TopicComplete);
}

}  // namespace
}  // namespace q
