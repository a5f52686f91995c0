#include "platform/ansi_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace q {
namespace {

// The xterm colour indexes the writer should pick for the 16 DOS colours.
constexpr std::array<int, 16> k256 = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// A terminal that understands what the writer may send (CUP, CHA, CR, ED, SGR in 256 colours,
// DECTCEM), with auto-wrap off, so a test can check that the bytes draw the wanted cells.
struct ModelTerminal {
  struct Shown {
    char32_t cp = ' ';
    int fg = -1, bg = -1;
    bool blink = false;
  };
  int cols = 80, rows = 25;
  int left = 0, top = 0;  // the terminal cell before the screen's first
  std::vector<Shown> cells = std::vector<Shown>(80 * 25);
  int col = 1, row = 1;
  int fg = -1, bg = -1;
  bool blink = false;
  bool cursorOn = true;
  int writes = 0;
  bool outside = false;

  void Apply(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c == 0x1b) {
        ASSERT_LT(i + 1, s.size());
        ASSERT_EQ(s[i + 1], '[') << "only CSI expected";
        size_t j = i + 2;
        std::string params;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) < 0x40)) params += s[j++];
        ASSERT_LT(j, s.size());
        Csi(params, s[j]);
        i = j + 1;
      } else if (c == '\r') {
        col = 1;
        ++i;
      } else {
        ASSERT_GE(c, 0x20) << "control byte in a frame";
        char32_t cp;
        size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        cp = len == 1 ? c : c & (0xFF >> (len + 1));
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        i += len;
        const int c = col - left, r = row - top;
        if (c < 1 || c > 80 || r < 1 || r > 25) {
          outside = true;
        } else {
          cells[static_cast<size_t>((r - 1) * 80 + c - 1)] = {cp, fg, bg, blink};
        }
        ++writes;
        if (col < cols) ++col;
      }
    }
  }

  void Csi(const std::string& params, char fin) {
    std::vector<int> p;
    bool priv = !params.empty() && params[0] == '?';
    std::string body = priv ? params.substr(1) : params;
    size_t at = 0;
    while (at <= body.size()) {
      size_t semi = body.find(';', at);
      if (semi == std::string::npos) semi = body.size();
      // An omitted number is recorded as -1 and arg then supplies the default. A bare H gives one
      // such entry and so means row 1, column 1.
      p.push_back(semi > at ? std::stoi(body.substr(at, semi - at)) : -1);
      at = semi + 1;
    }
    auto arg = [&](size_t k, int def) { return k < p.size() && p[k] >= 0 ? p[k] : def; };
    if (priv && p.size() == 1 && p[0] == 25 && (fin == 'h' || fin == 'l')) {
      cursorOn = fin == 'h';
    } else if (fin == 'H') {
      row = arg(0, 1);
      col = arg(1, 1);
    } else if (fin == 'G') {
      col = arg(0, 1);
    } else if (fin == 'J') {
      ASSERT_EQ(arg(0, 0), 2);
      // Erasing leaves the cursor where it was, so the writer must still send it home before
      // painting.
      for (Shown& s : cells) s = Shown{};
    } else if (fin == 'm') {
      ASSERT_FALSE(priv);
      int v = arg(0, 0);
      if (v == 0) {
        fg = bg = -1;
        blink = false;
      } else if (v == 5 || v == 25) {
        blink = v == 5;
      } else if ((v == 38 || v == 48) && arg(1, 0) == 5) {
        ASSERT_EQ(p.size(), 3u) << "one colour per sequence";
        // The position in k256 is the DOS colour. An index not in the table gives 16, which no
        // cell can ask for, so a wrong colour fails in ExpectShows.
        int dos = static_cast<int>(std::find(k256.begin(), k256.end(), arg(2, 0)) - k256.begin());
        (v == 38 ? fg : bg) = dos;
      } else {
        ADD_FAILURE() << "unexpected SGR " << params;
      }
    } else {
      ADD_FAILURE() << "unexpected CSI " << params << fin;
    }
  }

  void ExpectShows(const Cells& want) const {
    for (int i = 0; i < kCols * kRows; ++i) {
      const Cell& w = want[static_cast<size_t>(i)];
      const Shown& s = cells[static_cast<size_t>(i)];
      SCOPED_TRACE("cell " + std::to_string(i % 80 + 1) + "," + std::to_string(i / 80 + 1));
      ASSERT_EQ(s.cp, Cp437ToUnicode(w.ch));
      ASSERT_EQ(s.fg, w.attr & 15);
      // The background has three bits only; the top bit of the attribute means blink.
      ASSERT_EQ(s.bg, (w.attr >> 4) & 7);
      ASSERT_EQ(s.blink, (w.attr & 0x80) != 0);
    }
  }
};

Cells Blank(uint8_t attr = 0x07) {
  Cells c;
  c.fill(Cell{' ', attr});
  return c;
}

// Columns and rows count from 1, as on the screen, while the cells are stored row by row from 0.
Cell& At(Cells& c, int col, int row) { return c[static_cast<size_t>((row - 1) * kCols + col - 1)]; }

TEST(AnsiWriter, FirstFrameClearsAndPaintsEveryCellThenOnlyChanges) {
  AnsiWriter w(ColorMode::Palette256, true);
  ModelTerminal t;
  Cells want = Blank(0x1E);
  At(want, 1, 1) = {0xC9, 0x1F};
  At(want, 79, 25) = {0xFB, 0x8C};
  At(want, 80, 25) = {'Z', 0x1E};
  std::string first = w.Frame(want, 1, 1, false);
  EXPECT_EQ(first.rfind("\x1b[?25l\x1b[0m\x1b[2J", 0), 0u) << "hidden cursor and SGR 0 before erasing";
  t.Apply(first);
  EXPECT_EQ(t.writes, 2000);
  t.ExpectShows(want);
  EXPECT_FALSE(t.outside);

  EXPECT_EQ(w.Frame(want, 1, 1, false), "") << "nothing changed, nothing sent";

  // The last cell painted was Z with attribute 0x1E, the same as here, so the pen already fits and
  // no colour sequence is expected.
  At(want, 10, 5).ch = 'X';
  EXPECT_EQ(w.Frame(want, 1, 1, false), "\x1b[5;10HX");
  // After the X in column 10 the cursor stands in column 11, so Y and Z need no move. W is on the
  // same row and gets the short column move; V is on another row and needs the full one.
  At(want, 11, 5).ch = 'Y';  // where the terminal's cursor already is
  At(want, 12, 5).ch = 'Z';
  At(want, 40, 5).ch = 'W';
  At(want, 1, 6).ch = 'V';
  EXPECT_EQ(w.Frame(want, 1, 1, false), "YZ\x1b[40GW\x1b[6;1HV") << "one move per run";
  At(want, 2, 6).ch = 'U';
  EXPECT_EQ(w.Frame(want, 7, 3, true), "U\x1b[3;7H\x1b[?25h") << "then placed and shown";
  // The cursor is away at 7,3 now, so the writer must go to the cell and come back.
  At(want, 2, 6).ch = 'T';
  EXPECT_EQ(w.Frame(want, 7, 3, true), "\x1b[6;2HT\x1b[3;7H") << "one row changes under a shown cursor";
  At(want, 3, 6).ch = 'S';
  At(want, 3, 7).ch = 'R';
  EXPECT_EQ(w.Frame(want, 7, 3, true), "\x1b[?25l\x1b[6;3HS\x1b[7;3HR\x1b[3;7H\x1b[?25h")
      << "cursor hidden while several rows are drawn";
  EXPECT_EQ(w.Frame(want, 8, 3, true), "\x1b[8G");
  // Drawing in column 8 carries the cursor to column 9, where it is wanted, so the glyph is the
  // whole output.
  At(want, 8, 3).ch = 'a';
  EXPECT_EQ(w.Frame(want, 9, 3, true), "a") << "a typed letter: its glyph, the cursor already moved on";
  EXPECT_EQ(w.Frame(want, 9, 3, false), "\x1b[?25l");
}

TEST(AnsiWriter, RandomChangesAlwaysDrawExactlyTheChangedCells) {
  // The fixed seed gives the same frames on each run, so a failure can be repeated by its frame
  // number.
  std::mt19937 rng(437);
  AnsiWriter w(ColorMode::Palette256, true);
  ModelTerminal t;
  Cells want = Blank();
  t.Apply(w.Frame(want, 1, 1, true));
  for (int frame = 0; frame < 200; ++frame) {
    Cells before = want;
    int changes = static_cast<int>(rng() % 40);
    if (frame % 50 == 49) changes = 2000;
    for (int k = 0; k < changes; ++k) {
      size_t i = rng() % 2000;
      // Picking a random row and adding 79 lands in column 80, for example 2 * 80 + 79 for the
      // third row.
      if (k % 7 == 0) i = (rng() % 25) * 80 + 79;  // last column: the cursor sticks there
      want[i] = Cell{static_cast<uint8_t>(rng() % 256), static_cast<uint8_t>(rng() % 256)};
    }
    int changed = 0;
    // Counted from the cells rather than from the picks, because a cell may be picked twice or be
    // given the value it already had.
    for (size_t i = 0; i < want.size(); ++i) changed += want[i] != before[i];
    int col = 1 + static_cast<int>(rng() % 80), row = 1 + static_cast<int>(rng() % 25);
    bool on = rng() % 2;
    t.writes = 0;
    std::string bytes = w.Frame(want, col, row, on);
    t.Apply(bytes);
    ASSERT_EQ(t.writes, changed) << "frame " << frame;
    t.ExpectShows(want);
    ASSERT_EQ(t.cursorOn, on);
    // A hidden cursor may be left anywhere, so its position is checked only when it is shown.
    if (on) {
      ASSERT_EQ(t.col, col);
      ASSERT_EQ(t.row, row);
    }
  }
}

TEST(AnsiWriter, ColoursForEachKindOfTerminal) {
  struct Case {
    ColorMode mode;
    uint8_t from, to;
    std::string sgr;
  };
  // DOS and ANSI number their colours with the red and blue bits exchanged: DOS 1 is blue and
  // becomes 34, DOS 4 is red and becomes 31. With 8 colours brightness is sent as bold, so 0x0E to
  // 0x06 needs just 22, both being 33. Monochrome starts each change with SGR 0 and then adds what
  // applies.
  const Case cases[] = {
      {ColorMode::TrueColor, 0x07, 0x1E, "\x1b[38;2;255;255;85m\x1b[48;2;0;0;170m"},
      {ColorMode::TrueColor, 0x07, 0x06, "\x1b[38;2;170;85;0m"},
      {ColorMode::Palette256, 0x07, 0x1E, "\x1b[38;5;227m\x1b[48;5;19m"},
      {ColorMode::Palette256, 0x07, 0x47, "\x1b[48;5;124m"},
      {ColorMode::Ansi16, 0x07, 0x1E, "\x1b[93m\x1b[44m"},
      {ColorMode::Ansi16, 0x07, 0x04, "\x1b[31m"},
      {ColorMode::Ansi16, 0x07, 0x09, "\x1b[94m"},
      {ColorMode::Ansi16, 0x07, 0x87, "\x1b[5m"},
      {ColorMode::Ansi16, 0x87, 0x07, "\x1b[25m"},
      {ColorMode::Ansi8, 0x07, 0x0E, "\x1b[1m\x1b[33m"},
      {ColorMode::Ansi8, 0x0E, 0x06, "\x1b[22m"},
      {ColorMode::Ansi8, 0x07, 0x0F, "\x1b[1m"},
      {ColorMode::Ansi8, 0x07, 0x31, "\x1b[34m\x1b[46m"},
      // monochrome adapter: reverse, bold, underline, blink; colours otherwise ignored
      {ColorMode::Mono, 0x07, 0x70, "\x1b[0m\x1b[7m"},
      {ColorMode::Mono, 0x07, 0x0F, "\x1b[0m\x1b[1m"},
      {ColorMode::Mono, 0x07, 0x01, "\x1b[0m\x1b[4m"},
      {ColorMode::Mono, 0x07, 0x09, "\x1b[0m\x1b[1m\x1b[4m"},
      {ColorMode::Mono, 0x07, 0x87, "\x1b[0m\x1b[5m"},
      {ColorMode::Mono, 0x07, 0xF0, "\x1b[0m\x1b[7m\x1b[5m"},
      {ColorMode::Mono, 0x07, 0x17, ""},
  };
  for (const Case& c : cases) {
    AnsiWriter w(c.mode, true);
    Cells want = Blank(c.from);
    // This frame only brings the pen to the starting attribute, so the next one shows the change
    // of pen alone.
    w.Frame(want, 1, 1, false);
    At(want, 1, 1) = {'X', c.to};
    EXPECT_EQ(w.Frame(want, 1, 1, false), "\x1b[H" + c.sgr + "X")
        << static_cast<int>(c.mode) << " " << int(c.from) << "->" << int(c.to);
  }
  // After SGR 0 the whole pen goes out, the brightness too on an 8-colour terminal.
  AnsiWriter eight(ColorMode::Ansi8, true);
  // The 36 bytes are the clearing, the move home, the full pen and the first blank, 17 + 18 + 1.
  EXPECT_EQ(eight.Frame(Blank(0x1E), 1, 1, false).substr(0, 36),
            "\x1b[?25l\x1b[0m\x1b[2J\x1b[H\x1b[0m\x1b[1m\x1b[33m\x1b[44m ");
}

TEST(AnsiWriter, MonoShowsInvisibleAttributesAsBlanks) {
  AnsiWriter w(ColorMode::Mono, true);
  Cells want = Blank();
  w.Frame(want, 1, 1, false);
  // Attribute 0x00 hides its glyph, so X goes out as a blank. 0x77 is not treated as hidden
  // although its two colours are equal: Y is drawn, and with the pen unchanged.
  At(want, 1, 1) = {'X', 0x00};
  At(want, 2, 1) = {'Y', 0x77};
  EXPECT_EQ(w.Frame(want, 1, 1, false), "\x1b[H Y");
}

TEST(AnsiWriter, GlyphsAsUtf8OrLineDrawingAndAsciiOutsideUtf8) {
  // Built from a list of characters because the first byte is zero, which would end an ordinary
  // string literal.
  const std::string bytes = {'\x00', '\xC9', '\xCD', '\xBB', '\xBA', '\xC4', '\xB3', '\xFB', '\x10',
                             '\x11', '\x18', '\x19', '\x1E', '\x1F', '\xB0', '\xB1', '\xB2', '\xDB',
                             '\x82', '\xFF', '\x7F'};
  const std::string utf8 = " ╔═╗║─│√►◄↑↓▲▼░▒▓█é ⌂";
  // Outside UTF-8: lines, shades and blocks from the terminal's line-drawing set, ASCII for the rest.
  const std::string ascii = " \x1b(0lqkxqx\x1b(Bv><^v^v\x1b(0aaa0\x1b(Be ^";
  // Without UTF-8 the line-drawing set is switched on once for a run of glyphs and off again
  // before plain ASCII. Double and single lines share letters there, so 0xC9 gives l and both 0xBA
  // and 0xB3 give x.
  for (bool u : {true, false}) {
    AnsiWriter w(ColorMode::Ansi16, u);
    Cells want = Blank();
    w.Frame(want, 1, 1, false);
    for (size_t i = 0; i < bytes.size(); ++i) At(want, static_cast<int>(i) + 1, 1).ch = static_cast<uint8_t>(bytes[i]);
    EXPECT_EQ(w.Frame(want, 1, 1, false), "\x1b[H" + (u ? utf8 : ascii).substr(0)) << u;
  }
  AnsiWriter w(ColorMode::Ansi16, true);
  EXPECT_EQ(w.PlainText("\r\n\r\nQuorsel 4.2 Complete \xFB\x82\r\n"), "\r\n\r\nQuorsel 4.2 Complete √é\r\n");
  AnsiWriter a(ColorMode::Ansi16, false);
  // Plain text never enters the line-drawing set here: corners and lines become + and -.
  EXPECT_EQ(a.PlainText("done \xC9\xCD\r\n"), "done +-\r\n");
  // The parting line keeps its light green after the full screen is left.
  EXPECT_EQ(w.PlainText("Seeds", 10), "\x1b[0m\x1b[92mSeeds\x1b[0m");
  // Colour 10 is bright green, which an 8-colour terminal gets as bold plus 32. Monochrome sends
  // the bare text, and an empty text gets no sequences even with a colour given.
  EXPECT_EQ(AnsiWriter(ColorMode::Ansi8, true).PlainText("Seeds", 10), "\x1b[0m\x1b[1m\x1b[32mSeeds\x1b[0m");
  EXPECT_EQ(AnsiWriter(ColorMode::Mono, true).PlainText("Seeds", 10), "Seeds");
  EXPECT_EQ(w.PlainText("", 10), "");
}

TEST(AnsiWriter, SoftBlinkShowsAndHidesTheGlyphWithoutAskingTheTerminal) {
  AnsiWriter w(ColorMode::Ansi8, true);
  w.SetSoftBlink(true);
  Cells want = Blank();
  w.Frame(want, 1, 1, false);
  // In 0xC7 the top bit is blink, the background is 4 and the foreground 7.
  At(want, 3, 2) = {'B', 0xC7};  // blinking white on red
  const std::string shown = w.Frame(want, 1, 1, false, false);
  EXPECT_EQ(shown.find("\x1b[5m"), std::string::npos);
  EXPECT_EQ(shown.back(), 'B');
  // The last argument asks for the hidden phase. The cursor stood just after B, so it goes back
  // one column and a blank covers the glyph in the same colours.
  EXPECT_EQ(w.Frame(want, 1, 1, false, true), "\x1b[3G ");  // only the glyph goes
  EXPECT_EQ(w.Frame(want, 1, 1, false, true), "");
  EXPECT_EQ(w.Frame(want, 1, 1, false, false), "\x1b[3GB");
}

TEST(AnsiWriter, SmallTerminalShowsANoticeUntilEnlarged) {
  AnsiWriter w(ColorMode::Palette256, true);
  Cells want = Blank(0x1E);
  w.Frame(want, 1, 1, true);
  w.SetSize(60, 20);
  std::string notice = w.Frame(want, 1, 1, true);
  EXPECT_EQ(notice, "\x1b[?25l\x1b[0m\x1b[2J\x1b[HQuorsel needs 80x25, this terminal is 60x20");
  At(want, 5, 5).ch = 'X';
  EXPECT_EQ(w.Frame(want, 1, 1, true), "") << "the program goes on; nothing is drawn";
  w.SetSize(20, 10);
  EXPECT_EQ(w.Frame(want, 1, 1, true), "\x1b[0m\x1b[2J\x1b[HQuorsel needs 80x25,") << "clipped to the width";
}

// A larger terminal shows the screen in its middle, the edges cleared in the terminal's own
// colours; the cursor stands on its cell there, and a new size moves it all at once.
TEST(AnsiWriter, LargerTerminalShowsTheScreenCentred) {
  const struct {
    int cols, rows, left, top;
  } sizes[] = {{200, 60, 60, 17}, {100, 30, 10, 2}, {81, 26, 0, 0}, {80, 25, 0, 0}};
  AnsiWriter w(ColorMode::Palette256, true);
  Cells want = Blank(0x1E);
  At(want, 1, 1).ch = 'A';
  At(want, 80, 25).ch = 'Z';
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
    w.SetSize(size.cols, size.rows);
    EXPECT_EQ(w.OriginCol(), size.left);
    EXPECT_EQ(w.OriginRow(), size.top);
    const std::string frame = w.Frame(want, 5, 7, true);
    EXPECT_EQ(frame.rfind("\x1b[?25l\x1b[0m\x1b[2J", 0), 0u) << "cleared in the default colours";
    ModelTerminal t;
    t.cols = size.cols;
    t.rows = size.rows;
    t.left = size.left;
    t.top = size.top;
    t.Apply(frame);
    EXPECT_EQ(t.writes, 2000);
    EXPECT_FALSE(t.outside);
    t.ExpectShows(want);
    EXPECT_EQ(t.col, size.left + 5);
    EXPECT_EQ(t.row, size.top + 7);
    EXPECT_TRUE(t.cursorOn);
    At(want, 1, 2).ch = 'B';  // a change within the frame lands on the same cell
    t.Apply(w.Frame(want, 1, 1, true));
    EXPECT_FALSE(t.outside);
    t.ExpectShows(want);
    EXPECT_EQ(t.col, size.left + 1);
    EXPECT_EQ(t.row, size.top + 1);
    At(want, 1, 2).ch = ' ';
  }
}

TEST(AnsiWriter, InvalidateRepaintsEverything) {
  AnsiWriter w(ColorMode::Palette256, true);
  Cells want = Blank();
  w.Frame(want, 1, 1, false);
  // Without this call the unchanged second frame would be empty, and the new terminal would stay
  // bare.
  w.Invalidate();
  ModelTerminal t;
  t.Apply(w.Frame(want, 1, 1, false));
  EXPECT_EQ(t.writes, 2000);
}

}  // namespace
}  // namespace q
