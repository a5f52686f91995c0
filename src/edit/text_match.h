// Topic names found in a text, offered as jumps ("Matches on Text").
#pragma once

#include <string>

#include "edit/edit_state.h"

namespace q {

struct Program;

// True when the first five characters of the topic's name (case-blind) occur in lines[1..lineCount],
// a name broken across two lines included.
bool NameOccursInText(const std::string& topicName, const TextLines& lines, int lineCount);

// Lists the idea's topics named in the text and leaves a jump to the one chosen.
void MatchText(Program& p, int lineCount, const TextLines& lines);

}  // namespace q
