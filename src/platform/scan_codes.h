// The DOS key bytes: an ASCII byte, or 0 followed by the scan code of an extended key.
#pragma once

#include <cstdint>

namespace q {

// Extended-key scan codes (the byte after a 0).
namespace key {
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80, PgDn = 81;
constexpr uint8_t Ins = 82, Del = 83, CtrlLeft = 115, CtrlRight = 116, CtrlPgUp = 132, CtrlPgDn = 118;
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t CtrlAt = 3;  // Ctrl-Space / Ctrl-@, as the keyboard gives it
constexpr uint8_t AltQ = 16, AltW = 17, AltE = 18, AltR = 19, AltT = 20, AltY = 21, AltU = 22, AltI = 23,
                  AltO = 24, AltP = 25;
constexpr uint8_t AltA = 30, AltS = 31, AltD = 32, AltF = 33, AltG = 34, AltH = 35, AltJ = 36, AltK = 37,
                  AltL = 38;
constexpr uint8_t AltZ = 44, AltX = 45, AltC = 46, AltV = 47, AltB = 48, AltN = 49, AltM = 50;
// No keyboard key has this code: a mouse event, which KeySource::LastMouse tells. A screen that
// does not take the mouse ignores it as any key unknown to it.
constexpr uint8_t Mouse = 240;
constexpr uint8_t Enter = 13, Escape = 27, Backspace = 8, Tab = 9;
// Plain control bytes (not scan codes) the one-line entries take.
constexpr uint8_t CtrlA = 1, CtrlE = 5, CtrlK = 11, CtrlU = 21, CtrlW = 23;
}  // namespace key

// The scan code of Alt with a letter (either case), or 0 when the byte is no letter.
uint8_t AltLetterScan(uint8_t ch);

}  // namespace q
