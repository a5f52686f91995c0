// The single key reader with the keys that work everywhere, the demo playback and the waits.
#pragma once

#include <cstdint>

#include "platform/keyboard.h"
#include "platform/scan_codes.h"

namespace q {

struct Program;

// The two control bytes of a demo script; every other byte is a key.
constexpr uint8_t kDemoCaptionByte = 'j';  // show the next caption
constexpr uint8_t kDemoPauseByte = 'z';    // wait two seconds

// Returns the next key byte (0 announces an extended key; call again for its scan code).
uint8_t KeyReader(Program& p);
// One key as the two-call protocol gives it: an ordinary byte, or an extended key's scan code.
struct KeyPress {
  bool ext = false;
  uint8_t code = 0;
};
// Reads one whole key through the KeyReader.
KeyPress ReadKeyPress(Program& p);

// The event behind the key::Mouse just read; Kind::None after any other key, and in the demo,
// whose keys are its script's.
MouseEvent LastMouse(Program& p);
// True when the scan code just read is a wheel step: no answer to a box that waits for a key.
bool IsWheel(Program& p, uint8_t scanCode);
// For the screens that page whole: a wheel step up as PgUp, down as PgDn; any other key as it is.
KeyPress WheelAsPaging(Program& p, KeyPress k);
// Where a screen scrolls by a line, one wheel step scrolls this many.
constexpr int kWheelLines = 3;
// True when m is a click inside the rectangle (absolute cells, inclusive).
bool ClickIn(const MouseEvent& m, int x1, int y1, int x2, int y2);

// Reads the keyboard itself, past the demo and the global keys (message box, pagers). After an
// entry taken on a stop signal it saves and stops instead.
uint8_t ReadKeyDirect(Program& p);
void ShowDemoCaption(Program& p);
// Closes the demo script: no key of it plays any more.
void CloseDemoScript(Program& p);
// KeyReader without the pending-unwind Escape: the demo's message boxes must still get their Enter.
uint8_t KeyReaderPastUnwind(Program& p);
// Waits for n changes of the clock's seconds.
void TickWait(Program& p, int n);
// Waits ms milliseconds, with the screen brought up to date first.
void Delay(Program& p, int ms);

}  // namespace q
