// A topic's sections in their fixed order, and the topic menu of a complete topic.
#pragma once

namespace q {

struct Program;

// Runs the first unfinished section of topic p.store.CurrentTopic (a record index of the area in
// p.store.AreaBuffer), or the topic menu once the topic is complete. p.g.OpenSection (a Section) opens
// that topic-menu item at once.
void RunTopic(Program& p);

}  // namespace q
