#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <random>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace q {
namespace {

// A key without a character is two bytes, a 0 and then its scan code. The counted constructor is
// needed because a string built from the literal "\0" would be empty.
std::string Ext(uint8_t scan) { return std::string(1, '\0') + static_cast<char>(scan); }
std::string Asc(char c) { return std::string(1, c); }

// Bytes of one read at t=0, then the wait runs out.
std::string Decode(std::string_view bytes, int delay = 25) {
  KeyDecoder d(delay);
  d.Feed(bytes, 0);
  d.Tick(1000);
  // EXPECT rather than ASSERT, since a fatal assertion returns without a value and this helper
  // returns a string.
  EXPECT_FALSE(d.Holding());
  return d.TakeKeys();
}

// The same bytes one at a time, 1 ms apart.
std::string DecodeSplit(std::string_view bytes) {
  KeyDecoder d(25);
  int64_t t = 0;
  // The longest table entry has 14 bytes, so its last one arrives at t=13 and no prefix reaches
  // the 25 ms wait. The view points at the loop variable, which the next byte overwrites.
  for (char c : bytes) d.Feed(std::string_view(&c, 1), t++);
  d.Tick(t + 1000);
  return d.TakeKeys();
}

// The terminal name is only a label for failure messages. The bytes are a std::string so that a 0
// byte, as sent for Ctrl-Space, can be an input.
struct Case {
  const char* terminal;
  std::string bytes;
  std::string keys;
};

// What each terminal really sends for the keys the program knows.
const std::vector<Case>& TerminalCases() {
  static const std::vector<Case> cases = {
      // xterm, VTE, konsole
      {"xterm", "\x1bOP", Ext(key::F1)}, {"xterm", "\x1bOQ", Ext(key::F1 + 1)},
      {"xterm", "\x1bOR", Ext(key::F1 + 2)}, {"xterm", "\x1bOS", Ext(key::F1 + 3)},
      {"xterm", "\x1b[15~", Ext(key::F1 + 4)}, {"xterm", "\x1b[17~", Ext(key::F1 + 5)},
      {"xterm", "\x1b[18~", Ext(key::F1 + 6)}, {"xterm", "\x1b[19~", Ext(key::F1 + 7)},
      {"xterm", "\x1b[20~", Ext(key::F1 + 8)}, {"xterm", "\x1b[21~", Ext(key::F10)},
      {"xterm", "\x1b[A", Ext(key::Up)}, {"xterm", "\x1b[B", Ext(key::Down)},
      {"xterm", "\x1b[C", Ext(key::Right)}, {"xterm", "\x1b[D", Ext(key::Left)},
      {"xterm app", "\x1bOA", Ext(key::Up)}, {"xterm app", "\x1bOB", Ext(key::Down)},
      {"xterm", "\x1b[H", Ext(key::Home)}, {"xterm app", "\x1bOH", Ext(key::Home)},
      {"xterm", "\x1b[F", Ext(key::End)}, {"xterm app", "\x1bOF", Ext(key::End)},
      {"xterm", "\x1b[5~", Ext(key::PgUp)}, {"xterm", "\x1b[6~", Ext(key::PgDn)},
      {"xterm", "\x1b[2~", Ext(key::Ins)}, {"xterm", "\x1b[3~", Ext(key::Del)},
      {"xterm", "\x1b[1;5D", Ext(key::CtrlLeft)}, {"xterm", "\x1b[1;5C", Ext(key::CtrlRight)},
      {"xterm", "\x1b[5;5~", Ext(key::CtrlPgUp)}, {"xterm", "\x1b[6;5~", Ext(key::CtrlPgDn)},
      {"xterm", "\x1b[Z", Ext(key::ShiftTab)}, {"xterm", "\x1bx", Ext(45)},
      {"xterm", "\x1b", Asc(27)}, {"xterm", "\r", Asc(13)}, {"xterm", "\x7f", Asc(8)},
      {"xterm", "\t", Asc(9)},
      // xterm's modifier forms: Ctrl keeps its own code where there is one, else the plain key
      {"xterm Shift-Up", "\x1b[1;2A", Ext(key::Up)}, {"xterm Alt-Right", "\x1b[1;3C", Ext(key::Right)},
      {"xterm Ctrl-Shift-Left", "\x1b[1;6D", Ext(key::CtrlLeft)},
      {"xterm Ctrl-Home", "\x1b[1;5H", Ext(key::Home)}, {"xterm Ctrl-F1", "\x1b[1;5P", Ext(key::F1)},
      {"xterm Ctrl-F5", "\x1b[15;5~", Ext(key::F1 + 4)}, {"xterm Ctrl-Del", "\x1b[3;5~", Ext(key::Del)},
      {"xterm Shift-PgUp", "\x1b[5;2~", Ext(key::PgUp)}, {"old xterm Ctrl-Left", "\x1b[5D", Ext(key::CtrlLeft)},
      {"konsole Ctrl-Left", "\x1bO5D", Ext(key::CtrlLeft)}, {"konsole Shift-F1", "\x1bO2P", Ext(key::F1)},
      {"konsole Shift-Right", "\x1bO2C", Ext(key::Right)},
      // tmux (any TERM)
      {"tmux", "\x1b[1~", Ext(key::Home)}, {"tmux", "\x1b[4~", Ext(key::End)}, {"tmux", "\x1bOP", Ext(key::F1)},
      {"tmux", "\x1b[1;5D", Ext(key::CtrlLeft)}, {"tmux", "\x1b[1;5C", Ext(key::CtrlRight)},
      {"tmux", "\x1b[5;5~", Ext(key::CtrlPgUp)}, {"tmux", "\x1b[6;5~", Ext(key::CtrlPgDn)},
      {"tmux", "\x1b[Z", Ext(key::ShiftTab)}, {"tmux", "\x1bx", Ext(45)},
      // GNU screen
      {"screen", "\x1b[1~", Ext(key::Home)}, {"screen", "\x1b[4~", Ext(key::End)}, {"screen", "\x1bOP", Ext(key::F1)},
      {"screen", "\x1b[15~", Ext(key::F1 + 4)}, {"screen", "\x1b[Z", Ext(key::ShiftTab)},
      // Linux console
      {"linux", "\x1b[[A", Ext(key::F1)}, {"linux", "\x1b[[B", Ext(key::F1 + 1)},
      {"linux", "\x1b[[C", Ext(key::F1 + 2)}, {"linux", "\x1b[[D", Ext(key::F1 + 3)},
      {"linux", "\x1b[[E", Ext(key::F1 + 4)}, {"linux", "\x1b[17~", Ext(key::F1 + 5)},
      {"linux", "\x1b[1~", Ext(key::Home)}, {"linux", "\x1b[4~", Ext(key::End)},
      {"linux", "\x1b\t", Ext(key::ShiftTab)}, {"linux", "\x1b[D", Ext(key::Left)},
      // rxvt-unicode
      {"urxvt", "\x1b[11~", Ext(key::F1)}, {"urxvt", "\x1b[12~", Ext(key::F1 + 1)},
      {"urxvt", "\x1b[13~", Ext(key::F1 + 2)}, {"urxvt", "\x1b[14~", Ext(key::F1 + 3)},
      {"urxvt", "\x1b[15~", Ext(key::F1 + 4)}, {"urxvt", "\x1b[7~", Ext(key::Home)},
      {"urxvt", "\x1b[8~", Ext(key::End)}, {"urxvt", "\x1bOd", Ext(key::CtrlLeft)},
      {"urxvt", "\x1bOc", Ext(key::CtrlRight)}, {"urxvt", "\x1b[5^", Ext(key::CtrlPgUp)},
      {"urxvt", "\x1b[6^", Ext(key::CtrlPgDn)}, {"urxvt", "\x1b[Z", Ext(key::ShiftTab)},
      {"urxvt Shift-Up", "\x1b[a", Ext(key::Up)}, {"urxvt Ctrl-Up", "\x1bOa", Ext(key::Up)},
      {"urxvt Shift-Ins", "\x1b[2$", Ext(key::Ins)}, {"urxvt Ctrl-Home", "\x1b[7^", Ext(key::Home)},
      {"urxvt Ctrl-Shift-Del", "\x1b[3@", Ext(key::Del)},
      // PuTTY
      {"putty", "\x1b[11~", Ext(key::F1)}, {"putty", "\x1b[14~", Ext(key::F1 + 3)},
      {"putty", "\x1b[1~", Ext(key::Home)}, {"putty", "\x1b[4~", Ext(key::End)},
      {"putty", "\x1bOD", Ext(key::CtrlLeft)}, {"putty", "\x1bOC", Ext(key::CtrlRight)},
      // st, when the keypad is not in transmit mode
      {"st Ins", "\x1b[4h", Ext(key::Ins)}, {"st Del", "\x1b[P", Ext(key::Del)},
      {"st keypad Ins", "\x1b[2~", Ext(key::Ins)}, {"st keypad Del", "\x1b[3~", Ext(key::Del)},
      {"st Shift-Ins", "\x1b[4l", ""}, {"st Ctrl-Del", "\x1b[M", ""},
      {"keypad 5 and Enter", "\x1bOu\x1bOM", "5\r"},
      // control bytes map straight onto DOS
      {"ctrl", "\x01", Asc(1)}, {"ctrl", "\x1a", Asc(26)}, {"ctrl", "\x08", Asc(8)},
      {"ctrl", "\n", Asc(10)}, {"ctrl", "\x03", Asc(3)}, {"ctrl", "\x11", Asc(17)},
      {"Ctrl-Space", std::string(1, '\0'), Ext(key::CtrlAt)},
      // keys in a row, one read
      {"typed", "ab\x1b[A\x1bOPc", "ab" + Ext(key::Up) + Ext(key::F1) + "c"},
      {"unknown CSI swallowed", "\x1b[99~x\x1b[?1;2cy", "xy"},
  };
  return cases;
}

TEST(KeyDecoder, EveryTerminalSequenceWholeAndSplit) {
  for (const Case& c : TerminalCases()) {
    EXPECT_EQ(Decode(c.bytes), c.keys) << c.terminal << " " << testing::PrintToString(c.bytes);
    EXPECT_EQ(DecodeSplit(c.bytes), c.keys) << c.terminal << " split " << testing::PrintToString(c.bytes);
  }
}

TEST(KeyDecoder, AltLettersFollowTheQwertyRowsInEitherCase) {
  // Scan codes run on without a gap along each row, so the number is that of the first letter: x
  // is second in the row from 44 and gets 45.
  const std::pair<const char*, int> rows[] = {{"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};
  for (auto [letters, first] : rows) {
    for (int i = 0; letters[i]; ++i) {
      char lower = letters[i], upper = static_cast<char>(lower - 'a' + 'A');
      std::string want = Ext(static_cast<uint8_t>(first + i));
      // Upper-case O is left for after the loops, because ESC O also begins sequences such as ESC
      // O P. Its code is 16 + 8 = 24.
      if (lower != 'o') {
        EXPECT_EQ(Decode(std::string("\x1b") + upper), want) << upper;
      }
      EXPECT_EQ(Decode(std::string("\x1b") + lower), want) << lower;
    }
  }
  EXPECT_EQ(Decode("\x1bO"), Ext(24)) << "Alt-Shift-O resolves when the wait runs out";
}

TEST(KeyDecoder, WaitsOnlyForPrefixesAndResolvesThemWhenTheWaitRunsOut) {
  struct Held {
    std::string bytes;
    std::string afterWait;
  };
  const Held held[] = {
      {"\x1b", Asc(27)},
      {"\x1bO", Ext(24)},
      {"\x1b[", "\x1b["},
      {"\x1b[1;", "\x1b[1;"},
      {"\x1b[[", "\x1b[["},
      {"\xc3", "?"},  // half a character is a replacement
  };
  for (const Held& h : held) {
    KeyDecoder d(25);
    d.Feed(h.bytes, 100);
    EXPECT_TRUE(d.Holding()) << testing::PrintToString(h.bytes);
    EXPECT_EQ(d.Deadline(), 125);
    d.Tick(124);
    EXPECT_FALSE(d.HasKey());
    d.Tick(125);
    EXPECT_FALSE(d.Holding());
    EXPECT_EQ(d.TakeKeys(), h.afterWait) << testing::PrintToString(h.bytes);
  }
}

TEST(KeyDecoder, ArrivalTimeTellsEscapeFromAPrefix) {
  KeyDecoder d(25);
  d.Feed("\x1b", 0);
  d.Feed("[A", 10);  // the rest of the sequence, late but within the wait
  EXPECT_EQ(d.TakeKeys(), Ext(key::Up));

  d.Feed("\x1b", 100);
  // No Tick comes between the two feeds, so Feed itself has to expire the held Escape, due at 125,
  // before it looks at the new byte.
  d.Feed("x", 200);  // Escape, then x typed later: not Alt-X
  EXPECT_EQ(d.TakeKeys(), "\x1bx");

  KeyDecoder slow(300);  // ESCDELAY=300
  slow.Feed("\x1b", 0);
  slow.Tick(200);
  EXPECT_FALSE(slow.HasKey());
  // 250 is still inside the 300 ms wait, so the same two bytes now join into Alt-X.
  slow.Feed("x", 250);
  EXPECT_EQ(slow.TakeKeys(), Ext(45));
}

TEST(KeyDecoder, EscapeEscapeIsTwoEscapes) {
  EXPECT_EQ(Decode("\x1b\x1b"), "\x1b\x1b");
  // The second ESC releases the first as a key and starts a sequence of its own, which the arrow
  // bytes then complete.
  EXPECT_EQ(Decode("\x1b\x1b[A"), "\x1b" + Ext(key::Up));
  EXPECT_EQ(Decode("\x1b\x1b\x1b"), "\x1b\x1b\x1b");
}

// The keys decoded from UTF-8 and, under them, '^' where a key is a replacement.
std::pair<std::string, std::string> DecodeMarked(std::string_view bytes) {
  KeyDecoder d(25);
  d.Feed(bytes, 0);
  d.Tick(1000);
  std::string keys, marks;
  while (d.HasKey()) {
    keys += static_cast<char>(d.NextKey());
    marks += d.LastKeyReplaced() ? '^' : ' ';
  }
  return {keys, marks};
}

TEST(KeyDecoder, TypedTextIsCodePage437OrItsNearestFormWhateverTheLocale) {
  const struct {
    std::string in, keys, marks;
  } cases[] = {
      {"\xc3\xa9\xc3\xbc\xc3\xb1\xc3\xa7\xc3\x85\xc3\x9f", "\x82\x81\xa4\x87\x8f\xe1", "      "},  // éüñçÅß
      {"\xe2\x95\x94\xe2\x88\x9a", "\xc9\xfb", "  "},                                              // ╔√
      {"\xe2\x9c\x93\xce\xb2\xce\xbc", "\xfb\xe1\xe6", "   "},  // ✓ β μ typed for √ ß µ
      {"\xe2\x80\x99", "'", " "},                               // ’
      {"\xe2\x80\x9cx\xe2\x80\x9d", "\"x\"", "   "},            // “x”
      {"\xe2\x80\x93", "-", " "},                               // –
      {"\xe2\x80\x94", "--", "  "},                             // —
      {"\xe2\x80\xa6", "...", "   "},                           // …
      {"\xe2\x82\xac", "EUR", "   "},                           // €
      {"a\xc2\xa0z", "a z", "   "},                             // no-break space
      {"\xc5\x81\xc5\x91\xc5\xa1", "Los", "   "},               // Łőš
      {"\xf0\x9f\x98\x80", "?", "^"},                           // emoji
      {"a?b\xf0\x9f\x98\x80?", "a?b??", "   ^ "},               // a typed "?" is not one
      {"\xe2\x99\xa5", "?", "^"},                               // ♥ is glyph 3, which would be Ctrl-C
      {"\x80x", "?x", "^ "},                                    // stray continuation byte
      {"\xc3(x", "?(x", "^  "},                                 // lead byte without continuation
      {"\xc0\xafx", "??x", "^^ "},                              // overlong '/'
      {"\xed\xa0\x80x", "???x", "^^^ "},                        // surrogate
      {"\xe2\x95x", "?x", "^ "},                                // cut short
      {"\xe2\x95", "?", "^"},                                   // cut short by the wait
      {"\xc3\x1b[A", "?" + Ext(key::Up), "^  "},                // cut short by a key sequence
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    ASSERT_TRUE(std::setlocale(LC_ALL, locale)) << locale;
    for (const auto& c : cases) {
      const auto [keys, marks] = DecodeMarked(c.in);
      EXPECT_EQ(keys, c.keys) << locale << " " << testing::PrintToString(c.in);
      EXPECT_EQ(marks, c.marks) << locale << " " << testing::PrintToString(c.in);
      EXPECT_EQ(DecodeSplit(c.in), c.keys) << "split " << testing::PrintToString(c.in);
    }
  }
  std::setlocale(LC_ALL, "C");
}

TEST(Transliterator, WithoutItsLocaleStillGivesTheCommonForms) {
  Transliterator t("no-such-locale");
  std::string form;
  EXPECT_TRUE(t.Nearest(0x20AC, form));
  EXPECT_EQ(form, "EUR");
  EXPECT_FALSE(t.Nearest(0x1F600, form));
}

TEST(Cp437, FileNamesCrossBetweenUtf8AndCodePage437) {
  // The literals are split because a hex escape takes in every hex digit that follows, and the b
  // and e of "ber" are hex digits.
  EXPECT_EQ(Cp437ToUtf8("caf\x82 \x81" "ber.txt"), "caf\xc3\xa9 \xc3\xbc" "ber.txt");
  // Each failure costs one question mark, not one per byte: the three bytes of the euro sign give
  // a single one.
  const struct {
    std::string utf8, cp437;
  } cases[] = {
      {"caf\xc3\xa9.txt", "caf\x82.txt"},
      {"\xe2\x82\xac.txt", "?.txt"},  // the euro sign has no byte
      {"bad\xff.txt", "bad?.txt"},       // not UTF-8 at all
      {"cut\xc3", "cut?"},               // ends inside a character
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp437(c.utf8), c.cp437) << c.utf8;
}

TEST(Cp437, EveryGlyphRoundTripsAndControlGlyphsAreNeverTyped) {
  // 0xFF stays out of this loop; the no-break space in the UTF-8 table above covers it.
  for (int b = 0x80; b < 0xFF; ++b)
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), b) << b;
  for (int b = 0x20; b < 0x7F; ++b) EXPECT_EQ(UnicodeToCp437(static_cast<char32_t>(b)), b);
  // These bytes have glyphs, but the way back must give -1, or a typed symbol would act as a
  // control key.
  for (int b = 1; b < 0x20; ++b) EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(b))), -1) << b;
  EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(0x7F)), -1);
  // Typed through the decoder as UTF-8, every glyph from 0x80 up arrives as its byte.
  for (int b = 0x80; b < 0xFF; ++b) {
    std::string utf8;
    AppendUtf8(utf8, Cp437ToUnicode(static_cast<uint8_t>(b)));
    EXPECT_EQ(Decode(utf8), std::string(1, static_cast<char>(b))) << b;
  }
}

// Random bytes, rich in the ones that start sequences, fed in random pieces.
TEST(KeyDecoder, RandomInputKeepsItsInvariants) {
  // The fixed seed repeats the same inputs on every run with the same standard library.
  std::mt19937 rng(20261220);
  // Characters listed several times are drawn more often, so that ESC, [ and O come together into
  // sequences.
  const std::string alphabet = "\x1b\x1b\x1b[[[OOO0123456789;;~~^$@ABCDHFPQRSZadxq\t\r\x7f\x01\x80\xa9\xc3\xe2\xf0\x9f\xff";
  // The scan codes allowed after a 0. The last three ranges are the Alt letter rows tested above;
  // a key with a new code has to be added here too.
  const std::string scanCodes = [] {
    std::string s = {char(3), char(15), char(71), char(72), char(73), char(75), char(77), char(79), char(80),
                     char(81), char(82), char(83), char(115), char(116), char(118), char(132)};
    for (int c = 59; c <= 68; ++c) s += char(c);
    for (int c = 16; c <= 25; ++c) s += char(c);
    for (int c = 30; c <= 38; ++c) s += char(c);
    for (int c = 44; c <= 50; ++c) s += char(c);
    return s;
  }();
  for (int round = 0; round < 300; ++round) {
    std::string input;
    int len = std::uniform_int_distribution<int>(1, 200)(rng);
    for (int i = 0; i < len; ++i) {
      // One byte in four is drawn from the full range, 0 included.
      input += rng() % 4 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng() % 256);
    }
    // Fed whole and fed in random pieces at one instant: the same keys.
    KeyDecoder whole(25), pieces(25);
    whole.Feed(input, 0);
    for (size_t at = 0; at < input.size();) {
      size_t n = std::min<size_t>(input.size() - at, 1 + rng() % 7);
      pieces.Feed(std::string_view(input).substr(at, n), 0);
      at += n;
    }
    whole.Tick(25);
    pieces.Tick(25);
    ASSERT_FALSE(whole.Holding());
    ASSERT_FALSE(pieces.Holding());
    std::string keys = whole.TakeKeys();
    ASSERT_EQ(pieces.TakeKeys(), keys) << testing::PrintToString(input);
    // Two key bytes per input byte is the most there can be, as when a single 0 byte becomes
    // Ctrl-Space.
    ASSERT_LE(keys.size(), 2 * input.size());
    for (size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] != '\0') continue;
      ASSERT_LT(i + 1, keys.size()) << "a 0 without its scan code";
      ASSERT_NE(scanCodes.find(keys[i + 1]), std::string::npos) << int(uint8_t(keys[i + 1]));
      // Steps over the scan code, so that it is not taken for a key of its own.
      ++i;
    }
    // Fed with random gaps in time: still well-formed.
    KeyDecoder timed(25);
    int64_t t = 0;
    for (size_t at = 0; at < input.size();) {
      size_t n = std::min<size_t>(input.size() - at, 1 + rng() % 5);
      timed.Feed(std::string_view(input).substr(at, n), t);
      // Gaps of 0 to 39 ms fall on both sides of the 25 ms wait, so some prefixes expire and
      // others go on. The keys can therefore differ from those of the whole feed, and only their
      // form is checked.
      t += rng() % 40;
      timed.Tick(t);
      at += n;
    }
    timed.Tick(t + 25);
    ASSERT_FALSE(timed.Holding());
    std::string tk = timed.TakeKeys();
    for (size_t i = 0; i < tk.size(); ++i)
      if (tk[i] == '\0') {
        // at() throws if the 0 is the last byte, which fails the test, and the increment moves
        // past the scan code.
        ASSERT_NE(scanCodes.find(tk.at(++i)), std::string::npos);
      }
  }
}

}  // namespace
}  // namespace q

namespace q {
namespace {

// Every key and mouse event of bytes fed at once: keys as bytes, each mouse event as
// "<kind col,row>" in place of its key.
std::string Events(KeyDecoder& d) {
  std::string out;
  while (d.HasKey()) {
    const uint8_t k = d.NextKey();
    const MouseEvent& m = d.LastMouse();
    if (m.kind == MouseEvent::Kind::None) {
      out += static_cast<char>(k);
      continue;
    }
    EXPECT_EQ(k, key::Mouse);
    EXPECT_EQ(out.back(), '\0');
    out.pop_back();
    const char* kind = m.kind == MouseEvent::Kind::Click     ? "click"
                       : m.kind == MouseEvent::Kind::WheelUp ? "up"
                                                             : "down";
    out += "<" + std::string(kind) + " " + std::to_string(m.col) + "," + std::to_string(m.row) + ">";
  }
  return out;
}
std::string DecodeMouse(KeyDecoder& d, std::string_view bytes, int64_t nowMs = 0) {
  d.Feed(bytes, nowMs);
  d.Tick(nowMs + 1000);
  return Events(d);
}
std::string DecodeMouse(std::string_view bytes) {
  KeyDecoder d(25);
  return DecodeMouse(d, bytes);
}

TEST(KeyDecoder, MouseReportsBecomeEventsAndBrokenOnesAreDropped) {
  struct MouseCase {
    const char* what;
    std::string bytes;
    std::string events;
  };
  const MouseCase cases[] = {
      {"left press", "\x1b[<0;10;5M", "<click 10,5>"},
      {"release", "\x1b[<0;10;5m", ""},
      {"press with Ctrl", "\x1b[<16;1;1M", "<click 1,1>"},
      {"wheel up", "\x1b[<64;80;25M", "<up 80,25>"},
      {"wheel down", "\x1b[<65;3;4M", "<down 3,4>"},
      {"middle and right", "\x1b[<1;3;4M\x1b[<2;3;4M", ""},
      {"sideways wheel", "\x1b[<66;3;4M", ""},
      {"motion", "\x1b[<32;3;4M", ""},
      {"beside the screen", "\x1b[<0;81;5M\x1b[<0;5;26M\x1b[<0;0;5M", ""},
      {"keys around", "a\x1b[<0;2;3Mb", "a<click 2,3>b"},
      {"X10 form", "\x1b[M !#", "<click 1,3>"},
      {"X10 release", "\x1b[M#!#", ""},
      {"X10 wheel", "\x1b[Ma!!", "<down 1,1>"},
      {"two fields", "\x1b[<0;10Mx", "x"},
      {"four fields", "\x1b[<0;1;2;3Mx", "x"},
      {"empty field", "\x1b[<0;;5Mx", "x"},
      {"private byte", "\x1b[<0;1?;5Mx", "x"},
      {"other final", "\x1b[<0;1;5Hx", "x"},
      {"huge numbers", "\x1b[<0;99999999999;5Mx", "x"},
      {"longer than a report", "\x1b[<0;" + std::string(200, '9') + ";5Mx", "x"},
      // Past a report's length the rest is dropped up to a final byte, as inside one.
      {"long, a sub-parameter", "\x1b[<0;1;" + std::string(40, '9') + ":5Mx", "x"},
      {"long, a private byte", "\x1b[<0;" + std::string(40, '9') + "<xy", "y"},
      {"long, another sequence", "\x1b[<0;" + std::string(40, '9') + "?1;2cy", "y"},
      {"long, an intermediate", "\x1b[<0;" + std::string(40, '9') + " My", "y"},
      {"long, cut by Enter", "\x1b[<0;" + std::string(40, '9') + "\r", "\r"},
      {"cut by Enter", "\x1b[<0;1\r", "\r"},
      {"cut short at the end", "\x1b[<0;12;", ""},
      {"X10 cut short", "\x1b[M !", ""},
  };
  for (const MouseCase& c : cases) {
    EXPECT_EQ(DecodeMouse(c.bytes), c.events) << c.what;
    KeyDecoder d(25);
    int64_t t = 0;
    for (char ch : c.bytes) d.Feed(std::string_view(&ch, 1), t++);
    d.Tick(t + 1000);
    EXPECT_EQ(Events(d), c.events) << c.what << ", a byte at a time";
  }
}

TEST(KeyDecoder, AMouseReportArrivingInPiecesIsOneEvent) {
  KeyDecoder d(25);
  d.Feed("\x1b[<0;1", 0);
  d.Feed("2;7", 5);
  EXPECT_TRUE(d.Holding());
  EXPECT_EQ(DecodeMouse(d, "M", 10), "<click 12,7>");
}

TEST(KeyDecoder, MouseReportsAreTakenFromTheCentredScreensOrigin) {
  KeyDecoder d(25);
  d.SetMouseOrigin(60, 17);
  EXPECT_EQ(DecodeMouse(d, "\x1b[<0;61;18M\x1b[<0;140;42M\x1b[<0;60;18M\x1b[<0;141;18M"), "<click 1,1><click 80,25>");
}

// Under the "too small" notice no screen is shown: a click is aimed at nothing.
TEST(KeyDecoder, MouseReportsAreDroppedWhileTheScreenIsNotShown) {
  KeyDecoder d(25);
  d.SetMouseDropped(true);
  EXPECT_EQ(DecodeMouse(d, "a\x1b[<0;10;5Mb\x1b[<65;3;4M"), "ab");
  d.SetMouseDropped(false);
  EXPECT_EQ(DecodeMouse(d, "\x1b[<0;10;5M"), "<click 10,5>");
}

}  // namespace
}  // namespace q
