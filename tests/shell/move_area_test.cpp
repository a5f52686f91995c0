#include "shell/move_area.h"

#include <gtest/gtest.h>

#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "program.h"
#include "shell/main_menu.h"
#include "shell_fixtures.h"

namespace q::test {
namespace {

// Areas 1..3 have topics (one, two and three), area 4 is at its paragraph.
void ThreeAreasWithTopics(TestProgram& t) {
  IdeaBuilder idea(t, "Moves");
  idea.AddArea(1, {{"One", TopicComplete}});
  idea.AddArea(2, {{"TwoA", TopicComplete}, {"TwoB", TopicComplete}});
  idea.AddArea(3, {{"ThreeA"}, {"ThreeB"}, {"ThreeC"}});
  idea.AddArea(4, {}, WritingParagraph);
  idea.Open();
  // The bar still starts on block 1, so scripts press Right twice to reach area 3. Making area 3
  // the working area lets a test see its pointer travel.
  t.p.g.WorkingArea = 3;
}

// The first topic name of each area 1..3 in the file.
std::string AreasInFile(const TestProgram& t) {
  const std::string bytes = t.FileBytes("idea.dat");
  auto record = [&](int n) { return RecordAt(bytes, n); };
  const IdeaRecord h = record(1);
  std::string s;
  // The record number is worked out from the header, so header and area records must agree after a
  // move. The untouched file gives "One TwoA ThreeA ", with a blank after the last name too.
  for (int k = 1; k <= 3; ++k) s += record(AreaRecordNumber(h, k)).Names[1].str() + " ";
  return s;
}

TEST(MoveArea, Refusals) {
  struct Case {
    bool onlyAreaOne;
    const char* keys;
    const char* message;
  } cases[] = {
      {true, "{Alt-M}", "Nowhere to move area to"},
      {false, "{Left}{Left}{Left}{Alt-M}", "Must be on area with topics"},  // block 7
      {false, "{Right}{Right}{Right}{Alt-M}", "Must be on area with topics"},  // area 4
  };
  for (const Case& c : cases) {
    TestProgram t;
    if (c.onlyAreaOne) {
      IdeaBuilder idea(t, "One");
      idea.AddArea(1, {{"A"}});
      idea.Open();
    } else {
      ThreeAreasWithTopics(t);
    }
    const std::string before = t.FileBytes("idea.dat");
    t.Type(c.keys);
    t.Run(MainMenu);
    EXPECT_TRUE(MessageShown(t, c.message));
    EXPECT_TRUE(t.FileBytes("idea.dat") == before);
  }
}

TEST(MoveArea, EnterWritesTheNewOrderAndEscapeOrAltWKeepsTheOld) {
  struct Case {
    const char* keys;  // after Alt-M on block 3
    const char* areas;
    int block;
  } cases[] = {
      {"{Left}{Left}{Enter}", "ThreeA One TwoA ", 1},
      {"{Left}{Left}{Left}{Right}{Enter}", "One ThreeA TwoA ", 2},  // Left stops at 1
      {"{Right}{Enter}", "One TwoA ThreeA ", 3},                     // Right stops at 3
      {"{Left}{Left}{Esc}", "One TwoA ThreeA ", 3},
      {"{Left}{Alt-W}", "One TwoA ThreeA ", 3},
  };
  for (const Case& c : cases) {
    TestProgram t;
    ThreeAreasWithTopics(t);
    t.Type(std::string("{Right}{Right}{Alt-M}") + c.keys);
    t.Run(MainMenu);
    EXPECT_EQ(AreasInFile(t), c.areas) << c.keys;
    EXPECT_EQ(t.p.g.MainMenuBlock, c.block) << c.keys;
  }
}

TEST(MoveArea, TheDialogShowsTheAreasInTheirNewOrderAndNamesTravel) {
  TestProgram t;
  ThreeAreasWithTopics(t);
  t.Type("{Right}{Right}{Alt-M}{Left}");
  t.Run(MainMenu);
  ExpectScreen(t, "tests/shell/move_area_dialog.txt");

  TestProgram u;
  ThreeAreasWithTopics(u);
  u.Type("{Right}{Right}{Alt-M}{Left}{Left}{Enter}");
  u.Run(MainMenu);
  EXPECT_EQ(u.p.store.AreaLabel[1], "  Data/Materials  ");
  EXPECT_EQ(u.p.store.AreaLabel[2], "  Tasks           ");
  EXPECT_EQ(u.p.store.HeaderBuffer.States[1], TopicsFixed);
  EXPECT_EQ(u.p.store.HeaderBuffer.Counts[1], 3);
}

}  // namespace
}  // namespace q::test
