// BarMenu: the one menu routine behind every menu of the program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/one_based.h"

namespace q {

struct Program;

// Result codes beside 1..Count.
constexpr int kMenuEscapeMain = 50;
constexpr int kMenuLeft = 100;  // also Alt-X in a framed blue menu
constexpr int kMenuRight = 200;
constexpr int kMenuDownPast = 300;
constexpr int kMenuUpPast = 400;

// A check list's marks: Space and Enter on an item toggle its mark, CLEAR (item 7) clears them.
using CheckMarks = OneBased<bool, 6>;

// Shows items[0..count-1] (item i is items[i-1]) from (column, row) and runs the key loop.
// choice: in, the item to highlight first (0: item 1); out, the result. marks: the marks a menu in
// ChecklistMode toggles.
void BarMenu(Program& p, uint8_t colour, int column, int row, int count, const std::vector<std::string>& items,
             int& choice, CheckMarks* marks = nullptr);

}  // namespace q
