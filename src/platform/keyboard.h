// The keyboard as the program sees it: one key byte at a time, an extended key as 0 then its scan code.
#pragma once

#include <cstdint>

namespace q {

// A mouse event the terminal reported, in the 80x25 screen's cells (1-based). A release is never
// one: nothing acts on it, and every "any key" wait would have to skip it.
struct MouseEvent {
  enum class Kind : uint8_t { None, Click, WheelUp, WheelDown };
  Kind kind = Kind::None;
  int col = 0, row = 0;
  bool operator==(const MouseEvent&) const = default;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // True when a key byte is waiting (never blocks).
  virtual bool KeyPressed() = 0;
  // Waits for and returns the next key byte.
  virtual uint8_t ReadKey() = 0;
  // The stop signal handed out as Alt-X (SIGHUP for a terminal gone), 0 while none was: that
  // Alt-X was never typed.
  virtual int StopSignal() const { return 0; }
  // True when the byte ReadKey gave last is a "?" put for a typed character that has no form in
  // code page 437.
  virtual bool LastKeyReplaced() const { return false; }
  // The event behind the extended key key::Mouse that ReadKey gave last; Kind::None after any
  // other key.
  virtual MouseEvent LastMouse() const { return {}; }
};

}  // namespace q
