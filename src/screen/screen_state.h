// State of the screen kit: palette, menu requests, the key reader's demo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/files.h"

namespace q {

// The eighteen colour slots every screen uses where a monochrome display draws another colour;
// the defaults are the colour table.
struct Palette {
  uint8_t PalBlack = kBlack;
  uint8_t PalPromptText = kYellow;
  uint8_t PalPromptBack = kBlue;
  uint8_t PalBlue = kBlue;
  uint8_t PalBlink = kBlinking;
  uint8_t AreaMenuColor = kGreen;
  uint8_t PalCyan = kCyan;
  uint8_t PalRed = kRed;
  uint8_t TopicMenuColor = kMagenta;
  uint8_t OtherMenuColor = kBrown;
  uint8_t PalLightGray = kLightGray;
  uint8_t PalDarkGray = kDarkGray;
  uint8_t PalLightBlue = kLightBlue;
  uint8_t PalLightGreen = kLightGreen;
  uint8_t PalLightCyan = kLightCyan;
  uint8_t PalLightRed = kLightRed;
  uint8_t PalLightMagenta = kLightMagenta;
  uint8_t PalYellow = kYellow;
};

// Sets a slot for the life of a scope and puts back the value it had, however the scope ends: an
// editor opened from a section leaves its completion switch as it found it, a screen that shows
// its prompts in colours of its own leaves the caller's. A guard must be named: a nameless one
// would end at once (nodiscard makes that a warning).
template <class T>
class ScopedValue {
 public:
  [[nodiscard]] ScopedValue(T& slot, T value) : slot_(slot), old_(slot) { slot = value; }
  ~ScopedValue() { slot_ = old_; }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& slot_;
  T old_;
};

// A flag raised (unless told otherwise) for the life of a scope: an editor opened from a section
// leaves its completion switch as it found it.
class ScopedFlag : public ScopedValue<bool> {
 public:
  [[nodiscard]] explicit ScopedFlag(bool& flag, bool value = true) : ScopedValue(flag, value) {}
};

// Hot keys that ended a BarMenu call; read and cleared by the caller.
struct MenuRequests {
  bool EditRequested = false;
  bool RenameIdeaRequested = false;
  bool RenameAreaRequested = false;
  bool TopicChangesRequested = false;
  bool MoveAreaRequested = false;
  bool RemindersRequested = false;
  bool PageUpRequested = false;
  bool PageDownRequested = false;
};

struct ScreenState {
  Palette pal;
  MenuRequests req;
  // demo playback
  std::unique_ptr<File> demoFile;  // the installation data, positioned at the demo script
  int CaptionCount = 0;
  int64_t demoEnd = 0;  // file position just past the script's last byte
  // a text took a "?" put for a typed character, and the key reader is still to say so
  bool replacementUnshown = false;
};

}  // namespace q
