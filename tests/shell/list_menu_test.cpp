#include <gtest/gtest.h>

#include <string>

#include "idea_file.h"
#include "lists/list_menu.h"
#include "lists/lists_fixture.h"
#include "shell/main_loop.h"
#include "shell/run.h"

namespace q::test {
namespace {

void BuildIdea(TestProgram& t, bool withData = true) {
  IdeaBuilder b(t, "Kite");
  b.AddArea(1, Topics({"Wing"}, TopicComplete));
  b.Open();
  if (withData) t.WriteFile("q.dat", DataBytes());
  t.proc.dataFilePath = t.Path("q.dat");
  InstallHooks(t.p);
}

// Alt-L opens the List menu from the main bar, an area menu and a topic menu; its own menus are
// plain ones, and leaving it puts the menu it came from back, hot keys and screen.
TEST(ListMenu, OpensFromEveryBarMenuThatOffersIt) {
  struct Case {
    const char* where;
    const char* keys;
  } cases[] = {
      {"main bar", ""},
      {"area menu", "{Enter}"},
      {"topic menu", "{Down}{Enter}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    TestProgram t;
    BuildIdea(t);
    t.Type(c.keys);
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    const Cells before = t.con.AllCells();

    TestProgram u;
    BuildIdea(u);
    // Out and in again; inside, Alt-S opens no scratchpad.
    u.Type(std::string(c.keys) + "{Alt-L}{Esc}{Alt-L}{Alt-S}");
    EXPECT_EQ(u.Run(InnerLoop), Ended::Waiting);
    EXPECT_EQ(u.Text(31, 2, 9), "List Menu");
    EXPECT_EQ(TrimRight(u.Text(30, 4, 15)), " Search Idea");
    EXPECT_EQ(u.Attr(30, 4), 0x70);  // the bar on the first item
    EXPECT_EQ(u.Attr(30, 5), 0x1F);  // the others white on blue
    EXPECT_EQ(u.Char(29, 3), 201);   // framed
    EXPECT_EQ(TrimRight(u.Row(12)), "");

    TestProgram v;
    BuildIdea(v);
    v.Type(std::string(c.keys) + "{Alt-L}{Esc}");  // back in the menu, waiting for a key
    EXPECT_EQ(v.Run(InnerLoop), Ended::Waiting);
    EXPECT_TRUE(v.con.AllCells() == before) << v.Screen();
  }
}

TEST(ListMenu, ReopensOnItsLastChoiceAndAltXSavesAndStops) {
  TestProgram t;
  BuildIdea(t);
  t.Type("{Alt-L}{Down}{Down}{Down}{Enter}{Esc}{Alt-L}");
  EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
  EXPECT_EQ(t.Attr(30, 7), 0x70);  // " To Do" under the bar again

  TestProgram u;
  BuildIdea(u);
  u.Type("{Alt-L}{Down}{Enter}{Down}{Enter}Ann{Enter}1{Enter}here{Enter}{Alt-X}");
  EXPECT_EQ(u.Run(InnerLoop), Ended::Stopped);
  EXPECT_EQ(u.keys.Left(), 0u);
  EXPECT_EQ(Names(StoredAddresses(u)), std::vector<std::string>{"Ann"});
}

TEST(ListMenu, DoesNotOpenWithoutItsData) {
  TestProgram t;
  BuildIdea(t, false);
  t.Type("{Alt-L}");
  EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
  EXPECT_NE(t.Text(31, 2, 9), "List Menu");
}

}  // namespace
}  // namespace q::test
