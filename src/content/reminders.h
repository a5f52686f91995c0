// Reminders attached to topics.
#pragma once

namespace q {

struct Program;

// Pops up the current topic's reminder, on the first display of a topic menu only.
void ShowReminder(Program& p);
// Alt-R in the topic menu.
void EditReminder(Program& p);

}  // namespace q
