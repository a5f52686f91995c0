// The real terminal backend in a pseudo-terminal: keys in, glyphs and colours out, restore on
// every way out. Drives key_probe, which shows each key's bytes as "count=N last=B [S]".
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <string>
#include <vector>

#include "pty_screen.h"

namespace q::e2e {
namespace {

class Probe {
 public:
  explicit Probe(std::vector<std::string> env = {"TERM=xterm-256color", "LANG=C.UTF-8"}, bool jobControl = false,
                 bool mouse = true) {
    std::vector<std::string> argv = {KEY_PROBE_BINARY};
    if (!mouse) argv.push_back("--no-mouse");
    started_ = screen.Start(argv, env, "", jobControl) && screen.WaitForText(6, "count=0 last=-") &&
               WholeFrameShown();
  }
  // A frame may arrive in several reads: it is whole once its last cell is there.
  bool WholeFrameShown() {
    return screen.WaitFor([&] { return screen.CellAt(80, 25).text == "Z"; });
  }
  bool Started() const { return started_; }

  // Sends the bytes and returns the key the program read from them.
  std::string Key(std::string_view bytes) {
    screen.Send(bytes);
    // The space after the number keeps a wait for count=1 from ending on count=10. Empty bytes
    // work too: nothing is sent, and the wait is for a key already on its way.
    std::string want = "count=" + std::to_string(++count_) + " ";
    if (!screen.WaitForText(6, want)) return "(no key) " + screen.Row(6);
    std::string row = screen.Row(6);
    // Row pads with blanks to the screen's width: from "count=1 last=0 59" and its padding this
    // keeps "0 59".
    std::string last = row.substr(row.find("last=") + 5);
    return last.substr(0, last.find_last_not_of(' ') + 1);
  }

  PtyScreen screen;

 private:
  bool started_ = false;
  int count_ = 0;
};

TEST(KeyProbe, KeysOfEachKindReachTheProgram) {
  struct Case {
    const char* what;
    std::string bytes;
    const char* key;
  };
  const Case cases[] = {
      {"F1", "\x1bOP", "0 59"},         {"F5", "\x1b[15~", "0 63"},     {"F10", "\x1b[21~", "0 68"},
      {"Linux F1", "\x1b[[A", "0 59"},  {"urxvt F1", "\x1b[11~", "0 59"}, {"Up", "\x1b[A", "0 72"},
      {"Up app", "\x1bOA", "0 72"},     {"Down", "\x1b[B", "0 80"},     {"Left", "\x1b[D", "0 75"},
      {"Right", "\x1b[C", "0 77"},      {"Home", "\x1b[H", "0 71"},     {"tmux Home", "\x1b[1~", "0 71"},
      {"End", "\x1b[4~", "0 79"},       {"PgUp", "\x1b[5~", "0 73"},    {"PgDn", "\x1b[6~", "0 81"},
      {"Ins", "\x1b[2~", "0 82"},       {"Del", "\x1b[3~", "0 83"},     {"Alt-X", "\x1bx", "0 45"},
      {"Alt-Q", "\x1bQ", "0 16"},       {"Alt-M", "\x1bm", "0 50"},     {"Ctrl-Left", "\x1b[1;5D", "0 115"},
      {"Ctrl-Right", "\x1b[1;5C", "0 116"}, {"urxvt Ctrl-Left", "\x1bOd", "0 115"},
      {"Ctrl-PgUp", "\x1b[5;5~", "0 132"}, {"Ctrl-PgDn", "\x1b[6;5~", "0 118"},
      {"Shift-Tab", "\x1b[Z", "0 15"},  {"Linux Shift-Tab", "\x1b\t", "0 15"},
      {"e acute", "\xc3\xa9", "130"},   {"Enter", "\r", "13"},          {"Backspace", "\x7f", "8"},
      {"Ctrl-H", "\x08", "8"},          {"Ctrl-C", "\x03", "3"},        {"Ctrl-Y", "\x19", "25"},
      {"Ctrl-S", "\x13", "19"},         {"Ctrl-Q", "\x11", "17"},       {"Tab", "\t", "9"},
      {"letter", "a", "97"},
  };
  for (const char* term : {"xterm-256color", "screen", "linux"}) {
    Probe p({std::string("TERM=") + term, "LANG=C.UTF-8"});
    ASSERT_TRUE(p.Started()) << p.screen.Screen();
    for (const Case& c : cases) EXPECT_EQ(p.Key(c.bytes), c.key) << term << " " << c.what;
  }
}

TEST(KeyProbe, LoneEscapeArrivesWithinTensOfMilliseconds) {
  using namespace std::chrono;
  Probe p;
  ASSERT_TRUE(p.Started()) << p.screen.Screen();
  // The clock starts once the probe is up, so its start-up time does not count against the limit.
  auto start = steady_clock::now();
  EXPECT_EQ(p.Key("\x1b"), "27");
  EXPECT_LT(duration_cast<milliseconds>(steady_clock::now() - start).count(), 200);
  // Both bytes go out in one Send; this call takes count 2, and the next, with nothing to send,
  // takes count 3.
  EXPECT_EQ(p.Key("\x1b\x1b"), "27");
  EXPECT_EQ(p.Key(""), "27") << "ESC ESC is two Escapes";

  Probe slow({"TERM=xterm-256color", "LANG=C.UTF-8", "ESCDELAY=400"});
  ASSERT_TRUE(slow.Started());
  slow.screen.Send("\x1b");
  // 200 ms is half of ESCDELAY, so the Escape must still be held back; the Key below then waits
  // for it without sending it again.
  slow.screen.Pump(200);
  EXPECT_NE(slow.screen.Row(6).find("count=0 "), std::string::npos) << "held for ESCDELAY";
  EXPECT_EQ(slow.Key(""), "27");
}

TEST(KeyProbe, MouseReportsReachTheProgramAsEvents) {
  Probe p;
  ASSERT_TRUE(p.Started());
  EXPECT_EQ(p.Key("\x1b[<0;10;5M\x1b[<0;10;5m"), "0 240 click 10,5");  // the release is no key
  EXPECT_EQ(p.Key("\x1b[<65;80;25M"), "0 240 down 80,25");
  EXPECT_EQ(p.Key("\x1b[<64;1;1M"), "0 240 up 1,1");
  EXPECT_EQ(p.Key("\x1b[<0;1;" + std::string(100, '9') + "Mx"), "120") << "a broken report is never typed";
  EXPECT_EQ(p.Key("\x1b[M !!"), "0 240 click 1,1") << "the older form";
  EXPECT_EQ(p.Key("a"), "97") << "the event does not stay with later keys";
}

TEST(KeyProbe, WithTheMouseOffTheTerminalIsNeverAskedForReports) {
  Probe p({"TERM=xterm-256color", "LANG=C.UTF-8"}, false, false);
  ASSERT_TRUE(p.Started());
  EXPECT_EQ(p.screen.MouseMode(), 0);
  p.screen.Send("Q");
  EXPECT_EQ(p.screen.WaitExit(), 0);
  EXPECT_EQ(p.screen.MouseMode(), 0);
}

TEST(KeyProbe, GlyphsAndColoursAsTheTerminalSeesThem) {
  Probe p;
  ASSERT_TRUE(p.Started()) << p.screen.Screen();
  PtyScreen& s = p.screen;
  EXPECT_EQ(s.Row(1).substr(0, 9), "Key probe");
  // Row gives UTF-8, so the prefix is measured in bytes: 20 of them for these nine columns.
  EXPECT_EQ(s.Row(3).substr(0, std::string("╔═╗ √ ► é").size()), "╔═╗ √ ► é");
  ScreenCell yellowOnBlue = s.CellAt(1, 4), blinking = s.CellAt(3, 4), greenOnRed = s.CellAt(5, 4),
             reverse = s.CellAt(7, 4);
  EXPECT_EQ(yellowOnBlue.text, "A");
  // In the colour cube of the 256-colour palette 16 + 36*5 + 6*5 + 1 = 227 is full red and green
  // with a little blue; the blue behind it is 16 + 3 = 19.
  EXPECT_EQ(yellowOnBlue.fg, 227);
  EXPECT_EQ(yellowOnBlue.bg, 19);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.fg, 203);
  EXPECT_FALSE(yellowOnBlue.blink);
  EXPECT_EQ(greenOnRed.fg, 83);
  EXPECT_EQ(greenOnRed.bg, 124);
  EXPECT_EQ(reverse.fg, 16);
  // This one is from the grey ramp that starts at 232, not from the cube: step 16 is 8 + 10*16 =
  // 168 in each channel.
  EXPECT_EQ(reverse.bg, 248);
  EXPECT_EQ(s.CellAt(80, 25).text, "Z") << "the last cell, without scrolling";
  EXPECT_EQ(s.Row(1).substr(0, 9), "Key probe");
  EXPECT_TRUE(s.AltScreen());
}

// The Linux console shows SGR 5 as a bright background, so the program blinks by itself there.
TEST(KeyProbe, SoftBlinkOnTheLinuxConsole) {
  Probe p({"TERM=linux", "LANG=C.UTF-8"});
  ASSERT_TRUE(p.Started()) << p.screen.Screen();
  EXPECT_FALSE(p.screen.CellAt(3, 4).blink);
  // Waiting for the blank and then for the letter works whichever phase the blinking is in when
  // the test gets here.
  EXPECT_TRUE(p.screen.WaitFor([&] { return p.screen.CellAt(3, 4).text == " "; }, 2000));
  EXPECT_TRUE(p.screen.WaitFor([&] { return p.screen.CellAt(3, 4).text == "B"; }, 2000));
  EXPECT_EQ(p.Key("x"), "120") << "keys are read between the blinks";
}

TEST(KeyProbe, ColoursFollowTheTerminalKind) {
  struct Case {
    std::vector<std::string> env;
    int fg, bg;
    bool bold;
    unsigned rgb;
  };
  // Each case looks at the cell drawn with attribute 0x1E. Its yellow 14 becomes 11 and its blue 1
  // becomes 4, because the two numberings swap the red and blue bits; under screen the 11 is shown
  // as 3 plus bold.
  const Case cases[] = {
      {{"TERM=xterm"}, 11, 4, false, 0},
      {{"TERM=screen"}, 3, 4, true, 0},
      {{"TERM=xterm-256color", "COLORTERM=truecolor"}, -2, -2, false, 0xFFFF55},
  };
  for (const Case& c : cases) {
    std::vector<std::string> env = c.env;
    env.push_back("LANG=C.UTF-8");
    Probe p(env);
    ASSERT_TRUE(p.Started()) << env[0];
    ScreenCell cell = p.screen.CellAt(1, 4);
    EXPECT_EQ(cell.fg, c.fg) << env[0];
    EXPECT_EQ(cell.bg, c.bg) << env[0];
    EXPECT_EQ(cell.bold, c.bold) << env[0];
    // An rgb of 0 marks a case whose colour is a palette index, with nothing more to compare.
    if (c.rgb) {
      EXPECT_EQ(cell.fgRgb, c.rgb);
    }
  }
}

TEST(KeyProbe, MonochromeAndAsciiTerminals) {
  Probe mono({"TERM=xterm-256color", "LANG=C.UTF-8", "NO_COLOR=1"});
  ASSERT_TRUE(mono.Started());
  EXPECT_EQ(mono.screen.Row(2).substr(0, 6), "mono=1");
  EXPECT_TRUE(mono.screen.CellAt(7, 4).reverse) << "black on grey as reverse video";
  EXPECT_TRUE(mono.screen.CellAt(1, 1).bold) << "white as bold";
  // -1 is the terminal's default colour: the yellow of this cell was not sent as a colour.
  EXPECT_EQ(mono.screen.CellAt(1, 4).fg, -1);

  // libvterm turns line-drawing characters into Unicode box glyphs, so they compare as text
  // although the probe runs without a UTF-8 locale.
  Probe ascii({"TERM=xterm-256color", "LANG=C"});
  ASSERT_TRUE(ascii.Started());
  // Lines from the terminal's line-drawing set (doubles as singles), ASCII for the rest.
  EXPECT_EQ(ascii.screen.Row(3).substr(0, std::string("┌─┐ v > e").size()), "┌─┐ v > e");
}

TEST(KeyProbe, ExitRestoresTheTerminal) {
  Probe p;
  ASSERT_TRUE(p.Started());
  EXPECT_TRUE(p.screen.AltScreen());
  EXPECT_EQ(p.screen.MouseMode(), 1) << "clicks only: a drag stays the terminal's selection";
  p.screen.Send("Q");
  EXPECT_EQ(p.screen.WaitExit(), 0);
  EXPECT_FALSE(p.screen.AltScreen());
  EXPECT_EQ(p.screen.MouseMode(), 0);
  EXPECT_TRUE(p.screen.CursorVisible());
  EXPECT_TRUE(p.screen.Contains("probe done √")) << p.screen.Screen();
  EXPECT_FALSE(p.screen.Contains("Key probe")) << "the normal screen is back";
}

TEST(KeyProbe, ResizeShowsANoticeThenRepaints) {
  Probe p;
  ASSERT_TRUE(p.Started());
  p.screen.Resize(60, 20);
  EXPECT_TRUE(p.screen.WaitForText(1, "Quorsel needs 80x25, this terminal is 60x20")) << p.screen.Screen();
  p.screen.Send("\x1b[A");  // keys are still read while it is too small
  p.screen.Pump(100);
  p.screen.Resize(100, 30);  // larger: the screen in the middle, from column 11, row 3
  EXPECT_TRUE(p.screen.WaitForText(5, "          ╔═╗ √ ►")) << p.screen.Screen();
  EXPECT_TRUE(p.screen.WaitForText(8, "          count=1 last=0 72"));
  EXPECT_TRUE(p.screen.WaitFor([&] { return p.screen.CellAt(90, 27).text == "Z"; })) << p.screen.Screen();
  for (int row : {1, 2, 28, 29, 30})
    EXPECT_EQ(p.screen.Row(row).find_first_not_of(' '), std::string::npos) << "nothing beyond 80x25";
}

TEST(KeyProbe, StopSignalsEndTheProgramThroughItsExitPath) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    Probe p;
    ASSERT_TRUE(p.Started());
    kill(p.screen.Pid(), sig);
    EXPECT_EQ(p.screen.WaitExit(), 0) << sig;
    EXPECT_FALSE(p.screen.AltScreen()) << sig;
    EXPECT_EQ(p.screen.MouseMode(), 0) << sig;
    EXPECT_TRUE(p.screen.Contains("probe stopped")) << sig << p.screen.Screen();
  }
}

TEST(KeyProbe, ClosingTheTerminalEndsTheProgramThroughItsExitPath) {
  Probe p;
  ASSERT_TRUE(p.Started());
  // With the terminal closed no output can be read any more, so the exit code is what remains to
  // check.
  p.screen.Hangup();
  EXPECT_EQ(p.screen.WaitExit(), 0);
}

TEST(KeyProbe, SuspendAndResumeRestoreThenRepaint) {
  Probe p({"TERM=xterm-256color", "LANG=C.UTF-8"}, true);
  ASSERT_TRUE(p.Started());
  EXPECT_EQ(p.Key("x"), "120");
  kill(p.screen.Pid(), SIGTSTP);
  ASSERT_TRUE(p.screen.WaitStopped());
  EXPECT_FALSE(p.screen.AltScreen());
  EXPECT_TRUE(p.screen.CursorVisible());
  EXPECT_EQ(p.screen.MouseMode(), 0);
  kill(p.screen.Pid(), SIGCONT);
  EXPECT_TRUE(p.screen.WaitFor([&] { return p.screen.AltScreen() && p.screen.Row(3).find("╔═╗") == 0; }))
      << p.screen.Screen();
  EXPECT_EQ(p.screen.MouseMode(), 1);
  EXPECT_TRUE(p.screen.WaitForText(6, "count=1 last=120"));
  EXPECT_EQ(p.Key("\x1bOP"), "0 59") << "raw mode again";

  kill(p.screen.Pid(), SIGSTOP);  // cannot be caught: SIGCONT alone repaints
  ASSERT_TRUE(p.screen.WaitStopped());
  kill(p.screen.Pid(), SIGCONT);
  EXPECT_TRUE(p.screen.WaitForText(3, "╔═╗"));
  EXPECT_EQ(p.Key("\x03"), "3");
}

// Ctrl-Z and Ctrl-L are never keys: Ctrl-Z stops the job as an outside SIGTSTP does (where
// there is no job control to stop it, nothing happens), Ctrl-L repaints what another program
// wrote over.
TEST(KeyProbe, CtrlZSuspendsAndCtrlLRepaints) {
  Probe p({"TERM=xterm-256color", "LANG=C.UTF-8"}, true);
  ASSERT_TRUE(p.Started());
  PtyScreen& s = p.screen;
  EXPECT_EQ(p.Key("x"), "120");
  s.Send("\x1a");
  ASSERT_TRUE(s.WaitStopped());
  EXPECT_FALSE(s.AltScreen());
  EXPECT_TRUE(s.CursorVisible());
  kill(s.Pid(), SIGCONT);
  EXPECT_TRUE(s.WaitFor([&] { return s.AltScreen() && s.Row(3).find("╔═╗") == 0; })) << s.Screen();
  EXPECT_EQ(p.Key("y"), "121") << "Ctrl-Z was no key";

  s.Scribble("\x1b[3;1Hgarbage\x1b[6;1H\x1b[2K");
  s.Pump(100);
  ASSERT_EQ(s.Row(3).find("garbage"), 0u);
  s.Send("\x0c");
  EXPECT_TRUE(s.WaitFor([&] { return s.Row(3).find("╔═╗") == 0 && s.Row(6).find("count=2 last=121") == 0; }))
      << s.Screen();
  EXPECT_EQ(p.Key("\x1b[1;5D"), "0 115") << "Ctrl-L was no key";

  Probe orphan;
  ASSERT_TRUE(orphan.Started());
  orphan.screen.Send("\x1a");
  EXPECT_EQ(orphan.Key("z"), "122");
  EXPECT_TRUE(orphan.screen.AltScreen());
}

// The keypad goes into transmit mode at the start, before the cursor keys are set to normal, and
// back on every way out: the end, a stop signal, a crash, a suspend. With it st sends ESC [ 2 ~
// and ESC [ 3 ~ for Insert and Delete; without it, ESC [ 4 h and ESC [ P, taken as well.
TEST(KeyProbe, KeypadTransmitModeFromTheStartToEveryWayOut) {
  const std::string on = "\x1b[?1h\x1b=", off = "\x1b[?1l\x1b>";
  const struct {
    const char* term;
    bool keypad;
  } terms[] = {{"xterm-256color", true}, {"st-256color", true}, {"linux", false}};
  for (const auto& t : terms) {
    Probe p({std::string("TERM=") + t.term, "LANG=C.UTF-8"});
    ASSERT_TRUE(p.Started()) << t.term;
    EXPECT_EQ(p.screen.Received().rfind((t.keypad ? on : "") + "\x1b[?1049h", 0), 0u) << t.term;
    EXPECT_EQ(p.Key("\x1b[4h"), "0 82") << t.term;
    EXPECT_EQ(p.Key("\x1b[P"), "0 83") << t.term;
    p.screen.Send("Q");
    EXPECT_EQ(p.screen.WaitExit(), 0);
    EXPECT_EQ(p.screen.Received().find(off) != std::string::npos, t.keypad) << t.term;
  }
  auto offAfterLastOn = [&](const PtyScreen& s) {
    const std::string& r = s.Received();
    return r.find(off, r.rfind(on)) != std::string::npos;
  };
  for (int sig : {SIGTERM, SIGSEGV}) {
    Probe p;
    ASSERT_TRUE(p.Started());
    kill(p.screen.Pid(), sig);
    p.screen.WaitExit();
    EXPECT_TRUE(offAfterLastOn(p.screen)) << sig;
  }
  Probe p({"TERM=xterm-256color", "LANG=C.UTF-8"}, true);
  ASSERT_TRUE(p.Started());
  p.screen.Send("\x1a");
  ASSERT_TRUE(p.screen.WaitStopped());
  EXPECT_TRUE(offAfterLastOn(p.screen)) << "suspended";
  kill(p.screen.Pid(), SIGCONT);
  EXPECT_TRUE(p.screen.WaitFor([&] { return !offAfterLastOn(p.screen) && p.screen.AltScreen(); })) << "resumed";
  EXPECT_EQ(p.Key("\x1b[3~"), "0 83");
}

TEST(KeyProbe, CrashSignalRestoresTheTerminal) {
  for (int sig : {SIGSEGV, SIGABRT}) {
    Probe p;
    ASSERT_TRUE(p.Started());
    kill(p.screen.Pid(), sig);
    EXPECT_EQ(p.screen.WaitExit(), 128 + sig);
    EXPECT_FALSE(p.screen.AltScreen()) << sig;
    EXPECT_TRUE(p.screen.CursorVisible()) << sig;
    EXPECT_EQ(p.screen.MouseMode(), 0) << sig;
  }
}

}  // namespace
}  // namespace q::e2e
