// Changes to an area's fixed topic list: sort, rename, add, delete, analyse, and moving a topic to
// another area. Each works on the area menu's AreaBuffer and item table (p.content) and saves at once.
#pragma once

namespace q {

struct Program;

// pos: the bar's menu position; top: the menu's first row (13 - MenuItemCount). k: the current area.
// Sorting leaves pos on the moved topic's new place (unchanged on Escape).
void SortTopics(Program& p, int& pos, int top);
void RenameTopic(Program& p, int pos, int top);
void AddTopic(Program& p, int k, int top);
void DeleteTopic(Program& p, int k, int pos);
void AnalyzeTopics(Program& p, int k, int top);
void MoveTopic(Program& p, int k, int pos);

}  // namespace q
