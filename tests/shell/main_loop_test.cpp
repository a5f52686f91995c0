#include "shell/main_loop.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "golden_screen.h"
#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/run.h"
#include "shell_fixtures.h"

namespace q::test {
namespace {

// Reads the 28 cells where a message's text appears. Trimming lets short messages compare exactly
// and turns a blank stretch into an empty string, which is how a closed message is recognised.
std::string Message(const TestProgram& t) { return TrimRight(t.Text(27, 11, 28)); }

void NewIdeaOpen(TestProgram& t) {
  IdeaBuilder idea(t, "Kite");
  idea.header.States[0] = 1;  // its main paragraph still to write
  idea.Open();
}

TEST(MainParagraph, ShowsTheScreen) {
  TestProgram t;
  NewIdeaOpen(t);
  EXPECT_EQ(t.Run(MainParagraphScreen), Ended::Waiting);
  ExpectScreen(t, "tests/shell/main_paragraph.txt");
}

// All three ways out must keep the typed text in the file. Only F5 moves the paragraph's state
// from 1 to 5; Escape and Alt-X leave it at 1, so it is still to be written.
TEST(MainParagraph, F5CompletesEscapeLeavesAltXSavesAndStops) {
  struct Case {
    const char* keys;
    bool stops;
    bool completed;
  };
  const Case cases[] = {
      {"Flies high{F5}", false, true},
      {"Flies high{Esc}", false, false},
      {"Flies high{Alt-X}", true, false},
  };
  for (const Case& c : cases) {
    TestProgram t;
    NewIdeaOpen(t);
    t.Type(c.keys);
    // Starts as false so that the comparison below has a defined value even when the run ends as
    // Stopped before the assignment is made.
    bool completed = false;
    EXPECT_EQ(t.Run([&](Program& p) { completed = MainParagraphScreen(p); }), c.stops ? Ended::Stopped : Ended::Returned) << c.keys;
    // An empty script proves that the last key itself ended the screen, not an earlier one.
    EXPECT_EQ(t.keys.Left(), 0u) << c.keys;
    EXPECT_EQ(completed, c.completed) << c.keys;
    // Record 1 is the idea's header. It is taken from the file's bytes, so the check covers what
    // was saved and not what is still in memory.
    IdeaRecord h = RecordAt(t.FileBytes("idea.dat"), 1);
    EXPECT_EQ(h.Paragraph[1].str(), "Flies high") << c.keys;
    EXPECT_EQ(h.States[0], c.completed ? 5 : 1) << c.keys;
  }
}

// Two runs look at the same path at different moments. The first has no key left after Escape and
// stops on the title screen; the second has one more Enter and must land on the paragraph screen
// again.
TEST(OuterLoop, AnUnfinishedParagraphComesBackThroughTheTitleScreen) {
  TestProgram t;
  NewIdeaOpen(t);
  t.p.g.FirstPass = false;
  t.Type("{Enter}{Esc}");  // title screen, paragraph screen left, then the title screen again
  EXPECT_EQ(t.Run([](Program& p) {
    // The loop has no exit of its own, so the run can only end from inside a pass, here when the
    // keys run out.
    for (;;) OuterLoopPass(p);
  }), Ended::Waiting);
  EXPECT_EQ(t.Text(45, 9, 25), "   Enter  to  Continue   ");
  t.Type("");
  TestProgram back;
  NewIdeaOpen(back);
  back.p.g.FirstPass = false;
  back.Type("{Enter}{Esc}{Enter}");
  EXPECT_EQ(back.Run([](Program& p) {
    for (;;) OuterLoopPass(p);
  }), Ended::Waiting);
  EXPECT_EQ(back.Text(1, 11, 24), "Write a paragraph about ");
}

// Area 1 done, area 2 being worked on, the paragraph written.
void ReadyForTheMenu(TestProgram& t, bool areaOneDone) {
  IdeaBuilder idea(t, "Kite");
  // Without this area the idea has nothing but its header, so area 1 is still the one to work on;
  // with it, area 2 is.
  if (areaOneDone) idea.AddArea(1, {{"Wing", TopicComplete}});
  idea.Open();
}

TEST(InnerLoop, Messages) {
  struct Case {
    const char* what;
    bool areaOneDone;
    const char* keys;
    JumpPlace jump;  // choice 0: none
    const char* message;
    EntryMode entryMode;
  };
  using enum Section;
  using enum EntryMode;
  const Case cases[] = {
      {"report before area one", false, "{Up}{Right}{Right}{Enter}", {}, "Area One Must be Checked", Block},
      {"jump beyond the working area", false, "", {3, 2, Questions}, "Finish working area first", StraightToTopic},
      {"area block beyond, jumped to", true, "", {3, 0, None}, "Finish working area first", Block},
      {"a title beyond, picked", false, "{Right}{Enter}", {}, "Do working area first", NothingChosen},
  };
  for (const Case& c : cases) {
    TestProgram t;
    ReadyForTheMenu(t, c.areaOneDone);
    if (c.jump.choice) {
      t.p.g.JumpPending = true;
      t.p.g.JumpTarget = c.jump;
    }
    t.Type(c.keys);
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting) << c.what;
    EXPECT_EQ(Message(t), c.message) << c.what;
    EXPECT_EQ(t.p.g.EntryMode, c.entryMode) << c.what;
    if (c.jump.choice) {
      EXPECT_FALSE(t.p.g.JumpPending) << c.what;
      EXPECT_EQ(t.p.g.MainMenuBlock, c.jump.choice) << c.what;
      EXPECT_EQ(t.p.g.MainMenuBar, c.jump.topic + 1) << c.what;
      EXPECT_EQ(t.p.g.OpenSection, c.jump.section) << c.what;
      EXPECT_EQ(t.p.g.JumpInProgress, c.entryMode == StraightToTopic) << c.what;
      EXPECT_TRUE(t.p.g.AltWEnabled) << c.what;
    }
  }
}

TEST(InnerLoop, AJumpOpensItsAreaTopicAndSection) {
  struct Case {
    JumpPlace jump;
    int col, row;
    const char* shown;
  };
  using enum Section;
  const Case cases[] = {
      {{1, 2, Answers}, 1, 3, "TOPIC: Tail"},       // the answers of the topic at menu position 2
      {{1, 1, Notes}, 1, 8, "Notes for: Wing"},     // the notes of the first
      {{1, 2, None}, 30, 3, "Topic: Tail"},         // the topic menu itself
      {{7, 1, None}, 1, 2, "OVERVIEW FOR AREA: "},  // the overview of area 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TestProgram t;
    IdeaBuilder idea(t, "Kite");
    idea.AddArea(1, {{"Wing", TopicComplete}, {"Tail", TopicComplete}});
    idea.Open();
    t.p.g.JumpPending = true;
    t.p.g.JumpTarget = c.jump;
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);  // the script ends on the page the jump opened
    EXPECT_EQ(t.Text(c.col, c.row, static_cast<int>(std::string(c.shown).size())), c.shown) << t.Screen();
  }
}

// A reminder greets the user who comes to the topic, never a jump that lands on it.
TEST(InnerLoop, AReminderShowsFromTheMainMenuButNotAfterAJump) {
  for (bool jump : {false, true}) {
    SCOPED_TRACE(jump ? "jump" : "main menu");
    TestProgram t;
    IdeaBuilder idea(t, "Kite");
    idea.AddArea(1, {{"Wing", TopicComplete, false, true}});
    idea.Open();
    InstallHooks(t.p);
    if (jump) {
      t.p.g.JumpPending = true;
      t.p.g.JumpTarget = {1, 1, Section::None};
    } else {
      t.Type("{Down}{Enter}");  // the topic line under the area's title
    }
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    EXPECT_EQ(t.Text(30, 3, 11), "Topic: Wing") << t.Screen();
    EXPECT_EQ(t.Text(1, 9, 9) == "Reminder!", !jump) << t.Screen();
  }
}

TEST(InnerLoop, EscapeInTheMainMenuEndsIt) {
  TestProgram t;
  ReadyForTheMenu(t, true);
  t.Type("{Esc}");
  EXPECT_EQ(t.Run(InnerLoop), Ended::Returned);
  EXPECT_EQ(t.p.g.CurrentArea, kEscapeMain);
  // The working area is worked out by the loop: area 1 is complete, so the next one, 2, is current
  // even though the user left at once.
  EXPECT_EQ(t.p.g.WorkingArea, 2);
}

TEST(Program, RunsFromTheNewIdeaScreenToTheMainMenuAndStops) {
  TestProgram t;
  t.Type("{Enter}kite.dat{Enter}Flies high{F5}");  // a new idea and its paragraph
  t.Type("{Esc}{Enter}");                          // main menu, title screen, main menu again
  t.Type("{Alt-X}");
  EXPECT_EQ(t.Run([](Program& p) { RunProgram(p); }), Ended::Stopped);
  EXPECT_EQ(t.keys.Left(), 0u);
  EXPECT_EQ(t.Text(1, 2, 10), "IDEA: The ");
  const std::string dir = t.p.g.tempDir;
  ExitProcedure(t.p);
  IdeaRecord h = RecordAt(t.FileBytes("kite.dat"), 1);
  EXPECT_EQ(h.States[0], 5);
  EXPECT_EQ(h.Paragraph[1].str(), "Flies high");
  EXPECT_EQ(TrimRight(t.Row(3)), "Quorsel 4.2 Complete");
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(Program, TemporaryFilesLiveInAPrivateFolderOfTheRun) {
  TestProgram a, b;
  for (TestProgram* t : {&a, &b}) t->Run([](Program& p) { RunProgram(p); });
  ASSERT_FALSE(a.p.g.tempDir.empty());
  EXPECT_NE(a.p.g.tempDir, b.p.g.tempDir);
  struct stat st {};
  ASSERT_EQ(stat(a.p.g.tempDir.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_EQ(a.p.report.ReportFile, a.p.g.tempDir + "/12345.iii");
  EXPECT_EQ(a.p.g.ClipboardFile, a.p.g.tempDir + "/54321.iii");
  EXPECT_TRUE(std::filesystem::exists(a.p.g.ClipboardFile));
  EXPECT_FALSE(a.Exists("54321.iii"));
  EXPECT_EQ(a.p.g.StartDirectory, a.dir);
  std::FILE* report = std::fopen(a.p.report.ReportFile.c_str(), "w");
  ASSERT_NE(report, nullptr);
  std::fclose(report);
  const std::string dirA = a.p.g.tempDir;
  ExitProcedure(a.p);
  EXPECT_FALSE(std::filesystem::exists(dirA));
  EXPECT_TRUE(std::filesystem::exists(b.p.g.ClipboardFile));  // the other run keeps its own
  ExitProcedure(b.p);
}

TEST(Program, ExitProcedureLeavesTheClosingScreen) {
  TestProgram t;
  t.Run([](Program& p) { RunProgram(p); });
  NewIdeaOpen(t);
  t.p.g.PartingLine = "Wing    Tail";
  ExitProcedure(t.p);
  EXPECT_EQ(t.p.store.ideaFile, nullptr);
  ExpectScreen(t, "tests/shell/closing_screen.txt");
  EXPECT_TRUE(t.con.CursorVisible());
  t.con.WriteAt(1, 10, "later");
  ExitProcedure(t.p);  // runs once
  EXPECT_EQ(t.Text(1, 10, 5), "later");
}

TEST(Program, AnOldSystemStopsWithItsMessageAndNoClosingScreen) {
  TestProgram t;
  t.proc.systemMajorVersion = 2;
  EXPECT_EQ(t.Run([](Program& p) { RunProgram(p); }), Ended::Stopped);
  ExitProcedure(t.p);
  EXPECT_EQ(TrimRight(t.Row(1)), "Must be Dos Version 3.0 or higher");
  EXPECT_EQ(t.p.shell.earlyMessage, "Must be Dos Version 3.0 or higher");
  EXPECT_TRUE(t.p.g.tempDir == t.dir);  // nothing was set up
}

TEST(Program, DemoWithoutItsScriptStops) {
  TestProgram t;
  t.proc.args = {"Demo"};
  t.proc.dataFilePath = t.Path("missing.dat");
  t.Type("{Enter}");
  EXPECT_EQ(t.Run([](Program& p) { RunProgram(p); }), Ended::Stopped);
  EXPECT_EQ(Message(t), "");  // Enter closed the message, then the stop
  EXPECT_FALSE(t.p.g.DemoRunning);
  ExitProcedure(t.p);

  // The same failure with no key typed, so the message is still on the screen to be read. The
  // differing capitals of the argument show that its case does not matter.
  TestProgram shown;
  shown.proc.args = {"demo"};
  shown.proc.dataFilePath = shown.Path("missing.dat");
  EXPECT_EQ(shown.Run([](Program& p) { RunProgram(p); }), Ended::Waiting);
  EXPECT_EQ(Message(shown), "Could not access demo");
  ExitProcedure(shown.p);
}

TEST(Program, DemoPlaysItsScriptIntoTheNewIdeaScreen) {
  TestProgram t;
  t.proc.args = {"/h", "DEMO"};
  t.WriteFile("q.dat", std::string(67674 - 697, '\0') + PadTo("\rtyped.dat\r", 697));
  t.proc.dataFilePath = t.Path("q.dat");
  EXPECT_EQ(t.Run([](Program& p) { RunProgram(p); }), Ended::Stopped);
  EXPECT_TRUE(t.p.g.NoHighlight);
  EXPECT_TRUE(t.p.g.DemoRunning);
  EXPECT_EQ(t.p.store.dataFileShown, "96843.xxx");
  EXPECT_FALSE(t.Exists("typed.dat"));
  ExitProcedure(t.p);
}

TEST(Program, ADemoStoppedBeforeItsScriptEndsLeavesNoDemoIdea) {
  TestProgram t;
  t.proc.args = {"demo"};
  // Name, file name, then Alt-X in the main paragraph long before the script's end.
  t.WriteFile("q.dat", std::string(67674 - 697, '\0') + PadTo(std::string("\rf\r\0-", 5), 697));
  t.proc.dataFilePath = t.Path("q.dat");
  // The demo's idea lives in the run's private folder: a file or link of its name here is not its.
  t.WriteFile("96843.xxx", "not the demo's");
  EXPECT_EQ(t.Run([](Program& p) { RunProgram(p); }), Ended::Stopped);
  const std::string demoIdea = t.p.g.tempDir + "/96843.xxx";
  EXPECT_EQ(t.p.store.DataFileName, demoIdea);
  EXPECT_EQ(t.FileBytes("96843.xxx"), "not the demo's");
  EXPECT_TRUE(std::filesystem::exists(demoIdea));
  ExitProcedure(t.p);
  EXPECT_FALSE(std::filesystem::exists(demoIdea));
  EXPECT_EQ(t.FileBytes("96843.xxx"), "not the demo's");
}

}  // namespace
}  // namespace q::test
