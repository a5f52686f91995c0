#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "golden_screen.h"
#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell_fixtures.h"

namespace q::test {
namespace {

// The same byte as the \xFB in the expected texts below.
constexpr uint8_t kCheck = 251;

// Area 1 being worked on, with its topics fixed; area 2 still at its paragraph.
void WorkingOnAreaOne(TestProgram& t) {
  // The two flags after each state are an attached file and a reminder, and the five topics cover
  // their combinations. "Open" has both flags but is unfinished, to show that state matters more
  // than flags.
  IdeaBuilder idea(t, "Garden");
  idea.AddArea(1, {{"Filed", TopicComplete, true, false},
                   {"Reminded", TopicComplete, false, true},
                   {"Open", QuestionsPending, true, true},
                   {"Both", TopicComplete, true, true},
                   {"Plain", TopicComplete, false, false}});
  idea.AddArea(2, {}, WritingParagraph);
  idea.Open();
  t.p.g.WorkingArea = 1;
}

// Areas 1..3 complete, area 4 being worked on: blocks 1, 2 and 4 have lines.
void WorkingOnAreaFour(TestProgram& t) {
  // The lines per block matter to the tests that move the bar: a title, the topics, then NOTES and
  // PROGRESS. Block 1 thus has 6 lines, block 2 has 7 and block 4 has 5. Changing a topic count
  // here changes the bar numbers expected there.
  IdeaBuilder idea(t, "Shop");
  idea.AddArea(1, Topics({"T1", "T2", "T3"}, TopicComplete));
  idea.AddArea(2, Topics({"T1", "T2", "T3", "T4"}, TopicComplete));
  idea.AddArea(3, {});
  idea.AddArea(4, {{"A"}, {"B"}});
  idea.Open();
  t.p.g.WorkingArea = 4;
}

TEST(MainMenu, ShowsTheWorkingArea) {
  TestProgram t;
  WorkingOnAreaOne(t);
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);  // the script runs out in the menu
  ExpectScreen(t, "tests/shell/working_area.txt");
}

TEST(MainMenu, CustomNamesAllCompleteAndPromptsOff) {
  TestProgram t;
  IdeaBuilder idea(t, "Done");
  idea.header.CustomAreaNames[1].set("  Jobs            ");
  for (int k = 1; k <= kAreaCount; ++k) idea.AddArea(k, {});
  idea.Open();
  t.p.g.WorkingArea = 7;
  t.p.g.PromptsOn = false;
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  ExpectScreen(t, "tests/shell/working_area_complete.txt");
}

TEST(MainMenu, WorkingAreaTextOfARenamedArea) {
  TestProgram t;
  IdeaBuilder idea(t, "x");
  idea.header.CustomAreaNames[1].set("  Chores            ");
  idea.AddArea(1, {}, WritingParagraph);
  idea.Open();
  t.p.g.WorkingArea = 1;
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  // The second row shows the custom name as it was entered, without its padding; only the block's
  // title turns it into capitals.
  EXPECT_EQ(TrimRight(t.Text(48, 2, 33)), "Working area : Chores");
  EXPECT_EQ(t.Text(2, 3, 20), "  CHORES            ");
}

TEST(MainMenu, Picks) {
  struct Case {
    const char* keys;
    int area;
    EntryMode entry;
    int topic;
  };
  using enum EntryMode;
  const Case cases[] = {
      {"{Enter}", 1, Block, 0},                                                // block 1's title
      {"{Down}{Down}{Down}{Enter}", 1, StraightToTopic, 3},                    // the third topic line
      {"{Down}{Down}{Down}{Down}{Down}{Down}{Enter}", 1, StraightToTopic, 6},  // NOTES after five topics
      {"{Left}{Enter}", kTextFile, Block, 0},                                  // the text file block
      {"{Up}{Right}{Enter}", kMainParagraph, Block, 0},                        // block 7, then block 8
      {"{Esc}", kEscapeMain, NothingChosen, 0},
  };
  for (const Case& c : cases) {
    TestProgram t;
    WorkingOnAreaOne(t);
    t.p.g.CurrentArea = 0;
    t.Type(c.keys);
    EXPECT_EQ(t.Run(MainMenu), Ended::Returned) << c.keys;
    EXPECT_EQ(t.p.g.CurrentArea, c.area) << c.keys;
    EXPECT_EQ(t.p.g.EntryMode, c.entry) << c.keys;
    EXPECT_EQ(t.p.g.CurrentTopic, c.topic) << c.keys;
  }
}

TEST(MainMenu, NotesLineOfAreaTwoWithFourTopics) {
  TestProgram t;
  WorkingOnAreaFour(t);
  t.p.g.MainMenuBlock = 2;
  t.p.g.MainMenuBar = 6;
  t.Type("{Enter}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Returned);
  EXPECT_EQ(t.p.g.CurrentArea, 2);
  EXPECT_EQ(t.p.g.EntryMode, EntryMode::StraightToTopic);
  EXPECT_EQ(t.p.g.CurrentTopic, 5);
  EXPECT_EQ(t.p.g.MainMenuBar, 6);  // the menu opens on the same line next time
}

TEST(MainMenu, AnAreaBeyondTheWorkingAreaIsRefused) {
  TestProgram t;
  WorkingOnAreaOne(t);
  t.Type("{Right}{Enter}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  EXPECT_EQ(TrimRight(t.Text(27, 11, 28)), "Do working area first");
  TestProgram again;
  WorkingOnAreaOne(again);
  // The second Enter only closes the message. Left and the third Enter then pick block 1, which
  // shows that a refusal does not end the menu.
  again.Type("{Right}{Enter}{Enter}{Left}{Enter}");  // after the message the menu runs on
  EXPECT_EQ(again.Run(MainMenu), Ended::Returned);
  EXPECT_EQ(again.p.g.CurrentArea, 1);
}

// Left and Right run through blocks 1 to 10 in order and wrap round. Up and Down follow the
// columns on the screen, where blocks 9 and 10 both belong to the third, so Down from either leads
// to block 3. Down leaves a block only from its last line, and a move to another block lands on
// its title, except that Up into block 4 lands on its last line.
TEST(MainMenu, MovesBetweenBlocks) {
  struct Case {
    int block, bar;
    const char* key;
    int toBlock, toBar;
  };
  const Case cases[] = {
      {2, 7, "{Down}", 5, 1},  // past block 2's last line
      {5, 1, "{Down}", 8, 1}, {8, 1, "{Down}", 2, 1}, {7, 1, "{Down}", 1, 1}, {9, 1, "{Down}", 3, 1},
      {10, 1, "{Down}", 3, 1}, {1, 6, "{Down}", 4, 1},
      {7, 1, "{Up}", 4, 5},  // lands on block 4's last line
      {8, 1, "{Up}", 5, 1},  {1, 1, "{Up}", 7, 1},   {3, 1, "{Up}", 9, 1}, {10, 1, "{Up}", 6, 1},
      {10, 1, "{Right}", 1, 1}, {3, 1, "{Tab}", 4, 1}, {1, 1, "{Left}", 10, 1}, {5, 1, "{Left}", 4, 1},
      {2, 4, "{Right}", 3, 1},
  };
  for (const Case& c : cases) {
    TestProgram t;
    WorkingOnAreaFour(t);
    t.p.g.MainMenuBlock = c.block;
    t.p.g.MainMenuBar = c.bar;
    t.Type(c.key);
    EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);  // the script runs out on the new block
    std::string shown = std::to_string(c.block) + "/" + std::to_string(c.bar) + c.key;
    EXPECT_EQ(t.p.g.MainMenuBlock, c.toBlock) << shown;
    EXPECT_EQ(t.p.g.MainMenuBar, c.toBar) << shown;
  }
}

TEST(MainMenu, AClickMovesToABlocksLineAndASecondClickPicksIt) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> clicks;
    int block, bar;  // where the bar is when the clicks run out, or
    int area;        // what the second click picked
    int topic;
  };
  const Case cases[] = {
      {"a topic line of another block", {{30, 5}}, 2, 3, 0, 0},
      {"the same line again picks it", {{30, 5}, {45, 5}}, 2, 3, 2, 2},
      {"a block's title", {{23, 25}, {23, 25}}, 8, 1, kMainParagraph, 0},
      {"a line of its own block", {{3, 5}, {3, 5}}, 1, 3, 1, 2},
      {"past a block's lines", {{60, 10}, {28, 5}, {1, 4}}, 1, 2, 0, 0},
      {"then a line elsewhere", {{60, 10}, {2, 15}}, 4, 2, 0, 0},
  };
  for (const Case& c : cases) {
    TestProgram t;
    WorkingOnAreaFour(t);
    t.p.g.CurrentArea = 0;
    t.p.g.MainMenuBlock = 1;
    t.p.g.MainMenuBar = 2;
    for (auto [col, row] : c.clicks) t.keys.Click(col, row);
    const Ended ended = t.Run(MainMenu);
    if (c.area == 0) {
      EXPECT_EQ(ended, Ended::Waiting) << c.what;
      EXPECT_EQ(t.p.g.MainMenuBlock, c.block) << c.what;
      EXPECT_EQ(t.p.g.MainMenuBar, c.bar) << c.what;
      continue;
    }
    EXPECT_EQ(ended, Ended::Returned) << c.what;
    EXPECT_EQ(t.p.g.CurrentArea, c.area) << c.what;
    EXPECT_EQ(t.p.g.CurrentTopic, c.topic) << c.what;
  }
}

TEST(MainMenu, TheLeftHighlightIsTidiedBetweenPasses) {
  TestProgram t;
  WorkingOnAreaOne(t);
  t.p.g.MainMenuBar = 2;
  t.Type("{Right}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  const auto& pal = t.p.screen.pal;
  // The topic line that the bar has left must be back in its normal colours, not still
  // highlighted.
  EXPECT_EQ(t.Attr(2, 4), pal.PalYellow | pal.PalBlue << 4);
  EXPECT_EQ(t.Attr(29, 3), 0x70);  // the bar now on block 2
}

TEST(MainMenu, TheFirstPartingLineComesFromTwoRandomTopics) {
  auto open = [](TestProgram& t) {
    IdeaBuilder idea(t, "x");
    idea.AddArea(1, {{"First"}, {"Second"}, {"Third"}});
    idea.Order(1, {2, 3, 1});
    idea.Open();
  };
  TestProgram t;
  open(t);
  // The drawn 2 and 0 become record indexes 3 and 1 by adding one. The display order is shuffled
  // on purpose: picking by menu position would give other names.
  t.rng.values = {3, 2, 0};  // area 1 draws 3 (below 5), then record indexes 3 and 1
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  EXPECT_EQ(t.p.g.PartingLine, "Third    First");

  TestProgram unlucky;
  open(unlucky);
  // 5 is not below 5, so area 1 gives no pair and the line stays empty.
  unlucky.rng.values = {5};
  EXPECT_EQ(unlucky.Run(MainMenu), Ended::Waiting);
  EXPECT_EQ(unlucky.p.g.PartingLine, "");

  TestProgram kept;
  open(kept);
  // A line that is already set must not be drawn again.
  kept.p.g.PartingLine = "earlier";
  EXPECT_EQ(kept.Run(MainMenu), Ended::Waiting);
  EXPECT_EQ(kept.p.g.PartingLine, "earlier");
}

TEST(MainMenu, AMissingDisplayOrderIsMadeAndSaved) {
  TestProgram t;
  IdeaBuilder idea(t, "x");
  idea.AddArea(1, {{"One"}, {"Two"}});
  idea.Order(1, std::vector<uint8_t>(10, 0));
  idea.Open();
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  EXPECT_EQ(t.Text(2, 4, 3), "One");
  IdeaRecord area = RecordAt(t.FileBytes("idea.dat"), 2);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(area.DisplayOrder[i], i);
}

TEST(MainMenu, AnUnreadableAreaRecordReturnsAtOnce) {
  TestProgram t;
  IdeaBuilder(t, "x").Open();
  t.p.store.HeaderBuffer.States[1] = TopicsFixed;  // but there is no area record
  t.p.store.HeaderBuffer.Counts[1] = 2;
  t.p.g.CurrentArea = 4;
  t.Type("{Enter}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Returned);
  EXPECT_EQ(t.p.g.CurrentArea, 4);
  EXPECT_EQ(t.p.g.EntryMode, EntryMode::NothingChosen);
  t.Type("");
  TestProgram shown;
  IdeaBuilder(shown, "x").Open();
  shown.p.store.HeaderBuffer.States[1] = TopicsFixed;
  EXPECT_EQ(shown.Run(MainMenu), Ended::Waiting);
  EXPECT_TRUE(MessageShown(shown, "could not access disk"));
}

TEST(MainMenu, RenamingRedrawsTheWorkingArea) {
  TestProgram t;
  WorkingOnAreaOne(t);  // the idea is "Garden", area 1 "Tasks"
  t.Type("{F8}Forest{Enter}{F10}Plans{Enter}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  EXPECT_EQ(t.Text(1, 2, 12), "IDEA: Forest");
  EXPECT_EQ(t.Text(2, 3, 18), "  PLANS           ");
  EXPECT_EQ(TrimRight(t.Text(48, 2, 33)), "Working area : Plans");
  IdeaRecord h = RecordAt(t.FileBytes("idea.dat"), 1);
  EXPECT_EQ(h.Names[0].str(), "Forest");
  // The new name is stored with two leading spaces and padded to 18 characters, the same form as
  // the default labels.
  EXPECT_EQ(h.CustomAreaNames[1].str(), "  Plans           ");
  EXPECT_EQ(h.Names[1].str(), "  Tasks           ");  // the file keeps the default label
}

TEST(MainMenu, AnUnwindRedrawsAndRunsTheMenuAgain) {
  TestProgram t;
  WorkingOnAreaOne(t);
  t.p.g.UnwindToMainMenu = true;
  t.p.g.AltWEnabled = true;
  t.Type("{Enter}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Returned);
  EXPECT_EQ(t.p.g.CurrentArea, 1);
  EXPECT_EQ(t.p.g.EntryMode, EntryMode::Block);
  EXPECT_FALSE(t.p.g.UnwindToMainMenu);
  EXPECT_FALSE(t.p.g.AltWEnabled);
}

}  // namespace
}  // namespace q::test
