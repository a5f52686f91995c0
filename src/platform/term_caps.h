// What the terminal can show, read from the environment and the terminfo database.
#pragma once

#include <string>

namespace q {

enum class ColorMode {
  Mono,        // no colours: attributes shown as on a monochrome adapter
  Ansi8,       // SGR 30-37/40-47, bright foreground as bold (TERM=screen, linux)
  Ansi16,      // SGR 30-37/90-97 and 40-47
  Palette256,  // SGR 38;5;n / 48;5;n with fixed cube indexes
  TrueColor,   // SGR 38;2;r;g;b with the exact VGA colours
};

constexpr int kNoTerminfoEntry = -2;

// The bytes that put the keypad into transmit mode and back (terminfo smkx and rmkx); both
// empty when the terminal has none. st sends other codes for Insert and Delete outside it.
struct KeypadModes {
  std::string on, off;
  bool operator==(const KeypadModes&) const = default;
};

// What the program takes from a terminal's terminfo entry.
struct Terminfo {
  int colors = kNoTerminfoEntry;  // "colors"; -1 when the entry lacks it
  KeypadModes keypad;             // without an entry, or with a damaged one: KeypadModesWithoutEntry
};

struct TermEnv {
  std::string term;       // $TERM
  std::string colorTerm;  // $COLORTERM
  bool noColor = false;   // $NO_COLOR set and not empty
  int terminfoColors = kNoTerminfoEntry;  // terminfo "colors"; -1 when the entry lacks it
};

ColorMode ChooseColorMode(const TermEnv& env);

// The entry of a terminal read once: its colours and its keypad strings.
Terminfo ReadTerminfo(const std::string& term);
// Parses a compiled terminfo entry (legacy or 32-bit number format).
int TerminfoColorsFromEntry(const std::string& entry);
// A string capability of a compiled entry by its number; empty when absent or damaged.
std::string TerminfoStringFromEntry(const std::string& entry, int index);
// smkx and rmkx of a compiled entry, when it has both and they are short.
KeypadModes KeypadModesFromEntry(const std::string& entry);
// For a terminal without an entry: xterm's pair, which the emulators of today take; nothing for
// the Linux console or a dumb terminal.
KeypadModes KeypadModesWithoutEntry(const std::string& term);
// The environment as the process sees it, terminfo included; keypad gets $TERM's keypad
// strings from the same reading of its entry.
TermEnv ReadTermEnv(KeypadModes& keypad);

// True when the terminal's character set is UTF-8 ($QUORSEL_UTF8=1 forces it).
bool LocaleIsUtf8();

// Whether the program blinks cells itself (the glyph comes and goes) instead of asking the
// terminal: the Linux console shows SGR 5 as a bright background. $QUORSEL_BLINK "soft" or
// "hard" decides for any terminal.
bool WantsSoftBlink(const std::string& term, const std::string& option);

// The lone-Escape wait: $ESCDELAY in milliseconds when it is a sane number, else 25.
int EscDelayFromEnv();

}  // namespace q
