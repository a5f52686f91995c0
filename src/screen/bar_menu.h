// BarMenu: the one menu routine behind every menu of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/colours.h"
#include "platform/one_based.h"

namespace q {

struct Program;

// Result codes beside 1..Count.
constexpr int kMenuEscapeMain = 50;
constexpr int kMenuLeft = 100;  // also Alt-X in a framed blue menu
constexpr int kMenuRight = 200;
constexpr int kMenuDownPast = 300;
constexpr int kMenuUpPast = 400;
constexpr int kMenuClickedAway = 500;  // main bar: a click beside its items, told by LastMouse

// A check list's marks: Space and Enter on an item toggle its mark, CLEAR (item 7) clears them.
using CheckMarks = OneBased<bool, 6>;

// What kind of menu a BarMenu call is. A menu opened from inside another has modes of its own,
// so the menus of a tool opened from a working menu are plain ones that do not open the tools again.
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

// Where one menu stands, the colour of its items and its modes.
struct BarMenuSetup {
  uint8_t colour = kWhite;  // the items' text
  int column = 1, row = 1;  // the first item's cell
  MenuModes modes{};
  int clicked = 0;  // the item a click already put the bar on, so that a click on it chooses
};

// Shows items[0..count-1] (item i is items[i-1]) and runs the key loop.
// choice: in, the item to highlight first (0: item 1); out, the result. marks: the marks a menu in
// ChecklistMode toggles. The items are drawn with explicit attributes; the menu leaves the cursor
// on its bar and the current attribute in its colour (white on an item chosen), for what callers write next.
void BarMenu(Program& p, const BarMenuSetup& setup, int count, const std::vector<std::string>& items, int& choice,
             CheckMarks* marks = nullptr);

}  // namespace q
