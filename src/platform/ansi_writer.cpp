#include "platform/ansi_writer.h"

#include <algorithm>
#include <array>

#include "platform/cp437.h"

namespace q {

namespace {

// DOS numbers colours blue=1, red=4; ANSI red=1, blue=4.
int AnsiIndex(int dos) { return (dos & 2) | ((dos & 1) << 2) | ((dos & 4) >> 2); }

// Both tables are indexed by DOS colour number, so an index has to be masked to 0 to 15
// beforehand.
constexpr std::array<uint8_t, 16> k256 = {16, 19, 34, 37, 124, 127, 130, 248,
                                          240, 63, 83, 87, 203, 207, 227, 231};
constexpr std::array<uint32_t, 16> kVga = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

void Sgr(std::string& out, const std::string& params) {
  out += "\x1b[";
  out += params;
  out += 'm';
}

// How a monochrome adapter shows an attribute.
enum MonoBits { kBold = 1, kUnderline = 2, kReverse = 4, kBlink = 8 };
// Black on 7 is reverse and returns early, so the bright bit has no effect there: 0x70 and 0x78
// look the same. Foreground 1 on black is underlined, so 0x09 is underlined and bold. Other colour
// pairs come out as plain text, bold if bright.
int MonoLook(uint8_t a) {
  int fg = a & 7, bg = (a >> 4) & 7;
  int look = (a & 0x80) ? kBlink : 0;
  if (fg == 0 && bg == 7) return look | kReverse;
  if (fg == 1 && bg == 0) look |= kUnderline;
  if (a & 8) look |= kBold;
  return look;
}

}  // namespace

// The mask leaves out the bright and blink bits, so 0x08 and 0x80 count as invisible just like
// 0x00.
bool MonoInvisible(uint8_t attr) { return (attr & 0x77) == 0; }

void AnsiWriter::SetSize(int cols, int rows) {
  if (cols == cols_ && rows == rows_) return;
  cols_ = cols;
  rows_ = rows;
  left_ = std::max(0, (cols - kCols) / 2);
  top_ = std::max(0, (rows - kRows) / 2);
  Invalidate();
}

// Position 0 matches no real cell, so the next MoveTo has to send a sequence. The pen is not reset
// here; the full repaint in Frame does that. Clearing noticeShown_ lets the size notice appear
// again with new numbers.
void AnsiWriter::Invalidate() {
  valid_ = false;
  noticeShown_ = false;
  curCol_ = curRow_ = 0;
}

void AnsiWriter::MoveTo(std::string& out, int col, int row) {
  if (row == curRow_ && col == curCol_) return;
  const int x = left_ + col, y = top_ + row;  // on the terminal
  if (row == curRow_) {
    if (x == 1) {
      out += '\r';
    } else {
      out += "\x1b[" + std::to_string(x) + "G";
    }
  } else if (y == 1 && x == 1) {
    out += "\x1b[H";
  } else {
    out += "\x1b[" + std::to_string(y) + ";" + std::to_string(x) + "H";
  }
  curCol_ = col;
  curRow_ = row;
}

void AnsiWriter::Colour(std::string& out, int dos, bool background) {
  switch (colors_) {
    case ColorMode::TrueColor: {
      uint32_t rgb = kVga[dos];
      Sgr(out, std::string(background ? "48;2;" : "38;2;") + std::to_string(rgb >> 16) + ";" +
                   std::to_string((rgb >> 8) & 0xFF) + ";" + std::to_string(rgb & 0xFF));
      break;
    }
    case ColorMode::Palette256:
      Sgr(out, std::string(background ? "48;5;" : "38;5;") + std::to_string(k256[dos]));
      break;
    case ColorMode::Ansi16:
      // Bright foregrounds use the range from 90: DOS 12 has low bits 4, ANSI index 1, and gives
      // 91. Backgrounds have no bright form, so DOS 1 gives 44.
      Sgr(out, std::to_string((background ? 40 : (dos & 8) ? 90 : 30) + AnsiIndex(dos & 7)));
      break;
    case ColorMode::Ansi8:
    case ColorMode::Mono:
      // The bright bit is dropped here; with eight colours the callers express it as bold, SGR 1.
      Sgr(out, std::to_string((background ? 40 : 30) + AnsiIndex(dos & 7)));
      break;
  }
}

void AnsiWriter::MonoPen(std::string& out, uint8_t attr) {
  int look = MonoLook(attr);
  // Compares looks, not attributes: going from 0x07 to 0x02 sends nothing, as both are plain. pen_
  // may then keep the older attribute, which does no harm because it has the same look.
  if (pen_ >= 0 && MonoLook(static_cast<uint8_t>(pen_)) == look) return;
  Sgr(out, "0");
  if (look & kBold) Sgr(out, "1");
  if (look & kUnderline) Sgr(out, "4");
  if (look & kReverse) Sgr(out, "7");
  if (look & kBlink) Sgr(out, "5");
  pen_ = attr;
}

// Changes only what differs from the pen; one SGR sequence per change, since some emulators
// mis-parse long mixed lists.
void AnsiWriter::SetPen(std::string& out, uint8_t attr) {
  if (colors_ == ColorMode::Mono) return MonoPen(out, attr);
  if (pen_ == attr) return;
  // The background has three bits only, since the top bit of the attribute is blink.
  int fg = attr & 15, bg = (attr >> 4) & 7;
  bool blink = attr & 0x80;
  bool eight = colors_ == ColorMode::Ansi8;
  if (pen_ < 0) {
    Sgr(out, "0");  // also clears a stray bold on the Linux console, where SGR 39 does not
    if (eight && (fg & 8)) Sgr(out, "1");
    Colour(out, fg, false);
    Colour(out, bg, true);
    if (blink) Sgr(out, "5");
  } else {
    int oldFg = pen_ & 15, oldBg = (pen_ >> 4) & 7;
    bool oldBlink = pen_ & 0x80;
    if (eight) {
      // Brightness and hue are separate sequences with eight colours, so each is compared alone.
      // From 0x07 to 0x0F only SGR 1 is sent.
      if ((oldFg & 8) != (fg & 8)) Sgr(out, (fg & 8) ? "1" : "22");
      if ((oldFg & 7) != (fg & 7)) Colour(out, fg, false);
    } else if (oldFg != fg) {
      Colour(out, fg, false);
    }
    if (oldBg != bg) Colour(out, bg, true);
    if (oldBlink != blink) Sgr(out, blink ? "5" : "25");
  }
  pen_ = attr;
}

void AnsiWriter::Notice(std::string& out) {
  if (cursorOn_ != 0) out += "\x1b[?25l";
  cursorOn_ = 0;
  out += "\x1b[0m\x1b[2J\x1b[H";
  std::string text = "Quorsel needs " + std::to_string(kCols) + "x" + std::to_string(kRows) +
                     ", this terminal is " + std::to_string(cols_) + "x" + std::to_string(rows_);
  if (rows_ >= 1 && cols_ >= 1) out += text.substr(0, static_cast<size_t>(cols_));
  pen_ = -1;
  curCol_ = curRow_ = 0;
  // The notice has wiped the screen, so the first frame after the terminal is large enough must
  // repaint everything.
  valid_ = false;
  noticeShown_ = true;
}

std::string AnsiWriter::Frame(const Cells& wanted, int cursorCol, int cursorRow, bool cursorVisible,
                              bool blinkHidden) {
  std::string out;
  Cells blinked;
  if (softBlink_) {
    blinked = wanted;
    for (Cell& c : blinked) {
      if (!(c.attr & 0x80)) continue;
      c.attr &= 0x7F;
      if (blinkHidden) c.ch = ' ';
    }
  }
  const Cells& want = softBlink_ ? blinked : wanted;
  if (TooSmall()) {
    if (!noticeShown_) Notice(out);
    return out;
  }
  auto hide = [&] {
    if (cursorOn_ != 0) out += "\x1b[?25l";
    cursorOn_ = 0;
  };
  bool full = !valid_;
  // The cursor is hidden while cells change so that it is not seen hopping about; a change
  // within one row (a typed letter, a line shifting) is too quick to show, so it stays on.
  if (!full) {
    int firstRow = 0;
    for (size_t i = 0; i < want.size(); ++i) {
      if (want[i] == shown_[i]) continue;
      int row = static_cast<int>(i) / kCols + 1;
      if (firstRow && row != firstRow) {
        hide();
        break;
      }
      firstRow = row;
    }
  }
  if (full) {
    hide();
    // SGR 0 first: screen and tmux have no bce, and the edges of a larger terminal stay in its
    // own colours.
    out += "\x1b[0m\x1b[2J";
    pen_ = -1;
    curCol_ = curRow_ = 0;
  }
  bool lineSet = false;  // the line-drawing set is in use; every frame ends without it
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kCols; ++col) {
      size_t i = static_cast<size_t>((row - 1) * kCols + (col - 1));
      const Cell& w = want[i];
      if (!full && w == shown_[i]) continue;
      MoveTo(out, col, row);
      SetPen(out, w.attr);
      bool blank = colors_ == ColorMode::Mono && MonoInvisible(w.attr);
      const uint8_t ch = blank ? ' ' : w.ch;
      // Outside UTF-8 the lines come from the terminal's own line-drawing set.
      const char line = utf8_ ? 0 : Cp437ToDecGraphics(ch);
      if ((line != 0) != lineSet) {
        out += line ? "\x1b(0" : "\x1b(B";
        lineSet = line != 0;
      }
      if (line)
        out += line;
      else
        AppendGlyph(out, ch, utf8_);
      shown_[i] = w;
      // Without auto-wrap the cursor sticks at the last column; elsewhere it moves on.
      if (col < kCols) curCol_ = col + 1;
      else curCol_ = curRow_ = 0;
    }
  }
  if (lineSet) out += "\x1b(B";
  valid_ = true;
  if (cursorVisible) {
    MoveTo(out, std::clamp(cursorCol, 1, kCols), std::clamp(cursorRow, 1, kRows));
    if (cursorOn_ != 1) out += "\x1b[?25h";
    cursorOn_ = 1;
  } else {
    hide();
  }
  return out;
}

std::string AnsiWriter::PlainText(std::string_view cp437, int dosColour) const {
  std::string out;
  const bool coloured = dosColour >= 0 && colors_ != ColorMode::Mono && !cp437.empty();
  if (coloured) {
    Sgr(out, "0");
    if (colors_ == ColorMode::Ansi8 && (dosColour & 8)) Sgr(out, "1");
    // Colour is not const, so it runs on a temporary copy; only the text added to out is kept.
    AnsiWriter(*this).Colour(out, dosColour & 15, false);
  }
  for (unsigned char b : cp437) {
    // These four bytes must act as controls, so they bypass the glyph conversion.
    if (b == '\r' || b == '\n' || b == '\b' || b == '\t') out += static_cast<char>(b);
    else AppendGlyph(out, b, utf8_);
  }
  if (coloured) Sgr(out, "0");
  return out;
}

}  // namespace q
