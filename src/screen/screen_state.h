// State of the screen kit: palette, menu modes and requests, the key reader's demo.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/files.h"

namespace q {

// The eighteen colour slots every screen uses instead of literal colours.
struct Palette {
  uint8_t PalBlack = 0;
  uint8_t PalPromptText = 14;
  uint8_t PalPromptBack = 1;
  uint8_t PalBlue = 1;
  uint8_t PalBlink = 128;
  uint8_t AreaMenuColor = 2;
  uint8_t PalCyan = 3;
  uint8_t PalRed = 4;
  uint8_t TopicMenuColor = 5;
  uint8_t OtherMenuColor = 6;
  uint8_t PalLightGray = 7;
  uint8_t PalDarkGray = 8;
  uint8_t PalLightBlue = 9;
  uint8_t PalLightGreen = 10;
  uint8_t PalLightCyan = 11;
  uint8_t PalLightRed = 12;
  uint8_t PalLightMagenta = 13;
  uint8_t PalYellow = 14;
};

// What kind of menu the next BarMenu call is; set by the caller, cleared afterwards.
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
  Cells ScreenSave{};  // the one shared copy of the whole screen
  // demo playback
  std::unique_ptr<File> demoFile;  // the installation data, positioned at the demo script
  int CaptionCount = 0;
  int64_t demoEnd = 0;  // file position just past the script's last byte
};

}  // namespace q
