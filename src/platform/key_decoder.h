// Terminal input bytes to DOS key bytes: an ASCII byte, or 0 followed by a scan code.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/scan_codes.h"
#include "platform/transliterator.h"

namespace q {

// Pure and table-driven: bytes go in with the time they arrived, key bytes come out. A prefix
// that could still grow into a key sequence (a lone ESC, "ESC [ 1 ;", half a UTF-8 character)
// is held until more bytes come or its wait runs out. A typed character code page 437 lacks comes
// as its nearest form, one key per byte, or, when it has none, as a "?" marked as a replacement.
// A mouse report (SGR, or the older X10 form) comes as the extended key key::Mouse, its event
// told by LastMouse; a broken report is dropped whole, never typed.
class KeyDecoder {
 public:
  explicit KeyDecoder(int escDelayMs = 25) : delay_(escDelayMs) {}

  // Adds bytes read at nowMs and decodes whatever they complete.
  void Feed(std::string_view bytes, int64_t nowMs);
  // Resolves a held prefix whose wait has run out by nowMs.
  void Tick(int64_t nowMs);

  bool HasKey() const { return head_ < keys_.size(); }
  // The key byte NextKey would give, left in place; 0 when there is none.
  uint8_t PeekKey() const { return HasKey() ? static_cast<uint8_t>(keys_[head_]) : 0; }
  uint8_t NextKey();
  // True when the key NextKey gave last was a "?" standing for a character that cannot be typed.
  bool LastKeyReplaced() const { return lastReplaced_; }
  // The event of the key::Mouse scan code NextKey gave last; Kind::None after any other byte.
  const MouseEvent& LastMouse() const { return lastMouse_; }
  // The terminal cell above and left of the screen's cell (1, 1), where a larger terminal
  // centres the screen: mouse reports are taken relative to it.
  void SetMouseOrigin(int col, int row) {
    originCol_ = col;
    originRow_ = row;
  }
  // While on, mouse reports are dropped whole: the terminal shows its "too small" notice, not
  // the screen a click would be aimed at.
  void SetMouseDropped(bool on) { mouseDropped_ = on; }
  // Takes every key byte decoded so far.
  std::string TakeKeys();

  // True while bytes are held back; Deadline() is when Tick will resolve them.
  bool Holding() const { return !pending_.empty(); }
  int64_t Deadline() const { return lastArrival_ + delay_; }
  int EscDelay() const { return delay_; }

 private:
  void Decode(bool force);
  // Decodes one key at the front of pending_; returns the bytes used, or 0 when it needs more.
  size_t DecodeOne(std::string_view s, bool force);
  size_t DecodeEscape(std::string_view s, bool force);
  size_t DecodeCsi(std::string_view s);
  size_t DecodeSs3(std::string_view s);
  size_t DecodeUtf8(std::string_view s, bool force);
  size_t DecodeMouse(std::string_view s);
  void Mouse(int button, int col, int row, bool press);
  void Extended(uint8_t scanCode);
  void Replacement();

  int delay_;
  int64_t lastArrival_ = 0;
  std::string pending_;
  std::string keys_;
  size_t head_ = 0;
  std::vector<size_t> replacedAt_;  // positions in keys_ of the replacements, in order
  size_t nextReplaced_ = 0;
  bool lastReplaced_ = false;
  struct MouseAt {
    size_t at;  // position in keys_ of the key::Mouse scan code
    MouseEvent event;
  };
  std::vector<MouseAt> mouseAt_;
  size_t nextMouse_ = 0;
  MouseEvent lastMouse_;
  int originCol_ = 0, originRow_ = 0;
  bool mouseDropped_ = false;
  bool skippingMouse_ = false;  // inside a report too long to be one: its bytes are dropped
  Transliterator nearest_;
};

}  // namespace q
