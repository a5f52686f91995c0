#include "screen/key_reader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "program.h"
#include "screen/boxes.h"
#include "screen/layout.h"
#include "screen/paint.h"
#include "screen/screen_snapshot.h"

namespace q {

namespace {

// Broken where the box's 29 columns would cut a word.
constexpr std::string_view kReplacedText = "Some characters cannot be stored; shown as ?";
// Keys that come this close after each other arrived together, as a paste does in pieces.
constexpr int kRunGapMs = 50;

constexpr std::array<std::string_view, 12> kDemoCaptions = {
    "A session I had today",         "This is the main menu",
    "I can rename a main Area",      "The Area menu: Idea Topics",
    "Ask questions about the Topic", "I answer the questions",
    "I can sort the list",           "I'll delete a Topic",
    "I can generate an Idea Report", "I can search this report",
    "I can jump to the data area",   "Hope you enjoyed the demo",
};

// Every caption fits the one row inside the box it is drawn on.
static_assert(std::ranges::all_of(kDemoCaptions, [](std::string_view c) {
  return c.size() <= static_cast<size_t>(kBoxRight - kBoxLeft - 1);
}));

constexpr std::array<std::string_view, 5> kTopicNote = {
    "",
    "   Each Topic must be completed",
    "                by",
    "   Writing a paragraph, questions",
    "   answers, and notes",
};


// Closes the script; the hook takes the demo's idea away.
void EndDemo(Program& p) {
  CloseDemoScript(p);
  if (p.hooks.EndDemo) p.hooks.EndDemo(p);
}

bool HidesCursor(int caption) { return caption == 1 || caption == 6 || caption == 7; }

// A real key ends the demo and the program at once: between its keys, and while a caption, the
// note or a pause waits, since the caption asks for Escape.
void EndDemoOnKey(Program& p) {
  if (!p.g.DemoRunning || !p.keys.KeyPressed()) return;
  if (p.keys.ReadKey() == 0) p.keys.ReadKey();
  EndDemo(p);
  Stop(p);
}

// The next key from the script, with its captions and pauses; a real key ends the demo and the program.
uint8_t NextDemoKey(Program& p) {
  for (;;) {
    EndDemoOnKey(p);
    // A script that ran out without its final Alt-X leaves nothing to work on: stop rather than
    // read a closed file.
    uint8_t b = 0;
    if (!p.screen.demoFile || p.screen.demoFile->Read(&b, 1) != io::kOk) {
      EndDemo(p);
      Stop(p);
    }
    Delay(p, 70 + p.rng.Below(15));
    if (p.screen.demoFile->Position() >= p.screen.demoEnd) EndDemo(p);
    if (b == kDemoCaptionByte) {
      ShowDemoCaption(p);
      if (p.screen.CaptionCount == 4) TickWait(p, 3);
    } else if (b == kDemoPauseByte) {
      TickWait(p, 2);
    } else {
      return b;
    }
  }
}

// Alt-P, Shift-Tab and Alt-W act on every byte returned, the second byte of an extended key
// included, so their control-character twins (Ctrl-Y, Ctrl-O, Ctrl-Q) act the same.
uint8_t ApplyGlobalKeys(Program& p, uint8_t b) {
  if (b == key::AltP && p.g.AltPEnabled && p.hooks.PrintScreenLines) {
    bool stop = false;
    p.hooks.PrintScreenLines(p, stop);
    if (stop) b = key::AltX;
  }
  if (b == key::ShiftTab) {
    p.g.PromptsOn = !p.g.PromptsOn;
    if (p.g.PromptsStateShown) {
      const std::string_view text = p.g.PromptsOn ? kPromptsOnText : kPromptsOffText;
      for (int i = 0; i < 4; ++i)
        p.con.Put(kPromptsStateCol + i, kPromptsStateRow, Cell{static_cast<uint8_t>(text[i]), p.screen.pal.PalLightGreen});
    }
  }
  if (b == key::AltW && p.g.AltWEnabled) p.g.UnwindToMainMenu = true;
  return b;
}

// True when a key comes within the gap; the screen is brought up to date first.
bool KeyComesSoon(Program& p) {
  p.con.Flush();
  for (int waited = 0; waited < kRunGapMs; waited += 10) {
    if (p.keys.KeyPressed()) return true;
    p.clock.SleepMs(10);
  }
  return p.keys.KeyPressed();
}

// A key from the keyboard. Characters a text took as "?" are told of once a run of keys is over,
// when nothing more is coming, so that the box's Enter is never one of the typed keys.
uint8_t ReadTypedKey(Program& p) {
  if (p.screen.replacementUnshown && !KeyComesSoon(p)) {
    p.screen.replacementUnshown = false;
    MessageBox(p, std::string(kReplacedText));
  }
  return ReadKeyDirect(p);
}

}  // namespace

void CloseDemoScript(Program& p) {
  if (!p.screen.demoFile) return;
  p.screen.demoFile->Close();
  p.screen.demoFile.reset();
}

uint8_t KeyReaderPastUnwind(Program& p) {
  const uint8_t b = p.g.DemoRunning ? NextDemoKey(p) : ReadTypedKey(p);
  return ApplyGlobalKeys(p, b);
}

uint8_t KeyReader(Program& p) {
  if (p.g.UnwindToMainMenu) return key::Escape;
  return KeyReaderPastUnwind(p);
}

KeyPress ReadKeyPress(Program& p) {
  const uint8_t b = KeyReader(p);
  if (b == 0) return {true, KeyReader(p)};
  return {false, b};
}

MouseEvent LastMouse(Program& p) { return p.g.DemoRunning ? MouseEvent{} : p.keys.LastMouse(); }

bool IsWheel(Program& p, uint8_t scanCode) {
  if (scanCode != key::Mouse) return false;
  const MouseEvent::Kind kind = LastMouse(p).kind;
  return kind == MouseEvent::Kind::WheelUp || kind == MouseEvent::Kind::WheelDown;
}

KeyPress WheelAsPaging(Program& p, KeyPress k) {
  if (!k.ext || k.code != key::Mouse) return k;
  const MouseEvent::Kind kind = LastMouse(p).kind;
  if (kind == MouseEvent::Kind::WheelUp) return {true, key::PgUp};
  if (kind == MouseEvent::Kind::WheelDown) return {true, key::PgDn};
  return k;
}

bool ClickIn(const MouseEvent& m, int x1, int y1, int x2, int y2) {
  return m.kind == MouseEvent::Kind::Click && m.col >= x1 && m.col <= x2 && m.row >= y1 && m.row <= y2;
}

uint8_t ReadKeyDirect(Program& p) {
  p.con.Flush();
  if (p.g.stopAfterEntry) {
    // The entry a stop signal ended has been taken as Enter takes it: now stop as Alt-X does.
    p.g.stopAfterEntry = false;
    if (p.hooks.SaveChanges) p.hooks.SaveChanges(p);
    Stop(p);
  }
  return p.keys.ReadKey();
}

void ShowDemoCaption(Program& p) {
  Console& con = p.con;
  const int n = ++p.screen.CaptionCount;
  if (n == 5) {
    const ConsoleState state = SaveConsoleState(con);
    const ScreenSnapshot under(con);
    const uint8_t note = MakeAttr(kWhite, p.screen.pal.PalBlue);
    FillRect(con, 20, 5, 60, 10, note);
    for (int i = 0; i < static_cast<int>(kTopicNote.size()); ++i)
      PutText(con, 20, 5 + i, kTopicNote[static_cast<size_t>(i)], note);
    GotoAbsolute(con, 20, 5 + static_cast<int>(kTopicNote.size()));  // where the note's last line left it
    TickWait(p, 4);
    under.Restore();
    RestoreConsoleState(con, state);
  }
  if (HidesCursor(n)) SetCursor(p, false);
  if (n == 8) TickWait(p, 4);
  p.g.UnwindToMainMenu = false;

  const ConsoleState state = SaveConsoleState(con);
  const int bottom = kBoxTop + kBoxHeight - 1;
  const SavedRect under = SaveRect(con, kBoxLeft, kBoxTop, kBoxRight, bottom);
  DrawFrame(p, p.screen.pal.PalLightGreen, p.screen.pal.PalBlack, kBoxLeft, kBoxTop, kBoxRight, bottom);
  FillRect(con, kBoxLeft + 1, kBoxTop + 1, kBoxRight - 1, bottom - 1, kBlackOnLightGray);
  const std::string_view caption =
      n >= 1 && n <= static_cast<int>(kDemoCaptions.size()) ? kDemoCaptions[n - 1] : std::string_view();
  PutText(con, kBoxLeft + 1, kBoxTop + 2, caption, kBlackOnLightGray);
  PutText(con, kBoxLeft + 1, kBoxTop + 4, "(Press Escape to end demo)", kBlackOnLightGray);
  GotoAbsolute(con, kBoxLeft + 2, kBoxTop + 5);  // the cursor shows during most captions
  TickWait(p, 3);
  RestoreRect(con, under);
  RestoreConsoleState(con, state);
  if (HidesCursor(n)) SetCursor(p, true);
}

void TickWait(Program& p, int n) {
  if (n <= 0) return;
  p.con.Flush();
  for (int i = 0; i < n; ++i) {
    const int first = p.clock.Seconds();
    while (p.clock.Seconds() == first) {
      EndDemoOnKey(p);
      p.clock.SleepMs(20);
    }
  }
}

void Delay(Program& p, int ms) {
  p.con.Flush();
  p.clock.SleepMs(ms);
}

}  // namespace q
