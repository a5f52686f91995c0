// The copies the shell keeps: before an area move and at the first save of a run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness.h"
#include "program.h"
#include "shell/main_menu.h"
#include "shell/start_idea.h"
#include "shell_fixtures.h"
#include "store/history.h"
#include "store/idea_store.h"

namespace q::test {
namespace {

std::vector<HistoryCopy> Copies(TestProgram& t, const std::string& idea = "idea.dat") {
  std::vector<HistoryCopy> copies;
  EXPECT_EQ(ListHistoryCopies(*t.fs, t.proc.historyFolder, t.Path(idea), copies), io::kOk);
  return copies;
}

// Restores copy n into another file and gives its bytes.
std::string Restored(TestProgram& t, int n, const std::string& idea = "idea.dat") {
  std::string message, error;
  EXPECT_EQ(RestoreCommand(*t.fs, t.proc.historyFolder, 0, n, t.Path(idea), t.Path("back.dat"), message, error), 0)
      << error;
  return t.FileBytes("back.dat");
}

TEST(History, AnAreaMoveKeepsTheIdeaAsItWas) {
  TestProgram t;
  t.proc.historyFolder = t.Path("state/quorsel/history");
  IdeaBuilder idea(t, "Moves");
  idea.AddArea(1, {{"One", TopicComplete}});
  idea.AddArea(2, {{"TwoA", TopicComplete}});
  idea.Open();
  t.p.g.WorkingArea = 3;
  const std::string before = t.FileBytes("idea.dat");
  t.Type("{Right}{Alt-M}{Left}{Enter}");
  EXPECT_EQ(t.Run(MainMenu), Ended::Waiting);
  EXPECT_TRUE(MessageShown(t, "Kept a copy of the idea as it was: quorsel --restore 1 idea.dat"));
  EXPECT_TRUE(t.FileBytes("idea.dat") != before);
  const std::vector<HistoryCopy> copies = Copies(t);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].operation, "move area");
  EXPECT_TRUE(Restored(t, 1) == before);
}

// Every run that opens an idea keeps it as it was before its first save; a new idea has nothing
// to keep yet.
TEST(History, TheFirstSaveOfARunKeepsTheIdeaAsItWas) {
  TestProgram t;
  t.proc.historyFolder = t.Path("history");
  // Old characters behind a name's length are cleared by saving: the first save changes the file.
  std::string before = RecordBytes(NewHeader(t, "Opened"));
  before[off::Name(0) + 20] = 'x';
  t.WriteFile("idea.dat", before);
  t.p.shell.FileArgument = "idea.dat";
  EXPECT_EQ(t.Run(OpenIdea), Ended::Returned);
  EXPECT_TRUE(t.FileBytes("idea.dat") != before);
  std::vector<HistoryCopy> copies = Copies(t);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].operation, "first save");
  EXPECT_TRUE(Restored(t, 1) == before);
  // Opened again as the first save left it, then once more unchanged: kept once more only.
  CloseIdeaFiles(t.p, false);
  for (int run = 2; run <= 3; ++run) {
    TestProgram again;
    again.proc.historyFolder = t.proc.historyFolder;
    again.p.shell.FileArgument = t.Path("idea.dat");
    EXPECT_EQ(again.Run(OpenIdea), Ended::Returned);
  }
  EXPECT_EQ(Copies(t).size(), 2u);

  TestProgram u;
  u.proc.historyFolder = u.Path("history");
  u.Type("New{Enter}new.dat{Enter}");
  EXPECT_EQ(u.Run(StartNewIdea), Ended::Returned);
  EXPECT_TRUE(u.Exists("new.dat"));
  EXPECT_TRUE(Copies(u, "new.dat").empty());
}

}  // namespace
}  // namespace q::test
