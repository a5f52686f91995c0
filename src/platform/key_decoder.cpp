#include "platform/key_decoder.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/console.h"
#include "platform/cp437.h"

namespace q {

namespace {

constexpr uint8_t kEsc = 0x1B;
constexpr size_t kNeedMore = 0;
constexpr size_t kNotASequence = static_cast<size_t>(-1);
constexpr size_t kMaxSequence = 32;  // a "sequence" longer than this is typing, not a key
constexpr size_t kMaxMouseReport = 32;  // "ESC [ < 67 ; 9999 ; 9999 M" is 18
constexpr int kMouseNumberCap = 100000;
// SGR mouse buttons: bits 2..4 are Shift, Alt and Ctrl, bit 5 motion; 64 and 65 the wheel.
constexpr int kMouseModifiers = 4 | 8 | 16, kMouseMotion = 32, kWheelUp = 64, kWheelDown = 65;

// A decoded key: an ASCII byte, or (ascii 0) an extended key's scan code.
struct Key {
  uint8_t ascii = 0;
  uint8_t scan = 0;
};
constexpr Key Ext(uint8_t s) { return Key{0, s}; }
constexpr Key Asc(char c) { return Key{static_cast<uint8_t>(c), 0}; }

// Sequences that do not follow the CSI/SS3 grammar.
struct Literal {
  std::string_view bytes;
  Key key;
};
constexpr Literal kLiterals[] = {
    {"\x1b[[A", Ext(key::F1)},      // Linux console F1..F5; '[' would otherwise end a CSI
    {"\x1b[[B", Ext(key::F1 + 1)},
    {"\x1b[[C", Ext(key::F1 + 2)},
    {"\x1b[[D", Ext(key::F1 + 3)},
    {"\x1b[[E", Ext(key::F1 + 4)},
    {"\x1b\t", Ext(key::ShiftTab)},  // Linux console kcbt
    {"\x1b[4h", Ext(key::Ins)},       // st outside the keypad's transmit mode
    {"\x1b[P", Ext(key::Del)},        // st likewise; with parameters CSI P is xterm's F1
};

// CSI n ~ (and rxvt's n ^, n $, n @): the key by its number.
struct Numbered {
  int number;
  Key key;
};
constexpr Numbered kTildeKeys[] = {
    {1, Ext(key::Home)},    {2, Ext(key::Ins)},       {3, Ext(key::Del)},
    {4, Ext(key::End)},     {5, Ext(key::PgUp)},      {6, Ext(key::PgDn)},
    {7, Ext(key::Home)},    {8, Ext(key::End)},       {11, Ext(key::F1)},
    {12, Ext(key::F1 + 1)}, {13, Ext(key::F1 + 2)},   {14, Ext(key::F1 + 3)},
    {15, Ext(key::F1 + 4)}, {17, Ext(key::F1 + 5)},   {18, Ext(key::F1 + 6)},
    {19, Ext(key::F1 + 7)}, {20, Ext(key::F1 + 8)},   {21, Ext(key::F10)},
};

// CSI [1;m] X and SS3 [m] X: the key by its final byte. ctrl marks rxvt's Ctrl-arrow SS3 forms.
struct Lettered {
  char final;
  Key key;
  bool ctrl = false;
};
constexpr Lettered kCsiKeys[] = {
    {'A', Ext(key::Up)},   {'B', Ext(key::Down)},   {'C', Ext(key::Right)},
    {'D', Ext(key::Left)}, {'H', Ext(key::Home)},   {'F', Ext(key::End)},
    {'P', Ext(key::F1)},   {'Q', Ext(key::F1 + 1)}, {'R', Ext(key::F1 + 2)},
    {'S', Ext(key::F1 + 3)}, {'Z', Ext(key::ShiftTab)},
    // rxvt Shift-arrows
    {'a', Ext(key::Up)},   {'b', Ext(key::Down)},   {'c', Ext(key::Right)},
    {'d', Ext(key::Left)},
};
// PuTTY sends ESC O C / ESC O D for Ctrl-Right/Left in normal cursor mode; plain arrows come as
// ESC O only in application cursor mode, which the session switches off at start.
constexpr Lettered kSs3Keys[] = {
    {'A', Ext(key::Up)},   {'B', Ext(key::Down)},   {'C', Ext(key::Right), true},
    {'D', Ext(key::Left), true}, {'H', Ext(key::Home)},   {'F', Ext(key::End)},
    {'P', Ext(key::F1)},   {'Q', Ext(key::F1 + 1)}, {'R', Ext(key::F1 + 2)},
    {'S', Ext(key::F1 + 3)},
    // rxvt Ctrl-arrows
    {'a', Ext(key::Up), true},   {'b', Ext(key::Down), true},
    {'c', Ext(key::Right), true}, {'d', Ext(key::Left), true},
    // the keypad in transmit (application) mode: its digits, signs and Enter
    {'M', Asc('\r')}, {'X', Asc('=')}, {'j', Asc('*')}, {'k', Asc('+')}, {'l', Asc(',')},
    {'m', Asc('-')},  {'n', Asc('.')}, {'o', Asc('/')}, {'p', Asc('0')}, {'q', Asc('1')},
    {'r', Asc('2')},  {'s', Asc('3')}, {'t', Asc('4')}, {'u', Asc('5')}, {'v', Asc('6')},
    {'w', Asc('7')},  {'x', Asc('8')}, {'y', Asc('9')},
};

// Ctrl with these keys has a code of its own; Ctrl with anything else is the plain key.
constexpr std::pair<uint8_t, uint8_t> kCtrlKeys[] = {
    {key::Left, key::CtrlLeft},
    {key::Right, key::CtrlRight},
    {key::PgUp, key::CtrlPgUp},
    {key::PgDn, key::CtrlPgDn},
};

constexpr std::string_view kAltRows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
constexpr uint8_t kAltRowStart[] = {16, 30, 44};

// xterm's modifier parameter is 1 + (Shift 1, Alt 2, Ctrl 4).
bool HasCtrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }

}  // namespace

uint8_t AltLetterScan(uint8_t ch) {
  if (ch >= 'A' && ch <= 'Z') ch = static_cast<uint8_t>(ch - 'A' + 'a');
  for (int r = 0; r < 3; ++r) {
    size_t at = kAltRows[r].find(static_cast<char>(ch));
    if (at != std::string_view::npos) return static_cast<uint8_t>(kAltRowStart[r] + at);
  }
  return 0;
}

void KeyDecoder::Feed(std::string_view bytes, int64_t nowMs) {
  // A prefix that outlived its wait before these bytes came was a key of its own.
  if (Holding() && nowMs >= Deadline()) Decode(true);
  pending_.append(bytes);
  lastArrival_ = nowMs;
  Decode(false);
}

void KeyDecoder::Tick(int64_t nowMs) {
  if (Holding() && nowMs >= Deadline()) Decode(true);
}

uint8_t KeyDecoder::NextKey() {
  lastReplaced_ = false;
  lastMouse_ = {};
  if (!HasKey()) return 0;
  if (nextReplaced_ < replacedAt_.size() && replacedAt_[nextReplaced_] == head_) {
    lastReplaced_ = true;
    ++nextReplaced_;
  }
  if (nextMouse_ < mouseAt_.size() && mouseAt_[nextMouse_].at == head_) lastMouse_ = mouseAt_[nextMouse_++].event;
  uint8_t k = static_cast<uint8_t>(keys_[head_++]);
  if (head_ == keys_.size()) TakeKeys();
  return k;
}

std::string KeyDecoder::TakeKeys() {
  std::string out = keys_.substr(head_);
  keys_.clear();
  head_ = 0;
  replacedAt_.clear();
  nextReplaced_ = 0;
  mouseAt_.clear();
  nextMouse_ = 0;
  return out;
}

void KeyDecoder::Decode(bool force) {
  std::string_view s(pending_);
  size_t pos = 0;
  while (pos < s.size()) {
    size_t used = DecodeOne(s.substr(pos), force);
    if (used == kNeedMore) break;
    pos += used;
  }
  pending_.erase(0, pos);
}

void KeyDecoder::Extended(uint8_t scanCode) {
  keys_ += '\0';
  keys_ += static_cast<char>(scanCode);
}

void KeyDecoder::Replacement() {
  replacedAt_.push_back(keys_.size());
  keys_ += '?';
}

size_t KeyDecoder::DecodeOne(std::string_view s, bool force) {
  uint8_t b = static_cast<uint8_t>(s[0]);
  // The rest of an overlong report goes as a report's bytes go: parameters and intermediates
  // up to a final byte, which ends it; a control byte ends it and is a key.
  if (skippingMouse_) {
    if (b >= 0x20 && b <= 0x3F) return 1;
    skippingMouse_ = false;
    if (b >= 0x40 && b <= 0x7E) return 1;
  }
  if (b == kEsc) return DecodeEscape(s, force);
  if (b >= 0x80) return DecodeUtf8(s, force);
  if (b == 0) {
    Extended(key::CtrlAt);  // Ctrl-Space: a bare 0 would announce an extended key
  } else if (b == 0x7F) {
    keys_ += '\b';  // DEL is the Backspace key on every terminal we know
  } else {
    keys_ += static_cast<char>(b);
  }
  return 1;
}

size_t KeyDecoder::DecodeEscape(std::string_view s, bool force) {
  for (const Literal& lit : kLiterals) {
    if (s.substr(0, lit.bytes.size()) == lit.bytes) {
      if (lit.key.ascii) keys_ += static_cast<char>(lit.key.ascii);
      else Extended(lit.key.scan);
      return lit.bytes.size();
    }
  }
  if (s.size() == 1) {
    if (!force) return kNeedMore;
    keys_ += static_cast<char>(kEsc);
    return 1;
  }
  uint8_t next = static_cast<uint8_t>(s[1]);
  if (next == '[' && s.size() >= 3 && (s[2] == '<' || s[2] == 'M')) {
    const size_t used = DecodeMouse(s);
    if (used != kNeedMore) return used;
    return force ? s.size() : kNeedMore;  // a report cut short is dropped whole
  }
  if (next == '[' || next == 'O') {
    size_t used = next == '[' ? DecodeCsi(s) : DecodeSs3(s);
    if (used == kNeedMore) {
      if (!force) return kNeedMore;
      // Alt-Shift-O sends ESC O, which only the wait tells from SS3.
      if (next == 'O' && s.size() == 2) {
        Extended(AltLetterScan('O'));
        return 2;
      }
      used = kNotASequence;
    }
    if (used != kNotASequence) return used;
    keys_ += static_cast<char>(kEsc);  // the rest arrives as typed keys
    return 1;
  }
  if (uint8_t alt = AltLetterScan(next)) {
    Extended(alt);
    return 2;
  }
  // ESC ESC is two Escapes; ESC before anything else is an Escape, then that key.
  keys_ += static_cast<char>(kEsc);
  return 1;
}

// ESC [ params intermediates final; unknown but well-formed sequences are swallowed.
size_t KeyDecoder::DecodeCsi(std::string_view s) {
  for (const Literal& lit : kLiterals)
    if (s.size() < lit.bytes.size() && lit.bytes.substr(0, s.size()) == s) return kNeedMore;
  size_t i = 2;
  while (i < s.size() && static_cast<uint8_t>(s[i]) >= 0x30 && static_cast<uint8_t>(s[i]) <= 0x3F) ++i;
  size_t paramsEnd = i;
  // rxvt ends Shift variants with '$', which the grammar calls an intermediate byte.
  bool rxvtShift = i < s.size() && s[i] == '$' && i > 2;
  if (!rxvtShift)
    while (i < s.size() && static_cast<uint8_t>(s[i]) >= 0x20 && static_cast<uint8_t>(s[i]) <= 0x2F) ++i;
  if (i >= s.size()) return s.size() >= kMaxSequence ? kNotASequence : kNeedMore;
  uint8_t fin = static_cast<uint8_t>(s[i]);
  if (!rxvtShift && (fin < 0x40 || fin > 0x7E)) return kNotASequence;
  size_t used = i + 1;
  if (i != paramsEnd && !rxvtShift) return used;  // intermediates: not a key we know

  // Parameters: up to two plain decimal numbers; private or sub-parameter forms are not keys.
  int params[2] = {-1, -1};
  int count = 0;
  for (size_t k = 2; k < paramsEnd; ++k) {
    uint8_t c = static_cast<uint8_t>(s[k]);
    if (c == ';') {
      if (++count >= 2) return used;
    } else if (IsDigit(c)) {
      int& p = params[count];
      p = (p < 0 ? 0 : p) * 10 + (c - '0');
      if (p > 9999) return used;
    } else {
      return used;
    }
  }
  int nParams = paramsEnd > 2 ? count + 1 : 0;

  Key key;
  int modifier = nParams >= 2 ? params[1] : 1;
  if (fin == '~' || fin == '^' || fin == '$' || fin == '@') {
    for (const Numbered& n : kTildeKeys)
      if (n.number == params[0]) key = n.key;
    if (fin == '^' || fin == '@') modifier = 5;  // rxvt Ctrl and Ctrl-Shift
  } else {
    for (const Lettered& l : kCsiKeys)
      if (l.final == fin) key = l.key;
    if (nParams == 1 && params[0] > 1) modifier = params[0];  // older xterm: ESC [ 5 D
  }
  if (key.ascii == 0 && key.scan == 0) return used;
  if (key.ascii) {
    keys_ += static_cast<char>(key.ascii);
    return used;
  }
  uint8_t code = key.scan;
  if (HasCtrl(modifier))
    for (auto [plain, ctrl] : kCtrlKeys)
      if (plain == code) code = ctrl;
  Extended(code);
  return used;
}

// ESC [ < button ; column ; row M (press) or m (release), or the older ESC [ M and three bytes
// of 32 + button, column and row. A broken report is dropped; the byte that broke it, when it
// cannot be part of one, is a key.
size_t KeyDecoder::DecodeMouse(std::string_view s) {
  if (s[2] == 'M') {
    if (s.size() < 6) return kNeedMore;
    const int button = static_cast<uint8_t>(s[3]) - 32;
    Mouse(button, static_cast<uint8_t>(s[4]) - 32, static_cast<uint8_t>(s[5]) - 32, (button & 3) != 3);
    return 6;
  }
  int numbers[3] = {0, 0, 0};
  bool given[3] = {false, false, false};
  int field = 0;
  bool broken = false;
  for (size_t i = 3; i < s.size(); ++i) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    if (IsDigit(c) && field < 3) {
      int& n = numbers[field];
      n = std::min(n * 10 + (c - '0'), kMouseNumberCap);
      given[field] = true;
    } else if (c == ';') {
      ++field;
    } else if (c == 'M' || c == 'm') {
      if (!broken && field == 2 && given[0] && given[1] && given[2])
        Mouse(numbers[0], numbers[1], numbers[2], c == 'M');
      return i + 1;
    } else if (c >= 0x40 && c <= 0x7E) {
      return i + 1;  // another sequence's end
    } else if (c < 0x20 || c > 0x7E) {
      return i;
    } else {
      broken = true;  // a parameter or intermediate byte no report has
    }
    if (i + 1 >= kMaxMouseReport) {
      skippingMouse_ = true;
      return i + 1;
    }
  }
  return kNeedMore;
}

void KeyDecoder::Mouse(int button, int col, int row, bool press) {
  if (mouseDropped_ || !press || (button & kMouseMotion)) return;
  col -= originCol_;
  row -= originRow_;
  if (col < 1 || col > kCols || row < 1 || row > kRows) return;  // beside the centred screen
  MouseEvent e{MouseEvent::Kind::None, col, row};
  switch (button & ~kMouseModifiers) {
    case 0: e.kind = MouseEvent::Kind::Click; break;
    case kWheelUp: e.kind = MouseEvent::Kind::WheelUp; break;
    case kWheelDown: e.kind = MouseEvent::Kind::WheelDown; break;
    default: return;  // middle and right buttons, the sideways wheel
  }
  keys_ += '\0';
  mouseAt_.push_back({keys_.size(), e});
  keys_ += static_cast<char>(key::Mouse);
}

// ESC O [modifier] final (konsole once sent ESC O 5 D for Ctrl-Left).
size_t KeyDecoder::DecodeSs3(std::string_view s) {
  size_t i = 2;
  int modifier = 0;  // none given
  if (i < s.size() && IsDigit(static_cast<uint8_t>(s[i]))) {
    modifier = s[i] - '0';
    ++i;
  }
  if (i >= s.size()) return kNeedMore;
  uint8_t fin = static_cast<uint8_t>(s[i]);
  if (fin < 0x40 || fin > 0x7E) return kNotASequence;
  for (const Lettered& l : kSs3Keys) {
    if (l.final != fin) continue;
    if (l.key.ascii) {
      keys_ += static_cast<char>(l.key.ascii);
      return i + 1;
    }
    uint8_t code = l.key.scan;
    if (modifier ? HasCtrl(modifier) : l.ctrl)
      for (auto [plain, ctrl] : kCtrlKeys)
        if (plain == code) code = ctrl;
    Extended(code);
    return i + 1;
  }
  return i + 1;
}

// One UTF-8 character: its code page 437 byte, else its nearest form; a character without one,
// and bytes that are not UTF-8, are a replacement.
size_t KeyDecoder::DecodeUtf8(std::string_view s, bool force) {
  char32_t cp = 0;
  size_t len = ReadUtf8(s, cp);
  if (len == 0) {
    if (!force) return kNeedMore;
    len = s.size();  // a character cut short by the wait is one replacement
    cp = kNotUtf8;
  }
  std::string form;
  bool typed = cp != kNotUtf8;
  if (typed) {
    const int ch = UnicodeToCp437(cp);
    if (ch >= 0)
      form = static_cast<char>(ch);
    else
      typed = nearest_.Nearest(cp, form);
  }
  // The editors take 32..254: byte 255, the code page's no-break space, is typed as a space.
  for (char& c : form)
    if (static_cast<uint8_t>(c) == 0xFF) c = ' ';
  for (char c : form) typed = typed && static_cast<uint8_t>(c) >= 0x20 && c != 0x7F;
  if (typed)
    keys_ += form;
  else
    Replacement();
  return len;
}

}  // namespace q
