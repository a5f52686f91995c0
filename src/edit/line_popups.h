// The two lists F1 shows from inside the line editor.
#pragma once

namespace q {

struct Program;

// The questions of the current topic, ten to a page; Alt-X sets stop.
void ShowQuestionList(Program& p, bool& stop);
// The topic names of the current area in menu order, in a small frame; Alt-X sets stop.
void ShowTopicNames(Program& p, bool& stop);

}  // namespace q
