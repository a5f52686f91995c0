// The whole program in a pseudo-terminal: it starts on the new-idea screen and Alt-X ends it.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "process_gone.h"
#include "pty_screen.h"
#include "run_command.h"

namespace q::e2e {
namespace {

// The program started in a folder of its own, removed afterwards even when a check fails; or
// started in another session's folder, which that session removes.
struct Session {
  std::string dir;
  bool ownsDir = false;
  PtyScreen s;
  bool started = false;
  explicit Session(const std::vector<std::string>& args = {}, const std::string& in = "",
                   const std::vector<std::string>& env = {}, bool jobControl = false, int cols = 80, int rows = 25)
      : s(cols, rows) {
    dir = in;
    if (dir.empty()) {
      char dirTemplate[] = "/tmp/quorsel-e2e-XXXXXX";
      if (!mkdtemp(dirTemplate)) return;
      dir = dirTemplate;
      ownsDir = true;
    }
    std::vector<std::string> argv = {QUORSEL_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> vars = {"TERM=xterm-256color", "LANG=C.UTF-8"};
    vars.insert(vars.end(), env.begin(), env.end());
    // The settings file of whoever runs the tests stays out of them (the first of a name counts).
    vars.push_back("XDG_CONFIG_HOME=" + dir);
    started = s.Start(argv, vars, dir, jobControl);
  }
  ~Session() {
    if (ownsDir) std::filesystem::remove_all(dir);
  }
  std::string FileBytes(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  // From the new-idea screen to the main paragraph of a new idea in file.
  bool NewIdea(const std::string& file) {
    if (!s.WaitForText(7, "Name of the idea? ", 5000)) return false;
    s.Send("\r");
    if (!s.WaitForText(8, "File to save idea?", 3000)) return false;
    s.Send(file + "\r");
    return s.WaitForText(11, "Write a paragraph about", 3000);
  }
};

TEST(Quorsel, StartsAndStopsWithAltX) {
  Session run;
  ASSERT_TRUE(run.started);
  PtyScreen& s = run.s;
  EXPECT_TRUE(s.WaitForText(7, "Name of the idea? ", 5000)) << s.Screen();
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  EXPECT_FALSE(s.AltScreen());
  EXPECT_TRUE(s.Contains("Quorsel 4.2 Complete")) << s.Screen();
}

// Real SGR mouse reports: the first click on a main-menu block moves the bar there, the second
// opens it; the wheel and the releases do nothing; the terminal's mouse mode is put back.
TEST(Quorsel, ClicksOnTheMainMenuOpenABlock) {
  Session run;
  ASSERT_TRUE(run.started);
  PtyScreen& s = run.s;
  ASSERT_TRUE(run.NewIdea("m.idea")) << s.Screen();
  EXPECT_EQ(s.MouseMode(), 1);
  s.Send("A paragraph\x1b[15~");  // F5: the paragraph is done, the main menu comes
  ASSERT_TRUE(s.WaitForText(25, "   OVERVIEWS            MAIN PARAGRAPH", 3000)) << s.Screen();
  auto barMoved = [&] { return s.CellAt(25, 25).bg != s.CellAt(5, 25).bg; };
  s.Send("\x1b[<0;25;25M\x1b[<0;25;25m");
  ASSERT_TRUE(s.WaitFor(barMoved)) << "the bar moved";
  // Ctrl-L after the wheel: the whole screen it draws again shows what the wheel did.
  const size_t mark = s.Received().size();
  s.Send("\x1b[<65;25;25M\x0c");
  EXPECT_TRUE(s.WaitFor([&] {
    return s.Received().find("\x1b[2J", mark) != std::string::npos && s.Contains("Working area") && barMoved();
  })) << "one click only moves the bar, the wheel does nothing\n"
      << s.Screen();
  s.Send("\x1b[<0;25;25M\x1b[<0;25;25m");
  EXPECT_TRUE(s.WaitForText(11, "About idea", 3000)) << s.Screen();
  s.Send("\x1b\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
  EXPECT_EQ(s.MouseMode(), 0);
}

// Typed accented letters arrive as code page 437 and are stored so in the idea file; the
// characters it lacks as their nearest forms, the same in a static program as in the tests.
TEST(Quorsel, TypedNameIsStoredAsCodePage437) {
  const struct {
    std::string typed, shown, stored;
  } cases[] = {
      {"Caf\xc3\xa9", "Caf\xc3\xa9", "\x04" "Caf\x82"},
      {"\xc5\x81\xc3\xb3" "d\xc5\xba \xe2\x82\xac", "L\xc3\xb3" "dz EUR", "\x08" "L\xa2" "dz EUR"},  // Łódź €
  };
  for (const auto& c : cases) {
    Session run;
    ASSERT_TRUE(run.started);
    PtyScreen& s = run.s;
    ASSERT_TRUE(s.WaitForText(7, "Name of the idea? ", 5000)) << s.Screen();
    s.Send("\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~");  // Del the offered name
    s.Send(c.typed + "\r");
    ASSERT_TRUE(s.WaitForText(8, "File to save idea?", 3000)) << s.Screen();
    s.Send("IDEA.dat\r");
    ASSERT_TRUE(s.WaitForText(11, "Write a paragraph about " + c.shown + ":", 3000)) << s.Screen();
    s.Send("\x1bx");
    EXPECT_EQ(s.WaitExit(5000), 0);
    const std::string bytes = test::ReadFileBytes(run.dir + "/IDEA.dat");
    ASSERT_EQ(bytes.size(), 14115u);
    EXPECT_EQ(bytes.substr(994, c.stored.size()), c.stored);
  }
}

// A stop signal, or the terminal closing, ends the program as Alt-X does: the text being typed
// is saved, the terminal restored, and the exit status names the signal.
TEST(Quorsel, StopSignalsSaveTheTextBeingTyped) {
  for (int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    Session run;
    ASSERT_TRUE(run.started);
    PtyScreen& s = run.s;
    ASSERT_TRUE(run.NewIdea("f.idea")) << s.Screen();
    s.Send("twenty typed letters");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("twenty typed letters"); })) << s.Screen();
    kill(s.Pid(), sig);
    EXPECT_EQ(s.WaitExit(5000), 128 + sig) << sig;
    EXPECT_FALSE(s.AltScreen()) << sig;
    EXPECT_NE(run.FileBytes("f.idea").find("twenty typed letters"), std::string::npos) << sig;
  }
}

// Ctrl-Z mid-typing hands the terminal back to the shell with the idea still held; fg brings back
// the same screen, the cursor where it was, and typing goes on. Closing the terminal while
// suspended saves what was typed, as a stop signal does.
TEST(Quorsel, CtrlZSuspendsMidTypingAndResumesWhereTheUserWas) {
  for (const bool hangUp : {false, true}) {
    SCOPED_TRACE(hangUp ? "hang-up" : "fg");
    Session run({}, "", {}, true);
    ASSERT_TRUE(run.started);
    PtyScreen& s = run.s;
    ASSERT_TRUE(run.NewIdea("f.idea")) << s.Screen();
    s.Send("\x1b[2~typed before");  // Ins first: the indicator is part of what comes back
    // The frame may come in several reads: the cursor just after the text on the paragraph's
    // first row comes last.
    const std::pair cursor(13, 13);
    ASSERT_TRUE(s.WaitFor([&] {
      return s.Row(13).starts_with("typed before") && s.Contains("ins on") && s.CursorPos() == cursor;
    })) << s.Screen();
    const std::string before = s.Screen();
    s.Send("\x1a");
    ASSERT_TRUE(s.WaitStopped());
    EXPECT_FALSE(s.AltScreen());
    EXPECT_TRUE(s.CursorVisible());
    Session other({"f.idea"}, run.dir);
    ASSERT_TRUE(other.started);
    EXPECT_TRUE(other.s.WaitFor([&] { return other.s.Contains("f.idea is open in another"); }, 5000))
        << "the lock is kept " << other.s.Screen();
    kill(other.s.Pid(), SIGTERM);
    if (hangUp) {
      const pid_t pid = s.Pid();
      s.Hangup();  // the job, stopped and orphaned, gets SIGHUP and SIGCONT
      EXPECT_TRUE(s.WaitFor([&] { return run.FileBytes("f.idea").find("typed before") != std::string::npos; }, 5000));
      EXPECT_TRUE(test::ProcessGone(pid));
      continue;
    }
    kill(s.Pid(), SIGCONT);
    EXPECT_TRUE(s.WaitFor([&] { return s.AltScreen() && s.Screen() == before; })) << s.Screen();
    EXPECT_EQ(s.CursorPos(), cursor);
    s.Send(" and after");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("typed before and after"); })) << s.Screen();
    s.Send("\x1bx");
    EXPECT_EQ(s.WaitExit(5000), 0);
    EXPECT_NE(run.FileBytes("f.idea").find("typed before and after"), std::string::npos);
  }
}

// Started with SIGTSTP ignored, where no shell would continue a stopped job, Ctrl-Z does
// nothing and typing goes on.
TEST(Quorsel, CtrlZDoesNothingWhereSuspendIsIgnored) {
  auto* const was = signal(SIGTSTP, SIG_IGN);  // inherited, as from a shell without job control
  Session run({}, "", {}, true);
  signal(SIGTSTP, was);
  ASSERT_TRUE(run.started);
  PtyScreen& s = run.s;
  ASSERT_TRUE(run.NewIdea("f.idea")) << s.Screen();
  s.Send("typed before\x1a and after");
  EXPECT_TRUE(s.WaitFor([&] { return s.Contains("typed before and after"); })) << s.Screen();
  EXPECT_TRUE(s.AltScreen());
  s.Send("\x1bx");
  EXPECT_EQ(s.WaitExit(5000), 0);
}

// On a larger terminal the screen stands in the middle, the edges blank in the terminal's own
// colours, the cursor on its field; a resize moves it there at once.
TEST(Quorsel, ALargerTerminalShowsTheScreenCentred) {
  Session run({}, "", {}, false, 200, 60);
  ASSERT_TRUE(run.started);
  PtyScreen& s = run.s;
  const std::string prompt = std::string(60, ' ') + "║     Name of the idea? ";
  // The text and the cursor may come in two reads: wait for the cursor in the field too.
  ASSERT_TRUE(
      s.WaitFor([&] { return s.Row(24).find(prompt) != std::string::npos && s.CursorPos().second == 24; }, 5000))
      << s.Screen();
  const auto [col, row] = s.CursorPos();
  for (auto [c, r] : {std::pair{1, 1}, {60, 24}, {141, 24}, {100, 17}, {100, 43}, {200, 60}}) {
    const ScreenCell cell = s.CellAt(c, r);
    EXPECT_EQ(cell.text, " ") << c << "," << r;
    EXPECT_EQ(cell.bg, -1) << c << "," << r;
  }
  EXPECT_NE(s.CellAt(61, 18).bg, -1) << "the screen's own cells are coloured";
  const struct {
    int cols, rows, left, top;
  } sizes[] = {{120, 40, 20, 7}, {81, 26, 0, 0}, {200, 60, 60, 17}, {80, 25, 0, 0}};
  for (const auto& size : sizes) {
    s.Resize(size.cols, size.rows);
    const std::string moved = std::string(size.left, ' ') + "║     Name of the idea? ";
    const std::pair cursor(col - 60 + size.left, row - 17 + size.top);
    EXPECT_TRUE(s.WaitFor([&] {
      return s.Row(7 + size.top).find(moved) != std::string::npos && s.CursorPos() == cursor;
    })) << size.cols
        << "\n"
        << s.Screen();
  }
  s.Send("Kept\r");
  EXPECT_TRUE(s.WaitForText(8, "File to save idea?")) << s.Screen();
}

// A stop signal while a question or its keyword is typed keeps what was typed, and the question
// accepted before its keyword.
TEST(Quorsel, StopSignalsKeepAQuestionAndItsKeyword) {
  const std::string kF5 = "\x1b[15~";
  struct Case {
    int sig;
    std::string typed, shown;
    std::vector<std::string> kept;
  } cases[] = {
      {SIGTERM, "Why so", "Why so", {"Why so"}},
      {SIGHUP,
       "Why so\rcost",
       "[cost",
       {"Why so",
        "\x04"
        "cost"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Session run;
    ASSERT_TRUE(run.started);
    PtyScreen& s = run.s;
    ASSERT_TRUE(run.NewIdea("f.idea")) << s.Screen();
    s.Send("Main" + kF5);
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("OVERVIEWS"); })) << s.Screen();
    s.Send("\r");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Write a paragraph about your"); })) << s.Screen();
    s.Send("Area" + kF5);
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Name of a Task topic?"); })) << s.Screen();
    s.Send("Alpha\r" + kF5);
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("This section completed?"); })) << s.Screen();
    s.Send("y");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Exit (escape)"); })) << s.Screen();
    s.Send("\r");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Write a paragraph about Alpha"); })) << s.Screen();
    s.Send("Topic" + kF5);
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Ask Question about Alpha"); })) << s.Screen();
    s.Send(c.typed);
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains(c.shown); })) << s.Screen();
    kill(s.Pid(), c.sig);
    EXPECT_EQ(s.WaitExit(5000), 128 + c.sig);
    EXPECT_TRUE(s.Contains("Quorsel 4.2 Complete")) << s.Screen();
    const std::string bytes = run.FileBytes("f.idea");
    for (const std::string& text : c.kept) EXPECT_NE(bytes.find(text), std::string::npos) << text;
  }
}

// A print command that hangs never holds the program: its box is up while it is waited on,
// Escape ends the job ("Printer not ready"), and a stop signal ends the job and then the program
// as Alt-X does, the text being typed saved. Either way the command's processes are gone.
TEST(Quorsel, APrintCommandThatHangsEndsOnEscapeOrAStopSignal) {
  for (const bool bySignal : {false, true}) {
    Session run({}, "", {"QUORSEL_PRINTER=|sleep 20 & echo $! > pid; wait"});
    ASSERT_TRUE(run.started);
    PtyScreen& s = run.s;
    ASSERT_TRUE(run.NewIdea("f.idea")) << s.Screen();
    s.Send("typed before printing");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("typed before printing"); })) << s.Screen();
    s.Send("\x1bp");  // Alt-P: no heading, from row 2 to the last row with text
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Heading for print:"); })) << s.Screen();
    s.Send("\r");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Choose Start line"); })) << s.Screen();
    s.Send("\r");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("Select bottom line?"); })) << s.Screen();
    s.Send("n");
    ASSERT_TRUE(s.WaitFor([&] { return s.Contains("One Moment Please") && !run.FileBytes("pid").empty(); }))
        << s.Screen();
    const pid_t sleeper = std::stoi(run.FileBytes("pid"));
    if (bySignal) {
      kill(s.Pid(), SIGTERM);
      EXPECT_EQ(s.WaitExit(3000), 128 + SIGTERM);
      EXPECT_NE(run.FileBytes("f.idea").find("typed before printing"), std::string::npos);
    } else {
      s.Send("\x1b");
      EXPECT_TRUE(s.WaitFor([&] { return s.Contains("Printer not ready"); }, 2000)) << s.Screen();
      s.Send("\r\x1bx");
      EXPECT_EQ(s.WaitExit(3000), 0);
    }
    EXPECT_TRUE(test::ProcessGone(sleeper)) << bySignal;
  }
}

// A second run on an idea file that is open says so and goes to the new-idea screen; the first
// run's work is untouched, and once it ends the file opens again.
TEST(Quorsel, AnIdeaFileOpensInOneRunAtATime) {
  Session first;
  ASSERT_TRUE(first.started);
  ASSERT_TRUE(first.NewIdea("f.idea")) << first.s.Screen();
  {
    Session second({"f.idea"}, first.dir);
    ASSERT_TRUE(second.started);
    EXPECT_TRUE(second.s.WaitFor([&] { return second.s.Contains("f.idea is open in another"); }, 5000))
        << second.s.Screen();
    second.s.Send("\r");
    EXPECT_TRUE(second.s.WaitForText(7, "Name of the idea? ", 3000)) << second.s.Screen();
    second.s.Send("\x1bx");
    EXPECT_EQ(second.s.WaitExit(5000), 0);
  }
  first.s.Send("kept\x1bx");
  EXPECT_EQ(first.s.WaitExit(5000), 0);
  EXPECT_NE(first.FileBytes("f.idea").find("kept"), std::string::npos);
  Session third({"f.idea"}, first.dir);
  ASSERT_TRUE(third.started);
  EXPECT_TRUE(third.s.WaitForText(11, "Write a paragraph about", 5000)) << third.s.Screen();
  EXPECT_FALSE(third.s.Contains("open in another"));
  kill(third.s.Pid(), SIGTERM);
  EXPECT_EQ(third.s.WaitExit(5000), 128 + SIGTERM);
}

// A stop after a fatal message is a failed run, as the same file given to --export is.
TEST(Quorsel, AStopOnAFatalMessageExitsWithOne) {
  char dirTemplate[] = "/tmp/quorsel-e2e-XXXXXX";
  ASSERT_TRUE(mkdtemp(dirTemplate));
  const std::string dir = dirTemplate;
  std::ofstream(dir + "/bad.idea") << std::string(100, 'x');
  {
    Session run({"bad.idea"}, dir);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.s.WaitFor([&] { return run.s.Contains("incorrect file format"); }, 5000)) << run.s.Screen();
    run.s.Send("\r");
    EXPECT_EQ(run.s.WaitExit(5000), 1);
  }
  EXPECT_EQ(test::ReadFileBytes(dir + "/bad.idea"), std::string(100, 'x'));
  std::filesystem::remove_all(dir);
}

// The settings file under XDG_CONFIG_HOME: its bad line named at start-up, the rest applied (no
// mouse reports asked for), the environment's printer winning over its own; the file is left as it
// was.
TEST(Quorsel, TheSettingsFileIsReadAtStartUp) {
  char dirTemplate[] = "/tmp/quorsel-e2e-XXXXXX";
  ASSERT_TRUE(mkdtemp(dirTemplate));
  const std::string dir = dirTemplate;
  const std::string settings = "insert = on\ncolour = red\nprinter = |cat > file.out\nmouse = off\n";
  std::filesystem::create_directory(dir + "/quorsel");
  std::ofstream(dir + "/quorsel/quorsel.conf") << settings;
  {
    Session run({}, dir, {"QUORSEL_PRINTER=|cat > env.out"});
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(
        run.s.WaitFor([&] { return run.s.Contains("Skipped line 2 of") && run.s.Contains("\"colour\""); }, 5000))
        << run.s.Screen();
    run.s.Send("\r");
    EXPECT_TRUE(run.s.WaitForText(7, "Name of the idea? ", 3000)) << run.s.Screen();
    EXPECT_EQ(run.s.Row(1).substr(73, 7), "ins on ") << run.s.Screen();
    EXPECT_EQ(run.s.MouseMode(), 0);
    run.s.Send("\x1bp\r\r");  // Alt-P, the heading as it is, the first row
    EXPECT_TRUE(run.s.WaitFor([&] { return run.s.Contains("Select bottom line?"); }, 3000)) << run.s.Screen();
    run.s.Send("n");
    EXPECT_TRUE(run.s.WaitFor([&] { return std::filesystem::exists(dir + "/env.out"); }, 3000));
    run.s.Send("\x1bx");
    EXPECT_EQ(run.s.WaitExit(5000), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(dir + "/file.out"));
  EXPECT_EQ(test::ReadFileBytes(dir + "/quorsel/quorsel.conf"), settings);
  std::filesystem::remove_all(dir);
}

// The history through the command line: a run that opens an idea keeps it, --history lists it,
// --restore writes it back; 0 for done, 1 for a refusal, 2 for a command line it cannot read.
TEST(Quorsel, TheHistoryCommandsAnswerWithTheirExitStatus) {
  char dirTemplate[] = "/tmp/quorsel-e2e-XXXXXX";
  ASSERT_TRUE(mkdtemp(dirTemplate));
  const std::string dir = dirTemplate, state = "XDG_STATE_HOME=" + dir + "/state";
  {
    Session run({}, dir, {state});
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.NewIdea("idea.dat")) << run.s.Screen();
    run.s.Send("x");
    EXPECT_EQ(run.s.WaitExit(5000), 0);
  }
  const auto copies = [&dir] {
    int n = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir + "/state", ec))
      n += e.path().extension() == ".qhist";
    return n;
  };
  {
    Session run({"idea.dat"}, dir, {state});
    ASSERT_TRUE(run.started);
    EXPECT_TRUE(run.s.WaitFor([&] { return copies() == 1; }, 5000)) << run.s.Screen();
    run.s.Send("x");
    EXPECT_EQ(run.s.WaitExit(5000), 0);
  }
  const std::string bin = state + " " + QUORSEL_BINARY;
  const Output listed = RunCommand(dir, bin + " --history idea.dat");
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out.rfind("   1  ", 0), 0u) << listed.out;
  EXPECT_NE(listed.out.find("  first save  "), std::string::npos) << listed.out;
  const Output written = RunCommand(dir, bin + " --restore 1 idea.dat copy.dat");
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.out, "Copy 1 written to copy.dat\n");
  EXPECT_EQ(test::ReadFileBytes(dir + "/copy.dat").size(), test::ReadFileBytes(dir + "/idea.dat").size());
  const Output restored = RunCommand(dir, bin + " --restore 1 idea.dat");
  EXPECT_EQ(restored.status, 0) << restored.err;
  EXPECT_EQ(restored.out, "Copy 1 restored to idea.dat; the idea as it was is copy 1\n");
  const Output missing = RunCommand(dir, bin + " --restore 9 idea.dat");
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("there is no copy 9"), std::string::npos) << missing.err;
  const Output nowhere =
      RunCommand(dir, std::string("env -u HOME -u XDG_STATE_HOME ") + QUORSEL_BINARY + " --history idea.dat");
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_NE(nowhere.err.find("no history folder"), std::string::npos) << nowhere.err;
  const Output unread = RunCommand(dir, bin + " --restore one idea.dat");
  EXPECT_EQ(unread.status, 2) << unread.err;
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace q::e2e
