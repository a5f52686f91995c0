// The single key reader with the keys that work everywhere, the demo playback and the waits.
#pragma once

#include <cstdint>

namespace q {

struct Program;

// Extended-key scan codes (the byte after a 0).
namespace key {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
constexpr uint8_t Ins = 82, Del = 83, CtrlLeft = 115, CtrlRight = 116, CtrlPgUp = 132, CtrlPgDn = 118;
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22, AltI = 23,
                  AltO = 24, AltP = 25;
constexpr uint8_t AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36, AltK = 37,
                  AltL = 38;
constexpr uint8_t AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;
constexpr uint8_t Enter = 13, Escape = 27, Backspace = 8, Tab = 9;
}  // namespace key

// Returns the next key byte (0 announces an extended key; call again for its scan code).
uint8_t KeyReader(Program& p);
// Reads the keyboard itself, past the demo and the global keys (message box, pagers).
uint8_t ReadKeyDirect(Program& p);
void ShowDemoCaption(Program& p);
// KeyReader without the pending-unwind Escape: the demo's message boxes must still get their Enter.
uint8_t KeyReaderPastUnwind(Program& p);
// Waits for n changes of the clock's seconds.
void TickWait(Program& p, int n);
// Waits ms milliseconds, with the screen brought up to date first.
void Delay(Program& p, int ms);

}  // namespace q
