#include "screen/key_reader.h"

#include <gtest/gtest.h>

#include "frames.h"
#include "harness.h"
#include "screen/screen_kit.h"

namespace q::test {
namespace {

// Counts bytes, not keys: an extended key such as Alt-W takes two calls, first 0 and then its
// code.
std::string ReadBytes(Program& p, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += static_cast<char>(KeyReader(p));
  return out;
}

// ---------- keys that work everywhere

TEST(KeyReaderTest, AltWAndCtrlQUnwindOnlyWhenEnabled) {
  struct Case {
    const char* script;
    bool enabled;
    std::string bytes;
    bool unwinds;
  };
  // The explicit length is needed because the first byte is 0, which would otherwise end the
  // string at once. Ctrl-Q is the single byte 0x11, the same as the second byte of Alt-W, and it
  // acts alike.
  const Case cases[] = {
      {"{Alt-W}", true, std::string("\0\x11", 2), true},
      {"{Alt-W}", false, std::string("\0\x11", 2), false},
      {"{Ctrl-Q}", true, "\x11", true},
      {"{Ctrl-Q}", false, "\x11", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + (c.enabled ? " enabled" : " disabled"));
    TestProgram t;
    t.p.g.AltWEnabled = c.enabled;
    t.Type(c.script);
    // This extra key tells the two outcomes apart: it stays unread during an unwind and is
    // returned otherwise.
    t.Type("a");
    t.Run([&](Program& p) { EXPECT_EQ(ReadBytes(p, static_cast<int>(c.bytes.size())), c.bytes); });
    EXPECT_EQ(t.p.g.UnwindToMainMenu, c.unwinds);
    // While unwinding every call is Escape and nothing is read.
    t.Run([&](Program& p) { EXPECT_EQ(KeyReader(p), c.unwinds ? key::Escape : 'a'); });
    EXPECT_EQ(t.keys.Left(), c.unwinds ? 1u : 0u);
  }
}

TEST(KeyReaderTest, ShiftTabTogglesPromptsAndWritesTheStateText) {
  TestProgram t;
  t.p.g.PromptsStateShown = true;
  t.Type("{Shift-Tab}{Ctrl-O}");
  // Takes the two bytes of Shift-Tab and leaves Ctrl-O for the second run, so each toggle is seen
  // separately.
  t.Run([](Program& p) { ReadBytes(p, 2); });
  EXPECT_FALSE(t.p.g.PromptsOn);
  EXPECT_EQ(t.Text(75, 5, 4), "off)");
  for (int c = 75; c <= 78; ++c) EXPECT_EQ(t.Attr(c, 5), t.p.screen.pal.PalLightGreen);
  t.Run([](Program& p) { KeyReader(p); });  // Ctrl-O is the same byte
  EXPECT_TRUE(t.p.g.PromptsOn);
  // The trailing blank covers the last character of the longer "off)".
  EXPECT_EQ(t.Text(75, 5, 4), "on) ");

  TestProgram quiet;  // the state text only where a screen shows it
  quiet.Type("{Shift-Tab}");
  quiet.Run([](Program& p) { ReadBytes(p, 2); });
  EXPECT_FALSE(quiet.p.g.PromptsOn);
  EXPECT_EQ(quiet.Text(75, 5, 4), "    ");
}

TEST(KeyReaderTest, AltPOpensThePrintDialog) {
  struct Case {
    const char* name;
    const char* script;
    bool hooked, enabled, stopInside;
    std::string bytes;
    int calls;
  };
  // When the dialog reports a stop, the second byte becomes 0x2d, the code of Alt-X, so the caller
  // sees that key instead of Alt-P. Without a hook or with Alt-P disabled the bytes pass through
  // unchanged.
  const Case cases[] = {
      {"Alt-P", "{Alt-P}", true, true, false, std::string("\0\x19", 2), 1},
      {"Alt-X inside the dialog", "{Alt-P}", true, true, true, std::string("\0\x2d", 2), 1},
      {"Ctrl-Y is the same byte", "{Ctrl-Y}", true, true, false, "\x19", 1},
      {"dialog already open", "{Alt-P}", true, false, false, std::string("\0\x19", 2), 0},
      {"no print dialog", "{Alt-P}", false, true, false, std::string("\0\x19", 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestProgram t;
    int calls = 0;
    if (c.hooked)
      t.p.hooks.PrintScreenLines = [&](Program&, bool& stop) {
        ++calls;
        // The flag must arrive cleared, since a dialog that leaves it alone means to go on.
        EXPECT_FALSE(stop);
        stop = c.stopInside;
      };
    t.p.g.AltPEnabled = c.enabled;
    t.Type(c.script);
    t.Run([&](Program& p) { EXPECT_EQ(ReadBytes(p, static_cast<int>(c.bytes.size())), c.bytes); });
    EXPECT_EQ(calls, c.calls);
  }
}

// ---------- typed characters put as "?"

// A screen that takes no text ignores a "?" put for a character, as it ignores any other.
TEST(KeyReaderTest, AReplacementOutsideATextIsAKeyLikeAnyOther) {
  TestProgram t;
  t.keys.Paste("\xf0\x9f\x98\x80");
  t.Type("x");
  std::string read;
  EXPECT_EQ(t.Run([&](Program& p) { read = ReadBytes(p, 2); }), Ended::Returned) << t.Screen();
  EXPECT_EQ(read, "?x");
}

// ---------- waits

TEST(TickWaitTest, CountsChangesOfTheSeconds) {
  TestProgram t;
  int64_t start = t.clock.NowMs();
  TickWait(t.p, 0);
  EXPECT_EQ(t.clock.NowMs(), start);

  t.clock.Advance(990);  // just before a change of the seconds
  start = t.clock.NowMs();
  TickWait(t.p, 1);
  // With the change about 10 ms away, waiting for one ends almost at once and not after a full
  // second.
  EXPECT_LE(t.clock.NowMs() - start, 50);

  start = t.clock.NowMs();
  TickWait(t.p, 3);
  // From the first of three changes to the last is two seconds, and the first is at most one
  // second off. The extra 50 ms allow for the steps in which the clock is looked at.
  EXPECT_GE(t.clock.NowMs() - start, 2000);
  EXPECT_LE(t.clock.NowMs() - start, 3050);
}

// ---------- demo playback

class DemoTest : public ::testing::Test {
 protected:
  // The script sits inside a larger file, as in the program file, between other bytes.
  void StartDemo(TestProgram& tp, const std::string& script) {
    tp.WriteFile("prog.bin", "HDR" + script + "TAIL");
    ASSERT_EQ(tp.p.fs.Open(tp.Path("prog.bin"), OpenMode::ReadOnly, tp.p.screen.demoFile), 0);
    tp.p.screen.demoFile->Seek(3);
    tp.p.screen.demoEnd = 3 + static_cast<int64_t>(script.size());
    tp.WriteFile("demo.idx", "idea");
    tp.p.hooks.EndDemo = [idea = tp.Path("demo.idx")](Program& p) { p.fs.Erase(idea); };
    tp.p.g.DemoRunning = true;
  }
  TestProgram t;
};

TEST_F(DemoTest, PlaysKeysCaptionsAndPausesThenEndsWithTheScript) {
  FrameRecorder rec;
  Record(t, rec);
  StartDemo(t, KeyBytes("Aj{Down}zB"));
  int64_t beforePause = 0, afterPause = 0;
  EXPECT_EQ(t.Run([&](Program& p) {
    EXPECT_EQ(KeyReader(p), 'A');
    EXPECT_EQ(KeyReader(p), 0);
    EXPECT_EQ(KeyReader(p), key::Down);
    beforePause = t.clock.NowMs();
    EXPECT_EQ(KeyReader(p), 'B');
    afterPause = t.clock.NowMs();
  }), Ended::Returned);
  // The caption, shown and taken away again.
  const Cells* shown = rec.Find("A session I had today", 26, 11);
  ASSERT_NE(shown, nullptr) << t.Screen();
  EXPECT_EQ(FrameRecorder::Text(*shown, 25, 9, 31), "\xC9" + std::string(29, '\xCD') + "\xBB");
  EXPECT_EQ(FrameRecorder::Text(*shown, 26, 13, 29), "(Press Escape to end demo)   ");
  EXPECT_EQ(FrameRecorder::Attr(*shown, 25, 9), t.p.screen.pal.PalLightGreen);
  EXPECT_EQ(FrameRecorder::Attr(*shown, 26, 11), 0x70);
  EXPECT_EQ(t.Row(11), std::string(80, ' '));
  EXPECT_TRUE(t.con.CursorVisible());
  EXPECT_EQ(t.p.screen.CaptionCount, 1);
  EXPECT_GE(afterPause - beforePause, 1000);
  EXPECT_LE(afterPause - beforePause, 2200);
  // The last byte closed the script and took the demo's idea file away.
  EXPECT_FALSE(t.p.screen.demoFile);
  EXPECT_FALSE(t.Exists("demo.idx"));
  // A script without its closing stop stops the program at the next key.
  EXPECT_EQ(t.Run([](Program& p) { KeyReader(p); }), Ended::Stopped);
}

TEST_F(DemoTest, WaitsARandomShortTimeBetweenKeys) {
  StartDemo(t, "AB");
  // Each key waits 70 ms plus the number drawn, so 14 gives 84 and 3 gives 73.
  t.rng.values = {14, 3};
  const int64_t start = t.clock.NowMs();
  t.Run([](Program& p) { KeyReader(p); });
  EXPECT_EQ(t.clock.NowMs() - start, 84);
  t.Run([](Program& p) { KeyReader(p); });
  EXPECT_EQ(t.clock.NowMs() - start, 84 + 73);
}

TEST_F(DemoTest, ARealKeyEndsTheDemoAndTheProgram) {
  for (const char* typed : {"x", "{F1}"}) {
    SCOPED_TRACE(typed);
    TestProgram tp;
    StartDemo(tp, "AB");
    tp.Type(typed);
    tp.keys.typedAhead = true;
    EXPECT_EQ(tp.Run([](Program& p) { KeyReader(p); }), Ended::Stopped);
    EXPECT_EQ(tp.keys.Left(), 0u);  // both bytes of an extended key
    EXPECT_FALSE(tp.p.screen.demoFile);
    EXPECT_FALSE(tp.Exists("demo.idx"));
    EXPECT_TRUE(tp.Exists("prog.bin"));
  }
}

// The caption asks for Escape: it is taken while the box waits, not when its seconds are over.
TEST_F(DemoTest, AKeyWhileACaptionWaitsEndsTheDemoAtOnce) {
  StartDemo(t, "jA");
  int64_t typedAt = -1;
  t.clock.onSleep = [this, &typedAt] {
    // Runs on each simulated sleep, types Escape once when the prompt is on the screen and notes
    // the time. If the caption never shows, typedAt stays at -1 and the assertion below reports
    // it.
    if (typedAt < 0 && t.Text(26, 13, 26) == "(Press Escape to end demo)") {
      t.Type("{Esc}");
      t.keys.typedAhead = true;
      typedAt = t.clock.NowMs();
    }
  };
  EXPECT_EQ(t.Run([](Program& p) { KeyReader(p); }), Ended::Stopped);
  ASSERT_GE(typedAt, 0);
  EXPECT_LE(t.clock.NowMs() - typedAt, 20);
  EXPECT_EQ(t.keys.Left(), 0u);
  EXPECT_FALSE(t.p.screen.demoFile);
  EXPECT_FALSE(t.Exists("demo.idx"));
}

// Caption 4 is followed by three more seconds, 5 preceded by a note for four, 8 preceded by four.
TEST_F(DemoTest, SomeCaptionsTakeLonger) {
  auto timeFor = [this](int caption, FrameRecorder* rec) {
    TestProgram tp;
    if (rec) Record(tp, *rec);
    StartDemo(tp, "jA");
    tp.p.screen.CaptionCount = caption - 1;
    const int64_t start = tp.clock.NowMs();
    tp.Run([](Program& p) { EXPECT_EQ(KeyReader(p), 'A'); });
    return tp.clock.NowMs() - start;
  };
  const int64_t plain = timeFor(3, nullptr);
  EXPECT_NEAR(timeFor(4, nullptr) - plain, 3000, 100);
  EXPECT_NEAR(timeFor(8, nullptr) - plain, 4000, 100);
  FrameRecorder rec;
  EXPECT_NEAR(timeFor(5, &rec) - plain, 4000, 100);
  const Cells* note = rec.Find("   Each Topic must be completed", 20, 6);
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(FrameRecorder::Text(*note, 20, 7, 20), "                by  ");
  EXPECT_EQ(FrameRecorder::Attr(*note, 20, 5), 0x1F);
  const Cells* caption = rec.Find("Ask questions about the Topic", 26, 11);
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(FrameRecorder::Text(*caption, 20, 6, 10), std::string(10, ' '));  // the note is gone
}

TEST_F(DemoTest, ACaptionEndsAnUnwind) {
  StartDemo(t, "jA");
  t.p.g.UnwindToMainMenu = true;
  // Called directly and not through KeyReader, so the cleared flag is the caption's own doing.
  t.Run([](Program& p) { ShowDemoCaption(p); });
  EXPECT_FALSE(t.p.g.UnwindToMainMenu);
}

}  // namespace
}  // namespace q::test
