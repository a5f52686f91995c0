// "Go to Topic": a jump to the topic of the name typed, or to one picked from every topic.
#pragma once

namespace q {

struct Program;

// Run from the List menu; may leave a jump to a topic.
void GoToTopic(Program& p);

}  // namespace q
