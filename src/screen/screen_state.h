// State of the screen kit: palette, menu modes and requests, the key reader's demo.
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

// What kind of menu the next BarMenu call is; set for a scope through ScopedFlag and PlainMenus.
struct MenuModes {
  bool MainBarMode = false;
  bool RenameAreaKeys = false;
  bool AreaMenuMode = false;
  bool TopicChangesKeys = false;
  bool TopicMenuMode = false;
  bool FramedMenu = false;
  bool PagingKeys = false;
  bool ChecklistMode = false;
  bool BlueMenuMode = false;
  bool operator==(const MenuModes&) const = default;
};

// Sets a slot for the life of a scope and puts back the value it had, however the scope ends: a
// menu opened from inside another leaves the outer one's mode as it found it, a screen that shows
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

// Clears the modes of the menu below (the main bar, an area or a topic menu, with their hot keys)
// for the life of a scope, so the menus of a tool opened from it are plain ones that do not open
// the tools again; puts them back at the end.
class PlainMenus {
 public:
  [[nodiscard]] explicit PlainMenus(MenuModes& modes)
      : mainBar_(modes.MainBarMode, false), renameArea_(modes.RenameAreaKeys, false),
        areaMenu_(modes.AreaMenuMode, false), topicChanges_(modes.TopicChangesKeys, false),
        topicMenu_(modes.TopicMenuMode, false) {}

 private:
  ScopedFlag mainBar_, renameArea_, areaMenu_, topicChanges_, topicMenu_;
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
  MenuModes modes;
  MenuRequests req;
  // demo playback
  std::unique_ptr<File> demoFile;  // the installation data, positioned at the demo script
  int CaptionCount = 0;
  int64_t demoEnd = 0;  // file position just past the script's last byte
  // a text took a "?" put for a typed character, and the key reader is still to say so
  bool ReplacementUnshown = false;
};

}  // namespace q
