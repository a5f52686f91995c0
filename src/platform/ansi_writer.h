// Turns the cells the program wants into the bytes that bring the terminal from what it shows
// to them: only changed cells, with the fewest cursor moves and colour changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/term_caps.h"

namespace q {

// Entering full-screen mode: alternate screen; xterm's metaSendsEscape saved and on (so Alt-letter
// arrives as ESC letter); normal cursor keys (so ESC O C/D can only be PuTTY's Ctrl-arrows); no
// auto-wrap, so the last cell never scrolls; cursor hidden; blank screen.
inline constexpr std::string_view kAnsiSetup =
    "\x1b[?1049h\x1b[?1036s\x1b[?1036h\x1b[?1l\x1b[?7l\x1b[?25l\x1b[0m\x1b[2J";
// Leaving it, every mode put back as it was.
inline constexpr std::string_view kAnsiRestore = "\x1b(B\x1b[0m\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1036r\x1b[?1049l";

// Mouse reports: button presses and releases (never motion, so Shift-drag and a plain drag keep
// the terminal's own selection), in the SGR form that has no column limit.
inline constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1000l";

class AnsiWriter {
 public:
  AnsiWriter(ColorMode colors, bool utf8) : colors_(colors), utf8_(utf8) {}

  // The terminal's real size; a change forgets what it shows. On a larger terminal the screen
  // stands in the middle, the rest blank in the terminal's own colours.
  void SetSize(int cols, int rows);
  int Cols() const { return cols_; }
  int Rows() const { return rows_; }
  // The terminal cell just above and left of the screen's cell (1, 1): 0, 0 unless larger.
  int OriginCol() const { return left_; }
  int OriginRow() const { return top_; }
  bool TooSmall() const { return cols_ < kCols || rows_ < kRows; }

  // Forgets what the terminal shows: the next frame clears it and paints every cell.
  void Invalidate();

  // The bytes of one frame: the changed cells, then the cursor at (col, row), shown or hidden.
  // Empty when nothing changed. On a terminal smaller than 80x25 it is a notice instead.
  // With soft blink, blinking cells show their glyph, or a blank while blinkHidden.
  std::string Frame(const Cells& want, int cursorCol, int cursorRow, bool cursorVisible,
                    bool blinkHidden = false);

  // Blinking drawn by the program rather than by the terminal (SGR 5).
  void SetSoftBlink(bool on) { softBlink_ = on; }
  bool SoftBlink() const { return softBlink_; }

  // Text after leaving full-screen mode: glyphs converted like cells, CR, LF, BS and TAB kept;
  // in a DOS text colour when one is given (0..15), on the terminal's own background.
  std::string PlainText(std::string_view cp437, int dosColour = -1) const;

  ColorMode Colors() const { return colors_; }
  bool Utf8() const { return utf8_; }

 private:
  void MoveTo(std::string& out, int col, int row);
  void SetPen(std::string& out, uint8_t attr);
  void MonoPen(std::string& out, uint8_t attr);
  void Colour(std::string& out, int dosColour, bool background);
  void Notice(std::string& out);

  ColorMode colors_;
  bool utf8_;
  bool softBlink_ = false;
  int cols_ = kCols, rows_ = kRows;
  int left_ = 0, top_ = 0;
  Cells shown_{};
  bool valid_ = false;
  bool noticeShown_ = false;
  int pen_ = -1;                // attribute the terminal draws with; -1 after SGR 0
  int curCol_ = 0, curRow_ = 0;  // where the terminal's cursor is, in screen cells; 0 unknown
  int cursorOn_ = -1;           // 1 shown, 0 hidden, -1 unknown
};

// The glyph written for a cell in mono mode: invisible attributes draw a blank.
bool MonoInvisible(uint8_t attr);

}  // namespace q
