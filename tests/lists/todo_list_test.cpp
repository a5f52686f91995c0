#include <gtest/gtest.h>

#include <string>

#include "golden_screen.h"
#include "lists/todo_list.h"
#include "lists_fixture.h"

namespace q::test {
namespace {

// Item i of the header record on disk: the text and the mark, each a length byte and its characters.
std::string StoredItem(const TestProgram& t, int i) {
  const std::string bytes = t.FileBytes("idea.dat");
  const size_t at = 1445 + 202 * static_cast<size_t>(i - 1);
  const auto textLen = static_cast<unsigned char>(bytes[at]);
  const auto markLen = static_cast<unsigned char>(bytes[at + 161]);
  return bytes.substr(at + 1, textLen) + "|" + bytes.substr(at + 162, markLen);
}

// Both titles are 11 characters wide, so either rule fills 35 + 11 + 32 = 78 columns.
const std::string kDoneRule = std::string(35, '\xc4') + "    Done!  " + std::string(32, '\xc4');
const std::string kToDoRule = std::string(35, '\xc4') + " Yet To Do " + std::string(32, '\xc4');

TEST(ToDoList, ANewIdeaShowsTwentyOpenLinesUnderOneRule) {
  TestProgram t;
  ReadyWithData(t);
  EXPECT_EQ(t.Run(YetToDoList), Ended::Waiting);
  ExpectScreen(t, "tests/lists/todo_list_new.txt");
  EXPECT_EQ(t.p.con.CursorRow(), 4);
}

// A forty-character idea name pushes the heading's key reminder past the screen's edge.
TEST(ToDoList, ALongIdeaNameCutsTheHeadingAtTheEdge) {
  TestProgram t;
  IdeaBuilder(t, std::string(40, 'N')).Open();
  EXPECT_EQ(t.Run(YetToDoList), Ended::Waiting);
  ExpectScreen(t, "tests/lists/todo_list_long_name.txt");
}

// A line longer than a row (written by another program, or typed) runs on over the next row while
// it is edited; leaving it shows the next line again.
TEST(ToDoList, ALongLineHidesTheNextOnlyWhileItIsEdited) {
  TestProgram t;
  IdeaBuilder idea(t, "Kite");
  idea.header.Questions[1].Text.set(std::string(150, 'a'));
  idea.header.Questions[2].Text.set("second");
  idea.Open();
  t.Type("{Down}");
  EXPECT_EQ(t.Run(YetToDoList), Ended::Waiting);
  EXPECT_EQ(t.Row(4), std::string(80, 'a'));
  EXPECT_EQ(TrimRight(t.Row(5)), "second") << t.Screen();
  EXPECT_EQ(t.p.con.CursorRow(), 5);
}

TEST(ToDoList, TabMarksDoneLinesTopAndEveryChangeIsStored) {
  TestProgram t;
  ReadyWithData(t);
  t.Type("buy paper{Down}call Bo{Down}fix kite{Tab}");
  EXPECT_EQ(t.Run(YetToDoList), Ended::Waiting);
  // The marked line leads the list under "Done!", the rest follow under "Yet To Do".
  EXPECT_EQ(StoredItem(t, 1), "fix kite|done");
  EXPECT_EQ(StoredItem(t, 2), "buy paper|");
  EXPECT_EQ(StoredItem(t, 3), "call Bo|");
  ExpectScreen(t, "tests/lists/todo_list_done_first.txt");

  // Unmarking the only done line moves it back below; Escape stores the rest.
  t.Type("{Tab}{Down}{Down}{Down}new{Esc}");
  EXPECT_EQ(t.Run(YetToDoList), Ended::Returned);
  EXPECT_EQ(StoredItem(t, 1), "fix kite|");
  EXPECT_EQ(StoredItem(t, 4), "new|");
  EXPECT_EQ(StoredItem(t, 5), "|");
  EXPECT_FALSE(t.p.store.HeaderDirty);
}

// backspace = delete reaches the items through the line editor.
TEST(ToDoList, BackspaceThatDeletesClosesTheGapInAnItem) {
  TestProgram t;
  ReadyWithData(t);
  t.p.edit.backspaceDeletes = true;
  t.Type("buy pa per{Left}{Left}{Left}{Bksp}{Esc}");
  EXPECT_EQ(t.Run(YetToDoList), Ended::Returned);
  EXPECT_EQ(StoredItem(t, 1), "buy paper|");
}

TEST(ToDoList, InsertAndDeleteLines) {
  struct Case {
    const char* what;
    const char* keys;
    const char* first;
    const char* second;
    const char* third;
  } cases[] = {
      {"Alt-N in the done group makes a done line", "{Alt-N}x{Esc}", "x|done", "one|done", "two|"},
      {"Alt-N below the rule makes an open line", "{Down}{Alt-N}x{Esc}", "one|done", "x|", "two|"},
      {"Alt-Y takes the line out", "{Alt-Y}{Esc}", "two|", "|", "|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    ReadyWithData(t);
    IdeaRecord& h = t.p.store.HeaderBuffer;
    // One done and one open line give both groups, with a rule between them that Down steps over:
    // one Down goes from "one" to "two".
    h.Questions[1].Text.set("one");
    h.Questions[1].Keyword.set("done");
    h.Questions[2].Text.set("two");
    t.Type(c.keys);
    EXPECT_EQ(t.Run(YetToDoList), Ended::Returned);
    EXPECT_EQ(StoredItem(t, 1), c.first);
    EXPECT_EQ(StoredItem(t, 2), c.second);
    EXPECT_EQ(StoredItem(t, 3), c.third);
  }
}

TEST(ToDoList, AltNOnTheLastLineEmptiesIt) {
  TestProgram t;
  ReadyWithData(t);
  t.p.store.HeaderBuffer.Questions[20].Text.set("last");
  std::string keys;
  for (int i = 1; i < 20; ++i) keys += "{Down}";
  t.Type(keys + "{Alt-N}{Esc}");
  EXPECT_EQ(t.Run(YetToDoList), Ended::Returned);
  EXPECT_EQ(StoredItem(t, 20), "|");
}

}  // namespace
}  // namespace q::test
