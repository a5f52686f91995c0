// The main menu: the whole idea on one screen (the working area) with ten blocks to pick from.
#pragma once

namespace q {

struct Program;

// Shows the working area and runs it until something is picked (p.g.CurrentArea, EntryMode,
// CurrentTopic), Escape (CurrentArea 50), a jump is requested, or an area record cannot be read.
void MainMenu(Program& p);

}  // namespace q
