// The area menu: an area's set-up stages, its topic list and the way into its topics.
#pragma once

namespace q {

struct Program;

// Runs area p.g.CurrentArea. entryMode (read and cleared): 1 the block was chosen, 2 go straight to
// p.g.CurrentTopic (a topic position, or NOTES / PROGRESS just after the topics). workingArea is
// recomputed when the topic list changes.
void RunAreaMenu(Program& p, int& entryMode, int& workingArea);

}  // namespace q
