// The "Topic Change Options" pop-up of the area menu.
#pragma once

namespace q {

struct Program;

// Shows the pop-up for the bar position and carries out the choice on the current area.
// top: the area menu's first row; workingArea is recomputed after a change of the topic list.
// position: the bar, left on a sorted topic's new place.
void TopicChangeOptions(Program& p, int& position, int top, int& workingArea);

}  // namespace q
