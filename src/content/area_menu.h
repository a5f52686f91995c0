// The area menu: an area's set-up stages, its topic list and the way into its topics.
#pragma once

#include <cstdint>

#include "store/idea_record.h"

namespace q {

struct Program;
enum class EntryMode : uint8_t;

// Runs area p.g.CurrentArea. entryMode (read and cleared): StraightToTopic goes straight to
// p.g.CurrentTopic (a topic position, or NOTES / PROGRESS just after the topics). workingArea is
// recomputed when the topic list changes.
void RunAreaMenu(Program& p, EntryMode& entryMode, int& workingArea);

// The item table of area k from the AreaBuffer (p.content): the topics in display order, then
// Notes, Progress and Exit, each " " + text padded to 26 characters.
void BuildMenuItems(Program& p, int k);
// The marks beside each topic row of area k's menu from row top, the topics in the given order:
// its progress checks (when the prompts are on and the area is not complete), "!" for a
// reminder, "F" for a text file.
void DrawTopicMarks(Program& p, int k, const decltype(IdeaRecord::DisplayOrder)& order, int top);
// The area menu's prompt bar on row 1, hot letters marked.
void DrawAreaMenuPrompts(Program& p);

}  // namespace q
