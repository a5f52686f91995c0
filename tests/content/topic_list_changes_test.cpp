#include "content/topic_list_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden_screen.h"
#include "harness.h"
#include "idea_file.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"
#include "topic_fixture.h"

namespace q {
namespace {

using test::Ended;
using test::FileRecord;
using test::IdeaBuilder;
using test::kAdd;
using test::kAnalyze;
using test::kDelete;
using test::kMove;
using test::kRename;
using test::kSort;
using test::RecordCount;
using test::RunArea;
using test::TestProgram;

constexpr uint8_t kDone = TopicComplete;

// The names of area k's topics in display order, as the file holds them.
std::string ShownInFile(const TestProgram& t, int k) {
  const IdeaRecord h = FileRecord(t, 1);
  const IdeaRecord area = FileRecord(t, AreaRecordNumber(h, k));
  std::string s;
  for (int pos = 1; pos <= area.Counts[0]; ++pos) s += area.Names[area.DisplayOrder[pos]].str() + " ";
  return s;
}

// Topic records carry their name as their phrase, to be found again after a reshaping.
void OpenThreeAreas(IdeaBuilder& idea) {
  idea.AddArea(1, {{"Alpha", kDone}, {"Beta"}, {"Gamma", kDone}});
  idea.AddArea(2, {{"Delta", kDone}, {"Eps", kDone}});
  idea.AddArea(3, {{"Zeta"}});
  for (int a = 1; a <= 3; ++a)
    for (int m = 1; m <= idea.Area(a).Counts[0]; ++m) idea.Topic(a, m).Phrase.set(idea.Area(a).Names[m].str());
  idea.Open();
}

TEST(TopicListChanges, SortMovesTheTopicThroughTheDisplayOrder) {
  struct Case {
    const char* keys;
    const char* order;
  } cases[] = {
      {"{Down}{Down}{Enter}", "Beta Gamma Alpha "},
      {"{Down}{Down}{Up}{Enter}", "Beta Alpha Gamma "},
      {"{Up}{Down}{Down}{Down}{Esc}", "Alpha Beta Gamma "},  // Escape keeps the old order
  };
  for (const Case& c : cases) {
    TestProgram t;
    IdeaBuilder idea(t);
    OpenThreeAreas(idea);
    RunArea(t, kSort + c.keys);
    EXPECT_EQ(ShownInFile(t, 1), c.order) << c.keys;
    // The menu shows the file's order at once.
    std::string menu;
    for (int i = 0; i < 3; ++i) menu += TrimRight(t.p.content.areaMenuItems[static_cast<size_t>(i)]).substr(1) + " ";
    EXPECT_EQ(menu, c.order) << c.keys;
  }
}

// While sorting, a topic's marks (progress checks, "!" reminder, "F" text file) go with its row.
TEST(TopicListChanges, SortMovesATopicsMarksWithIt) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", kDone}, {"Beta"}, {"Gamma"}});
  idea.Area(1).ReminderFlags[1] = 1;
  idea.Area(1).FileFlags[1] = 1;
  idea.Open();
  EXPECT_EQ(RunArea(t, kSort + "{Down}"), Ended::Waiting);  // Alpha one down, not yet Enter
  ExpectScreen(t, "tests/content/topic_sort_moving.txt");
}

TEST(TopicListChanges, RenameChangesTheNameOfTheTopicUnderTheBar) {
  TestProgram t;
  IdeaBuilder idea(t);
  OpenThreeAreas(idea);
  RunArea(t, "{Down}" + kRename + "{Ctrl-Y}Omega{Enter}");
  EXPECT_EQ(ShownInFile(t, 1), "Alpha Omega Gamma ");
  EXPECT_EQ(t.p.content.areaMenuItems[1], PadTo(" Omega", 26));
}

// The topic's bar is blanked inside the operation's frame and the name typed over it.
TEST(TopicListChanges, RenameTypesTheNameInsideTheFrame) {
  TestProgram t;
  IdeaBuilder idea(t);
  OpenThreeAreas(idea);
  EXPECT_EQ(RunArea(t, "{Down}" + kRename + "{Ctrl-Y}Om"), Ended::Waiting);
  ExpectScreen(t, "tests/content/topic_rename_entry.txt");
}

TEST(TopicListChanges, AddPutsAnEmptyTopicLastAndReopensTheArea) {
  TestProgram t;
  IdeaBuilder idea(t);
  OpenThreeAreas(idea);
  RunArea(t, kAdd + "Theta{Enter}", 2);
  EXPECT_EQ(ShownInFile(t, 2), "Delta Eps Theta ");
  const IdeaRecord h = FileRecord(t, 1);
  EXPECT_EQ(h.Counts[2], 3);
  EXPECT_EQ(h.States[2], TopicsFixed);  // was complete
  EXPECT_EQ(t.p.store.HeaderBuffer.States[2], TopicsFixed);
  EXPECT_EQ(RecordCount(t), 1u + 4 + 4 + 2);
  // Area 3 is found behind the new record, its topic whole.
  EXPECT_EQ(FileRecord(t, AreaRecordNumber(h, 3) + 1).Phrase.str(), "Zeta");
  EXPECT_TRUE(FileRecord(t, AreaRecordNumber(h, 2) + 3).Phrase.empty());
  EXPECT_EQ(t.p.content.areaMenuItems[2], PadTo(" Theta", 26));
  EXPECT_EQ(t.p.content.MenuItemCount, 6);
}

TEST(TopicListChanges, DeletingTheOnlyIncompleteTopicCompletesTheArea) {
  TestProgram t;
  IdeaBuilder idea(t);
  OpenThreeAreas(idea);
  EXPECT_EQ(RunArea(t, "{Down}" + kDelete + "y{Enter}y{Esc}"), Ended::Returned);
  EXPECT_EQ(ShownInFile(t, 1), "Alpha Gamma ");
  const IdeaRecord h = FileRecord(t, 1);
  EXPECT_EQ(h.Counts[1], 2);
  EXPECT_EQ(h.States[1], AreaComplete);
  EXPECT_EQ(FileRecord(t, 4).Phrase.str(), "Gamma");
  EXPECT_EQ(FileRecord(t, AreaRecordNumber(h, 2) + 2).Phrase.str(), "Eps");
  // Answering No to either question keeps the topic.
  for (const char* no : {"n", "y{Enter}n"}) {
    RunArea(t, "{Down}" + kDelete + no + "{Esc}");
    EXPECT_EQ(ShownInFile(t, 1), "Alpha Gamma ") << no;
  }
}

TEST(TopicListChanges, AnalysisCountsWhatIsWrittenBesideEachTopic) {
  TestProgram t;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha"}, {"Beta"}, {"Gamma"}});
  IdeaRecord& beta = idea.Topic(1, 2);
  for (int i = 1; i <= 12; ++i) beta.Paragraph[i].set(" ");  // a line of spaces counts
  beta.Questions[3].Text.set("q");
  for (int i = 1; i <= 10; ++i) beta.Answers[i].set("a");
  beta.Notes[1].set("n");
  beta.Progress[20].set("p");
  idea.Order(1, {2, 1});
  idea.Open();
  idea.Enter(1);
  BuildMenuItems(t.p, 1);
  // The table stays until a key comes, and that key is left for the area menu.
  t.keys.typedAhead = true;
  t.Type("x");
  EXPECT_EQ(t.Run([](Program& p) { AnalyzeTopics(p, 1, 13 - p.content.MenuItemCount); }), Ended::Returned);
  EXPECT_EQ(t.keys.Left(), 1u);
  EXPECT_EQ(t.Text(1, 2, 26), "Text   ?   Ans  Note  Prog");
  EXPECT_EQ(t.Text(3, 7, 26), "12    1   10    1    1    ");
  EXPECT_EQ(t.Text(3, 8, 26), " 0    0    0    0    0    ");
}

TEST(TopicListChanges, MoveTopicRefusals) {
  struct Case {
    const char* keys;
    const char* message;
    int area;
  } cases[] = {
      {"{Up}{Up}{Up}", "Bar not on a Topic", 1},
      {"{Down}", "Must be complete to", 1},  // a two-line box
      {"{Enter}", "Already in this area", 1},  // the list opens on area 1
  };
  for (const Case& c : cases) {
    TestProgram t;
    IdeaBuilder idea(t);
    OpenThreeAreas(idea);
    const std::string keys = c.keys;
    RunArea(t, keys == "{Enter}" ? kMove + keys : keys + kMove, c.area);
    EXPECT_NE(t.Screen().find(c.message), std::string::npos) << t.Screen();
  }
  TestProgram t;
  IdeaBuilder idea(t);
  idea.AddArea(1, {{"Alpha", kDone}, {"Beta", kDone}});
  idea.Open();
  RunArea(t, kMove);
  EXPECT_EQ(t.Text(27, 11, 21), "Nowhere to move topic");
}

// The list of areas stands in its frame below the two lines that explain it, both in full.
TEST(TopicListChanges, MoveTopicListsTheAreasBelowItsLegend) {
  TestProgram t;
  IdeaBuilder idea(t);
  OpenThreeAreas(idea);
  EXPECT_EQ(RunArea(t, kMove), Ended::Waiting);
  EXPECT_EQ(t.Block(49, 2, 3, 29), "  Choose the New Area\n  ( * = old area )\n\xc9" + std::string(27, '\xcd') + "\xbb\n")
      << t.Screen();
}

TEST(TopicListChanges, MovedTopicTakesItsRecordAndFlagsToTheNewArea) {
  TestProgram t;
  IdeaBuilder idea(t);
  OpenThreeAreas(idea);
  idea.Area(1).ReminderFlags[3] = 1;
  idea.Area(1).FileFlags[3] = 1;
  idea.Open();
  // Gamma of area 1 to area 2, chosen from the list of areas.
  RunArea(t, "{Down}{Down}" + kMove + "{Down}{Enter}{Esc}");
  EXPECT_EQ(ShownInFile(t, 1), "Alpha Beta ");
  EXPECT_EQ(ShownInFile(t, 2), "Delta Eps Gamma ");
  const IdeaRecord h = FileRecord(t, 1);
  const IdeaRecord area2 = FileRecord(t, AreaRecordNumber(h, 2));
  EXPECT_EQ(area2.ReminderFlags[3], 1);
  EXPECT_EQ(area2.FileFlags[3], 1);
  EXPECT_EQ(area2.States[3], kDone);
  EXPECT_EQ(FileRecord(t, AreaRecordNumber(h, 2) + 3).Phrase.str(), "Gamma");
  EXPECT_EQ(FileRecord(t, AreaRecordNumber(h, 3) + 1).Phrase.str(), "Zeta");
  EXPECT_EQ(t.p.content.MenuItemCount, 5);
}

}  // namespace
}  // namespace q
