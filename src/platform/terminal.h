// The real terminal: draws the cells on the tty and reads its keys as DOS key bytes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace q {

class Terminal : public Display, public KeySource {
 public:
  // Opens /dev/tty, goes raw and full-screen; nullptr with a reason when there is no terminal.
  // With mouse, the terminal reports clicks and the wheel (KeySource::LastMouse) while the
  // program has the screen; without, it is never asked to.
  static std::unique_ptr<Terminal> Open(std::string& error, bool mouse = true);
  ~Terminal() override = default;

  // True when the program should run as on a monochrome display (no colours, or NO_COLOR set).
  virtual bool Mono() const = 0;
  // SIGHUP, SIGTERM, SIGINT or SIGQUIT, or the terminal going away, first comes from ReadKey as
  // Alt-X; onStop is called when a key is read after that one (a screen that did not stop on
  // Alt-X) and is expected not to return. It is called once; later reads return Escape.
  virtual void SetStopHandler(std::function<void()> onStop) = 0;
  // Leaves full-screen mode and restores the terminal as it was; safe to call twice.
  virtual void Restore() = 0;
  // Writes code page 437 text on the normal screen after Restore (as UTF-8, or ASCII outside UTF-8),
  // in a DOS text colour when one is given.
  virtual void WriteAfterRestore(std::string_view cp437Text, int dosColour = -1) = 0;
};

}  // namespace q
