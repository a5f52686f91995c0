// STUB: to be replaced by reminders.
#include "content/reminders.h"

#include "program.h"

namespace q {

void ShowReminder(Program&) {}
void EditReminder(Program&) {}

}  // namespace q
